// Words the pupil did not say, found where the free phonemes explain the
// frames far better than the line's own.

#include "engines/recogniser/line_fit.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(LineFit, TheFitLineOfThePhonemeRun)
{
    EXPECT_EQ(ExtractPhonemeFit(QStringLiteral("sil hh ay sil\nfit: 5:20 12:-300\nReady....\n")),
              (QList<PhonemeFit>{{5, 20}, {12, -300}}));
    // The last utterance's line counts.
    EXPECT_EQ(ExtractPhonemeFit(QStringLiteral("fit: 1:1\nfit: 2:2")), (QList<PhonemeFit>{{2, 2}}));
    for (const char* broken : {"", "sil hh sil\n", "fit: 5:x\n", "fit: :3\n", "fit: 0:3\n", "fit: 4\n"})
        EXPECT_TRUE(ExtractPhonemeFit(QString::fromLatin1(broken)).isEmpty()) << broken;
}

TEST(LineFit, TheWordsOfTheWorstStretchWereNotSaid)
{
    // "I like red apples": 1 + 3 + 3 + 5 phonemes.
    const QList<WordPhonemes> words{{"I", 1}, {"like", 3}, {"red", 3}, {"apples", 5}};
    const QStringList heard = QStringLiteral("ay l ay k r eh d ae p ah l z").split(QLatin1Char(' '));
    const auto fits = [](QList<int> gaps) {
        QList<PhonemeFit> f;
        for (int g : gaps)
            f.append({10, g * 10});
        return f;
    };
    struct Case {
        const char* name;
        QList<PhonemeFit> fits;
        QString heard;
        bool unsaid;
    };
    const Case cases[] = {
        {"said well", fits({5, -3, 20, 0, 10, 30, 74, 2, 0, 8, 12, 1}), heard.join(' '), false},
        {"red swapped", fits({5, -3, 20, 0, 90, 120, 100, 2, 0, 8, 12, 1}), "ay l ay k - - - ae p ah l z", true},
        // The stretch crosses from "like" into "red": both go.
        {"across two words", fits({5, -3, 20, 120, 120, 40, 0, 2, 0, 8, 12, 1}), "ay - - - - - - ae p ah l z", true},
        // Just at the limit is still said.
        {"at the limit", fits({5, -3, 20, 0, 80, 80, 80, 2, 0, 8, 12, 1}), heard.join(' '), false},
        {"not one fit a phoneme", fits({90, 90, 90}), heard.join(' '), false},
        {"no fit line", {}, heard.join(' '), false},
    };
    for (const Case& c : cases) {
        const HeardLine line = AssessHeardLine(words, heard, c.fits);
        EXPECT_EQ(line.phonemes.join(' '), c.heard) << c.name;
        EXPECT_EQ(line.wordUnsaid, c.unsaid) << c.name;
    }
}

TEST(LineFit, ALineWithAWordNotSaidCannotPass)
{
    EXPECT_EQ(CappedScore(QStringLiteral("85"), true), QString::number(kUnsaidWordScoreCap));
    EXPECT_EQ(CappedScore(QStringLiteral("85"), false), QStringLiteral("85"));
    EXPECT_EQ(CappedScore(QStringLiteral("20"), true), QStringLiteral("20"));
    EXPECT_EQ(CappedScore(QStringLiteral("0"), true), QStringLiteral("0"));
}

} // namespace
} // namespace lumo
