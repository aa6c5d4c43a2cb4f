// Test papers on sample lessons with the character data of the build: every
// picture a question shows has content (no empty option, no empty pinyin or
// character box), the options of a saying's kinds are as long as each other,
// and every answer page says why its key is right.
#include "core/app_paths.h"
#include "features/test_papers/question_generators.h"
#include "features/test_papers/question_pages.h"
#include "features/test_papers/test_tables.h"
#include "tests/built_character_data.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace lumo {
namespace {

// The data directory of the build. The test reads its character data from here but generates into
// a temporary directory.
const AppPaths kBuilt{QStringLiteral(LUMO_BUILD_BIN)};

// Empty for a missing file too, which is why the test can treat empty bytes as a picture that was
// never written.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The pictures of a page's option links, by option, and of its stem.
struct PagePictures {
    // Keyed by the number in the clickanswer link. The names stay in page order; a saying's option
    // has several, one a character.
    std::map<int, QStringList> options;
    QStringList stem;
};

PagePictures picturesOf(const QString& page)
{
    // Matches linked pictures in the png directory; the option numbers are linked too, but their
    // pictures come from the black directory.
    static const QRegularExpression option(QStringLiteral(R"re(<a href="clickanswer:(\d)"><img src="\.\\png\\([^"]+)")re"));
    // A stem picture stands in its cell without a link and has a width but no height, which keeps
    // the options out. The grey spacers lie outside the png directory and do not match either.
    static const QRegularExpression stem(QStringLiteral(R"re(<td><img src="\.\\png\\([^"]+)" width=\d+px /></td>)re"));
    const QString text = QString::fromUtf8(bytesOf(page));
    PagePictures out;
    for (auto it = option.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.options[m.captured(1).toInt()].append(m.captured(2));
    }
    for (auto it = stem.globalMatch(text); it.hasNext();)
        out.stem.append(it.next().captured(1));
    return out;
}

TEST(GeneratedPapers, EveryPictureShowsSomethingAndSayingOptionsMatchInLength)
{
    // Without the built character data the tables and stores would be empty, so the test stops
    // here with a hint instead of failing on each question.
    ASSERT_TRUE(QFileInfo::exists(kBuilt.at(PathId::SamePronoHanZiStore))) << "no character data: build first";
    const QString lessons = QStringLiteral(LUMO_SOURCE "/content/lessons");
    // The first lesson of each course.
    QStringList texts;
    for (const QString& course : QDir(lessons).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QDirIterator it(lessons + QLatin1Char('/') + course, {QStringLiteral("*.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        // QDirIterator promises no order. Sorting makes the first lesson of a course the same one
        // on every machine.
        QStringList files;
        while (it.hasNext())
            files.append(it.next());
        files.sort();
        if (!files.isEmpty())
            texts.append(files.first());
    }
    ASSERT_GE(texts.size(), 3);

    QTemporaryDir dir;
    linkBuiltCharacterData(kBuilt, dir.path());
    const AppPaths paths(dir.path());
    const TestTables tables = TestTables::load(paths);
    const QByteArray blank = bytesOf(paths.at(PathId::BlankPng));
    const QByteArray grid = bytesOf(paths.at(PathId::HanZiGridPng));
    ASSERT_FALSE(blank.isEmpty());
    ASSERT_FALSE(grid.isEmpty());

    for (const QString& textFile : texts) {
        SCOPED_TRACE(textFile.toStdString());
        // Seeded anew for each lesson, so the paper of one lesson does not depend on the lessons
        // before it and a failure can be repeated.
        std::mt19937 rng(11);
        GenerationContext g;
        g.tables = &tables;
        g.paths = &paths;
        g.pageWidth = 900;
        // Draws from 0 to n - 1, so n must be at least 1.
        g.random = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        std::array<bool, 8> all;
        all.fill(true);
        const GenerationResult result =
            GenerateTestPaper(TestCharacters(tables, QString::fromUtf8(bytesOf(textFile))), all, g);
        ASSERT_GE(result.questions.size(), 40u);
        std::set<int> kinds;
        for (const TestQuestion& q : result.questions) {
            SCOPED_TRACE(testing::Message() << "question " << q.number << " of kind " << q.kind << ": "
                                            << q.word.toStdString());
            kinds.insert(q.kind);
            const PagePictures pictures = picturesOf(QuestionPagePath(paths, q.number));
            // An option without any picture would be missing from the map, so the size shows that
            // all four are there.
            ASSERT_EQ(pictures.options.size(), 4u);
            EXPECT_FALSE(pictures.stem.isEmpty());
            QStringList shown = pictures.stem;
            for (const auto& [option, names] : pictures.options) {
                shown += names;
                if (q.kind >= 7) // one picture a character
                    EXPECT_EQ(names.size(), pictures.options.at(1).size()) << "option " << option;
                else
                    EXPECT_EQ(names.size(), 1) << "option " << option;
            }
            for (const QString& name : shown) {
                const QByteArray bytes = bytesOf(TestPicturePath(paths, name));
                EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
                // A file with content can still show nothing: the blank picture and the bare
                // character grid are real images, so they are told by their bytes.
                EXPECT_NE(bytes, blank) << name.toStdString() << " is empty";
                EXPECT_NE(bytes, grid) << name.toStdString() << " is an empty box";
            }
            const QString answer = QString::fromUtf8(bytesOf(AnswerPagePath(paths, q.number)));
            const qsizetype said = answer.indexOf(QStringLiteral("：</strong>"));
            ASSERT_GE(said, 0);
            // 10 is the length of the text searched for, one for the colon and nine for the tag.
            // mid() thus starts right behind it, and section() keeps the rest of that line.
            EXPECT_FALSE(answer.mid(said + 10).section(QLatin1Char('\n'), 0, 0).trimmed().isEmpty())
                << "no explanation after the key";
        }
        // Not all eight kinds can be demanded, since a lesson may have no characters that suit
        // some of them; five is the least accepted.
        EXPECT_GE(kinds.size(), 5u);
    }
}

} // namespace
} // namespace lumo
