#pragma once
// "复习" of "汉字学习": the characters due for review written on the pad one
// after the other; a character counts as reviewed once it is written to its
// end, and the next one comes.

#include "core/study_result.h"

#include <QList>
#include <QString>

namespace lumo {

class CharacterReview {
public:
    // Starts with the due items; the first character to write, empty when
    // nothing is due.
    QString start(const QList<StudyItem>& due);
    void stop() { queue_.clear(); }
    bool active() const { return !queue_.isEmpty(); }
    QString current() const { return queue_.value(0); }
    int left() const { return int(queue_.size()); }
    // A character written to its end on the pad: the next one to write, or
    // empty when that was the last (or not a character of the review).
    QString written(const QString& character);
    // A character whose strokes are missing is passed over.
    QString skip();

private:
    QStringList queue_;
};

inline const QString kNoCharactersToReviewNotice = QStringLiteral("今天没有需要复习的汉字。");
inline const QString kCharacterReviewDoneNotice = QStringLiteral("今天的汉字复习完成了！");
// A character to practise whose strokes the program does not hold.
inline QString noStrokesNotice(const QString& character)
{
    return QStringLiteral("没有“%1”的笔顺，不能在写字板上练习。").arg(character);
}

} // namespace lumo
