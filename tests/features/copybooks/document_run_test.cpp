// A document run on the manual clock with a converter that writes the PDF
// when told: the page, the file name, the size polling, the file shown, the
// answer pass of the kinds with answers, and the converter that is missing,
// fails or never writes.
#include "features/copybooks/document_run.h"
#include "tests/engines/voice/voice_fakes.h"
#include "tests/features/copybooks/copybook_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// A PDF written to its end, and the same cut off half-way.
const QByteArray kWholePdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n" + QByteArray(2000, ' ') +
                             "\nxref\n0 1\ntrailer << /Root 1 0 R >>\nstartxref\n52\n%%EOF\n";
const QByteArray kCutOffPdf = kWholePdf.left(1200);

struct FakeConverter final : DocumentConverter {
    std::vector<QStringList> started;
    bool canStart = true;
    State now = State::Idle;
    qint64 said = 0;
    int stopped = 0;
    bool start(const QStringList& arguments, QString* error) override
    {
        if (!canStart) {
            *error = QString();
            return false;
        }
        started.push_back(arguments);
        now = State::Running;
        return true;
    }
    void stop() override
    {
        if (now == State::Running) {
            ++stopped;
            now = State::Failed;
        }
    }
    bool startJoining(const QStringList& pieces, const QString& pdf, QString* error) override
    {
        return start(QStringList{QStringLiteral("join")} + pieces + QStringList{pdf}, error);
    }
    int pictureFileLimit() const override { return fileLimit; }
    int fileLimit = 10000;
    State state() const override { return now; }
    QString errorText() const override { return now == State::Failed ? QStringLiteral("crashed") : QString(); }
    qint64 progress() const override { return said; }
    // The converter writes `bytes` into the file of the last start.
    void write(const QByteArray& bytes) const
    {
        QFile f(started.back().back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

struct Shown final : DocumentShower {
    QStringList shown;
    void showDocument(const QString& pdf) override { shown.append(pdf); }
};

class DocumentRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.setTables(std::make_shared<const CopybookTables>(testing::SmallCopybookTables()));
        run.setInlineWorker(true);
        run.setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 9)); });
        run.setFinished([this](bool ok) { finished.push_back(ok); });
    }
    PictureJob job(int kind) const
    {
        PictureJob j;
        j.kind = kind;
        j.lists = {{"你", "好"}, {"ni3", "hao3"}};
        j.currentText = QStringLiteral("你好");
        return j;
    }
    bool noticed(const QString& text) const
    {
        for (const auto& n : notices.shown)
            if (n.text == text)
                return true;
        return false;
    }

    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    ManualClock clock;
    AppState state;
    testing::RecordingNotices notices;
    FakeConverter converter;
    Shown shower;
    DocumentRun run{clock, state, notices, paths, converter, shower};
    std::vector<bool> finished;
};

TEST_F(DocumentRunTest, AKindWithAnswersMakesTwoDocuments)
{
    run.start(job(1));
    EXPECT_EQ(state.appIdle, 1); // the worker has prepared the pictures
    EXPECT_TRUE(run.busy());
    clock.advance(100);
    ASSERT_EQ(converter.started.size(), 1u);
    const QString pdf = paths.at(PathId::OutputFolder) + QStringLiteral("20240305143009_看拼音写汉字.pdf");
    // The converter writes beside the document, under a name of its own.
    EXPECT_EQ(QFileInfo(converter.started[0].back()).absoluteFilePath(), QFileInfo(PartialPath(pdf)).absoluteFilePath());
    EXPECT_EQ(converter.started[0].at(converter.started[0].size() - 2), paths.at(PathId::CopybookPage));
    QFile page(paths.at(PathId::CopybookPage));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("charset=UTF-8"));
    EXPECT_TRUE(html.contains("<div class=\"title\">看拼音写汉字</div>"));
    clock.advance(300);
    EXPECT_TRUE(noticed(QStringLiteral("正在输出文档：0 KB")));
    // A whole file is not shown while the converter still runs.
    converter.write(kWholePdf);
    clock.advance(500);
    EXPECT_TRUE(shower.shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    converter.now = DocumentConverter::State::Ended;
    clock.advance(100);
    ASSERT_EQ(shower.shown.size(), 1);
    EXPECT_EQ(shower.shown[0], QFileInfo(pdf).absoluteFilePath());
    EXPECT_TRUE(IsWholePdf(pdf));
    EXPECT_FALSE(QFileInfo::exists(PartialPath(pdf)));
    // The answers: worker again, page after 100 ms, conversion 100 ms later.
    EXPECT_EQ(run.documentKind(), 101);
    clock.advance(200);
    ASSERT_EQ(converter.started.size(), 2u);
    EXPECT_TRUE(converter.started[1].back().endsWith(QStringLiteral("20240305143009_看拼音写汉字_答案.pdf.part")));
    EXPECT_TRUE(finished.empty()); // not done before the answers are written
    EXPECT_TRUE(run.busy());
    converter.write(kWholePdf);
    converter.now = DocumentConverter::State::Ended;
    clock.advance(100);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_FALSE(run.busy());
    EXPECT_TRUE(IsWholePdf(run.answerPath()));
    EXPECT_EQ(shower.shown.size(), 1); // the answers are not shown
}

TEST_F(DocumentRunTest, AKindWithoutAnswersEndsWithItsDocument)
{
    run.start(job(12));
    clock.advance(100);
    converter.write(kWholePdf);
    converter.now = DocumentConverter::State::Ended;
    clock.advance(300);
    EXPECT_EQ(shower.shown.size(), 1);
    EXPECT_TRUE(shower.shown[0].endsWith(QStringLiteral("_汉字间隔字帖.pdf")));
    clock.advance(1000);
    EXPECT_EQ(converter.started.size(), 1u);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(DocumentRunTest, OnlyAWholePdfFromAConverterThatExitedWellIsADocument)
{
    // How the converter ends, what it left, and what the pupil is told.
    struct Case {
        const char* what;
        DocumentConverter::State end;
        QByteArray written;
        QString notice;
    };
    const Case cases[] = {
        {"cut off (a full disk), though it exited 0", DocumentConverter::State::Ended, kCutOffPdf,
         kConverterCutOffNotice},
        {"cut off, and it said so", DocumentConverter::State::Failed, kCutOffPdf, kConverterCutOffNotice},
        {"exited 0 without a file", DocumentConverter::State::Ended, QByteArray(),
         kConverterFailedNotice.arg(QStringLiteral("转换程序没有写出文档。"))},
        {"failed", DocumentConverter::State::Failed, QByteArray(), kConverterFailedNotice.arg(QStringLiteral("crashed"))},
        {"something that is not a PDF", DocumentConverter::State::Ended, QByteArray(3000, 'x'), kConverterCutOffNotice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notices.shown.clear();
        finished.clear();
        run.start(job(12));
        clock.advance(100);
        ASSERT_FALSE(converter.started.empty());
        if (!c.written.isEmpty())
            converter.write(c.written);
        clock.advance(200);
        converter.now = c.end;
        clock.advance(100);
        EXPECT_TRUE(noticed(c.notice));
        EXPECT_EQ(finished, std::vector<bool>{false});
        EXPECT_TRUE(shower.shown.isEmpty());
        EXPECT_FALSE(run.busy());
        // Nothing under the document's name, no partial file left.
        EXPECT_EQ(QDir(paths.at(PathId::OutputFolder)).entryList(QDir::Files), QStringList());
    }
}

TEST_F(DocumentRunTest, AConverterThatCannotStartOrStallsIsReportedAndStopped)
{
    // Missing.
    converter.canStart = false;
    run.start(job(2));
    clock.advance(100);
    EXPECT_TRUE(noticed(kConverterMissingNotice));
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_FALSE(run.busy());
    // Working for longer than the limit, but reporting progress: kept.
    converter.canStart = true;
    run.start(job(2));
    for (int ms = 0; ms < DocumentRun::kGiveUpMs + 30000; ms += 1000) {
        converter.said += 10;
        clock.advance(1000);
    }
    EXPECT_EQ(converter.stopped, 0);
    EXPECT_EQ(finished, std::vector<bool>{false});
    // Then silent: stopped once the limit has passed, and said.
    clock.advance(DocumentRun::kGiveUpMs - 1000);
    EXPECT_EQ(converter.stopped, 0);
    clock.advance(1200);
    EXPECT_EQ(converter.stopped, 1);
    EXPECT_TRUE(noticed(kConverterTimeoutNotice.arg(DocumentRun::kGiveUpMs / 1000)));
    EXPECT_EQ(finished, (std::vector<bool>{false, false}));
    const std::size_t polls = notices.shown.size();
    clock.advance(1000);
    EXPECT_EQ(notices.shown.size(), polls);
    EXPECT_TRUE(shower.shown.isEmpty());
}

TEST_F(DocumentRunTest, AConverterBusyForTooLongIsStopped)
{
    run.start(job(2));
    int ms = 0;
    for (; ms < DocumentRun::kLongestMs + 5000 && converter.stopped == 0; ms += 1000) {
        converter.said += 10;
        clock.advance(1000);
    }
    EXPECT_EQ(converter.stopped, 1);
    EXPECT_GE(ms, DocumentRun::kLongestMs);
    EXPECT_TRUE(noticed(kConverterTooLongNotice.arg(DocumentRun::kLongestMs / 60000)));
    EXPECT_EQ(finished, std::vector<bool>{false});
}

TEST_F(DocumentRunTest, ARunThatEndsStopsItsConverter)
{
    {
        DocumentRun other{clock, state, notices, paths, converter, shower};
        other.setTables(std::make_shared<const CopybookTables>(testing::SmallCopybookTables()));
        other.setInlineWorker(true);
        other.start(job(12));
        clock.advance(100);
        ASSERT_EQ(converter.now, DocumentConverter::State::Running);
        converter.write(kCutOffPdf);
    }
    EXPECT_EQ(converter.stopped, 1);
    EXPECT_EQ(QDir(paths.at(PathId::OutputFolder)).entryList(QDir::Files), QStringList());
}

// A page of more picture files than one conversion may open: the pieces
// converted in turn into the temp folder, each of whole sheets, then
// joined into the partial file; none is left behind, whether the document
// is made or not.
TEST_F(DocumentRunTest, ALongPageIsConvertedInPiecesAndJoined)
{
    // No picture store: every character shows the blank picture, so each
    // row of eight pairs refers to two files (the blank, the grid).
    converter.fileLimit = 2;
    PictureJob long12 = job(12);
    // Three sheets of 22, 22 and 1 rows, one piece each.
    long12.keepRepeats = true;
    long12.currentText = QStringLiteral("你好大学生一二零").repeated(45);
    const QString pdf = paths.at(PathId::OutputFolder) + QStringLiteral("20240305143009_汉字间隔字帖.pdf");
    const QString temp = QFileInfo(paths.at(PathId::CopybookPage)).absolutePath();
    const auto left = [&] {
        return QDir(temp).entryList({QStringLiteral("HanZiTie_*")}, QDir::Files) +
               QDir(paths.at(PathId::OutputFolder)).entryList(QDir::Files);
    };
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        converter.started.clear();
        shower.shown.clear();
        run.start(long12);
        clock.advance(100);
        ASSERT_EQ(run.pieceCount(), 3);
        for (int n = 0; n < 3; ++n) {
            ASSERT_EQ(converter.started.size(), std::size_t(n + 1));
            const QStringList& arguments = converter.started.back();
            const QString page = arguments.at(arguments.size() - 2);
            EXPECT_EQ(QFileInfo(arguments.back()).absolutePath(), temp);
            // The sheets number themselves, across the pieces.
            EXPECT_FALSE(arguments.contains(QStringLiteral("--footer-center")));
            QFile piece(page);
            ASSERT_TRUE(piece.open(QIODevice::ReadOnly));
            const QByteArray html = piece.readAll();
            EXPECT_TRUE(html.startsWith("<html>") && html.endsWith("</html>\n"));
            EXPECT_EQ(html.count("HanZiGrid.png"), n < 2 ? 22 * 8 : 8);
            EXPECT_TRUE(html.contains(QStringLiteral("第%1页/共3页").arg(n + 1).toUtf8()));
            // The second piece cut off: the document fails there.
            converter.write(!whole && n == 1 ? kCutOffPdf : kWholePdf);
            converter.now = DocumentConverter::State::Ended;
            clock.advance(100);
            if (!whole && n == 1)
                break;
        }
        if (!whole) {
            EXPECT_TRUE(noticed(kConverterCutOffNotice));
            EXPECT_EQ(finished.back(), false);
            EXPECT_EQ(left(), QStringList());
            continue;
        }
        ASSERT_EQ(converter.started.size(), 4u);
        const QStringList& join = converter.started.back();
        ASSERT_EQ(join.size(), 5);
        EXPECT_EQ(join.front(), QStringLiteral("join"));
        EXPECT_EQ(QFileInfo(join.back()).absoluteFilePath(), QFileInfo(PartialPath(pdf)).absoluteFilePath());
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(IsWholePdf(join.at(n))) << n;
        EXPECT_TRUE(shower.shown.isEmpty());
        converter.write(kWholePdf);
        converter.now = DocumentConverter::State::Ended;
        clock.advance(100);
        ASSERT_EQ(shower.shown.size(), 1);
        EXPECT_TRUE(IsWholePdf(pdf));
        EXPECT_EQ(finished.back(), true);
        EXPECT_EQ(left(), QStringList{QFileInfo(pdf).fileName()});
        QFile::remove(pdf);
    }
}

TEST(WholePdf, IsToldFromACutOffOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    const std::pair<QByteArray, bool> cases[] = {
        {kWholePdf, true}, {kCutOffPdf, false}, {kWholePdf + "garbage after the end", false},
        {QByteArray(), false}, {"%PDF-1.4\n%%EOF\n", false}, {kWholePdf.mid(1), false}};
    for (const auto& [bytes, whole] : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_EQ(IsWholePdf(path), whole) << bytes.left(40).toStdString();
    }
    EXPECT_FALSE(IsWholePdf(dir.filePath(QStringLiteral("missing.pdf"))));
}

} // namespace
} // namespace lumo
