#pragma once
// "句法学习": the lesson catalogue and the text that sentence playback reads.

#include "features/lessons/ui/test_dlg.h"
#include "shell/feature.h"

#include <QPointer>

namespace lumo {

class LessonsFeature final : public Feature {
public:
    explicit LessonsFeature(FeatureContext& context);

    CTestDlg* dialog() const { return dialog_; }

    // Feature
    int paneId() const override;
    QWidget* createPaneDialog() override;
    void offerServices(FeatureServices& services) override;
    void useServices(const FeatureServices& services) override;
    void initialise() override;

private:
    FeatureContext& context_;
    QPointer<CTestDlg> dialog_;
};

} // namespace lumo
