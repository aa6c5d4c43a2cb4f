#pragma once
// "会话目录": the conversation catalogue with the pupil's own library, its
// search and "保存" (saving the current text to the library).

#include "core/catalogue_pane.h"
#include "features/catalogue/ui/main_playlist_dlg.h"
#include "shell/feature.h"
#include "stores/text_library.h"

#include <QPointer>

namespace lumo {

class CatalogueFeature final : public Feature, public CataloguePane {
public:
    explicit CatalogueFeature(FeatureContext& context);

    CMainPlaylistDlg* dialog() const { return dialog_; }

    // Feature
    void registerCommands(CommandRouter& router) override;
    int paneId() const override;
    QWidget* createPaneDialog() override;
    void offerServices(ServiceRegistry& services) override;
    void useServices(const ServiceRegistry& services) override;

    // CataloguePane
    TextArea* catalogueText() override;
    void showBesideText(QWidget* panel) override;
    void initialise() override;

private:
    FeatureContext& context_;
    TextLibrary library_;
    QPointer<CMainPlaylistDlg> dialog_;
};

} // namespace lumo
