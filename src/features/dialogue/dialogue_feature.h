/*
 * Ties the pane, the recogniser and the practices into one object that the rest of the program
 * reaches through the Feature, DialogueBoxes and SpeakingPractice interfaces. The recogniser
 * members are held by value and live as long as the feature, while the practice objects sit behind
 * pointers and are layered on them: PracticeParts gathers references, PracticeFrame works on those
 * parts, and ReadingAloud works on the frame. Members are destroyed in reverse order of
 * declaration, so that layering must be kept when a member is added or moved.
 */
#pragma once
// "对话训练": the panel with the script box, the dialogue log and the score
// log, and the three speaking practices played in it: dialogue training,
// selective conversation and reading aloud, with the recogniser they share.

#include "core/dialogue_boxes.h"
#include "core/speaking_practice.h"
#include "engines/recogniser/asr_runner.h"
#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recogniser_lock.h"
#include "features/dialogue/line_comparison.h"
#include "features/dialogue/practice_frame.h"
#include "features/dialogue/reading_aloud.h"
#include "features/dialogue/selective_conversation.h"
#include "features/dialogue/single_dialogue.h"
#include "features/dialogue/ui/han_zi_tie_dlg.h"
#include "shell/feature.h"

#include <QPointer>
#include <memory>

namespace lumo {

class ModeSwitch;

class DialogueFeature final : public Feature, public DialogueBoxes, public SpeakingPractice {
public:
    explicit DialogueFeature(FeatureContext& context);
    ~DialogueFeature() override;

    // Null once the dialog has been destroyed, because QPointer clears itself then; check the
    // result before use.
    CHanZiTieDlg* dialog() const { return dialog_; }

    // Feature
    void registerCommands(CommandRouter& router) override;
    int paneId() const override;
    QWidget* createPaneDialog() override;
    void offerServices(ServiceRegistry& services) override;
    void useServices(const ServiceRegistry& services) override;
    void initialise() override;
    void shutDown() override;

    // DialogueBoxes
    TextArea* scriptBox() override;
    TextArea* characterList() override;
    TextArea* chosenWords() override;
    void highlightInCharacterList(const QString& text) override;
    // SpeakingPractice
    void switchOffPractice() override;
    void stopPractice() override;
    void practiseLine(const StudyItem& line) override;

private:
    FeatureContext& context_;
    QPointer<CHanZiTieDlg> dialog_;
    PronunciationDictionary dictionary_;
    RecogniserFiles files_;
    ModelBuilder builder_;
    AsrRunner runner_;
    RecogniserLock lock_;
    // PracticeFrame keeps a reference to this object, not a copy, so it must not be replaced while
    // frame_ exists.
    std::unique_ptr<PracticeParts> parts_;
    StudyRecorder* study_ = nullptr;
    // Declared before reading_, whose destructor still calls removeMode on the frame.
    std::unique_ptr<PracticeFrame> frame_;
    std::unique_ptr<SingleDialogue> single_;
    std::unique_ptr<SelectiveConversation> conversation_;
    std::unique_ptr<ReadingAloud> reading_;
    ModeSwitch* modes_ = nullptr;
    std::unique_ptr<LineComparison> comparison_;
    CommandRouter* router_ = nullptr;
};

} // namespace lumo
