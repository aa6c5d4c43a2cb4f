/*
 * Makes the recogniser's dictionary and finite state grammar from a list of phrases, and reads its
 * result lines back. Every phrase that can be pronounced becomes a single dictionary word numbered
 * by its place in the list; other speech gets numbered words of its own on a competing path, so
 * that it need not be forced into a phrase. The result reader relies on the same word prefixes and
 * numbers, so both sides must change together.
 */
#include "command_model.h"

#include "engines/recogniser/phoneme_grammar.h"
#include "engines/recogniser/pronunciation_dictionary.h"

#include <QSet>

namespace lumo {

namespace {

const QString kPhraseWord = QStringLiteral("cmd");
const QString kOtherWord = QStringLiteral("oth");

bool isWordLetter(QChar ch)
{
    // The typographic apostrophe U+2019 counts as a letter too, otherwise a contraction typed with
    // it would fall into two words.
    return (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
        || ch.isDigit() || ch == QLatin1Char('\'') || ch == QChar(0x2019);
}

bool isHan(QChar ch)
{
    return ch.script() == QChar::Script_Han;
}

// English words and Chinese characters of a phrase, in order; the rest
// (punctuation, blanks) only separates them.
QStringList phraseParts(const QString& phrase)
{
    // "Don't go, 你好" gives don't, go, 你 and 好: English is gathered into lower-case words, while
    // each Chinese character is a part of its own.
    QStringList parts;
    QString word;
    for (QChar ch : phrase) {
        if (isWordLetter(ch)) {
            // Both apostrophes become the plain one, so either spelling leads to the same
            // dictionary lookup.
            word += ch == QChar(0x2019) ? QLatin1Char('\'') : ch.toLower();
            continue;
        }
        // The word before a character or separator is stored first, which keeps the parts in
        // spoken order.
        if (!word.isEmpty())
            parts.append(word);
        word.clear();
        if (isHan(ch))
            parts.append(QString(ch));
    }
    // A phrase that ends in a letter has no separator after it to store its last word.
    if (!word.isEmpty())
        parts.append(word);
    return parts;
}

QString formatProbability(double p)
{
    return QString::number(p, 'g', 6);
}

} // namespace

QString PhrasePhonemes(const QString& phrase, const CommandSources& sources)
{
    // The sounds of all parts are joined by blanks into one pronunciation. A single part without a
    // known sound makes the whole result empty, which callers take as a phrase that cannot be
    // heard.
    QStringList phonemes;
    // A phrase of characters read as a whole ("银行" hang2, "行走" xing2).
    const QStringList whole = sources.readings.phraseReading(phrase.trimmed());
    // Counts Chinese characters only, so English words in between do not shift the index into the
    // whole-phrase reading. Characters beyond the end of that reading fall back to their own
    // single reading.
    int han = 0;
    for (const QString& part : phraseParts(phrase)) {
        const bool isChinese = isHan(part.at(0));
        const QString syllable = !isChinese ? QString()
                                 : han < whole.size() ? whole[han]
                                                      : sources.readings.reading(part.at(0));
        han += isChinese ? 1 : 0;
        const QString sound = isChinese ? PinyinPhonemes(syllable) : sources.dictionary.lookup(part);
        if (sound.isEmpty())
            return {};
        phonemes.append(sound);
    }
    return phonemes.join(QLatin1Char(' '));
}

CommandModel BuildCommandModel(const QStringList& phrases, const CommandSources& sources)
{
    CommandModel model;
    // All phrases are kept, including those that turn out to have no pronunciation, because word
    // numbers index this list.
    model.phrases = phrases;
    QStringList phraseWords;
    QByteArray dict;
    bool english = false;
    bool chinese = false;
    QStringList englishInPhrases;
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        const QString phonemes = PhrasePhonemes(phrases[i], sources);
        if (phonemes.isEmpty()) {
            // Left out of the grammar without renumbering: if the second of three phrases has no
            // sound, the words are cmd0 and cmd2, and cmd2 still finds the third phrase.
            model.unheard.append(phrases[i]);
            continue;
        }
        // Only phrases that made it into the grammar decide which languages the other speech is
        // drawn from; a mixed phrase sets both flags.
        for (const QString& part : phraseParts(phrases[i])) {
            if (isHan(part.at(0))) {
                chinese = true;
            } else {
                english = true;
                englishInPhrases.append(part);
            }
        }
        const QString word = kPhraseWord + QString::number(i);
        phraseWords.append(word);
        dict += (word + QLatin1Char(' ') + phonemes).toUtf8() + "\r\n";
    }

    // Other speech: words of the language the phrases are in, each sound once.
    QStringList other;
    QSet<QString> seen;
    // Words that sound alike would only compete with each other, so a pronunciation is added once
    // and lookups that found nothing are dropped.
    auto addOther = [&](const QString& phonemes) {
        if (!phonemes.isEmpty() && !seen.contains(phonemes)) {
            seen.insert(phonemes);
            other.append(phonemes);
        }
    };
    // The phrases' own words are included, so that one of them spoken alone or in another order
    // can be matched as other speech.
    if (english) {
        for (const QString& w : englishInPhrases + sources.otherWords)
            addOther(sources.dictionary.lookup(w));
    }
    if (chinese) {
        for (const QString& s : AllSyllablePhonemes())
            addOther(s);
    }
    if (english && sources.otherWords.isEmpty()) {
        // Without a list of common words any phoneme is other speech: that
        // takes more sentences for phrases.
        for (const QString& phoneme : PhonemeNames())
            addOther(phoneme.toUpper());
    }
    for (qsizetype j = 0; j < other.size(); ++j)
        dict += (kOtherWord + QString::number(j) + QLatin1Char(' ') + other[j]).toUtf8() + "\r\n";

    // States: 0 start, 1 end, 2 before a word of other speech, 3 after one.
    QStringList lines{QStringLiteral("FSG_BEGIN commands"), QStringLiteral("NUM_STATES 4"),
                      QStringLiteral("START_STATE 0"), QStringLiteral("FINAL_STATE 1")};
    // With no usable phrase the other-speech path takes the whole probability.
    const double entry = phraseWords.isEmpty() ? 1.0 : kOtherSpeechEntry;
    // The phrases share what other speech leaves over equally; with two phrases each gets half of
    // it.
    for (const QString& w : phraseWords)
        lines.append(QStringLiteral("TRANSITION 0 1 %1 %2").arg(formatProbability((1.0 - entry) / phraseWords.size()), w));
    // A transition without a word consumes no speech; it only leads into the other-speech part.
    lines.append(QStringLiteral("TRANSITION 0 2 %1").arg(formatProbability(entry)));
    // Other words are equally likely, so 4 of them get 0.25 each.
    const QString each = formatProbability(1.0 / static_cast<double>(other.size()));
    for (qsizetype j = 0; j < other.size(); ++j)
        lines.append(QStringLiteral("TRANSITION 2 3 %1 %2%3").arg(each, kOtherWord).arg(j));
    // From state 3 the path either goes back for another word or ends. The two probabilities add
    // up to 1, and the loop lets other speech be of any length.
    lines.append(QStringLiteral("TRANSITION 3 2 %1").arg(formatProbability(kOtherSpeechGoesOn)));
    lines.append(QStringLiteral("TRANSITION 3 1 %1").arg(formatProbability(1.0 - kOtherSpeechGoesOn)));
    lines.append(QStringLiteral("FSG_END"));
    model.fsg = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    model.dictionary = dict;
    return model;
}

CommandResult ReadCommandResult(const CommandModel& model, const QString& line)
{
    // Log lines share the output with results, so empty lines and those with a known log prefix
    // are dropped before the words are looked at.
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1String("INFO:")) || text.startsWith(QLatin1String("ERROR:"))
        || text.startsWith(QLatin1String("WARN")) || text.startsWith(QLatin1Char('-')))
        return {};
    CommandResult result;
    // A phrase word outweighs other speech whichever comes first: both "oth3 cmd1" and "cmd1 oth3"
    // give phrase 1. If several phrase words occur, the last one counts.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.startsWith(kPhraseWord)) {
            bool ok = false;
            const int index = word.mid(kPhraseWord.size()).toInt(&ok);
            // A number outside the list cannot come from this model, so the whole line is rejected
            // before it is used as an index.
            if (!ok || index < 0 || index >= model.phrases.size())
                return {};
            result = {CommandResult::Phrase, model.phrases[index]};
        } else if (word.startsWith(kOtherWord)) {
            bool ok = false;
            word.mid(kOtherWord.size()).toInt(&ok);
            if (!ok)
                return {};
            // Only fills an empty result, so a phrase already found in the line is kept.
            if (result.kind == CommandResult::Nothing)
                result.kind = CommandResult::Other;
        } else if (word != QLatin1String("<sil>") && word != QLatin1String("sil")) {
            return {}; // not a result line of this grammar
        }
    }
    return result;
}

} // namespace lumo
