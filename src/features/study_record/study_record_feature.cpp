#include "study_record_feature.h"

namespace lumo {

StudyRecordFeature::StudyRecordFeature(FeatureContext& context)
    : context_(context), recorder_(store_, context.notices)
{
    store_.open(context_.paths.at(PathId::StudyRecordStore));
}

void StudyRecordFeature::offerServices(FeatureServices& services) { services.studyRecorder = &recorder_; }

void StudyRecordFeature::initialise() { recorder_.tellProblem(); }

} // namespace lumo
