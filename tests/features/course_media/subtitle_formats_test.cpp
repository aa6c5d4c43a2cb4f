#include "core/notice_sink.h"
#include "features/course_media/subtitle_files.h"
#include "features/course_media/subtitle_formats.h"
#include "features/course_media/subtitle_readers.h"
#include "stores/keyword_store.h"
#include "tests/test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace lumo {
namespace {

struct Notices final : NoticeSink {
    QStringList texts;
    void showNotice(int, const QString& text, int) override { texts << text; }
};

// A course table of one sentence, "Hello." from 1 s to 2 s.
void writeCourseTable(const QString& path)
{
    KeywordStore s;
    ASSERT_EQ(s.open(path, true), 0);
    s.exec(QStringLiteral("create table tablename(linecnt, starttime, endtime, fgnstartpos, fgntxtlen, chnstartpos, "
                          "chntxtlen, fgntxt, chntxt)"));
    s.exec(QStringLiteral("insert into tablename values(0, 1000, 2000, 0, 0, 0, 0, 'Hello.', '你好。')"));
}

// Every extension a reader has is a script to the course folder, and a
// small file of it reads as its one cue "Hello." from 1 s; the extensions
// are the ones the program has always been given scripts in.
TEST(SubtitleFormats, EveryExtensionIsClassifiedAndReadsItsFixture)
{
    const std::map<QString, QByteArray> text = {
        {QStringLiteral(".srt"), "1\n00:00:01,000 --> 00:00:02,000\nHello.\n"},
        {QStringLiteral(".nsub"), "1\n00:00:01,000 --> 00:00:02,000\nHello.\n"},
        {QStringLiteral(".ass"), "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hello.\n"},
        {QStringLiteral(".ssa"), "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hello.\n"},
        {QStringLiteral(".mysub"), "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hello.\n"},
        {QStringLiteral(".lrc"), "[00:01.00]Hello.\n[00:02.00]\n"},
    };
    const QStringList tables = {QStringLiteral(".script"), QStringLiteral(".jar"), QStringLiteral(".lumosub")};
    QStringList expected = tables;
    for (const auto& [ext, bytes] : text)
        expected << ext;
    QStringList registered = SubtitleExtensions();
    registered.sort();
    expected.sort();
    EXPECT_EQ(registered, expected);

    QTemporaryDir dir;
    auto table = std::make_unique<CourseTable>();
    for (const QString& ext : registered) {
        const QString path = dir.filePath(QStringLiteral("第一课") + ext);
        if (tables.contains(ext))
            writeCourseTable(path);
        else if (text.count(ext))
            writeTestFile(path, text.at(ext));
        EXPECT_EQ(MediaFileKind(QStringLiteral("Lesson") + ext.toUpper()), MediaKind::Script) << ext.toStdString();
        ASSERT_NE(SubtitleReaderFor(path), nullptr) << ext.toStdString();
        Notices notices;
        ASSERT_TRUE(LoadSubtitleScript(path, *table, notices)) << ext.toStdString();
        EXPECT_EQ(table->english.value(0), QStringLiteral("Hello.")) << ext.toStdString();
        EXPECT_EQ(table->records[0].starttime, 1000) << ext.toStdString();
        EXPECT_TRUE(notices.texts.isEmpty()) << ext.toStdString();
    }
    // And what no reader reads is no script.
    for (const char* name : {"notes.txt", "movie", "lesson.mp4", "a.srt.bak"}) {
        EXPECT_EQ(SubtitleReaderFor(QString::fromUtf8(name)), nullptr) << name;
        EXPECT_NE(MediaFileKind(QString::fromUtf8(name)), MediaKind::Script) << name;
    }
}

// The blank script of a medium without one is no file, or an empty one:
// nothing read and nothing told.
TEST(SubtitleFormats, TheBlankScriptReadsNothingQuietly)
{
    QTemporaryDir dir;
    auto table = std::make_unique<CourseTable>();
    Notices notices;
    const QString blank = dir.filePath(QStringLiteral("BlankScript.lumosub"));
    EXPECT_FALSE(LoadSubtitleScript(blank, *table, notices));
    writeTestFile(blank, "");
    EXPECT_FALSE(LoadSubtitleScript(blank, *table, notices));
    EXPECT_EQ(table->count, 0);
    EXPECT_TRUE(notices.texts.isEmpty());
}

// A medium's script is looked for in the readers' order.
TEST(SubtitleFormats, TheScriptBesideAMediumInTheReadersOrder)
{
    QTemporaryDir dir;
    const QString media = dir.filePath(QStringLiteral("lesson.mp3"));
    QStringList beside;
    for (const SubtitleReader& reader : SubtitleReaders())
        if (!reader.besideMedium.isEmpty())
            beside << reader.besideMedium;
    EXPECT_EQ(beside, (QStringList{".lrc", ".script", ".srt", ".ass"}));
    writeTestFile(dir.filePath(QStringLiteral("lesson.nsub")), "x");
    writeTestFile(dir.filePath(QStringLiteral("lesson.ass")), "x");
    EXPECT_EQ(FindSubtitleFile(media), dir.filePath(QStringLiteral("lesson.ass")));
    writeTestFile(dir.filePath(QStringLiteral("lesson.srt")), "x");
    EXPECT_EQ(FindSubtitleFile(media), dir.filePath(QStringLiteral("lesson.srt")));
}

} // namespace
} // namespace lumo
