// The offline dictionary the build made from the fetched sources: its size,
// every word of the shipped texts, and look-ups through lumo-tool.

#include "content/content_compiler.h"
#include "core/app_paths.h"
#include "dictionary/dictionary_builder.h"
#include "features/dictionary/offline_lookup.h"
#include "stores/keyword_store.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <cstdio>

namespace lumo {
namespace {

// Checks the dictionary store in the build folder in two ways: one test opens it in process,
// counts headwords and looks up each word of the shipped texts, the other starts lumo-tool and
// compares what it prints. The fixture holds the store's path and stops either test before its
// body when that file is absent.
const AppPaths kPaths{QStringLiteral(LUMO_BUILD_BIN)};

class DictionaryData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(QFileInfo::exists(store)) << "no offline dictionary: run scripts/fetch-data.sh and build again";
    }
    const QString store = kPaths.at(PathId::EngBaseDictStore);
};

TEST_F(DictionaryData, HasTwentyThousandHeadwordsAndEveryWordOfTheTexts)
{
    KeywordStore db;
    ASSERT_EQ(db.open(store, false), 0);
    // Headwords, not the forms that only lead to one.
    const auto count = db.query(QStringLiteral("select count(*) from oxford7 where detailtxt not like '%</b> → <b>%';"));
    ASSERT_TRUE(count && !count->rows.empty());
    const int headwords = count->rows[0].value(0).toInt();
    std::printf("[data] %d headwords\n", headwords);
    EXPECT_GE(headwords, 20000);

    QStringList missing;
    const QStringList words = TextWordsOf(readContent(QStringLiteral(LUMO_SOURCE_DIR "/content")));
    // Guards the loop below: with an empty word list nothing could be missing and the test would
    // pass.
    ASSERT_GT(words.size(), 1000);
    for (const QString& w : words)
        if (!FindOffline(store, w))
            missing.append(w);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

TEST_F(DictionaryData, TheToolPrintsTheEntryFound)
{
    // A tool that does not start gives an empty string, which fails the checks below.
    const auto lookup = [](const QString& word) {
        QProcess tool;
        tool.start(QStringLiteral(LUMO_BUILD_BIN "/lumo-tool"), {QStringLiteral("lookup"), word});
        tool.waitForFinished(30000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    };
    const QString tried = lookup(QStringLiteral("tried"));
    // A form prints the line that leads to its headword, then the headword's own entry.
    EXPECT_TRUE(tried.contains(QStringLiteral("tried → try\ntry  /traɪ/"))) << tried.toStdString();
    EXPECT_TRUE(tried.contains(QStringLiteral("试 shì"))) << tried.toStdString();
    const QString thunder = lookup(QStringLiteral("Thunder"));
    // Starting with the entry itself shows that the capital letter is folded without a form line
    // before it.
    EXPECT_TRUE(thunder.startsWith(QStringLiteral("thunder  /θʌndɝ/\n"))) << thunder.toStdString();
    EXPECT_TRUE(thunder.contains(QStringLiteral("雷 léi"))) << thunder.toStdString();
    EXPECT_TRUE(thunder.contains(QStringLiteral("n. "))) << thunder.toStdString();
    EXPECT_EQ(lookup(QStringLiteral("qwzxv")), QStringLiteral("not found\n"));
}

} // namespace
} // namespace lumo
