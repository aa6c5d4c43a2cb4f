#pragma once
// The character lists we write ourselves (content/hanzi/): antonyms,
// synonyms, look-alike groups, confusable pinyin, idioms, two-part sayings
// the names of the radicals and the words unsuitable for children. Plain
// UTF-8 text, "#" starts a comment.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace lumo {

struct HanziListIssue {
    QString file;
    int line = 0;
    QString message;
};

struct Saying {
    QString text;        // "一心一意" or "芝麻开花——节节高"
    QString explanation; // "心思只放在一件事上，专心。"
};

struct HanziLists {
    std::vector<std::pair<QString, QString>> antonyms; // "大 小"
    std::vector<std::pair<QString, QString>> synonyms; // "美 丽"
    std::vector<QStringList> lookAlikes;               // "己 已 巳"
    std::vector<std::pair<QString, QString>> confusable; // "zh z", "an ang": spelling parts that sound alike
    std::vector<Saying> idioms;                        // four characters each
    std::vector<Saying> sayings;                       // two halves joined by "——"
    std::vector<std::pair<QString, QString>> radicals; // "氵 三点水": a component and its name
    QStringList unsuitable;                            // "他妈的": words no pupil is shown
    std::vector<HanziListIssue> issues;                // format faults found while reading
};

// Reads the lists of `folder` (content/hanzi). A missing file is an issue.
HanziLists ReadHanziLists(const QString& folder);

// Everything a list must keep beyond its format: no pair or group twice (a
// reversed pair is the same pair), every character of the pairs, groups and
// radicals' names among `knownCharacters` (when that set is not empty), and
// the smallest sizes the character exercises need.
std::vector<HanziListIssue> CheckHanziLists(const HanziLists& lists, const QSet<QString>& knownCharacters);

// The Han characters of a text, each as its own string (a character beyond
// the first plane is one entry).
QStringList HanCharacters(const QString& text);
bool IsHanCharacter(char32_t c);

} // namespace lumo
