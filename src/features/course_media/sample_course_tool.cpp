// lumo-tool sample-course FOLDER: a short spoken lesson for the course
// folder, so that a fresh installation has a course to open: the lesson as
// a WAV read by the English voice, its SubRip script timed to the speech,
// and its sentences with their translations as a text for the subtitle
// editor.

#include "core/atomic_file.h"
#include "core/tool_notices.h"
#include "core/tool_registry.h"
#include "engines/audio_in/wave_writer.h"
#include "engines/voice/combo_table.h"
#include "engines/voice/speech_edges.h"
#include "engines/voice/sr_engine.h"
#include "engines/voice/synth_voice.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace {

using namespace lumo;

// Samples per second of the buffer, one channel only: sample counts and milliseconds are converted
// with it, and the voice is asked for the same rate. writer.open() below gets a path and no rate,
// so this number has to agree with the one CWaveWriter puts into the WAV.
constexpr int kRate = 16000;
constexpr int kGapMs = 900;

struct Line {
    const char* english;
    const char* chinese;
};

// Each pair becomes one subtitle and two lines of the text, in this order. ReadEditorText takes a
// ".txt" two lines at a time, so neither half may contain a line break.
constexpr Line kLesson[] = {
    {"Good morning! My name is Lily.", "早上好！我叫莉莉。"},
    {"I get up at seven o'clock every day.", "我每天七点起床。"},
    {"I have bread and milk for breakfast.", "我早饭吃面包，喝牛奶。"},
    {"Then I go to school by bus.", "然后我坐公共汽车去上学。"},
    {"After school I play football with my friends.", "放学后我和朋友们踢足球。"},
    {"In the evening I read a book before bed.", "晚上睡觉前我看一会儿书。"},
};

const QString kBaseName = QStringLiteral("示例课件 My Day");

// Expects a time of 0 or more. 3,725,040 ms gives "01:02:05,040": the minutes and seconds wrap at
// 60, the hours do not.
QString srtTime(qint64 ms)
{
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// Returns 0 when the lesson was written or is already there, 1 when a step failed and 2 for a
// wrong command line. The whole lesson is built in memory first, so a voice that fails leaves
// files already in the folder as they were.
int cmdSampleCourse(const QStringList& args)
{
    const QString usage = QStringLiteral("usage: lumo-tool sample-course [--force] FOLDER\n");
    const bool force = args.contains(QStringLiteral("--force"));
    QStringList rest = args;
    rest.removeAll(QStringLiteral("--force"));
    // An option it does not know is no folder to make.
    if (rest.size() != 1 || rest.first().startsWith(QLatin1Char('-'))) {
        toolErr() << usage;
        return 2;
    }
    const QDir folder(rest.first());
    const QString wavPath = folder.filePath(kBaseName + QStringLiteral(".wav"));
    const QString srtPath = folder.filePath(kBaseName + QStringLiteral(".srt"));
    const QString txtPath = folder.filePath(kBaseName + QStringLiteral(".txt"));
    // One missing file of the three has all of them made again, since the subtitle times fit only
    // the sound they were measured on.
    if (!force && QFileInfo::exists(wavPath) && QFileInfo::exists(srtPath) && QFileInfo::exists(txtPath))
        return 0;
    if (!QDir().mkpath(folder.path())) {
        toolErr() << "cannot make " << folder.path() << '\n';
        return 1;
    }

    // The engine is built on these three, so they are declared before it and destroyed after it.
    SynthVoice voice;
    ComboTable combos = ComboTable::voiceSettings();
    ToolErrorNotices notices;
    CSREngine engine(voice, combos, notices);
    if (!voice.initialiseEngines()) {
        toolErr() << "no speech synthesis library works\n";
        return 1;
    }
    engine.enumerateVoices();
    engine.setSpeakerRole(SpeakerRoleA);
    if (!engine.applyVoice())
        return 1;

    std::vector<std::int16_t> sound;
    // 900 ms gives 900 * 16000 / 1000 = 14,400 samples. The product is an int, which holds pauses
    // up to about 134 seconds.
    const auto silence = [&](int ms) { sound.insert(sound.end(), static_cast<std::size_t>(ms * kRate / 1000), 0); };
    // The time comes from the whole sample count, not from a sum of rounded lengths, so rounding
    // down never adds up over the sentences.
    const auto now = [&] { return static_cast<qint64>(sound.size()) * 1000 / kRate; };
    QString srt;
    QString txt;
    int number = 0;
    for (const Line& line : kLesson) {
        silence(kGapMs);
        const qint64 start = now();
        const QString english = QString::fromUtf8(line.english);
        // The script marks the speech, not the voice's own silence around it.
        SpeechEdges edges(kRate);
        const auto append = [&](const std::vector<std::int16_t>& part) { sound.insert(sound.end(), part.begin(), part.end()); };
        const bool made = voice.synthesizeTo(english, kRate, [&](const std::int16_t* samples, std::size_t n) {
            append(edges.take(samples, n));
            return true;
        });
        // finish() may still hand out samples of this sentence, so they are appended before the
        // end time is read.
        append(edges.finish());
        if (!made) {
            toolErr() << "no speech was made for: " << english << '\n';
            return 1;
        }
        const qint64 end = now();
        // The three strings go in with one arg() call, so a "%1" inside a sentence would stay
        // plain text. The empty line at the end separates the cues.
        srt += QStringLiteral("%1\r\n%2 --> %3\r\n%4\r\n\r\n").arg(++number).arg(srtTime(start), srtTime(end), english);
        txt += english + QStringLiteral("\r\n") + QString::fromUtf8(line.chinese) + QStringLiteral("\r\n");
    }
    silence(kGapMs);

    const QString partPath = wavPath + QStringLiteral(".part");
    CWaveWriter writer;
    if (!writer.open(partPath)
        || !writer.write(reinterpret_cast<const char*>(sound.data()), sound.size() * sizeof(std::int16_t))) {
        toolErr() << "cannot write " << partPath << '\n';
        return 1;
    }
    writer.finish();
    QString error;
    // QFile::rename does not replace an existing file, so the old WAV goes first. Only a finished
    // ".part" gets this far. When the rename fails, neither text is written and error is still
    // empty in the message.
    QFile::remove(wavPath);
    if (!QFile::rename(partPath, wavPath) || !writeFileAtomically(srtPath, srt.toUtf8(), &error)
        || !writeFileAtomically(txtPath, txt.toUtf8(), &error)) {
        toolErr() << "cannot write the sample course into " << folder.path() << ' ' << error << '\n';
        return 1;
    }
    toolOut() << wavPath << '\n';
    return 0;
}

// Initialising this constant registers the command; nothing in this file calls cmdSampleCourse
// directly.
const bool registered = registerToolCommand(
    QStringLiteral("sample-course"),
    {QStringLiteral("sample-course [--force] FOLDER"),
     QStringLiteral("write a short spoken lesson with its subtitles into the course folder"), cmdSampleCourse});

} // namespace
