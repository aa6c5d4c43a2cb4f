/*
 * Loads stored texts that match the keywords, cuts them into parallel lists of English lines and
 * translations, and picks the next options from those lists. The "***" put before each loaded text
 * travels with its first line and is the sole sign of where a conversation begins, so the later
 * steps depend on it. The random generator comes from the caller, which makes the order of the
 * options repeatable with a fixed seed.
 */
#include "conversation_pool.h"

#include "core/sentence_split.h"
#include "core/text_codec.h"
#include "stores/keyword_store.h"

namespace lumo {

namespace {

const QString kStarterMark = QStringLiteral("***");

// The speaker name goes, the starter mark in front of it stays.
QString withoutSpeaker(const QString& line)
{
    qsizetype stars = 0;
    while (stars < line.size() && line[stars] == QLatin1Char('*'))
        ++stars;
    // The stars are taken off first so that removeSpeakerPrefix sees the line from its name on.
    return line.left(stars) + removeSpeakerPrefix(line.mid(stars)).trimmed();
}

} // namespace

QStringList LoadConversationTexts(const QString& userStore, const QString& mainStore, const QStringList& keywords)
{
    QStringList texts;
    for (const QString& store : {userStore, mainStore}) {
        const auto table = QueryStore(store, false, QStringLiteral("select strkeyword,strcontent from tablename;"));
        if (!table)
            continue;
        for (const QStringList& row : table->rows) {
            QString content = row.value(1);
            content.replace(QLatin1Char('#'), QLatin1Char('\''));
            // An empty keyword list accepts every text. The match is case-sensitive: "hello" does
            // not find "Hello".
            const bool all = std::all_of(keywords.begin(), keywords.end(),
                                         [&](const QString& k) { return content.contains(k); });
            if (all)
                texts.append(kStarterMark + content);
        }
    }
    return texts;
}

ConversationPool BuildConversationPool(const QStringList& texts)
{
    QStringList lines;
    for (const QString& text : texts) {
        for (QString line : text.split(QLatin1Char('\n'))) {
            line = line.trimmed();
            // Blank lines and lines of a single byte go here, so a translation still counts as the
            // next line when a blank one stood between.
            if (ansiLength(line) > 1)
                lines.append(line);
        }
    }
    ConversationPool pool;
    for (qsizetype i = 0; i < lines.size() && pool.topicStarters.size() <= kTopicStarterLimit; ++i) {
        const QString line = withoutSpeaker(lines[i]);
        // A line that is too long is left out together with its translation, since the next round
        // meets that as a Chinese line and skips it too.
        if (isChineseLine(line) || ansiLength(line) >= kConversationLineLimit)
            continue;
        pool.english.append(line);
        if (line.startsWith(QLatin1Char('*')))
            pool.topicStarters.append(line);
        // Both lists grow by one entry per English line, which keeps their indexes in step:
        // "***Hi", "你好", "Bye" give the translations "你好" and an empty text. The extra ++i steps
        // over the translation just used.
        if (i + 1 < lines.size() && isChineseLine(lines[i + 1])) {
            pool.chinese.append(lines[i + 1]);
            ++i;
        } else {
            pool.chinese.append(QString());
        }
    }
    return pool;
}

QStringList BuildOptions(const ConversationPool& pool, const QString& lastLine, int maxCount, int userRole,
                         QRandomGenerator& random)
{
    // Every starter goes into a randomly chosen free slot.
    const qsizetype n = pool.topicStarters.size();
    QStringList shuffled(n);
    QList<qsizetype> free(n);
    for (qsizetype i = 0; i < n; ++i)
        free[i] = i;
    for (const QString& starter : pool.topicStarters) {
        // With three starters the free slots are 0, 1, 2. A pick of 1 puts the first into slot 1
        // and leaves 0, 2; a second pick of 1 then means slot 2. One slot is used up per starter,
        // so the bound never reaches zero.
        const qsizetype pick = random.bounded(free.size());
        shuffled[free[pick]] = starter;
        free.removeAt(pick);
    }

    QStringList options;
    if (!lastLine.isEmpty()) {
        qsizetype at = -1;
        // The last line may come without its stars, so both forms are compared. Of equal lines the
        // first in the pool counts.
        for (qsizetype i = 0; i < pool.english.size() && at < 0; ++i)
            if (pool.english[i] == lastLine || pool.english[i] == kStarterMark + lastLine)
                at = i;
        if (at >= 0 && at + 1 < pool.english.size() && !pool.english[at + 1].startsWith(QLatin1Char('*')))
            options.append(pool.english[at + 1]);
    }
    // A negative maxCount counts as 0, and the number of starters is the upper limit.
    const qsizetype count = std::min<qsizetype>(std::max(maxCount, 0), n);
    for (qsizetype i = 0; i < count; ++i) {
        if (userRole == 1) {
            // The learner speaks this line, so the marker goes; the pool keeps its own copy with
            // the stars.
            options.append(QString(shuffled[i]).remove(QLatin1Char('*')));
            continue;
        }
        const qsizetype at = pool.english.indexOf(shuffled[i].trimmed());
        if (at >= 0 && at + 1 < pool.english.size())
            options.append(pool.english[at + 1]);
    }
    return options;
}

} // namespace lumo
