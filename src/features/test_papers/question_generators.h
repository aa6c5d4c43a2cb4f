#pragma once
// The questions of a test paper on the characters of a text. Eight kinds:
// 1 the pinyin of a character in a word, 2 a character among look-alikes,
// 3 among characters of the same sound, 4 synonyms, 5 antonyms,
// 6 components, 7 the missing half of a saying, 8 a saying filling the gap
// of a sentence. Each question is written as its two pages (question_pages)
// with the pictures they show.

#include "features/test_papers/test_tables.h"

#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace lumo {

class AppPaths;

struct TestQuestion {
    int kind = 0;
    QString word;   // the word the question is built on
    QString key;    // the correct option, "1" to "4"
    QString speech; // what is spoken when the question is shown; may be empty
    QString character; // the character of the text the question asks about
    int number = 0;    // its pages' number ("TestQst<n>.html"); 0: its place in the paper
};

inline constexpr int kQuestionLimit = 500;

inline const QString kGenerationCancelledNotice = QStringLiteral("已经取消生成试题。");
inline const QString kTooManyQuestionsNotice = QStringLiteral("生成的试题已经太多。");
// Followed by the reason (disk full, read-only …).
inline const QString kPagesNotWrittenNotice = QStringLiteral("无法保存试题：");

// The common characters of a text, each once, in the order they first come.
// Only the first 100,000 bytes of the text (two a Chinese character) count.
QStringList TestCharacters(const TestTables& tables, const QString& text);

int CellSizeOf(int pageWidth);      // (pageWidth - 120) / 12, at least 1
int PinyinHeightOf(int cellSize);   // cellSize * 95 / 280

// A question word holding `character`: with length 0 one of at most nine
// bytes, with length n one of exactly 2n bytes; with a reading only words
// where the character is read so. Chosen with `random` (a number below n);
// empty when no word qualifies.
QString RandomPhrase(const TestTables& tables, const QString& character, const QString& reading, int length,
                     const std::function<int(int)>& random);

// The syllables of a word, one a character: from the word's own pinyin, else
// from the two-character word a character belongs to, else the character's
// readings ("xing2,hang2" when it has several, empty when none).
QStringList WordSyllables(const TestTables& tables, const QString& word);

struct GenerationContext {
    const TestTables* tables = nullptr;
    const AppPaths* paths = nullptr;
    int pageWidth = 600;
    QString text; // the text the paper is on: its own words are the question words where they qualify
    std::function<int(int)> random;                    // a number below n
    std::function<void(int count, int kind)> progress; // after each question
    const std::atomic<bool>* cancel = nullptr;         // polled after every question
};

struct GenerationResult {
    std::vector<TestQuestion> questions; // question n at n - 1
    QString notice;                      // why generation stopped early (one of the notices above), else empty
};

// Generates the questions of the switched-on kinds (kinds[0] is kind 1 …)
// for the characters, writing question n's page "TestQst<n>.html", its
// answer page "TestQst<n>Answer.html" and their pictures under
// AppData/Resource/Test. Ends early after the question that takes the
// count beyond kQuestionLimit, or once `cancel` is seen set.
GenerationResult GenerateTestPaper(const QStringList& characters, const std::array<bool, 8>& kinds,
                                   const GenerationContext& context);

} // namespace lumo
