#pragma once
// The study record as the other features find it (StudyRecorder): results
// go into the store; the first result that cannot be kept is told on the
// notice bar, once for the run.

#include "core/notice_sink.h"
#include "core/study_result.h"
#include "features/study_record/study_store.h"

#include <functional>

namespace lumo {

class StoreRecorder final : public StudyRecorder {
public:
    StoreRecorder(StudyStore& store, NoticeSink& notices) : store_(store), notices_(notices) {}
    bool recordResult(const StudyResult& result) override;
    bool recordRound(const StudyRound& round) override;
    QList<StudyItem> dueToday(StudyKind kind) override;
    // Called after every result kept, with the count of items due today.
    void setOnDueCount(std::function<void(int)> onDueCount) { onDueCount_ = std::move(onDueCount); }
    int dueCountToday() { return store_.dueCount(store_.today()); }
    // Tells why the record cannot be kept (a damaged store found at start).
    void tellProblem();
    // The problem has been told otherwise (at start).
    void problemTold() { told_ = true; }

private:
    StudyStore& store_;
    NoticeSink& notices_;
    bool told_ = false;
    std::function<void(int)> onDueCount_;
};

inline constexpr int kStudyNoticeSeconds = 10;

} // namespace lumo
