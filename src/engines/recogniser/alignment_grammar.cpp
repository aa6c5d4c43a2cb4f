#include "alignment_grammar.h"

#include "engines/recogniser/phoneme_grammar.h"
#include "engines/recogniser/pronunciation_dictionary.h"

#include <QRegularExpression>

namespace lumo {

namespace {

const QString kOtherPrefix = QStringLiteral("zz_");
const QString kSilenceWord = QStringLiteral("pause");
const QString kNoiseWord = QStringLiteral("noise");
const QString kBabbleWord = QStringLiteral("babble");

// Between sentences: silence goes on cheaply (a gap may last seconds), other
// sound pays for every phoneme it takes, so the sentence's own words win
// wherever they fit the sound.
constexpr double kGapSilence = 0.5;
constexpr double kGapOther = 1e-3;
constexpr double kOtherGoesOn = 0.3;
// Each phoneme of other sound pays this besides its share of the phonemes:
// at 1 the phonemes, freer than any sentence, took the sound of every
// sentence; at 1e-5 a gap's sound was forced onto the words.
constexpr double kOtherPhoneme = 1e-3;
// Room noise and music in a gap (the model's noise), speech the text lacks
// (its speech-like noise) besides the phonemes.
constexpr double kGapNoise = 0.1;
constexpr double kGapBabble = 1e-3;
// A sentence left out of the audio; dearer than a path through its words
// wherever they are said, cheaper than forcing them onto other sound.
constexpr double kSentenceMissing = 1e-10;
// In a sentence: a pause between two words (a comma), a word said so that
// it sounds like something else.
constexpr double kWordPause = 0.05;
constexpr double kWordOther = 1e-5;

QString probability(double p)
{
    return QString::number(p, 'g', 6);
}

} // namespace

int AlignmentSentence::phonemes() const
{
    int n = 0;
    for (const AlignmentWord& w : words)
        n += w.phonemes;
    return n;
}

QList<AlignmentSentence> AlignmentSentences(const PronunciationDictionary& dictionary, const QStringList& english)
{
    QList<AlignmentSentence> sentences;
    sentences.reserve(english.size());
    for (const QString& line : english) {
        const SentencePronunciation p = BuildSentencePronunciation(dictionary, line);
        AlignmentSentence sentence;
        qsizetype at = 0;
        for (const WordPhonemes& w : p.words) {
            AlignmentWord word;
            word.phonemes = std::max(0, w.phonemes);
            if (word.phonemes > 0) {
                word.pronunciations.append(p.phonemes.mid(at, word.phonemes).join(QLatin1Char(' ')).toUpper());
                for (const QString& other : w.otherPronunciations)
                    word.pronunciations.append(other.toUpper());
            }
            at += word.phonemes;
            sentence.words.append(word);
        }
        sentences.append(sentence);
    }
    return sentences;
}

QString AlignmentWordName(int sentence, int word)
{
    return QStringLiteral("s%1w%2").arg(sentence).arg(word);
}

bool ParseAlignmentWord(const QString& name, int* sentence, int* word)
{
    static const QRegularExpression form(QStringLiteral("^s(\\d+)w(\\d+)(\\(\\d+\\))?$"));
    const QRegularExpressionMatch m = form.match(name);
    if (!m.hasMatch())
        return false;
    *sentence = m.captured(1).toInt();
    *word = m.captured(2).toInt();
    return true;
}

QList<QPair<QString, QString>> AlignmentFillerWords()
{
    QList<QPair<QString, QString>> words;
    for (const QString& phoneme : PhonemeNames())
        words.append({kOtherPrefix + phoneme, phoneme.toUpper()});
    words.append({kSilenceWord, QStringLiteral("SIL")});
    words.append({kNoiseWord, QStringLiteral("+NSN+")});
    words.append({kBabbleWord, QStringLiteral("+SPN+")});
    return words;
}

QByteArray AlignmentGrammar(const QList<AlignmentSentence>& sentences, int first, int count)
{
    const QStringList phonemes = PhonemeNames();
    QStringList lines;
    int states = 0;
    const auto newState = [&] { return states++; };
    const auto transition = [&](int from, int to, double p, const QString& word = QString()) {
        lines.append(QStringLiteral("TRANSITION %1 %2 %3%4")
                         .arg(from)
                         .arg(to)
                         .arg(probability(p), word.isEmpty() ? QString() : QLatin1Char(' ') + word));
    };
    // Other sound from `at` back to `to`: one phoneme after another.
    const auto otherSound = [&](int at, int to, double enter) {
        const int before = newState();
        const int after = newState();
        transition(at, before, enter);
        for (const QString& phoneme : phonemes)
            transition(before, after, kOtherPhoneme / double(phonemes.size()), kOtherPrefix + phoneme);
        transition(after, before, kOtherGoesOn);
        transition(after, to, 1.0 - kOtherGoesOn);
    };

    // The gaps: gap j lies before sentence first + j; the last after them all.
    QList<int> gaps;
    for (int j = 0; j <= count; ++j)
        gaps.append(newState());
    const int final = gaps.last();
    for (int j = 0; j <= count; ++j) {
        transition(gaps[j], gaps[j], kGapSilence, kSilenceWord);
        transition(gaps[j], gaps[j], kGapNoise, kNoiseWord);
        transition(gaps[j], gaps[j], kGapBabble, kBabbleWord);
        otherSound(gaps[j], gaps[j], kGapOther);
        if (j < count)
            transition(gaps[j], final, 1.0); // the stretch ends here
    }
    for (int j = 0; j < count; ++j) {
        const int index = first + j;
        const AlignmentSentence& sentence = sentences[index];
        transition(gaps[j], gaps[j + 1], kSentenceMissing);
        int at = gaps[j];
        for (qsizetype w = 0; w < sentence.words.size(); ++w) {
            const int next = w + 1 == sentence.words.size() ? gaps[j + 1] : newState();
            if (sentence.words[w].phonemes > 0) {
                transition(at, next, 1.0, AlignmentWordName(index, int(w)));
                otherSound(at, next, kWordOther);
            } else {
                // A word the dictionary lacks is whatever was said there.
                otherSound(at, next, 1.0);
            }
            if (next != gaps[j + 1]) {
                transition(next, next, kWordPause, kSilenceWord);
                transition(next, final, 1.0); // the stretch ends in the sentence
            }
            at = next;
        }
        if (sentence.words.isEmpty())
            transition(gaps[j], gaps[j + 1], 1.0);
    }
    QStringList head{QStringLiteral("FSG_BEGIN align"), QStringLiteral("NUM_STATES %1").arg(states),
                     QStringLiteral("START_STATE %1").arg(gaps.first()), QStringLiteral("FINAL_STATE %1").arg(final)};
    return ((head + lines).join(QLatin1Char('\n')) + QStringLiteral("\nFSG_END\n")).toUtf8();
}

QByteArray PhonemeLoopGrammar()
{
    QStringList lines{QStringLiteral("FSG_BEGIN loop"), QStringLiteral("NUM_STATES 1"), QStringLiteral("START_STATE 0"),
                      QStringLiteral("FINAL_STATE 0")};
    const QList<QPair<QString, QString>> words = AlignmentFillerWords();
    const QString each = probability(1.0 / double(words.size()));
    for (const auto& w : words)
        lines.append(QStringLiteral("TRANSITION 0 0 %1 %2").arg(each, w.first));
    return (lines.join(QLatin1Char('\n')) + QStringLiteral("\nFSG_END\n")).toUtf8();
}

} // namespace lumo
