/*
 * Passes results and rounds to the study store, reports a new due count after each result kept,
 * and shows the store's problem at most once through told_.
 */
#include "store_recorder.h"

namespace lumo {

bool StoreRecorder::recordResult(const StudyResult& result)
{
    if (store_.record(result)) {
        if (onDueCount_)
            onDueCount_(dueCountToday());
        return true;
    }
    tellProblem();
    return false;
}

bool StoreRecorder::recordRound(const StudyRound& round)
{
    if (store_.recordRound(round))
        return true;
    tellProblem();
    return false;
}

QList<StudyItem> StoreRecorder::dueToday(StudyKind kind)
{
    QList<StudyItem> items;
    for (const DueItem& due : store_.dueItems(store_.today()))
        if (due.item.kind == kind)
            items.append(due.item);
    return items;
}

void StoreRecorder::tellProblem()
{
    // told_ is set only when there is a text to show, so a failure without one does not use up the
    // single notice.
    if (told_ || store_.problem().isEmpty())
        return;
    told_ = true;
    notices_.showNotice(NoticeError, store_.problem(), kStudyNoticeSeconds);
}

} // namespace lumo
