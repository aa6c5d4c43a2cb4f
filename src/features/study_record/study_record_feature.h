#pragma once
// The study record in the program: the store opened in the pupil's folder at
// start, offered to the other features as their StudyRecorder; a damaged
// store is named on the notice bar once the start-up's notices have passed;
// the status bar counts the items due today.

#include "features/study_record/store_recorder.h"
#include "features/study_record/study_store.h"
#include "core/delayed_notice.h"
#include "shell/feature.h"

namespace lumo {

class StudyRecordFeature final : public Feature {
public:
    explicit StudyRecordFeature(FeatureContext& context);

    void offerServices(FeatureServices& services) override;
    void initialise() override;

private:
    FeatureContext& context_;
    StudyStore store_;
    StoreRecorder recorder_;
    DelayedNotice startNotice_;
};

// A record found damaged at start is named after the start-up's own notices.
inline constexpr int kStudyStartNoticeDelayMs = 7000;

} // namespace lumo
