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
    const auto fail = [&] {
        if (error)
            *error = storeFailureReason(store.lastResult());
        return false;
    };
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
    const bool saved = store.transaction([&] {
        return store.exec(QStringLiteral("delete from tablename where strkeyword == ?;"), {storedKey}) == 0
            && store.exec(QStringLiteral("insert into tablename(strkeyword, strcontent) values(?, ?);"),
                          {storedKey, toStore(content)})
                   == 0;
    });
    return saved || fail();
}

QString TextLibrary::checkSystemStore() const
{
    const QString system = checkKeywordStore(systemStore_);
    return system.isEmpty() ? QString() : QStringLiteral("资料库文件“%1”%2，目录无法显示。").arg(systemStore_, system);
}

QString TextLibrary::checkUserStore() const
{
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

QStringList TextLibrary::SearchTexts(const QString& query)
{
    const QStringList words = splitQueryWords(query);
    if (words.isEmpty())
        return {};
    if (!systemKeysRead_) {
        systemKeys_ = keysOf(systemStore_, false);
        systemKeysRead_ = true;
    }
    QStringList found;
    auto collect = [&](const QStringList& keys) {
        for (const QString& stored : keys) {
            const QString key = fromStore(stored);
            const bool all = std::all_of(words.begin(), words.end(), [&](const QString& w) { return key.contains(w); });
            if (all && !found.contains(key))
                found.append(key);
        }
    };
    collect(keysOf(userStore_, false));
    collect(systemKeys_);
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
    while (name.startsWith(prefix))
        name = name.mid(prefix.size()).trimmed();
    name.replace(QLatin1Char('#'), QChar(0xFF03));
    const QStringList parts = name.split(QLatin1Char('+'));
    const bool emptyPart = std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.trimmed().isEmpty(); });
    if (emptyPart)
        name.replace(QLatin1Char('+'), QChar(0xFF0B));
    return prefix + name;
}

} // namespace lumo
