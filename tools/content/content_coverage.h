#pragma once
// How much of everyday spoken English the shipped texts cover: the share of
// the most frequent words of a frequency list (film and TV subtitles) that
// the English lines use, leaving out words that have no place in a school
// program's texts; and the goals the shipped content must reach.

#include "content/content_compiler.h"

#include <QSet>
#include <QStringList>
#include <optional>

namespace lumo {

// The words of the frequency list ("[{"word": …, "count": …}, …]", most
// frequent first), lower case, each once; nullopt when it cannot be read.
std::optional<QStringList> readFrequencyList(const QString& jsonPath);

// The words of "coverage-exclusions.txt": blank-separated, "#" starts a note.
QSet<QString> readCoverageExclusions(const QString& path);

// The words of the English lines as the frequency list counts them: runs of
// letters, lower case ("don't" gives "don" and "t").
QSet<QString> coverageWords(const Content& content);

// The `top` most frequent words of `ranked` that are not excluded: the
// words the coverage counts, which the offline dictionary gives a school
// meaning first.
QStringList commonWords(const QStringList& ranked, const QSet<QString>& excluded, int top);

struct CoverageBand {
    int top = 0;         // the band: the `top` most frequent words kept
    int covered = 0;     // of those, how many the texts use
    QStringList missing; // the others, most frequent first
    double percent() const { return top ? 100.0 * covered / top : 0; }
};

// The band of the `top` most frequent words of `ranked` that are not excluded.
CoverageBand measureCoverage(const QStringList& ranked, const QSet<QString>& excluded, const QSet<QString>& used,
                             int top);

struct ContentGoal {
    QString name;
    double value = 0;
    double goal = 0;
    bool met() const { return value >= goal; }
};

// Counts of lessons, dialogues and key points and the two coverage bands
// (when `bands` holds them) against what the shipped content must reach.
std::vector<ContentGoal> contentGoals(const Content& content, const std::vector<CoverageBand>& bands);

} // namespace lumo
