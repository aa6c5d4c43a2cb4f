// A document run on the manual clock with a converter that writes the PDF
// when told: the page, the file name, the size polling, the file shown, the
// answer pass of the kinds with answers, and the converter that is missing,
// fails or never writes.
#include "features/copybooks/document_run.h"
#include "tests/engines/voice/voice_fakes.h"
#include "tests/features/copybooks/copybook_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

struct FakeConverter final : DocumentConverter {
    std::vector<QStringList> started;
    bool canStart = true;
    State now = State::Idle;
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
    State state() const override { return now; }
    QString errorText() const override { return now == State::Failed ? QStringLiteral("crashed") : QString(); }
    // The converter writes `bytes` into the PDF of the last start.
    void write(qint64 bytes) const
    {
        QFile f(started.back().back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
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
    clock.advance(100);
    ASSERT_EQ(converter.started.size(), 1u);
    const QString pdf = paths.at(PathId::OutputFolder) + QStringLiteral("20240305143009_看拼音写汉字.pdf");
    EXPECT_EQ(QFileInfo(converter.started[0].back()).absoluteFilePath(), QFileInfo(pdf).absoluteFilePath());
    EXPECT_EQ(converter.started[0].at(converter.started[0].size() - 2), paths.at(PathId::CopybookPage));
    QFile page(paths.at(PathId::CopybookPage));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("charset=GB2316"));
    // No file yet: polled, not finished, even though the last size was 0 too.
    clock.advance(300);
    EXPECT_TRUE(shower.shown.isEmpty());
    EXPECT_TRUE(noticed(QStringLiteral("正在输出文档：0 KB")));
    converter.write(2048);
    clock.advance(100);
    EXPECT_TRUE(shower.shown.isEmpty()); // still growing, as far as the poll knows
    clock.advance(100);
    ASSERT_EQ(shower.shown.size(), 1);
    EXPECT_TRUE(noticed(QStringLiteral("正在输出文档：2 KB")));
    // The answers: worker again, page after 100 ms, conversion 100 ms later.
    EXPECT_EQ(run.documentKind(), 101);
    clock.advance(200);
    ASSERT_EQ(converter.started.size(), 2u);
    EXPECT_TRUE(converter.started[1].back().endsWith(QStringLiteral("20240305143009_看拼音写汉字_答案.pdf")));
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(shower.shown.size(), 1); // the answers are not shown
}

TEST_F(DocumentRunTest, AKindWithoutAnswersEndsWithItsDocument)
{
    run.start(job(12));
    clock.advance(100);
    converter.write(100);
    clock.advance(300);
    EXPECT_EQ(shower.shown.size(), 1);
    EXPECT_TRUE(shower.shown[0].endsWith(QStringLiteral("_汉字间隔字帖.pdf")));
    clock.advance(1000);
    EXPECT_EQ(converter.started.size(), 1u);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(DocumentRunTest, AConverterThatCannotWriteIsReportedNotPolledForEver)
{
    // Missing.
    converter.canStart = false;
    run.start(job(2));
    clock.advance(100);
    EXPECT_TRUE(noticed(kConverterMissingNotice));
    EXPECT_EQ(finished, std::vector<bool>{false});
    // Ended without a file.
    converter.canStart = true;
    run.start(job(2));
    clock.advance(300);
    converter.now = DocumentConverter::State::Failed;
    clock.advance(100);
    EXPECT_TRUE(noticed(kConverterFailedNotice.arg(QStringLiteral("crashed"))));
    EXPECT_EQ(finished, (std::vector<bool>{false, false}));
    // Never writes anything.
    run.start(job(2));
    clock.advance(DocumentRun::kGiveUpMs + 200);
    EXPECT_TRUE(noticed(kConverterTimeoutNotice.arg(DocumentRun::kGiveUpMs / 1000)));
    EXPECT_EQ(finished, (std::vector<bool>{false, false, false}));
    const std::size_t polls = notices.shown.size();
    clock.advance(1000);
    EXPECT_EQ(notices.shown.size(), polls);
    EXPECT_TRUE(shower.shown.isEmpty());
}

} // namespace
} // namespace lumo
