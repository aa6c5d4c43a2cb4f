/*
 * Reads, searches and edits texts filed under "+"-joined keys in SQLite stores. Keys and texts
 * pass through toStore() on the way in and fromStore() on the way out, so comparisons in SQL use
 * the stored form and comparisons on results the pupil's form. A key's prefix decides whether the
 * user store or the system store answers; saving and deleting touch the user store only. No
 * connection or cache outlives a call, so each call sees the files as they are then.
 */
#include "text_library.h"

#include "stores/keyword_store.h"
#include "core/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace lumo {

namespace {

constexpr QChar kStoreApostrophe = QLatin1Char('#');

QString toStore(const QString& text)
{
    return apostropheToStore(text, kStoreApostrophe);
}

QString fromStore(const QString& text)
{
    return apostropheFromStore(text, kStoreApostrophe);
}

} // namespace

TextLibrary::TextLibrary(QString systemStore, QString userStore, QString topicStore)
    : systemStore_(std::move(systemStore)), userStore_(std::move(userStore)), topicStore_(std::move(topicStore))
{
}

// A missing or unreadable store gives an empty list. `ordered` needs a `displayno` column, which
// the table created by SaveUserText() does not have, so the user store must be read with false.
QStringList TextLibrary::keysOf(const QString& store, bool ordered) const
{
    if (!QFileInfo::exists(store))
        return {};
    const auto table = QueryStore(store, false,
                                  ordered ? QStringLiteral("select strkeyword from tablename order by displayno;")
                                          : QStringLiteral("select strkeyword from tablename;"));
    QStringList keys;
    if (table)
        for (const QStringList& row : table->rows)
            keys.append(row.value(0));
    return keys;
}

// Builds one tree level from the flat keys. With parent "A" the prefix is "A+": "A+B" has no
// further "+" and gives lesson "B", while "A+B+C" is cut at its second "+" and gives folder "B".
// The prefix includes the "+", so "AB+C" is not taken for a child of "A". The first key met with a
// name settles whether it is a lesson.
std::vector<CatalogueChild> TextLibrary::ListChildren(const QString& parentKey) const
{
    const bool user = isUserKey(parentKey);
    const QStringList keys = user ? keysOf(userStore_, false) : keysOf(systemStore_, true);
    const QString prefix = toStore(parentKey) + QLatin1Char('+');
    std::vector<CatalogueChild> children;
    QStringList seen;
    for (const QString& key : keys) {
        if (!key.startsWith(prefix))
            continue;
        const qsizetype end = key.indexOf(QLatin1Char('+'), prefix.size());
        const QString name = key.mid(prefix.size(), end < 0 ? -1 : end - prefix.size());
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.append(name);
        children.push_back({fromStore(name), end < 0});
    }
    return children;
}

QStringList TextLibrary::ListTopLevel() const
{
    QStringList names;
    for (const QString& key : keysOf(systemStore_, false)) {
        // Skips keys without a "+" (-1) and keys starting with one (0), whose first name would be
        // empty.
        const qsizetype plus = key.indexOf(QLatin1Char('+'));
        if (plus <= 0)
            continue;
        const QString name = fromStore(key.left(plus));
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QString TextLibrary::LoadText(const QString& key) const
{
    const QString store = isUserKey(key) ? userStore_ : systemStore_;
    if (!QFileInfo::exists(store))
        return {};
    const auto table = QueryStore(store, false,
                                  QStringLiteral("select strcontent from tablename where strkeyword = ?;"),
                                  {toStore(key)});
    if (!table || table->rows.empty())
        return {};
    return fromStore(table->rows.front().value(0)).trimmed();
}

bool TextLibrary::SaveUserText(const QString& key, const QString& content, QString* error) const
{
    KeywordStore store;
    // Reads lastResult() when called, so it must run before another statement on `store`;
    // transaction() keeps the code of the failed step across its rollback.
    const auto fail = [&] {
        if (error)
            *error = storeFailureReason(store.lastResult());
        return false;
    };
    // SQLite creates a missing file but not its folder. No result code exists yet at this point,
    // hence the separate message.
    if (!QDir().mkpath(QFileInfo(userStore_).absolutePath())) {
        if (error)
            *error = QStringLiteral("无法创建文件夹");
        return false;
    }
    if (store.open(userStore_, true) != 0)
        return fail();
    // A new library gets its table; an existing one keeps its own.
    if (store.exec(QStringLiteral("create table if not exists tablename(strkeyword varchar(1000), "
                                  "strcontent text);"))
        != 0)
        return fail();
    const QString storedKey = toStore(key);
    // Delete and insert replace the text without relying on a unique key, and also reduce
    // duplicate rows to one. Both must stay in the transaction: if the insert fails, the rollback
    // brings the deleted text back.
    const bool saved = store.transaction([&] {
        return store.exec(QStringLiteral("delete from tablename where strkeyword == ?;"), {storedKey}) == 0
            && store.exec(QStringLiteral("insert into tablename(strkeyword, strcontent) values(?, ?);"),
                          {storedKey, toStore(content)})
                   == 0;
    });
    return saved || fail();
}

bool TextLibrary::HasUserText(const QString& key) const
{
    if (!QFileInfo::exists(userStore_))
        return false;
    // count(*) gives one row even when nothing matches, so the number in it has to be tested, not
    // just the presence of a row.
    const auto table = QueryStore(userStore_, false,
                                  QStringLiteral("select count(*) from tablename where strkeyword = ?;"), {toStore(key)});
    return table && !table->rows.empty() && table->rows.front().value(0).toInt() > 0;
}

QString TextLibrary::checkSystemStore() const
{
    const QString system = checkKeywordStore(systemStore_);
    return system.isEmpty() ? QString() : QStringLiteral("资料库文件“%1”%2，目录无法显示。").arg(systemStore_, system);
}

QString TextLibrary::checkUserStore() const
{
    // Before the first save there is no library file, which is no problem to report; a missing
    // system store is one.
    if (!QFileInfo::exists(userStore_))
        return {};
    const QString user = checkKeywordStore(userStore_);
    return user.isEmpty() ? QString()
                          : QStringLiteral("用户资料库文件“%1”%2，已保存的文本无法显示。文件保持原样。").arg(userStore_, user);
}

QStringList TextLibrary::checkStores() const
{
    QStringList problems;
    for (const QString& problem : {checkSystemStore(), checkUserStore()})
        if (!problem.isEmpty())
            problems << problem;
    return problems;
}

// Returns true whenever the statement succeeds, even if no row matched. The subtree is matched
// with substr() rather than LIKE, so "%" or "_" in a title stays an ordinary character. For "A"
// the second parameter is "A+": "A+B" begins with it and goes, "AB" does not and stays.
bool TextLibrary::DeleteUserText(const QString& key) const
{
    if (key.trimmed().isEmpty() || !QFileInfo::exists(userStore_))
        return false;
    KeywordStore store;
    if (store.open(userStore_, false) != 0)
        return false;
    const QString storedKey = toStore(key);
    return store.exec(QStringLiteral("delete from tablename where strkeyword = ?1 "
                                     "or substr(strkeyword, 1, length(?2)) = ?2;"),
                      {storedKey, storedKey + QLatin1Char('+')})
        == 0;
}

QStringList splitQueryWords(const QString& query)
{
    QStringList words;
    for (const QString& part : query.split(QLatin1Char(' '))) {
        const QString word = part.trimmed();
        if (!word.isEmpty() && !words.contains(word))
            words.append(word);
    }
    return words;
}

namespace {

// A letter or digit of a word that has word boundaries (not a Chinese character).
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() && c.script() != QChar::Script_Han;
}

} // namespace

// Tries each occurrence until one is accepted. For "rain" in "train rain" the hit at 1 follows the
// letter "t" and is passed over; the next search from 2 finds 6, after a blank, and succeeds. A
// Chinese character before the word counts as a boundary. A word starting with a Chinese character
// or a sign is accepted at its first hit.
bool holdsSearchWord(const QString& text, const QString& word)
{
    if (word.isEmpty())
        return false;
    const bool atWordStart = isWordCharacter(word.front());
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + 1, Qt::CaseInsensitive))
        if (!atWordStart || at == 0 || !isWordCharacter(text[at - 1]))
            return true;
    return false;
}

// `words` must not be empty, since the statement would then end in a bare "where"; SearchTexts()
// returns early for that case.
QStringList TextLibrary::keysHolding(const QString& store, const QStringList& words) const
{
    if (!QFileInfo::exists(store))
        return {};
    // SQLite narrows the rows down (every word somewhere in the key or the
    // text, ASCII case ignored); holdsSearchWord() decides.
    QStringList conditions;
    QVariantList binds;
    for (const QString& word : words) {
        const int n = int(binds.size()) + 1;
        // arg() replaces both "%1" with the same number, so each word is bound once and used
        // twice: the first word is ?1, the second ?2.
        conditions << QStringLiteral("(instr(lower(strkeyword), lower(?%1)) > 0 or instr(lower(strcontent), lower(?%1)) > 0)")
                          .arg(n);
        binds << toStore(word);
    }
    const auto table = QueryStore(store, false,
                                  QStringLiteral("select strkeyword, strcontent from tablename where %1;")
                                      .arg(conditions.join(QStringLiteral(" and "))),
                                  binds);
    QStringList keys;
    if (!table)
        return keys;
    for (const QStringList& row : table->rows) {
        const QString key = fromStore(row.value(0));
        const QString text = fromStore(row.value(1));
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString& w) {
            return holdsSearchWord(key, w) || holdsSearchWord(text, w);
        });
        if (all)
            keys << key;
    }
    return keys;
}

QStringList TextLibrary::SearchTexts(const QString& query) const
{
    const QStringList words = splitQueryWords(query);
    if (words.isEmpty())
        return {};
    QStringList found;
    // The order of the stores puts library keys first; a key found in both is listed once.
    for (const QString& store : {userStore_, systemStore_})
        for (const QString& key : keysHolding(store, words))
            if (!found.contains(key))
                found << key;
    return found;
}

TopicList TextLibrary::LoadTopics() const
{
    TopicList topics;
    if (!QFileInfo::exists(topicStore_))
        return topics;
    const auto table = QueryStore(topicStore_, false, QStringLiteral("select strkeyword,strcontent from tablename;"));
    if (!table)
        return topics;
    for (const QStringList& row : table->rows) {
        topics.keys.append(fromStore(row.value(0)));
        topics.contents.append(fromStore(row.value(1)));
    }
    return topics;
}

// Trims as userKeyForTitle() does, so a line break at either end passes and one inside does not.
// The line and paragraph separators (U+2028, U+2029) have categories of their own and are not
// covered by Other_Control.
bool titleHasControlCharacters(const QString& title)
{
    const QString trimmed = title.trimmed();
    return std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        const QChar::Category kind = c.category();
        return kind == QChar::Other_Control || kind == QChar::Separator_Line || kind == QChar::Separator_Paragraph;
    });
}

QString userKeyForTitle(const QString& title)
{
    const QString prefix = kUserLibraryRoot + QLatin1Char('+');
    QString name = title.trimmed();
    // Loops because a title may carry the prefix several times; trimming after each cut lets the
    // next round recognise a prefix that followed a blank.
    while (name.startsWith(prefix))
        name = name.mid(prefix.size()).trimmed();
    name.replace(QLatin1Char('#'), QChar(0xFF03));
    const QStringList parts = name.split(QLatin1Char('+'));
    const bool emptyPart = std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.trimmed().isEmpty(); });
    // One empty part turns every "+" full-width, so "C++ notes" (parts "C", "", " notes") becomes
    // a single name. "A+B" has no empty part and stays lesson "B" in folder "A".
    if (emptyPart)
        name.replace(QLatin1Char('+'), QChar(0xFF0B));
    return prefix + name;
}

} // namespace lumo
