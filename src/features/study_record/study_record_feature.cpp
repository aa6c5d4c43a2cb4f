/*
 * Ties the study store to the rest of the program: a recorder for other features, a progress
 * window opened by command, and a due count in the status bar. The constructor opens the store,
 * but a problem found there is not announced until initialise. The window is created on first use
 * and then kept, and its callbacks reach back into this object.
 */
#include "study_record_feature.h"

#include "core/command_router.h"
#include "core/command_ids.h"
#include "core/character_practice.h"
#include "core/speaking_practice.h"

namespace lumo {

StudyRecordFeature::StudyRecordFeature(FeatureContext& context)
    : context_(context), recorder_(store_, context.notices), startNotice_(context.clock, context.notices)
{
    store_.open(context_.paths.at(PathId::StudyRecordStore));
}

void StudyRecordFeature::registerCommands(CommandRouter& router)
{
    router.add(command::StudyProgress, [this] {
        if (!progress_) {
            progress_ = new ProgressWindow([this] { return computeStudyStats(store_, store_.today()); },
                                           [this] { return store_.today(); });
            progress_->setOnPractiseCharacter([this](const QString& character) {
                // The service pointers are read at the click, not when the window is made; without
                // the service the click does nothing.
                if (characters_)
                    characters_->practiseCharacter(character);
            });
            progress_->setOnPractiseWord([this](const QString& word) {
                if (!practice_)
                    return;
                if (const auto line = lineToPractiseWord(store_, word))
                    practice_->practiseLine(*line);
                else
                    context_.notices.showNotice(NoticeInformation, noLineToPractiseNotice(word), kStudyNoticeSeconds);
            });
        }
        // Shown on every opening while the store cannot be read, apart from the recorder's
        // once-only notice, so the pupil learns why the window has nothing to draw.
        if (!store_.canRead() && !store_.problem().isEmpty())
            context_.notices.showNotice(NoticeError, store_.problem(), kStudyNoticeSeconds);
        progress_->resize(760, 620);
        progress_->show();
        progress_->raise();
        progress_->refresh();
    });
}

void StudyRecordFeature::shutDown()
{
    // The window's callbacks use this object and its store, so it must go before them. The
    // QPointer is null if the window was never opened or is already destroyed, and deleting null
    // does nothing.
    delete progress_;
}

void StudyRecordFeature::offerServices(ServiceRegistry& services) { services.offer<StudyRecorder>(&recorder_); }

void StudyRecordFeature::useServices(const ServiceRegistry& services)
{
    characters_ = services.find<CharacterPractice>();
    practice_ = services.find<SpeakingPractice>();
}

void StudyRecordFeature::initialise()
{
    if (!store_.problem().isEmpty()) {
        startNotice_.post(NoticeError, store_.problem(), kStudyNoticeSeconds, kStudyStartNoticeDelayMs);
        // Marks the problem as told, so that the first failed result does not show it a second
        // time.
        recorder_.problemTold();
    }
    // Later results update the count through this callback; the direct call below supplies the
    // starting value.
    recorder_.setOnDueCount([this](int count) { context_.status.setReviewCount(count); });
    context_.status.setReviewCount(recorder_.dueCountToday());
}

} // namespace lumo
