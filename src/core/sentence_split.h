#pragma once
// Splitting a text into the English sentences to play or practise and their
// Chinese translations.

#include <QString>
#include <QStringList>

namespace lumo {

struct SentenceList {
    QStringList english;
    QStringList chinese; // same length as `english`
    // The text had translations, but not one for each sentence, so none is
    // used; whoever shows the text says so.
    bool translationsDropped = false;
};

// A text without a sentence to read or practise.
inline const QString kNoSentencesNotice = QStringLiteral("没有可以朗读的句子！");

inline const QString kTranslationsDroppedNotice =
    QStringLiteral("中文翻译的行数与英文句子不一致，本文不显示翻译。请让每个英文句子后面跟一行中文。");

// Each line longer than one byte is a sentence; "Tom: Hello" loses its
// speaker; a line whose Chinese characters outweigh its Latin letters is a
// translation. When the counts
// differ the translations are dropped (one empty entry per sentence).
SentenceList SplitSentences(const QString& text);

// The speaker rule alone: the text after the first ":" when it comes before
// the first blank and is not the first character.
QString removeSpeakerPrefix(const QString& line);

} // namespace lumo
