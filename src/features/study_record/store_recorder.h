#pragma once
// The study record as the other features see it (FeatureServices): results
// go into the store; the first result that cannot be kept is told on the
// notice bar, once for the run.

#include "core/notice_sink.h"
#include "core/study_result.h"
#include "features/study_record/study_store.h"

namespace lumo {

class StoreRecorder final : public StudyRecorder {
public:
    StoreRecorder(StudyStore& store, NoticeSink& notices) : store_(store), notices_(notices) {}
    bool recordResult(const StudyResult& result) override;
    // Tells why the record cannot be kept (a damaged store found at start).
    void tellProblem();

private:
    StudyStore& store_;
    NoticeSink& notices_;
    bool told_ = false;
};

inline constexpr int kStudyNoticeSeconds = 10;

} // namespace lumo
