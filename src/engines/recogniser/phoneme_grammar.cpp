#include "phoneme_grammar.h"

#include "core/number_words.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/sentence_words.h"

namespace lumo {

namespace {

// The b rule keeps its blank before the semicolon: the grammar files have
// always been written that way.
const char* const kNeighbourRules[] = {
    "<aa> = aa | ah;", "<ae> = ae | eh;", "<ah> = ah | ae;", "<ao> = ao | aa;", "<aw> = aw | aa;",
    "<ay> = ay | aa;", "<b> = b | p ;",   "<ch> = ch | sh;", "<dh> = dh | th;", "<d> = d | t;",
    "<eh> = eh | ih;", "<er> = er | eh;", "<ey> = ey | eh;", "<f> = f | hh;",   "<g> = g | k;",
    "<hh> = hh | th;", "<ih> = ih | iy;", "<iy> = iy | ih;", "<jh> = jh | ch;", "<k> = k | g;",
    "<l> = l | r;",    "<m> = m | n;",    "<ng> = ng | n;",  "<n> = n | m | ng;", "<ow> = ow | ao;",
    "<oy> = oy | ao;", "<p> = p | t;",    "<r> = r | y;",    "<sh> = sh | s;",  "<t> = t | ch;",
    "<th> = th | s;",  "<uh> = uh | ao;", "<uw> = uw | uh;", "<v> = v | f;",    "<w> = w | l;",
    "<y> = y | w;",    "<z> = z | s;",    "<s> = s | sh | z;", "<zh> = zh | sh;",
};

// The phoneme the line expects is taken unless the sound is clearly its
// neighbour's. With both alike a correct reading by a clear voice lost a
// third of its phonemes to neighbours ("you" heard as "y uh", "good" as
// "g uh t") and scored under 60.
constexpr int kExpectedPhonemeWeight = 1000;

// "<d> = d | t;" becomes "<d> = /1000/ d | /1/ t;".
QByteArray WeightedRule(const char* rule)
{
    QByteArray text(rule);
    const qsizetype body = text.indexOf("= ") + 2;
    QByteArray alternatives = text.mid(body);
    alternatives.replace("| ", "| /1/ ");
    return text.left(body) + '/' + QByteArray::number(kExpectedPhonemeWeight) + "/ " + alternatives;
}

} // namespace

SentencePronunciation BuildSentencePronunciation(const PronunciationDictionary& dictionary,
                                                 const QString& sentence)
{
    SentencePronunciation result;
    const QString spoken = HasDigit(sentence) ? SpellOutNumbers(sentence) : sentence;
    const QStringList lower = SplitWords(spoken.toLower());
    const QStringList written = SplitWords(spoken);
    for (qsizetype w = 0; w < lower.size(); ++w) {
        int count = 0;
        for (const QString& piece : dictionary.lookup(lower[w]).toLower().split(QLatin1Char(' '))) {
            const QString phoneme = piece.trimmed();
            if (phoneme.isEmpty())
                continue;
            result.phonemes.append(phoneme);
            result.grammarBody += QLatin1String(" <") + phoneme + QLatin1String("> ");
            ++count;
        }
        result.words.append({written.size() == lower.size() ? written[w] : lower[w], count,
                             count > 0 ? dictionary.otherPronunciations(lower[w]) : QStringList()});
    }
    return result;
}

QByteArray PhonemeGrammarText(const QString& grammarBody)
{
    QString rule = QStringLiteral("public <strEngSentence> = sil tmpSentencePron [ sil ];");
    rule.replace(QLatin1String("tmpSentencePron"), grammarBody);
    QByteArray text = "#JSGF V1.0;\r\ngrammar neighbors;\r\n";
    text += rule.toUtf8() + "\r\n";
    for (const char* line : kNeighbourRules)
        text += WeightedRule(line) + "\r\n";
    return text;
}

QStringList NeighbourRules()
{
    QStringList rules;
    for (const char* line : kNeighbourRules)
        rules.append(QString::fromLatin1(line));
    return rules;
}

QStringList PhonemeNames()
{
    QStringList names;
    for (const QString& rule : NeighbourRules())
        names.append(rule.mid(1, rule.indexOf(QLatin1Char('>')) - 1));
    return names;
}

} // namespace lumo
