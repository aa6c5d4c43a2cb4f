#include "store_recorder.h"

namespace lumo {

bool StoreRecorder::recordResult(const StudyResult& result)
{
    if (store_.record(result))
        return true;
    tellProblem();
    return false;
}

void StoreRecorder::tellProblem()
{
    if (told_ || store_.problem().isEmpty())
        return;
    told_ = true;
    notices_.showNotice(NoticeError, store_.problem(), kStudyNoticeSeconds);
}

} // namespace lumo
