#pragma once
// The study record in the program: the store opened in the pupil's folder at
// start, offered to the other features as their StudyRecorder; a damaged
// store is named on the notice bar once the start-up's notices have passed;
// the status bar counts the items due today.

#include "features/study_record/store_recorder.h"
#include "features/study_record/study_store.h"
#include "core/delayed_notice.h"
#include "features/study_record/ui/progress_window.h"
#include "shell/feature.h"

#include <QPointer>

namespace lumo {

class CharacterPractice;
class SpeakingPractice;

class StudyRecordFeature final : public Feature {
public:
    explicit StudyRecordFeature(FeatureContext& context);

    void registerCommands(CommandRouter& router) override;
    void offerServices(ServiceRegistry& services) override;
    void useServices(const ServiceRegistry& services) override;
    void shutDown() override;
    // The 学习记录 window, made at its first showing.
    ProgressWindow* progressWindow() const { return progress_; }
    void initialise() override;

private:
    FeatureContext& context_;
    StudyStore store_;
    StoreRecorder recorder_;
    DelayedNotice startNotice_;
    QPointer<ProgressWindow> progress_;
    CharacterPractice* characters_ = nullptr;
    SpeakingPractice* practice_ = nullptr;
};

inline QString noLineToPractiseNotice(const QString& word)
{
    return QStringLiteral("学习记录里找不到读错“%1”的句子。").arg(word);
}

// A record found damaged at start is named after the start-up's own notices.
inline constexpr int kStudyStartNoticeDelayMs = 7000;

} // namespace lumo
