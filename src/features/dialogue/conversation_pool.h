#pragma once
// The selective conversation's material: the stored texts that hold all the
// keywords, taken apart into short English lines with their translations;
// the first line of every text is a topic starter (marked "***"). And the
// lines the learner may say next.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace lumo {

struct ConversationPool {
    QStringList english;       // the lines, starters with their "***"
    QStringList chinese;       // same length; empty texts when they differ
    QStringList topicStarters; // with their "***"
};

// Taking in stops after this many topic starters.
constexpr int kTopicStarterLimit = 100;
// Longer lines (in bytes of the old code page) are no conversation lines.
constexpr int kConversationLineLimit = 100;

// The contents of both keyword stores (the pupil's first) that contain every
// keyword (an empty keyword matches all), with "#" given back as "'" and
// "***" in front. Keywords are matched against the text as it reads. A
// missing or unreadable store adds nothing.
QStringList LoadConversationTexts(const QString& userStore, const QString& mainStore, const QStringList& keywords);

ConversationPool BuildConversationPool(const QStringList& texts);

// The lines the learner may say next: the line that follows `lastLine` in
// its conversation first (unless it starts a new one), then, in a random
// order, up to `maxCount` topic starters (role A) or the lines that answer
// them (role B).
QStringList BuildOptions(const ConversationPool& pool, const QString& lastLine, int maxCount, int userRole,
                         QRandomGenerator& random);

} // namespace lumo
