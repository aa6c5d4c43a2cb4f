/*
 * Checks where the program looks for its files and how a pupil's own folders are filled.
 * ResolveRoots picks a program, a pupil and a cache root; AppPaths joins the root that belongs to
 * an entry with the entry's relative path; PreparePupilData then copies shipped or older files
 * from the program root to the other two. The path tests compare strings with invented folders,
 * while the pupil data tests work on real files in a temporary folder.
 */
#include "core/app_paths.h"
#include "core/pupil_data.h"
#include "tests/test_files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace lumo {
namespace {

TEST(AppPaths, EveryEntryIsTheProgramFolderPlusItsRelativePath)
{
    // Given without a closing slash, and with a space and Chinese characters; the slash has to be
    // added once.
    const AppPaths paths(QStringLiteral("/opt/乐沐 英语"));
    EXPECT_EQ(paths.programFolder(), QStringLiteral("/opt/乐沐 英语/"));
    QSet<QString> names;
    for (const PathEntry& e : pathTable()) {
        const QString rel = QString::fromUtf8(e.relative);
        EXPECT_EQ(paths.at(e.id), QStringLiteral("/opt/乐沐 英语/") + rel) << e.name;
        // On Linux a backslash is an ordinary character and would become part of a file name.
        EXPECT_FALSE(rel.contains(QLatin1Char('\\'))) << e.name;
        // The folder already ends in a slash, so a leading one would double it.
        EXPECT_FALSE(rel.startsWith(QLatin1Char('/'))) << e.name;
        names.insert(QString::fromLatin1(e.name));
    }
    // A name used twice collapses in the set and leaves it smaller than Count.
    EXPECT_EQ(names.size(), static_cast<int>(PathId::Count));
    // The loop takes its expected values from the table itself; these two literals pin down actual
    // entries.
    EXPECT_EQ(paths.at(PathId::UiSettingsFile), QStringLiteral("/opt/乐沐 英语/AppData/UserData/UI.data"));
    // Folder entries keep their closing slash, so callers can append a file name directly.
    EXPECT_EQ(paths.at(PathId::UserCourseFolder), QStringLiteral("/opt/乐沐 英语/用户课件/"));
}

TEST(AppPaths, OnlyTheCurrentPronunciationChanges)
{
    AppPaths paths(QStringLiteral("/p/"));
    EXPECT_EQ(paths.at(PathId::CurrentPronunciation), QStringLiteral("/p/AppData/temp/MP3/HanZiTempNo.mp3"));
    paths.setCurrentPronunciation(QStringLiteral("/p/AppData/temp/MP3/3.mp3"));
    EXPECT_EQ(paths.at(PathId::CurrentPronunciation), QStringLiteral("/p/AppData/temp/MP3/3.mp3"));
    // The setter takes a full path and changes what at() returns; relative() still gives the
    // table's own value.
    EXPECT_EQ(paths.relative(PathId::CurrentPronunciation), QStringLiteral("AppData/temp/MP3/HanZiTempNo.mp3"));
}

TEST(AppRoots, TheProgramsDataAndThePupilsFilesAreFoundWhereTheyAre)
{
    // One row holds the inputs of ResolveRoots and the three roots expected from them. The probe's
    // answers are passed in, so none of these folders has to exist.
    struct Case {
        const char* name;
        const char* binary;
        RootProbe probe;
        // An empty string stands for an XDG variable that is not set, which leads to the usual
        // folder under the home folder.
        const char* dataHome;
        const char* cacheHome;
        const char* program;
        const char* pupil;
        const char* cache;
    };
    // In the installed rows the program root hangs off the parent of the binary's folder:
    // /scratch/usr/bin gives /scratch/usr/share/lumohanzi/. An absolute data folder such as
    // /data/p gets the program's name appended, giving /data/p/LumoHanZi/. Between the two rows
    // with data beside the program, only the probe's second flag differs: with it set all roots
    // are that folder, without it the pupil's files and the cache go to the home folder.
    const Case cases[] = {
        {"the build folder: everything beside the program", "/src/build/bin", {true, true, false}, "", "",
         "/src/build/bin/", "/src/build/bin/", "/src/build/bin/"},
        {"installed", "/usr/bin", {false, false, true}, "", "", "/usr/share/lumohanzi/",
         "/home/pupil/.local/share/LumoHanZi/", "/home/pupil/.cache/LumoHanZi/"},
        {"installed, XDG folders set", "/usr/bin", {false, false, true}, "/data/p", "/tmp/c", "/usr/share/lumohanzi/",
         "/data/p/LumoHanZi/", "/tmp/c/LumoHanZi/"},
        {"relative XDG folders are ignored", "/usr/bin", {false, false, true}, "rel/data", "rel/cache",
         "/usr/share/lumohanzi/", "/home/pupil/.local/share/LumoHanZi/", "/home/pupil/.cache/LumoHanZi/"},
        {"unpacked under another root", "/scratch/usr/bin", {false, false, true}, "", "",
         "/scratch/usr/share/lumohanzi/", "/home/pupil/.local/share/LumoHanZi/", "/home/pupil/.cache/LumoHanZi/"},
        {"a shared read-only copy with its data beside it", "/opt/lumo", {true, false, false}, "", "", "/opt/lumo/",
         "/home/pupil/.local/share/LumoHanZi/", "/home/pupil/.cache/LumoHanZi/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppRoots r = ResolveRoots(QString::fromUtf8(c.binary), c.probe, QStringLiteral("/home/pupil"),
                                        QString::fromUtf8(c.dataHome), QString::fromUtf8(c.cacheHome));
        EXPECT_EQ(r.program, QString::fromUtf8(c.program));
        EXPECT_EQ(r.pupil, QString::fromUtf8(c.pupil));
        EXPECT_EQ(r.cache, QString::fromUtf8(c.cache));
    }
}

TEST(AppRoots, TheTableSendsEveryWrittenPathToThePupilOrTheCache)
{
    // None of the three roots is the beginning of another, so a startsWith check is enough to tell
    // which one an entry was given.
    const AppPaths paths(AppRoots{QStringLiteral("/usr/share/lumohanzi/"), QStringLiteral("/home/p/.local/share/LumoHanZi/"),
                                  QStringLiteral("/home/p/.cache/LumoHanZi/")});
    const QString pupil = QStringLiteral("/home/p/.local/share/LumoHanZi/");
    const QString cache = QStringLiteral("/home/p/.cache/LumoHanZi/");
    // The entries in these lists are picked by hand; a new PathId is not checked here until it is
    // added to one of them.
    for (PathId id : {PathId::UiSettingsFile, PathId::UserTxtStore, PathId::StudyLogStore, PathId::StudyRecordStore, PathId::KeyPointStore,
                      PathId::AudioStore, PathId::OutputFolder, PathId::UserCourseFolder})
        EXPECT_TRUE(paths.at(id).startsWith(pupil)) << paths.at(id).toStdString();
    for (PathId id : {PathId::RecordWav, PathId::CopybookPage, PathId::TestPage, PathId::GamePicture,
                      PathId::AsrLanguageModel, PathId::AsrJsgfFile, PathId::CommandFsgFile, PathId::PlayerConfig,
                      PathId::AsrResult, PathId::DictWordPage, PathId::HanZiGifPage})
        EXPECT_TRUE(paths.at(id).startsWith(cache)) << paths.at(id).toStdString();
    // These are only read at run time from a folder that a pupil usually cannot write to.
    for (PathId id : {PathId::MainTextStore, PathId::CharacterTableFile, PathId::AsrModel, PathId::PinyinFont,
                      PathId::CommandOtherWords, PathId::HelpPdf, PathId::BlankPng})
        EXPECT_TRUE(paths.at(id).startsWith(QStringLiteral("/usr/share/lumohanzi/"))) << paths.at(id).toStdString();
    // The relative part stays the same whichever root it is joined to.
    EXPECT_EQ(paths.at(PathId::UiSettingsFile), pupil + QStringLiteral("AppData/UserData/UI.data"));
}

// Makes the parent folders first, so a test can name a nested path in an empty temporary folder.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeTestFile(path, bytes);
}

// A missing file reads as empty bytes, just like an empty one; where absence matters, the tests
// ask QFileInfo::exists instead.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PupilData, DefaultsSeededOldFilesBroughtOverOnceAndNothingOverwritten)
{
    QTemporaryDir dir;
    // The closing slash is needed, as the relative names below are appended directly.
    const QString program = dir.filePath(QStringLiteral("program/"));
    // The program's folder: shipped defaults, shipped pictures of the cache
    // folders, and a library a pupil once saved there.
    write(program + QStringLiteral("AppData/UserData/KeyPoint.data"), "key points");
    // Each file has content of its own, so a later read shows which source it came from.
    write(program + QStringLiteral("用户课件/lesson.srt"), "1");
    write(program + QStringLiteral("AppData/temp/Blank.png"), "blank");
    write(program + QStringLiteral("AppData/Resource/Test/black/1.png"), "one");
    write(program + QStringLiteral("AppData/UserData/UserTxtDbFile.data"), "old library");
    const AppPaths paths(AppRoots{program, dir.filePath(QStringLiteral("home/share/")), dir.filePath(QStringLiteral("home/cache/"))});
    // The pupil already has key points of their own.
    write(paths.at(PathId::KeyPointStore), "mine");

    const PupilDataOutcome first = PreparePupilData(paths);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    // The shipped file holds "key points"; the pupil's "mine" must win.
    EXPECT_EQ(read(paths.at(PathId::KeyPointStore)), "mine");
    EXPECT_EQ(read(paths.at(PathId::UserCourseFolder) + QStringLiteral("lesson.srt")), "1");
    EXPECT_EQ(read(paths.at(PathId::UserTxtStore)), "old library");
    // Only the old library counts here. The lesson and the pictures were copied as well, but they
    // are shipped files and not the pupil's.
    EXPECT_EQ(first.broughtOver, 1);
    EXPECT_TRUE(first.notice.contains(QStringLiteral("学习资料"))) << first.notice.toStdString();
    EXPECT_EQ(read(paths.roots().cache + QStringLiteral("AppData/temp/Blank.png")), "blank");
    EXPECT_EQ(read(paths.roots().cache + QStringLiteral("AppData/Resource/Test/black/1.png")), "one");

    // Later starts: the pupil's changes stay, nothing is brought over again,
    // and a deleted library does not come back.
    write(paths.at(PathId::UserCourseFolder) + QStringLiteral("lesson.srt"), "changed");
    // The old library still lies in the program's folder, so absence alone must not trigger
    // another copy: a deleted file has to be told apart from one not yet brought over.
    QFile::remove(paths.at(PathId::UserTxtStore));
    const PupilDataOutcome second = PreparePupilData(paths);
    EXPECT_EQ(second.broughtOver, 0);
    // The notice belongs to the run that brought something over; later starts stay silent.
    EXPECT_TRUE(second.notice.isEmpty());
    EXPECT_EQ(read(paths.at(PathId::UserCourseFolder) + QStringLiteral("lesson.srt")), "changed");
    EXPECT_FALSE(QFileInfo::exists(paths.at(PathId::UserTxtStore)));
    // The sample course the pupil deleted does not come back.
    QFile::remove(paths.at(PathId::UserCourseFolder) + QStringLiteral("lesson.srt"));
    // A third run, wanted only for its effect on the folder.
    PreparePupilData(paths);
    EXPECT_FALSE(QFileInfo::exists(paths.at(PathId::UserCourseFolder) + QStringLiteral("lesson.srt")));
    // Nothing was written into the program's folder.
    EXPECT_EQ(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
}

TEST(PupilData, OneFolderForEverythingIsLeftAsItIs)
{
    QTemporaryDir dir;
    // A single path makes the program, pupil and cache roots the same folder, so source and target
    // of every copy would coincide.
    const AppPaths paths(dir.path());
    const PupilDataOutcome out = PreparePupilData(paths);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.seeded + out.broughtOver, 0);
    // Not even empty folders may be created.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
} // namespace lumo
