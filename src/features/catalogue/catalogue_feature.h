#pragma once
// "会话目录": the conversation catalogue with the pupil's own library, its
// search and "保存" (saving the current text to the library).

#include "features/catalogue/ui/main_playlist_dlg.h"
#include "shell/feature.h"
#include "stores/text_library.h"

#include <QPointer>

namespace lumo {

class CatalogueFeature final : public Feature {
public:
    explicit CatalogueFeature(FeatureContext& context);

    CMainPlaylistDlg* dialog() const { return dialog_; }

    // Feature
    void registerCommands(CommandRouter& router) override;
    int paneId() const override;
    QWidget* createPaneDialog() override;
    void offerServices(FeatureServices& services) override;
    void useServices(const FeatureServices& services) override;
    void initialise() override;

private:
    FeatureContext& context_;
    TextLibrary library_;
    QPointer<CMainPlaylistDlg> dialog_;
};

} // namespace lumo
