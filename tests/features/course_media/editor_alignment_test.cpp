/*
 * Checks sentence alignment from start to finish on a WAV joined from two recorded readings with
 * silence around them. The fixture writes the medium and its sentence text under one base name and
 * keeps the bounds of both readings, against which the found times are checked. The alignment
 * polls on a manual clock while its worker runs in real time, so waiting has to move both. Results
 * are read from the editor's script, the notices and the progress texts.
 */
#include "engines/recogniser/system_model.h"
#include "features/course_media/script_alignment.h"
#include "features/course_media/script_editor.h"
#include "tests/features/course_media/course_fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace lumo {
namespace {

constexpr int kRate = 16000;

// The samples of a 16 kHz mono 16-bit WAV file of the learners' fixtures.
QByteArray learnerSamples(const char* name)
{
    QFile f(QStringLiteral(LUMO_SOURCE_DIR "/tests/data/fixtures/learners/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // Drops the 44 header bytes, the same length writeWav puts in front, so that the bare samples
    // can be joined to silence.
    return f.readAll().mid(44);
}

QByteArray silence(int ms)
{
    // Two bytes a sample: 800 ms are 12,800 samples, so 25,600 zero bytes.
    return QByteArray(ms * kRate / 1000 * 2, '\0');
}

void writeWav(const QString& path, const QByteArray& samples)
{
    QByteArray head("RIFF");
    const auto put32 = [&head](quint32 v) { for (int i = 0; i < 4; ++i) head.append(char((v >> (8 * i)) & 0xff)); };
    const auto put16 = [&head](quint16 v) { head.append(char(v & 0xff)); head.append(char(v >> 8)); };
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put32(36 + quint32(samples.size()));
    head += "WAVEfmt ";
    put32(16); put16(1); put16(1); put32(kRate); put32(kRate * 2); put16(2); put16(16);
    head += "data";
    put32(quint32(samples.size()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(head + samples);
}

struct EditorAlignmentTest : ::testing::Test, EditorParts {
    EditorAlignment alignment{clock, notices, editor,
                              {QString::fromLatin1(kSystemAcousticModel), QString::fromLatin1(kSystemPronouncingDictionary)}};
    QStringList shown;
    QString media = dir.filePath(QStringLiteral("lesson.wav"));
    // Where each reading lies in the medium (ms).
    qint64 firstFrom = 0, firstTo = 0, secondFrom = 0, secondTo = 0;

    void SetUp() override
    {
        const QByteArray one = learnerSamples("010420025.wav"); // ALISA IS FROM CHINA
        const QByteArray two = learnerSamples("000540031.wav"); // SIX EIGHT FOUR SIX
        firstFrom = 800;
        // From bytes to samples to milliseconds: 32,000 bytes are 16,000 samples, which last 1000
        // ms.
        firstTo = firstFrom + one.size() / 2 * 1000 / kRate;
        secondFrom = firstTo + 700;
        secondTo = secondFrom + two.size() / 2 * 1000 / kRate;
        // The first two silences must equal the 800 and 700 used above, or the expected bounds no
        // longer fit the sound.
        writeWav(media, silence(800) + one + silence(700) + two + silence(600));
        QFile text(dir.filePath(QStringLiteral("lesson.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("Alisa is from China.\r\n艾丽莎来自中国。\r\nSix eight four six.\r\n六八四六。\r\n");
        text.close();
        alignment.setProgressShown([this](const QString& t) { shown.append(t); });
        ASSERT_TRUE(editor.openMedium(media));
    }

    // Lets the clock run until the alignment has ended (the worker is real).
    void waitForIt()
    {
        // The sleep gives the worker real time and the clock step lets the poll notice its end.
        // After 3000 rounds, at least 60 s, the test fails instead of hanging.
        for (int i = 0; i < 3000 && alignment.running(); ++i) {
            QThread::msleep(20);
            clock.advance(EditorAlignment::kPollMs);
        }
        ASSERT_FALSE(alignment.running());
    }
};

TEST_F(EditorAlignmentTest, TimesTheSentencesAndKeepsOnesMarkedByHandWhenAskedTo)
{
    // The second sentence was marked by hand.
    editor.rowDoubleClicked(1);
    // The double click takes effect only after this delay; without it the mark would go to the
    // first sentence.
    clock.advance(ScriptEditor::kJumpMs);
    player.play();
    // 100 ms lies in the opening silence, before either reading, so a start found by the alignment
    // cannot be mistaken for the kept one.
    player.setTime(100);
    editor.markStart();
    ASSERT_EQ(editor.markedCount(), 1);
    ASSERT_TRUE(alignment.needsAsking());

    ASSERT_TRUE(alignment.start(true));
    EXPECT_FALSE(alignment.start(true)); // one at a time
    EXPECT_EQ(notices.texts.last(), kAlignBusy);
    waitForIt();
    const EditorScript& s = editor.script();
    EXPECT_GE(s.starts[0], firstFrom);
    EXPECT_LE(s.ends[0], firstTo);
    EXPECT_GT(s.ends[0], s.starts[0] + 500);
    EXPECT_EQ(s.starts[1], 100); // kept
    EXPECT_EQ(s.chinese, (QStringList{QStringLiteral("艾丽莎来自中国。"), QStringLiteral("六八四六。")}));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("正在对齐：")));
    EXPECT_TRUE(shown.last().isEmpty());
    EXPECT_EQ(notices.texts.last(), kAlignDone.arg(2).arg(2));

    // Told to, it times every sentence.
    ASSERT_TRUE(alignment.start(false));
    waitForIt();
    EXPECT_GE(s.starts[1], secondFrom);
    EXPECT_LE(s.ends[1], secondTo);
}

TEST_F(EditorAlignmentTest, SaysWhenTheMediumCannotBeDecodedAndChangesNothing)
{
    // The editor already has the medium open. Starting still succeeds, and the failure is told
    // only once the alignment has run.
    QFile::remove(media);
    QFile bad(media);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no sound in here");
    bad.close();
    ASSERT_TRUE(alignment.start(false));
    waitForIt();
    EXPECT_EQ(editor.markedCount(), 0);
    EXPECT_TRUE(notices.texts.last().startsWith(QStringLiteral("自动对齐失败：媒体文件无法解码")));
    EXPECT_EQ(notices.kinds.back(), NoticeError);
}

TEST_F(EditorAlignmentTest, CancelledLeavesTheScriptAsItWas)
{
    ASSERT_TRUE(alignment.start(false));
    alignment.stop();
    EXPECT_FALSE(alignment.running());
    EXPECT_EQ(editor.markedCount(), 0);
    EXPECT_TRUE(shown.last().isEmpty());
}

} // namespace
} // namespace lumo
