/*
 * Measures how many of the commonest words of a ranked list the English lines use, and sets the
 * results beside fixed goals. The ranked list, the exclusions and the words of the texts are
 * gathered separately, then measureCoverage compares them and contentGoals takes its bands. No
 * state is kept between calls. Words are matched exactly, so all three sources must be in lower
 * case and split alike.
 */
#include "content_coverage.h"

#include "core/text_decode.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace lumo {

std::optional<QStringList> readFrequencyList(const QString& jsonPath)
{
    QFile file(jsonPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isArray())
        return std::nullopt;
    QStringList words;
    QSet<QString> seen;
    for (const QJsonValue& entry : doc.array()) {
        // Lower-casing comes before the duplicate check, so "The" after "the" is dropped and the
        // word keeps its earlier, better rank.
        const QString word = entry.toObject().value(QStringLiteral("word")).toString().toLower();
        if (word.isEmpty() || seen.contains(word))
            continue;
        seen.insert(word);
        words.append(word);
    }
    if (words.isEmpty())
        return std::nullopt;
    return words;
}

QSet<QString> readCoverageExclusions(const QString& path)
{
    QSet<QString> words;
    const auto text = readTextFile(path);
    // An unreadable file gives an empty set, the same as a file that excludes nothing.
    if (!text)
        return words;
    for (const QString& line : text->split(QLatin1Char('\n'))) {
        const QString kept = line.section(QLatin1Char('#'), 0, 0);
        for (const QString& w : kept.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words.insert(w.trimmed().toLower());
    }
    // The split is at blanks only, so a lone tab or carriage return passes it and is trimmed to an
    // empty word.
    words.remove(QString());
    return words;
}

QSet<QString> coverageWords(const Content& content)
{
    QSet<QString> words;
    for (const auto* texts : {&content.lessons, &content.dialogues})
        for (const ContentText& t : *texts)
            for (qsizetype i = 0; i < t.lines.size(); i += 2)
                // "i'll" is "i" and "ll" to the list; numbers are no words of it.
                for (const QString& word : englishWords(t.lines[i]))
                    for (const QString& piece : word.split(QLatin1Char('\''), Qt::SkipEmptyParts))
                        if (std::none_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit(); }))
                            words.insert(piece);
    return words;
}

QStringList commonWords(const QStringList& ranked, const QSet<QString>& excluded, int top)
{
    QStringList words;
    for (const QString& word : ranked) {
        if (words.size() == top)
            break;
        // An excluded word takes up no place: from "a b c d" without "b", a top of 3 gives a, c,
        // d. measureCoverage must choose the same way for both to mean the same words.
        if (!excluded.contains(word))
            words.append(word);
    }
    return words;
}

CoverageBand measureCoverage(const QStringList& ranked, const QSet<QString>& excluded, const QSet<QString>& used,
                             int top)
{
    CoverageBand band;
    for (const QString& word : ranked) {
        if (band.top == top)
            break;
        if (excluded.contains(word))
            continue;
        // Counts the words really kept, so a list that runs out early leaves a smaller band and
        // the percentage is of that.
        ++band.top;
        if (used.contains(word))
            ++band.covered;
        else
            band.missing.append(word);
    }
    return band;
}

std::vector<ContentGoal> contentGoals(const Content& content, const std::vector<CoverageBand>& bands)
{
    std::vector<ContentGoal> goals{
        {QStringLiteral("lessons"), double(content.lessons.size()), 150},
        {QStringLiteral("dialogues"), double(content.dialogues.size()), 80},
        {QStringLiteral("key points"), double(content.keyPoints.size()), 60},
    };
    const std::pair<int, double> coverageGoals[] = {{1000, 90}, {2000, 75}};
    for (const CoverageBand& band : bands)
        for (const auto& [top, goal] : coverageGoals)
            if (band.top == top)
                goals.push_back({QStringLiteral("the %1 commonest words covered, %").arg(top), band.percent(), goal});
    return goals;
}

} // namespace lumo
