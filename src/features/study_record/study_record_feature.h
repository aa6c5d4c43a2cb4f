#pragma once
// The study record in the program: the store opened in the pupil's folder at
// start, offered to the other features as their StudyRecorder; a damaged
// store is named on the notice bar once the window is up.

#include "features/study_record/store_recorder.h"
#include "features/study_record/study_store.h"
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
};

} // namespace lumo
