#include "script_alignment.h"

#include "engines/recogniser/media_samples.h"
#include "engines/recogniser/pronunciation_dictionary.h"

#include <algorithm>

namespace lumo {

ScriptAlignment AlignScript(const ScriptAlignmentInput& input)
{
    ScriptAlignment out;
    MediaSamples samples(input.mediaPath, input.registry, input.ffmpeg);
    if (!samples.start()) {
        out.undecodable = true;
        out.result.error = samples.error();
        out.result.sentences.resize(size_t(input.english.size()));
        return out;
    }
    AlignmentRun run;
    run.modelFolder = input.modelFolder;
    run.cancelled = input.cancelled;
    run.read = [&](qint16* s, int max) { return samples.read(s, max, input.cancelled); };
    run.totalSamples = [&] { return samples.totalSamples(); };
    run.progress = input.progress;
    const QList<AlignmentSentence> sentences = AlignmentSentences(*input.dictionary, input.english);
    out.result = AlignSentences(sentences, run);
    if (!out.result.ok && !out.result.cancelled && samples.samplesRead() == 0) {
        out.undecodable = true;
        out.result.error = samples.error().isEmpty() ? out.result.error : samples.error();
    }
    return out;
}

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

void ApplyAlignment(EditorScript& script, const AlignmentResult& result)
{
    for (int i = 0; i < script.size(); ++i) {
        const SentenceTiming t = i < int(result.sentences.size()) ? result.sentences[size_t(i)] : SentenceTiming{};
        script.starts[size_t(i)] = t.timed() ? t.startMs : kUnmarked;
        script.ends[size_t(i)] = t.timed() ? t.endMs : kUnmarked;
    }
}

} // namespace lumo
