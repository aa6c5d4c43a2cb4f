#include "study_record_feature.h"

namespace lumo {

StudyRecordFeature::StudyRecordFeature(FeatureContext& context)
    : context_(context), recorder_(store_, context.notices), startNotice_(context.clock, context.notices)
{
    store_.open(context_.paths.at(PathId::StudyRecordStore));
}

void StudyRecordFeature::offerServices(FeatureServices& services) { services.studyRecorder = &recorder_; }

void StudyRecordFeature::initialise()
{
    if (!store_.problem().isEmpty()) {
        startNotice_.post(NoticeError, store_.problem(), kStudyNoticeSeconds, kStudyStartNoticeDelayMs);
        recorder_.problemTold();
    }
    recorder_.setOnDueCount([this](int count) { context_.status.setReviewCount(count); });
    context_.status.setReviewCount(recorder_.dueCountToday());
}

} // namespace lumo
