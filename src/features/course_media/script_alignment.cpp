/*
 * Finds the times of a script's English lines in the sound of a medium and hands them to the
 * subtitle editor. AlignScript joins the decoder to the recogniser through callbacks;
 * EditorAlignment runs it on a worker thread with its own input. Progress, cancelling and the
 * result pass through one Shared block per run. A polling timer sees done, joins the worker and
 * only then gives the times to the editor, so the script is not changed from the worker.
 */
#include "script_alignment.h"

#include "engines/recogniser/media_samples.h"
#include "engines/recogniser/pronunciation_dictionary.h"

#include <algorithm>

namespace lumo {

// input.dictionary must not be null, since it is dereferenced unchecked once the decoder has
// started.
ScriptAlignment AlignScript(const ScriptAlignmentInput& input)
{
    ScriptAlignment out;
    MediaSamples samples(input.mediaPath, input.registry, input.ffmpeg);
    if (!samples.start()) {
        out.undecodable = true;
        out.result.error = samples.error();
        // One untouched entry per English line, so the result has the script's length here too.
        out.result.sentences.resize(size_t(input.english.size()));
        return out;
    }
    AlignmentRun run;
    run.modelFolder = input.modelFolder;
    run.cancelled = input.cancelled;
    // These callbacks hold samples and input by reference, so run must not outlive this call.
    run.read = [&](qint16* s, int max) { return samples.read(s, max, input.cancelled); };
    run.totalSamples = [&] { return samples.totalSamples(); };
    run.progress = input.progress;
    const QList<AlignmentSentence> sentences = AlignmentSentences(*input.dictionary, input.english);
    out.result = AlignSentences(sentences, run);
    // A failure without a single sample read is put down to the medium. A cancelled run is left
    // out, as it may end before the first sample.
    if (!out.result.ok && !out.result.cancelled && samples.samplesRead() == 0) {
        out.undecodable = true;
        out.result.error = samples.error().isEmpty() ? out.result.error : samples.error();
    }
    return out;
}

// The order of the tests matters: an undecodable medium found after the run also has ok false and
// would otherwise get the general failure text.
QString AlignmentNotice(const ScriptAlignment& alignment)
{
    const AlignmentResult& r = alignment.result;
    if (r.cancelled)
        return kAlignCancelled;
    if (alignment.undecodable)
        return kAlignUndecodable.arg(r.error);
    if (!r.ok)
        return kAlignFailed.arg(r.error);
    if (r.timedCount() == 0)
        return kAlignNoSpeech;
    QString notice = kAlignDone.arg(r.sentences.size()).arg(r.timedCount());
    if (r.timedCount() < int(r.sentences.size()))
        notice += kAlignUntimed;
    return notice;
}

// Unlike ScriptEditor::takeTimes this overwrites every sentence: one without a time, or beyond the
// end of the result, loses the marks it had.
void ApplyAlignment(EditorScript& script, const AlignmentResult& result)
{
    for (int i = 0; i < script.size(); ++i) {
        const SentenceTiming t = i < int(result.sentences.size()) ? result.sentences[size_t(i)] : SentenceTiming{};
        script.starts[size_t(i)] = t.timed() ? t.startMs : kUnmarked;
        script.ends[size_t(i)] = t.timed() ? t.endMs : kUnmarked;
    }
}

// setup_ is declared before dictionary_ in the class, so its path is already in place when the
// dictionary is built from it.
EditorAlignment::EditorAlignment(TimerClock& clock, NoticeSink& notices, ScriptEditor& editor, Setup setup)
    : timers_(clock, *this), notices_(notices), editor_(editor), setup_(std::move(setup)),
      dictionary_(std::make_unique<PronunciationDictionary>(setup_.dictionaryPath))
{
}

// Destroying a std::thread that is still joinable ends the program, and the worker uses
// dictionary_, so it is joined before the members go.
EditorAlignment::~EditorAlignment()
{
    stop();
}

bool EditorAlignment::start(bool keepMarked)
{
    // running() stays true until the worker has been joined, even when its work is done, so
    // worker_ is never assigned over a joinable thread.
    if (running()) {
        notices_.showNotice(NoticeWarning, kAlignBusy, 5);
        return false;
    }
    if (editor_.mediaPath().isEmpty() || editor_.script().size() == 0) {
        notices_.showNotice(NoticeError, kAlignNeedsMedium, 5);
        return false;
    }
    keepMarked_ = keepMarked;
    shared_ = std::make_shared<Shared>();
    ScriptAlignmentInput input;
    input.mediaPath = editor_.mediaPath();
    input.english = editor_.script().english;
    input.modelFolder = setup_.modelFolder;
    input.dictionary = dictionary_.get();
    input.registry = setup_.registry;
    input.ffmpeg = setup_.ffmpeg;
    // The closure owns a reference to Shared and its own input. The two pointers into Shared are
    // set inside it, so they stay valid for as long as AlignScript runs.
    worker_ = std::thread([shared = shared_, input]() mutable {
        input.cancelled = &shared->cancelled;
        input.progress = [&shared](int percent) { shared->percent = percent; };
        shared->alignment = AlignScript(input);
        shared->done = true;
    });
    timers_.arm(kPollTimer, kPollMs);
    if (progressShown_)
        progressShown_(kAlignProgress.arg(0));
    return true;
}

// Blocks until AlignScript returns. A result that was ready but not yet polled is dropped, and no
// notice is shown.
void EditorAlignment::stop()
{
    if (!worker_.joinable())
        return;
    shared_->cancelled = true;
    worker_.join();
    timers_.kill(kPollTimer);
    if (progressShown_)
        progressShown_(QString());
}

void EditorAlignment::onTimer(int id)
{
    if (id != kPollTimer || !worker_.joinable())
        return;
    if (!shared_->done) {
        if (progressShown_)
            progressShown_(kAlignProgress.arg(shared_->percent.load()));
        return;
    }
    finish();
}

void EditorAlignment::finish()
{
    worker_.join();
    timers_.kill(kPollTimer);
    if (progressShown_)
        progressShown_(QString());
    const ScriptAlignment& a = shared_->alignment;
    const AlignmentResult& r = a.result;
    // A run that is ok but timed nothing leaves the script alone and is reported as a failure.
    // Times are matched to sentences by index, so every entry is passed on, found or not.
    if (r.ok && r.timedCount() > 0) {
        std::vector<qint32> starts;
        std::vector<qint32> ends;
        for (const SentenceTiming& t : r.sentences) {
            starts.push_back(t.startMs);
            ends.push_back(t.endMs);
        }
        editor_.takeTimes(starts, ends, keepMarked_);
    }
    const bool failed = !r.ok || r.timedCount() == 0;
    const bool partly = !failed && r.timedCount() < int(r.sentences.size());
    notices_.showNotice(failed ? NoticeError : partly ? NoticeWarning : NoticeInformation, AlignmentNotice(a), 8);
}

} // namespace lumo
