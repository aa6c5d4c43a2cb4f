/*
 * Checks that splitForSynthesis cuts a text into trimmed pieces at sentence ends, line ends or
 * blanks, and that only the blanks between pieces are dropped.
 */
#include "engines/voice/synthesis_pieces.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(SplitForSynthesis, PiecesEndAtSentencesWithinTheLimit)
{
    struct Case {
        const char* text;
        int limit;
        QStringList pieces;
    };
    // In the second case "One. Two!" has 9 characters and adding " Three?" would make 16, so the
    // cut falls before it; "Three? Four." has exactly 12 and fits.
    const Case cases[] = {
        {"Short text.", 400, {"Short text."}},
        {"One. Two! Three? Four.", 12, {"One. Two!", "Three? Four."}},
        {"你好。我很好！", 4, {"你好。", "我很好！"}},
        // no sentence end within the limit: at a blank
        {"alpha beta gamma delta", 12, {"alpha beta", "gamma delta"}},
        // a word longer than the limit stays whole
        {"abcdefghijklmnop qr", 5, {"abcdefghijklmnop", "qr"}},
        {"  \n ", 10, {}},
        {"Line one\nLine two", 12, {"Line one", "Line two"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitForSynthesis(QString::fromUtf8(c.text), c.limit), c.pieces) << c.text;
}

TEST(SplitForSynthesis, NothingIsLostFromALongText)
{
    QString text;
    for (int i = 0; i < 500; ++i)
        text += QStringLiteral("Sentence number %1 is here. ").arg(i);
    const QStringList pieces = splitForSynthesis(text, 400);
    for (const QString& p : pieces)
        EXPECT_LE(p.size(), 400);
    // Joining with one blank restores the text because its sentences are one blank apart;
    // trimmed() removes the blank after the last.
    EXPECT_EQ(pieces.join(QLatin1Char(' ')), text.trimmed());
}

} // namespace
} // namespace lumo
