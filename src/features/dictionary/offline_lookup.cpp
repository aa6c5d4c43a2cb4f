/*
 * Finds a word in the offline store and renders its entry as an HTML page or as plain text. A word
 * is expanded into candidate keys by spelling alone, and the store decides which of them are real:
 * they are queried in order and the first hit wins. Keys are put into the stored notation before a
 * query, and both renderings turn that notation back. FindOffline keeps a missing word apart from
 * an unreadable store, and LookUpOffline adds writing the page.
 */
#include "offline_lookup.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "stores/keyword_store.h"

#include <QRegularExpression>

namespace lumo {

namespace {

// Appends to keys without clearing it, so a second call also skips what the first one added.
// "studies" gives studies, studie, studi, study.
void addInflectionKeys(const QString& word, QStringList& keys)
{
    // Cutting the ending off a word such as "s" leaves nothing, and an empty key is not worth a
    // query.
    auto add = [&](const QString& key) {
        if (!key.isEmpty() && !keys.contains(key))
            keys.append(key);
    };
    const qsizetype n = word.size();
    add(word);
    if (n > 0 && word[0] >= QLatin1Char('A') && word[0] <= QLatin1Char('Z'))
        add(word[0].toLower() + word.mid(1));
    // The shorter cut comes first: "liked" tries "like" before "lik".
    if (word.endsWith(QLatin1Char('s')) || word.endsWith(QLatin1Char('d')))
        add(word.left(n - 1));
    if (word.endsWith(QLatin1String("es")) || word.endsWith(QLatin1String("ed"))) {
        add(word.left(n - 2));
        if (word.endsWith(QLatin1String("ies")))
            add(word.left(n - 3) + QLatin1Char('y'));
    }
    // "making" gives "mak" and then "make"; the spelling alone cannot tell whether an "e" was
    // dropped.
    if (word.endsWith(QLatin1String("ing"))) {
        add(word.left(n - 3));
        add(word.left(n - 3) + QLatin1Char('e'));
    }
}

} // namespace

QStringList OfflineLookupKeys(const QString& word)
{
    // For "Studies" the first pass gives Studies, studies, Studie, Studi, Study; the second adds
    // studie, studi and study, as "studies" is already there.
    QStringList keys;
    addInflectionKeys(word, keys);
    // The steps keep a first capital ("Studies" ends as "Study"); a word at
    // the start of a sentence is then tried once more in lower case.
    if (!word.isEmpty() && word[0] >= QLatin1Char('A') && word[0] <= QLatin1Char('Z'))
        addInflectionKeys(word[0].toLower() + word.mid(1), keys);
    return keys;
}

QString StoredKey(const QString& word)
{
    // "don't" is looked up as "don*t".
    return word.trimmed().replace(QLatin1Char('\''), QLatin1Char('*'));
}

QByteArray EntryPage(const QString& detailText)
{
    QString entry = detailText;
    entry.replace(QLatin1Char('*'), QLatin1Char('\''));
    // The search text is the two characters backslash and n, not a line feed.
    entry.replace(QLatin1String("\\n"), QLatin1String("<br>"));
    // Has to follow the replacement above, which creates the tag. One leading break of four
    // characters is removed, so the page does not open with a blank line.
    if (entry.startsWith(QLatin1String("<br>")))
        entry.remove(0, 4);
    return QByteArrayLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />"
                             "</head><style type=\"text/css\">\tbody{padding: 2px;margin: 2px;}</style>"
                             "<body style=\"font-size:14px\">")
         + entry.toUtf8() + QByteArrayLiteral("</body></html>");
}

namespace {

// Works on an open store, so FindOffline can try all its keys on one connection. A failed query
// and a missing word both return nothing; the caller tells them apart by lastResult().
std::optional<QString> queryEntry(KeywordStore& store, const QString& word)
{
    // The key is bound, never pasted into the query.
    const auto table = store.query(QStringLiteral("select detailtxt from  oxford7 where keyword = ?;"),
                                   {StoredKey(word)});
    if (!table || table->rows.empty())
        return std::nullopt;
    return table->rows.front().value(0);
}

} // namespace

std::optional<QString> QueryEntry(const QString& storePath, const QString& word)
{
    KeywordStore store;
    if (store.open(storePath, false) != 0)
        return std::nullopt;
    return queryEntry(store, word);
}

std::optional<OfflineEntry> FindOffline(const QString& storePath, const QString& word, QString* problem)
{
    KeywordStore store;
    if (const int rc = store.open(storePath, false); rc != 0) {
        if (problem)
            *problem = storeFailureReason(rc);
        return std::nullopt;
    }
    // The order of the keys decides which entry wins, and the key that matched is returned with
    // it. A read failure ends the search instead of moving on to the next key.
    for (const QString& key : OfflineLookupKeys(word)) {
        if (auto detail = queryEntry(store, key))
            return OfflineEntry{key, std::move(*detail)};
        // A store that cannot be read is not a word it lacks.
        if (store.lastResult() != 0) {
            if (problem)
                *problem = storeFailureReason(store.lastResult());
            return std::nullopt;
        }
    }
    return std::nullopt;
}

namespace {

// Each look-up writes to the same path, so the page holds the latest entry found.
bool writePage(const AppPaths& paths, const QString& detail)
{
    return writeFileAtomically(paths.at(PathId::DictWordPage), EntryPage(detail));
}

} // namespace

// Tries the word as given, without the inflection steps: "studies" fails here when the store has
// just "study".
bool LookUpExact(const AppPaths& paths, const QString& word)
{
    const auto detail = QueryEntry(paths.at(PathId::EngBaseDictStore), word);
    return detail && writePage(paths, *detail);
}

bool LookUpOffline(const AppPaths& paths, const QString& word, QString* problem)
{
    // False stands for an unreadable store, a word without an entry or a page that could not be
    // written; the first of these alone fills problem.
    const auto found = FindOffline(paths.at(PathId::EngBaseDictStore), word, problem);
    return found && writePage(paths, found->detail);
}

QString EntryAsText(const QString& detailText)
{
    QString text = detailText;
    text.replace(QLatin1Char('*'), QLatin1Char('\''));
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // Tags go before the entities are decoded; the other way round, a literal "&lt;b&gt;" would
    // become "<b>" and be deleted as markup.
    text.remove(tags);
    // "&amp;" is decoded last, so "&amp;lt;" ends as the text "&lt;" and is not decoded twice.
    text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.trimmed();
}

} // namespace lumo
