#pragma once
// "对话训练": the panel with the script box, the dialogue log and the score
// log that dialogue training, selective conversation and reading aloud use.

#include "features/dialogue/ui/han_zi_tie_dlg.h"
#include "shell/feature.h"

#include <QPointer>

namespace lumo {

class DialogueFeature final : public Feature {
public:
    explicit DialogueFeature(FeatureContext& context);

    CHanZiTieDlg* dialog() const { return dialog_; }

    // Feature
    int paneId() const override;
    QWidget* createPaneDialog() override;
    void offerServices(FeatureServices& services) override;
    void useServices(const FeatureServices& services) override;
    void initialise() override;

private:
    FeatureContext& context_;
    QPointer<CHanZiTieDlg> dialog_;
};

} // namespace lumo
