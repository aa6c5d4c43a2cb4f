/*
 * Tests two ways of writing a file, with real files in a temporary folder. The atomic write
 * replaces a file as a whole, so a failure leaves the old content; the scratch write works in
 * place and leaves no file at all after a failure. Both must replace a link at the target name
 * instead of following it. A size limit imitates a full disk.
 */
#include "core/atomic_file.h"
#include "tests/file_size_limit.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace lumo {
namespace {

// Returns a marker for a file that cannot be opened, so that it does not pass for an empty one.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(AtomicFile, WritesReplacesAndLeavesNoTemporaryFileBehind)
{
    QTemporaryDir dir;
    // The folder does not exist yet; the first write has to make it.
    const QString path = dir.filePath(QStringLiteral("新 文件夹/UI.data"));
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    EXPECT_EQ(contentOf(path), QByteArray("second"));
    // Hidden files are listed too, as a leftover temporary file might have a name starting with a
    // dot.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("新 文件夹"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("UI.data")});
}

TEST(AtomicFile, ALinkPlantedAtTheNameIsReplacedNotWrittenThrough)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    ASSERT_TRUE(writeFileAtomically(victim, "keep me"));
    const QString path = dir.filePath(QStringLiteral("temp/HanZiTie.html"));
    // Made by hand because QFile::link does not create folders.
    QDir().mkpath(dir.filePath(QStringLiteral("temp")));
    ASSERT_TRUE(QFile::link(victim, path));
    ASSERT_TRUE(writeFileAtomically(path, "the page"));
    EXPECT_EQ(contentOf(victim), QByteArray("keep me"));
    // Reading the content follows links, so it cannot show that the link itself is gone.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(contentOf(path), QByteArray("the page"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("temp"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("HanZiTie.html")});
    // A link to a device, and one that points nowhere: replaced the same way.
    for (const QString& target : {QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("gone/nothing"))}) {
        // QFile::link fails if the name is taken, so the file from the previous round is removed
        // first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path));
        ASSERT_TRUE(writeFileAtomically(path, "again"));
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << target.toStdString();
        EXPECT_EQ(contentOf(path), QByteArray("again"));
    }
}

TEST(ScratchFile, IsWrittenInPlaceReplacesALinkAndLeavesNoHalfFileOnAFullDisk)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.png"));
    ASSERT_TRUE(writeFileAtomically(victim, "keep me"));
    const QString path = dir.filePath(QStringLiteral("png/HanZi1.png"));
    ASSERT_TRUE(writeScratchFile(path, "first")); // its folder is made
    ASSERT_TRUE(writeScratchFile(path, "second"));
    EXPECT_EQ(contentOf(path), QByteArray("second"));
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(victim, path));
    ASSERT_TRUE(writeScratchFile(path, "picture"));
    EXPECT_EQ(contentOf(victim), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    QString error;
    {
        // The text has 22 bytes, so the write breaks off after it has begun. The block ends the
        // limit before the checks below.
        FileSizeLimit full(4);
        EXPECT_FALSE(writeScratchFile(path, "longer than four bytes", &error));
    }
    EXPECT_EQ(error, QStringLiteral("磁盘空间不足"));
    // The earlier "picture" is gone as well: writing in place keeps no old version to return to.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(AtomicFile, AFailedWriteReportsFailureAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.data"));
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    // A folder cannot be made where a file is.
    EXPECT_FALSE(writeFileAtomically(path + QStringLiteral("/inside.data"), "x"));
    // A device that is always full: written in place, and the failure reported.
    EXPECT_FALSE(writeFileAtomically(QStringLiteral("/dev/full"), "x"));
    // A move that cannot happen leaves the target alone.
    EXPECT_FALSE(replaceFileAtomically(dir.filePath(QStringLiteral("missing")), path));
    // Covers both failed calls that involved this path, the one treating it as a folder and the
    // one with a missing source.
    EXPECT_EQ(contentOf(path), QByteArray("old"));

    // Built beside its target, so the move stays within one file system.
    const QString built = dir.filePath(QStringLiteral("store.data.building"));
    ASSERT_TRUE(writeFileAtomically(built, "new"));
    EXPECT_TRUE(replaceFileAtomically(built, path));
    EXPECT_EQ(contentOf(path), QByteArray("new"));
    // The file was moved, not copied.
    EXPECT_FALSE(QFile::exists(built));
}

TEST(AtomicFile, AWriteCutShortByAFullDiskKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UI.data"));
    // Five bytes, which fit under the limit of 10 set below; the 200 bytes of the second write do
    // not.
    ASSERT_TRUE(writeFileAtomically(path, "16\n1\n"));
    QString error;
    {
        const FileSizeLimit limit(10);
        EXPECT_FALSE(writeFileAtomically(path, QByteArray(200, '7'), &error));
    }
    EXPECT_EQ(contentOf(path), QByteArray("16\n1\n"));
    EXPECT_EQ(error, QStringLiteral("磁盘空间不足"));
    // The partly written temporary file must be removed too, even if its name is hidden.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("UI.data")});
}

} // namespace
} // namespace lumo
