#include "features/test_papers/question_generators.h"

#include "core/atomic_file.h"
#include "stores/character_data.h"

#include "core/app_paths.h"
#include "core/pinyin.h"
#include "core/text_codec.h"
#include "features/test_papers/question_pages.h"
#include "stores/keyword_store.h"
#include "stores/picture_stores.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <initializer_list>

namespace lumo {

namespace {

constexpr int kTextByteLimit = 100000;   // bytes of the text scanned for its characters
constexpr int kPhraseByteLimit = 9;      // longest question word of length 0
constexpr int kSayingsPerCharacter = 5;
constexpr int kSayingsPerCharacterAlone = 50; // when the sayings' kind is the only one on
constexpr int kFewestSayings = 10;       // fewer two-part (four-character) sayings: no such question
constexpr int kStemRowCells = 12;        // pictures a stem row holds at CellSize
constexpr int kPinyinPictures = 6;
constexpr int kComponentPictures = 11;
constexpr int kCharacterPictures = 100;

const QString kFullWidthComma = QStringLiteral("，");
const QString kPinyinPrompt = QStringLiteral("请给汉字选择对应的拼音：");
const QString kCharacterPrompt = QStringLiteral("请选择最恰当的汉字：");
const QString kSynonymPrompt =
    QStringLiteral("请选择汉字的<font color=\"RGB(0,139,139)\"><strong>近义词</strong></font>：");
const QString kAntonymPrompt =
    QStringLiteral("请选择汉字的<font color=\"RGB(0,139,139)\"><strong>反义词</strong></font>：");
const QString kComponentPrompt = QStringLiteral("请选择汉字正确的组成部分：");
const QString kSecondHalfPrompt =
    QStringLiteral("请选择<font color=\"RGB(0,139,139)\"><strong>后</strong></font>半部分：");
const QString kFirstHalfPrompt =
    QStringLiteral("请选择<font color=\"RGB(0,139,139)\"><strong>前</strong></font>半部分：");
const QString kFillInKeyPoint = QStringLiteral("请选择恰当的成语填空：");
const QString kMeaningKeyPoint = QStringLiteral("按意思选成语填空：");
const QString kSpokenGap = QStringLiteral("……");
// Syllables that stand in when a syllable has fewer than three confusable ones.
const QStringList kStandInSyllables = {QStringLiteral("an"), QStringLiteral("bao"), QStringLiteral("bian"),
                                       QStringLiteral("ben"), QStringLiteral("bing")};

// The width of the character at `i`: two for a surrogate pair.
qsizetype widthAt(const QString& text, qsizetype i)
{
    // A high surrogate without its partner counts as one, so loops that step by this width always
    // move on and never read past the end.
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

QStringList charactersOf(const QString& text)
{
    // Positions in the result count characters, not QChars, so a character outside the basic plane
    // takes one place like the others.
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = widthAt(text, i);
        out.append(text.mid(i, width));
        i += width;
    }
    return out;
}

// A list of the tables: "，" read as ",", items trimmed, empty and repeated ones dropped.
QStringList listOf(QString text)
{
    // "bao，pao, bao" becomes bao and pao: the order of first appearance is kept.
    text.replace(kFullWidthComma, QStringLiteral(","));
    QStringList out;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty() && !out.contains(trimmed))
            out.append(trimmed);
    }
    return out;
}

// A half of a saying as its option shows it: the homophone a pun explains
// in brackets ("净是书（输）") is left to the answer page.
QString shownHalf(const QString& half)
{
    QString out;
    int depth = 0;
    for (const QChar ch : half) {
        if (ch == QChar(0xFF08) || ch == QLatin1Char('('))
            ++depth;
        else if (ch == QChar(0xFF09) || ch == QLatin1Char(')'))
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            out += ch;
    }
    return out.trimmed();
}

// "看" → "“看”".
QString quoted(const QString& text)
{
    return QStringLiteral("“") + text + QStringLiteral("”");
}

// A number below n from `random`, or from the global generator when none is given.
int draw(const std::function<int(int)>& random, int n)
{
    // With nothing to choose the answer is 0 and no number is drawn. Callers that index a list
    // with the result must check for an empty list themselves.
    if (n <= 1)
        return 0;
    const int value = random ? random(n) : int(QRandomGenerator::global()->bounded(n));
    // The clamp keeps a supplied source that returns too large or negative a number from leading
    // outside a list.
    return std::clamp(value, 0, n - 1);
}

template <typename T>
void shuffle(QList<T>& list, const std::function<int(int)>& random)
{
    // Each place from the end down swaps with a random place at or before it, itself included,
    // which gives every order the same chance when draw is even.
    for (qsizetype i = list.size() - 1; i > 0; --i)
        list.swapItemsAt(i, draw(random, int(i + 1)));
}

// The words of the tables by the characters they hold, each list in the
// tables' order: the question words, and the words with their pinyin. Made
// once for a paper (or for just the characters of one look-up), it spares
// every question a pass over the whole word lists.
class WordIndex {
public:
    // Every character's words, or only those of `only` when it is given.
    explicit WordIndex(const TestTables& tables, const QStringList& only = {})
    {
        const auto add = [&](QHash<QString, QList<int>>& index, const QStringList& words) {
            for (int i = 0; i < words.size(); ++i) {
                const QStringList characters = charactersOf(words[i]);
                for (qsizetype k = 0; k < characters.size(); ++k) {
                    const QString& c = characters[k];
                    if (characters.indexOf(c) == k && (only.isEmpty() || only.contains(c)))
                        index[c].append(i);
                }
            }
        };
        add(phrases_, tables.phrases);
        add(pinyinWords_, tables.wordPinyin.keys);
    }
    // Indices into TestTables::phrases, and into TestTables::wordPinyin.
    QList<int> phrasesWith(const QString& character) const { return phrases_.value(character); }
    QList<int> pinyinWordsWith(const QString& character) const { return pinyinWords_.value(character); }

private:
    QHash<QString, QList<int>> phrases_;
    QHash<QString, QList<int>> pinyinWords_;
};

// The pinyin of the listed words that hold one of some characters. Enough
// for the syllables of any word made of those characters, and for the
// syllable of such a character in any word.
class PinyinIndex {
public:
    PinyinIndex(const TestTables& tables, const WordIndex& index, const QStringList& characters) : tables_(tables)
    {
        QList<int> holding;
        for (const QString& c : characters)
            holding += index.pinyinWordsWith(c);
        std::sort(holding.begin(), holding.end());
        // The first of a word listed twice counts.
        for (int i : holding) {
            const QString& word = tables.wordPinyin.keys[i];
            if (!words_.contains(word))
                words_.insert(word, tables.wordPinyin.values.value(i).split(QLatin1Char(' '), Qt::SkipEmptyParts));
        }
    }

    QStringList syllables(const QString& word) const
    {
        const QStringList characters = charactersOf(word);
        const QStringList whole = words_.value(word);
        // The listed pinyin counts only when it has one syllable for each character; otherwise the
        // syllables are pieced together character by character.
        if (whole.size() == characters.size())
            return whole;
        QStringList out;
        for (qsizetype k = 0; k < characters.size(); ++k)
            out.append(syllableAt(characters, k));
        return out;
    }

private:
    QString syllableAt(const QStringList& characters, qsizetype k) const
    {
        // For B in an unlisted word ABC, the pair BC is tried first and gives its first syllable,
        // then AB gives its second. Only if neither is listed as a pair of two syllables do the
        // character's own readings decide.
        if (k + 1 < characters.size()) {
            const QStringList pair = words_.value(characters[k] + characters[k + 1]);
            if (pair.size() == 2)
                return pair[0];
        }
        if (k > 0) {
            const QStringList pair = words_.value(characters[k - 1] + characters[k]);
            if (pair.size() == 2)
                return pair[1];
        }
        // A character with several readings comes back as all of them joined by commas. That
        // equals no single reading, so readsAs does not count an undecided syllable as a match.
        return tables_.readings.value(characters[k]).join(QLatin1Char(','));
    }

    const TestTables& tables_;
    QHash<QString, QStringList> words_;
};

// Whether `character` is read `reading` somewhere in `word`.
bool readsAs(const PinyinIndex& index, const QString& word, const QString& character, const QString& reading)
{
    const QStringList characters = charactersOf(word);
    const QStringList syllables = index.syllables(word);
    for (qsizetype k = 0; k < characters.size(); ++k)
        if (characters[k] == character && syllables.value(k) == reading)
            return true;
    return false;
}

// Up to three syllables to set beside `reading`: its confusable syllables
// in their order, then stand-ins.
QStringList pinyinDistractors(const TestTables& tables, const QString& reading)
{
    QStringList out;
    for (const QString& s : listOf(tables.confusablePinyin.valuesOf(reading).join(QLatin1Char(','))))
        if (s != reading && out.size() < 3)
            out.append(s);
    for (const QString& s : kStandInSyllables)
        if (out.size() < 3 && s != reading && !out.contains(s))
            out.append(s);
    return out;
}

std::vector<QStringList> rowsOf(const QStringList& cells)
{
    std::vector<QStringList> rows;
    // A row is cut after kStemRowCells cells: 26 cells give rows of 12, 12 and 2, and no cells
    // give no row.
    for (qsizetype i = 0; i < cells.size(); i += kStemRowCells)
        rows.push_back(cells.mid(i, kStemRowCells));
    return rows;
}

QString randomPhrase(const TestTables& tables, const WordIndex& index, const QString& character,
                     const QString& reading, int length, const std::function<int(int)>& random,
                     const std::function<bool(const QString&)>& accept = {});
QStringList wordSyllables(const TestTables& tables, const WordIndex& index, const QString& word);

struct Saying {
    QString text;
    QString first;  // the half before the comma, the first two characters of an idiom
    QString second;
};

class PaperGenerator {
public:
    PaperGenerator(const QStringList& characters, const std::array<bool, 8>& kinds, const GenerationContext& context)
        : characters_(characters), kinds_(kinds), context_(context), tables_(*context.tables), paths_(*context.paths),
          cellSize_(CellSizeOf(context.pageWidth))
    {
    }

    GenerationResult run()
    {
        // The folder has to exist before the first picture is written, because copying a file does
        // not create it.
        QDir().mkpath(TestPicturePath(paths_, QString()));
        for (int kind = 1; kind <= 8 && !stopped_; ++kind) {
            // Kinds count from 1, the switches in the array from 0.
            if (!kinds_[std::size_t(kind - 1)])
                continue;
            switch (kind) {
            case 1: pinyinQuestions(); break;
            case 2:
            case 3: similarCharacterQuestions(kind); break;
            case 4:
            case 5: relatedCharacterQuestions(kind); break;
            case 6: componentQuestions(); break;
            case 7:
                sayingHalfQuestions(true);
                // add checks for cancelling only when a question is made. A form that finds none
                // would otherwise run straight on into the next one.
                checkCancelled();
                if (!stopped_)
                    sayingHalfQuestions(false);
                break;
            case 8:
                fillInQuestions(false);
                checkCancelled();
                if (!stopped_)
                    fillInQuestions(true);
                break;
            }
            checkCancelled();
        }
        // A member is not moved on return by itself; without std::move the whole result would be
        // copied.
        return std::move(result_);
    }

private:
    // The number changes only when add records a question. Pictures made for a question that is
    // then given up are therefore overwritten by the next one.
    int number() const { return int(result_.questions.size()) + 1; }
    int random(int n) { return draw(context_.random, n); }

    void checkCancelled()
    {
        // The first reason to stop is kept: a cancel that arrives after a failed write does not
        // replace that notice.
        if (!stopped_ && context_.cancel && context_.cancel->load()) {
            result_.notice = kGenerationCancelledNotice;
            stopped_ = true;
        }
    }

    // Writes the pages of the next question and records it; false once
    // generation has to end.
    bool add(const QuestionPage& page, const QString& speech, const QString& character)
    {
        QString error;
        if (!WriteQuestionPages(paths_, number(), page, &error)) {
            result_.notice = kPagesNotWrittenNotice + error;
            stopped_ = true;
            return false;
        }
        result_.questions.push_back({page.kind, page.word, QString::number(page.key), speech, character, number()});
        asked_.insert(page.word);
        const int count = int(result_.questions.size());
        if (context_.progress)
            context_.progress(count, page.kind);
        checkCancelled();
        if (!stopped_ && count > kQuestionLimit) {
            result_.notice = kTooManyQuestionsNotice;
            stopped_ = true;
        }
        return !stopped_;
    }

    QuestionPage newPage(int kind, const QString& prompt, const QString& word)
    {
        QuestionPage page;
        page.kind = kind;
        page.prompt = prompt;
        page.word = word;
        page.cellSize = cellSize_;
        page.optionHeight = QString::number(cellSize_) + QStringLiteral("px");
        // The key runs from 1 to 4, like the option numbers in the loops and in the picture names.
        page.key = random(4) + 1;
        return page;
    }

    bool onlyKindOn(int kind) const
    {
        // True only when this kind is switched on and no other is; the sayings then get the higher
        // limit for each character.
        return kinds_[std::size_t(kind - 1)] && std::count(kinds_.begin(), kinds_.end(), true) == 1;
    }

    // ---- pictures ----

    // Whether a store of `kinds` holds a picture of `key`.
    bool hasPicture(const QString& key, std::initializer_list<int> kinds)
    {
        if (key.isEmpty())
            return false;
        for (int kind : kinds) {
            const QString cacheKey = QString::number(kind) + QLatin1Char(':') + key;
            auto known = shown_.constFind(cacheKey);
            if (known == shown_.cend())
                known = shown_.insert(cacheKey, stores_.picture(kind, key).has_value());
            if (*known)
                return true;
        }
        return false;
    }

    // Whether every character of `text` has its character picture.
    bool charactersShown(const QString& text)
    {
        const QStringList characters = charactersOf(text);
        return !characters.isEmpty()
            && std::all_of(characters.begin(), characters.end(),
                           [&](const QString& c) { return hasPicture(c, {kCharacterPictures}); });
    }

    // A stem syllable: a character of several readings and no word pinyin
    // reads as its commonest.
    static QString stemSyllable(const QString& syllable)
    {
        return syllable.section(QLatin1Char(','), 0, 0).trimmed();
    }

    // Whether the stem of `word` shows in full: every character and every
    // syllable has its picture.
    bool stemShown(const QString& word)
    {
        if (!charactersShown(word))
            return false;
        const QStringList syllables = wordSyllables(tables_, words_, word);
        return std::all_of(syllables.begin(), syllables.end(),
                           [&](const QString& s) { return hasPicture(stemSyllable(s), {kPinyinPictures}); });
    }

    // The question word for `c` (read `reading` where given), one whose
    // stem shows in full: a word of the text where one qualifies, the
    // pupil has just read it.
    QString questionWord(const QString& c, const QString& reading)
    {
        if (!context_.text.isEmpty()) {
            const QString own = randomPhrase(tables_, words_, c, reading, 0, context_.random, [this](const QString& word) {
                return context_.text.contains(word) && stemShown(word);
            });
            if (!own.isEmpty())
                return own;
        }
        return randomPhrase(tables_, words_, c, reading, 0, context_.random,
                            [this](const QString& word) { return stemShown(word); });
    }

    void copy(PathId from, const QString& out) const
    {
        copyScratchFile(paths_.at(from), out);
    }

    // Picture `tag` of question n: `key` from the first store of `kinds`
    // holding it, else a copy of `fallback`. Returns its file name.
    QString picture(int n, const QString& tag, const QString& key, std::initializer_list<int> kinds,
                    PathId fallback)
    {
        const QString file = TestPictureName(paths_, n, tag);
        const QString out = TestPicturePath(paths_, file);
        for (int kind : kinds)
            if (!key.isEmpty() && stores_.writePicture(kind, key, out))
                return file;
        copy(fallback, out);
        return file;
    }

    // A fixed picture copied as picture `tag`; the empty grid when it is missing.
    QString fixedPicture(int n, const QString& tag, PathId which)
    {
        const QString file = TestPictureName(paths_, n, tag);
        const QString out = TestPicturePath(paths_, file);
        copy(which, out);
        if (!QFile::exists(out))
            copy(PathId::HanZiGridPng, out);
        return file;
    }

    // A pinyin option. The stand-in syllables carry no tone; the store keys
    // syllables with theirs, so the asked syllable's tone is tried next.
    QString pinyinOption(int n, int i, const QString& syllable, const QString& tone)
    {
        const QString file = TestPictureName(paths_, n, QStringLiteral("Answer") + QString::number(i));
        const QString out = TestPicturePath(paths_, file);
        const bool toneless = !syllable.isEmpty() && !syllable.back().isDigit();
        if (!syllable.isEmpty()
            && (stores_.writePicture(kPinyinPictures, syllable, out)
                || (toneless && stores_.writePicture(kPinyinPictures, syllable + tone, out))))
            return file;
        copy(PathId::BlankPng, out);
        return file;
    }

    // The pictures of a text option, one a character (kinds 7 and 8).
    QStringList textOption(int n, int i, const QString& text)
    {
        const QString tag = QStringLiteral("Answer") + QString::number(i);
        const QStringList characters = charactersOf(text);
        if (characters.isEmpty())
            return {picture(n, tag, {}, {}, PathId::BlankPng)};
        QStringList out;
        for (qsizetype k = 0; k < characters.size(); ++k)
            out.append(picture(n, tag + QLatin1Char('_') + QString::number(k + 1), characters[k],
                               {kCharacterPictures}, PathId::BlankPng));
        return out;
    }

    // The word's pinyin row over its character row. A syllable equal to
    // `askedSyllable` is the green question mark, `askedCharacter` the
    // question-mark character.
    std::vector<QStringList> wordStem(int n, const QString& word, const QString& askedSyllable,
                                      const QString& askedCharacter)
    {
        const QStringList characters = charactersOf(word);
        const QStringList syllables = wordSyllables(tables_, words_, word);
        QStringList pinyinRow, characterRow;
        for (qsizetype k = 0; k < characters.size(); ++k) {
            const QString tag = QStringLiteral("PY") + QString::number(k + 1);
            const QString syllable = stemSyllable(syllables.value(k));
            pinyinRow.append(!askedSyllable.isEmpty() && syllable == askedSyllable
                                 ? fixedPicture(n, tag, PathId::SoftPYGreenQstPng)
                                 : picture(n, tag, syllable, {kPinyinPictures}, PathId::HanZiGridPng));
        }
        for (qsizetype k = 0; k < characters.size(); ++k) {
            const QString tag = QStringLiteral("HZ") + QString::number(k + 1);
            characterRow.append(characters[k] == askedCharacter
                                    ? fixedPicture(n, tag, PathId::HZQuestionPng)
                                    : picture(n, tag, characters[k], {kCharacterPictures}, PathId::HanZiGridPng));
        }
        return {pinyinRow, characterRow};
    }

    // The word's English meanings from the glossary, as a sentence of the
    // answer page ("英语：student。"); empty when it has none.
    QString meaningOf(const QString& word) const
    {
        const QStringList english = tables_.englishOf.value(word);
        return english.isEmpty() ? QString()
                                 : QStringLiteral("英语：") + english.mid(0, 3).join(QStringLiteral(", "))
                + QStringLiteral("。");
    }

    // ---- options ----

    // Three wrong options: from `preferred` in random order, then from
    // `fillers`, then from `lastResort`, never one of `excluded` and none
    // twice. With `shows`, only items it accepts (those a picture can show).
    QStringList distractors(QStringList preferred, QStringList fillers, const QStringList& excluded,
                            const std::function<bool(const QString&)>& shows = {}, QStringList lastResort = {})
    {
        QStringList out;
        for (QStringList* pool : {&preferred, &fillers, &lastResort}) {
            shuffle(*pool, context_.random);
            for (const QString& item : *pool) {
                if (out.size() == 3)
                    return out;
                if (!item.isEmpty() && !excluded.contains(item) && !out.contains(item) && (!shows || shows(item)))
                    out.append(item);
            }
        }
        return out;
    }

    // The character options' test: a picture in one of `kinds`.
    std::function<bool(const QString&)> shownIn(std::initializer_list<int> kinds)
    {
        const std::vector<int> list(kinds);
        return [this, list](const QString& item) {
            for (int kind : list)
                if (hasPicture(item, {kind}))
                    return true;
            return false;
        };
    }

    // The four option texts: the answer at the key, the distractors in order
    // around it, empty where they run out.
    static std::array<QString, 4> arrange(const QString& answer, const QStringList& distractors, int key)
    {
        // With key 3 and the distractors a, b and c the options read a, b, answer, c. value()
        // gives an empty string once the distractors are used up.
        std::array<QString, 4> out;
        int next = 0;
        for (int i = 1; i <= 4; ++i)
            out[std::size_t(i - 1)] = i == key ? answer : distractors.value(next++);
        return out;
    }

    void pictureOptions(QuestionPage& page, int n, const QString& answer, const QStringList& wrong,
                        std::initializer_list<int> kinds)
    {
        const std::array<QString, 4> texts = arrange(answer, wrong, page.key);
        for (int i = 1; i <= 4; ++i)
            page.options[std::size_t(i - 1)] = {picture(n, QStringLiteral("Answer") + QString::number(i),
                                                        texts[std::size_t(i - 1)], kinds, PathId::BlankPng)};
    }

    // ---- kind 1: the pinyin of a character in a word, one question a reading ----

    // Three syllables with pictures to set beside `reading`: its confusable
    // ones, then the stand-ins, then both in the other tones.
    QStringList shownSyllables(const QString& reading)
    {
        const QString tone = reading.back().isDigit() ? QString(reading.back()) : QString();
        const QString base = tone.isEmpty() ? reading : reading.chopped(1);
        QStringList candidates = pinyinDistractors(tables_, reading);
        for (const QString& s : listOf(tables_.confusablePinyin.valuesOf(reading).join(QLatin1Char(','))))
            candidates.append(s);
        for (const QString& s : kStandInSyllables)
            candidates.append(s + tone);
        for (const QString& t : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
            candidates.append(base + t);
            for (const QString& s : kStandInSyllables)
                candidates.append(s + t);
        }
        QStringList out;
        for (const QString& s : candidates)
            if (out.size() < 3 && s != reading && !out.contains(s) && hasPicture(s, {kPinyinPictures}))
                out.append(s);
        return out;
    }

    void pinyinQuestions()
    {
        for (const QString& c : characters_) {
            for (const QString& reading : tables_.readings.value(c)) {
                if (reading.isEmpty())
                    continue;
                if (!hasPicture(reading, {kPinyinPictures}))
                    continue;
                const QString word = questionWord(c, reading);
                if (ansiLength(word) < 2)
                    continue;
                const QStringList wrong = shownSyllables(reading);
                if (wrong.size() < 3)
                    continue;
                const int n = number();
                QuestionPage page = newPage(1, kPinyinPrompt, word);
                page.stemRows = wordStem(n, word, reading, {});
                page.optionHeight = QString::number(PinyinHeightOf(cellSize_));
                page.explanation = quoted(c) + QStringLiteral("在") + quoted(word) + QStringLiteral("里读")
                    + PinyinWithToneMarks(reading) + QStringLiteral("。") + meaningOf(word);
                const std::array<QString, 4> texts = arrange(reading, wrong, page.key);
                for (int i = 1; i <= 4; ++i)
                    page.options[std::size_t(i - 1)] = {pinyinOption(n, i, texts[std::size_t(i - 1)], {})};
                // Hearing the word would give its pinyin away.
                if (!add(page, {}, c))
                    return;
            }
        }
    }

    // ---- kinds 2 and 3: the character among look-alikes or sound-alikes ----

    QStringList soundAlikesOf(const QString& c) const
    {
        QStringList out;
        // The lookup is an optional function; without it this list is empty and kind 3 makes no
        // questions.
        if (!tables_.soundAlikes)
            return out;
        for (const QString& reading : tables_.readings.value(c))
            for (const QString& other : listOf(tables_.soundAlikes(reading)))
                if (!out.contains(other))
                    out.append(other);
        return out;
    }

    void similarCharacterQuestions(int kind)
    {
        for (const QString& c : characters_) {
            QStringList alike = kind == 2 ? listOf(tables_.lookAlikes.valuesOf(c).join(QLatin1Char(',')))
                                          : soundAlikesOf(c);
            alike.removeAll(c);
            if (alike.isEmpty())
                continue;
            const QString word = questionWord(c, {});
            if (ansiLength(word) < 2)
                continue;
            const QStringList wrong = distractors(alike, characters_, {c}, shownIn({kCharacterPictures}), tables_.characters);
            if (wrong.size() < 3)
                continue;
            const int n = number();
            QuestionPage page = newPage(kind, kCharacterPrompt, word);
            page.stemRows = wordStem(n, word, {}, c);
            // Only the wrong options that are alike are named so (the others fill up).
            QStringList named;
            for (const QString& w : wrong)
                if (alike.contains(w))
                    named.append(w);
            page.explanation = quoted(word) + QStringLiteral("里是") + quoted(c)
                + (named.isEmpty() ? QStringLiteral("。")
                                   : QStringLiteral("；") + named.join(QStringLiteral("、"))
                        + (kind == 2 ? QStringLiteral("和它字形相近。") : QStringLiteral("和它读音相同或相近。")))
                + meaningOf(word);
            pictureOptions(page, n, c, wrong, {kCharacterPictures});
            if (!add(page, word, c))
                return;
        }
    }

    // ---- kinds 4 and 5: a synonym or an antonym, one question an entry ----

    static QStringList singleCharacters(const QStringList& items)
    {
        // Related words of several characters are left out, because each option of these kinds is
        // a single picture.
        QStringList out;
        for (const QString& item : items)
            if (charactersOf(item).size() == 1)
                out.append(item);
        return out;
    }

    void relatedCharacterQuestions(int kind)
    {
        const bool synonyms = kind == 4;
        for (const QString& c : characters_) {
            const QStringList related =
                singleCharacters(listOf(synonyms ? tables_.synonyms.value(c) : tables_.antonyms.value(c)));
            // The other relation's characters are certainly wrong here.
            const QStringList opposite =
                singleCharacters(listOf(synonyms ? tables_.antonyms.value(c) : tables_.synonyms.value(c)));
            QStringList excluded = related;
            excluded.append(c);
            for (const QString& answer : related) {
                if (answer == c)
                    continue;
                if (!hasPicture(answer, {kCharacterPictures}))
                    continue;
                const QStringList wrong = distractors(opposite, characters_, excluded, shownIn({kCharacterPictures}), tables_.characters);
                if (wrong.size() < 3)
                    continue;
                const int n = number();
                QuestionPage page = newPage(kind, synonyms ? kSynonymPrompt : kAntonymPrompt, c);
                page.stemRows.push_back(
                    QStringList{picture(n, QStringLiteral("HZ1"), c, {kCharacterPictures}, PathId::HanZiGridPng)});
                page.explanation = quoted(answer) + QStringLiteral("是") + quoted(c) + QStringLiteral("的")
                    + (synonyms ? QStringLiteral("近义词") : QStringLiteral("反义词")) + QStringLiteral("。");
                pictureOptions(page, n, answer, wrong, {kCharacterPictures});
                if (!add(page, c, c))
                    return;
            }
        }
    }

    // ---- kind 6: a component of the character ----

    const QHash<QString, QStringList>& componentIndex()
    {
        if (!componentsMade_) {
            // The flag is set on the first call, so the table is walked only once in a run.
            // allComponents_ is filled in the same pass and stays empty until then, so this method
            // has to be called before that list is used.
            componentsMade_ = true;
            QSet<QString> seen;
            for (int i = 0; i < tables_.components.size(); ++i) {
                // A character with several entries in the table gets the parts of all of them,
                // each once.
                QStringList& parts = componentIndex_[tables_.components.keys[i]];
                for (const QString& part : listOf(tables_.components.values.value(i))) {
                    if (!parts.contains(part))
                        parts.append(part);
                    if (!seen.contains(part)) {
                        seen.insert(part);
                        allComponents_.append(part);
                    }
                }
            }
        }
        return componentIndex_;
    }

    // The components of `c` and theirs, a few levels down: none of them is a wrong answer.
    QStringList partsWithin(const QString& c)
    {
        QStringList out = componentIndex().value(c);
        // The list grows while it is walked, so the parts of parts are reached too. If A holds B
        // and B holds C, the walk over B adds C. Each part enters once, so entries that refer to
        // each other cannot loop for ever, and only the first 64 are opened up.
        for (qsizetype i = 0; i < out.size() && i < 64; ++i)
            for (const QString& part : componentIndex().value(out[i]))
                if (part != c && !out.contains(part))
                    out.append(part);
        return out;
    }

    void componentQuestions()
    {
        for (const QString& c : characters_) {
            QStringList parts = componentIndex().value(c);
            parts.removeAll(c);
            if (parts.isEmpty())
                continue;
            const auto shows = shownIn({kComponentPictures, kCharacterPictures});
            QStringList shownParts;
            for (const QString& part : parts)
                if (shows(part))
                    shownParts.append(part);
            if (shownParts.isEmpty())
                continue;
            const QString word = questionWord(c, {});
            if (ansiLength(word) < 2)
                continue;
            const QString answer = shownParts.at(random(int(shownParts.size())));
            QStringList excluded = partsWithin(c);
            excluded.append(c);
            QStringList nearby; // the components of the text's other characters
            for (const QString& other : characters_)
                if (other != c)
                    nearby.append(componentIndex().value(other));
            const QStringList wrong = distractors(nearby, allComponents_, excluded, shows);
            if (wrong.size() < 3)
                continue;
            const int n = number();
            QuestionPage page = newPage(6, kComponentPrompt, word);
            page.stemRows = wordStem(n, word, {}, c);
            page.explanation = quoted(c) + QStringLiteral("由") + parts.join(QStringLiteral("、"))
                + QStringLiteral("组成，") + quoted(answer) + QStringLiteral("是它的一部分。") + meaningOf(word);
            pictureOptions(page, n, answer, wrong, {kComponentPictures, kCharacterPictures});
            if (!add(page, word, c))
                return;
        }
    }

    // ---- kind 7: the missing half of a saying ----

    QList<Saying> sayingsOfForm(bool twoPart) const
    {
        QList<Saying> out;
        QSet<QString> seen;
        for (const QString& text : tables_.sayings.keys) {
            if (seen.contains(text))
                continue;
            if (twoPart) {
                // A comma that is missing, first or last would leave a half empty. Only the first
                // comma divides; later ones stay in the second half.
                const qsizetype comma = text.indexOf(kFullWidthComma);
                if (comma < 1 || comma + 1 >= text.size())
                    continue;
                out.append(Saying{text, text.left(comma), text.mid(comma + 1)});
            } else {
                const QStringList characters = charactersOf(text);
                // Both tests are needed: four characters that together take 8 bytes. Text with a
                // one-byte letter among its four characters fails the byte count.
                if (ansiLength(text) != 8 || characters.size() != 4)
                    continue;
                out.append(Saying{text, characters[0] + characters[1], characters[2] + characters[3]});
            }
            seen.insert(text);
        }
        return out;
    }

    // Where each character occurs: the positions in `all` of the sayings holding it.
    static QHash<QString, QList<int>> sayingsByCharacter(const QList<Saying>& all)
    {
        QHash<QString, QList<int>> out;
        for (qsizetype j = 0; j < all.size(); ++j) {
            // A character that occurs twice in a saying must not list the saying twice, or it
            // could be drawn twice for that character.
            QSet<QString> once;
            for (const QString& ch : charactersOf(all[j].text))
                if (!once.contains(ch)) {
                    once.insert(ch);
                    out[ch].append(int(j));
                }
        }
        return out;
    }

    // The sayings holding `c` not asked yet, in random order.
    QList<int> sayingsWith(const QList<Saying>& all, const QHash<QString, QList<int>>& byCharacter, const QString& c)
    {
        QList<int> mine;
        for (int j : byCharacter.value(c))
            if (!asked_.contains(all[j].text))
                mine.append(j);
        // The order is shuffled before the limit for each character applies, so different sayings
        // are asked from run to run.
        shuffle(mine, context_.random);
        return mine;
    }

    // Two-part sayings show their first half and ask for the second;
    // four-character ones show the second two characters and ask for the first.
    void sayingHalfQuestions(bool twoPart)
    {
        const QList<Saying> all = sayingsOfForm(twoPart);
        if (all.size() < kFewestSayings)
            return;
        const bool askSecond = twoPart;
        // The halves of the asked side as options show them, each once, by
        // their length: a wrong half is as long as the right one.
        QHash<qsizetype, QStringList> halves;
        QSet<QString> seen;
        for (const Saying& s : all) {
            const QString half = shownHalf(askSecond ? s.second : s.first);
            if (!half.isEmpty() && !seen.contains(half)) {
                seen.insert(half);
                halves[charactersOf(half).size()].append(half);
            }
        }
        const QHash<QString, QList<int>> byCharacter = sayingsByCharacter(all);
        const int perCharacter = onlyKindOn(7) ? kSayingsPerCharacterAlone : kSayingsPerCharacter;
        for (const QString& c : characters_) {
            int used = 0;
            for (int j : sayingsWith(all, byCharacter, c)) {
                if (used == perCharacter)
                    break;
                const Saying& saying = all[j];
                if (asked_.contains(saying.text))
                    continue;
                const QString known = shownHalf(askSecond ? saying.first : saying.second);
                const QString missing = shownHalf(askSecond ? saying.second : saying.first);
                if (!charactersShown(known) || !charactersShown(missing))
                    continue;
                const QStringList wrong = distractors(halves.value(charactersOf(missing).size()), {}, {missing},
                                                      [this](const QString& half) { return charactersShown(half); });
                if (wrong.size() < 3)
                    continue;
                const int n = number();
                QuestionPage page = newPage(7, askSecond ? kSecondHalfPrompt : kFirstHalfPrompt, saying.text);
                const QString meaning = tables_.sayings.valueOf(saying.text).trimmed();
                page.explanation = meaning.isEmpty() ? QStringLiteral("完整的说法是") + quoted(saying.text) + QStringLiteral("。")
                                                     : meaning;
                QStringList cells;
                auto next = [&] { return QStringLiteral("HZ") + QString::number(cells.size() + 1); };
                auto addKnown = [&] {
                    for (const QString& ch : charactersOf(known))
                        cells.append(picture(n, next(), ch, {kCharacterPictures}, PathId::HanZiGridPng));
                };
                auto addMissing = [&] {
                    for (qsizetype k = 0; k < charactersOf(missing).size(); ++k)
                        cells.append(fixedPicture(n, next(), PathId::HZQuestionPng));
                };
                if (askSecond) {
                    addKnown();
                    if (twoPart) // the comma's place
                        cells.append(fixedPicture(n, next(), PathId::GrayBlankPng));
                    addMissing();
                } else {
                    addMissing();
                    addKnown();
                }
                page.stemRows = rowsOf(cells);
                const std::array<QString, 4> texts = arrange(missing, wrong, page.key);
                for (int i = 1; i <= 4; ++i)
                    page.options[std::size_t(i - 1)] = textOption(n, i, texts[std::size_t(i - 1)]);
                ++used;
                if (!add(page, known, c))
                    return;
            }
        }
    }

    // ---- kind 8: a four-character saying filling the gap of a sentence ----

    // The shortest key-point sentence longer than each four-character saying
    // it holds; made once.
    const QHash<QString, QString>& sentenceIndex(const QList<Saying>& idioms)
    {
        if (!sentencesMade_) {
            sentencesMade_ = true;
            QSet<QString> wanted;
            for (const Saying& s : idioms)
                wanted.insert(s.text);
            for (const QString& sentence : tables_.keyPointSentences) {
                const QStringList characters = charactersOf(sentence);
                // A window of four characters slides over the sentence: six characters give
                // windows starting at 0, 1 and 2. Looking these up in a set spares a search for
                // every saying in every sentence.
                for (qsizetype k = 0; k + 4 <= characters.size(); ++k) {
                    const QString window = characters.mid(k, 4).join(QString());
                    // A sentence that is nothing but the saying would leave only the gap and no
                    // context.
                    if (!wanted.contains(window) || sentence.trimmed() == window)
                        continue;
                    const QString known = sentences_.value(window);
                    // A sentence replaces the one found before only if it is shorter, so among
                    // equally long ones the first stays.
                    if (known.isEmpty() || sentence.size() < known.size())
                        sentences_.insert(window, sentence);
                }
            }
        }
        return sentences_;
    }

    // The first form gives the instruction as its key point, the second the
    // saying's meaning. Both take at most a few sayings a character, the
    // second those the first left.
    void fillInQuestions(bool byMeaning)
    {
        const QList<Saying> idioms = sayingsOfForm(false);
        if (idioms.isEmpty())
            return;
        const QHash<QString, QString>& sentences = sentenceIndex(idioms);
        QStringList texts;
        for (const Saying& s : idioms)
            texts.append(s.text);
        const QHash<QString, QList<int>> byCharacter = sayingsByCharacter(idioms);
        const int perCharacter = onlyKindOn(8) ? kSayingsPerCharacterAlone : kSayingsPerCharacter;
        for (const QString& c : characters_) {
            int used = 0;
            for (int j : sayingsWith(idioms, byCharacter, c)) {
                if (used == perCharacter)
                    break;
                const QString& saying = idioms[j].text;
                const QString sentence = sentences.value(saying);
                const QString meaning = tables_.sayings.valueOf(saying).trimmed();
                if (asked_.contains(saying) || sentence.isEmpty() || (byMeaning && meaning.isEmpty()))
                    continue;
                if (!charactersShown(saying))
                    continue;
                const QStringList wrong = distractors(texts, {}, {saying}, [this](const QString& idiom) {
                    return charactersShown(idiom);
                });
                if (wrong.size() < 3)
                    continue;
                const int n = number();
                const QString keyPoint = byMeaning ? kMeaningKeyPoint + meaning.toHtmlEscaped() : kFillInKeyPoint;
                QuestionPage page = newPage(
                    8, QStringLiteral("<font color=\"RGB(0,100,0)\"><strong>") + keyPoint + QStringLiteral("</strong></font>"),
                    saying);
                const qsizetype gap = sentence.indexOf(saying);
                const QString before = sentence.left(gap);
                const QString after = sentence.mid(gap + saying.size());
                QStringList cells;
                auto next = [&] { return QStringLiteral("HZ") + QString::number(cells.size() + 1); };
                // A mark of the sentence (no character picture) is a grey cell,
                // as the comma of a two-part saying; the closing one is left out.
                auto addText = [&](const QStringList& characters) {
                    for (const QString& ch : characters)
                        cells.append(hasPicture(ch, {kCharacterPictures})
                                         ? picture(n, next(), ch, {kCharacterPictures}, PathId::HanZiGridPng)
                                         : fixedPicture(n, next(), PathId::GrayBlankPng));
                };
                QStringList tail = charactersOf(after);
                while (!tail.isEmpty() && !hasPicture(tail.back(), {kCharacterPictures}))
                    tail.removeLast();
                addText(charactersOf(before));
                for (int k = 0; k < 4; ++k)
                    cells.append(fixedPicture(n, next(), PathId::HZQuestionPng));
                addText(tail);
                page.stemRows = rowsOf(cells);
                page.explanation = meaning.isEmpty() ? quoted(saying) + QStringLiteral("放在这里最恰当。") : meaning;
                const std::array<QString, 4> options = arrange(saying, wrong, page.key);
                for (int i = 1; i <= 4; ++i)
                    page.options[std::size_t(i - 1)] = textOption(n, i, options[std::size_t(i - 1)]);
                ++used;
                // The sentence with a pause where the saying goes.
                if (!add(page, before + kSpokenGap + after, c))
                    return;
            }
        }
    }

    const QStringList& characters_;
    const std::array<bool, 8>& kinds_;
    const GenerationContext& context_;
    const TestTables& tables_;
    const AppPaths& paths_;
    PictureStores stores_{paths_}; // open for this paper only
    const WordIndex words_{tables_};
    const int cellSize_;
    GenerationResult result_;
    bool stopped_ = false;
    QSet<QString> asked_; // the question words so far
    QHash<QString, bool> shown_; // "kind:key" → whether its store holds that picture
    bool componentsMade_ = false;
    QHash<QString, QStringList> componentIndex_;
    QStringList allComponents_;
    bool sentencesMade_ = false;
    QHash<QString, QString> sentences_;
};

} // namespace

QStringList TestCharacters(const TestTables& tables, const QString& text)
{
    // Only what starts within the first kTextByteLimit bytes counts.
    qsizetype cut = 0;
    // The limit is tested before a character is added, so the last one is taken whole even if it
    // crosses the limit. Text of two-byte characters is thus cut after 50000 of them, and a
    // surrogate pair is never split.
    for (int bytes = 0; cut < text.size() && bytes < kTextByteLimit;) {
        const qsizetype width = widthAt(text, cut);
        bytes += ansiLength(text.mid(cut, width));
        cut += width;
    }
    // The table's characters are put into a set once, so that the lookup for each character of a
    // long text stays quick.
    const QSet<QString> known(tables.characters.cbegin(), tables.characters.cend());
    return CharactersOfText(text.left(cut), known);
}

int CellSizeOf(int pageWidth)
{
    // A page 1000 wide gives (1000 - 120) / 12 = 73. The lower bound of 1 covers pages of 120 or
    // less, which would give zero or a negative size.
    return std::max(1, (pageWidth - 120) / 12);
}

int PinyinHeightOf(int cellSize)
{
    // The product comes before the division to keep whole numbers exact enough: a cell of 73 gives
    // 6935 / 280 = 24, while 95 / 280 first would give 0.
    return cellSize * 95 / 280;
}

QString RandomPhrase(const TestTables& tables, const QString& character, const QString& reading, int length,
                     const std::function<int(int)>& random)
{
    return randomPhrase(tables, WordIndex(tables, {character}), character, reading, length, random);
}

QStringList WordSyllables(const TestTables& tables, const QString& word)
{
    return wordSyllables(tables, WordIndex(tables, charactersOf(word)), word);
}

namespace {

QString randomPhrase(const TestTables& tables, const WordIndex& index, const QString& character,
                     const QString& reading, int length, const std::function<int(int)>& random,
                     const std::function<bool(const QString&)>& accept)
{
    if (character.isEmpty())
        return {};
    QStringList candidates;
    QSet<QString> seen;
    for (int i : index.phrasesWith(character)) {
        const QString& phrase = tables.phrases[i];
        if (seen.contains(phrase))
            continue;
        const int bytes = ansiLength(phrase);
        if (length == 0 ? bytes > kPhraseByteLimit : bytes != 2 * length)
            continue;
        seen.insert(phrase);
        candidates.append(phrase);
    }
    if (!reading.isEmpty() && !candidates.isEmpty()) {
        const PinyinIndex pinyin(tables, index, {character});
        QStringList read;
        for (const QString& phrase : candidates)
            if (readsAs(pinyin, phrase, character, reading))
                read.append(phrase);
        candidates = read;
    }
    if (accept)
        candidates.removeIf([&](const QString& phrase) { return !accept(phrase); });
    if (candidates.isEmpty())
        return {};
    return candidates.at(draw(random, int(candidates.size())));
}

QStringList wordSyllables(const TestTables& tables, const WordIndex& index, const QString& word)
{
    return PinyinIndex(tables, index, charactersOf(word)).syllables(word);
}

} // namespace

GenerationResult GenerateTestPaper(const QStringList& characters, const std::array<bool, 8>& kinds,
                                   const GenerationContext& context)
{
    // Both pointers are dereferenced in the constructor, so they are checked before it runs. The
    // result is then empty and carries no questions.
    if (!context.tables || !context.paths)
        return {};
    return PaperGenerator(characters, kinds, context).run();
}

} // namespace lumo
