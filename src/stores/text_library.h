#pragma once
// The text stores behind the catalogues: the system texts of the
// conversation catalogue, the lessons of sentence learning and the pupil's own
// library. A text's key is its path in the catalogue tree, the names joined
// with "+". Keys and texts are handed in and out as the pupil sees them; the
// stores keep every apostrophe as "#".

#include <QString>
#include <QStringList>
#include <vector>

namespace lumo {

inline const QString kUserLibraryRoot = QStringLiteral("用户资料库");

struct CatalogueChild {
    QString name;
    bool isLesson = false; // the key ends with this name; otherwise a folder
};

struct TopicList {
    QStringList keys;
    QStringList contents;
};

class TextLibrary {
public:
    // `systemStore` is the conversation catalogue's store, or the lesson
    // store for the sentence-learning catalogue.
    TextLibrary(QString systemStore, QString userStore, QString topicStore = {});

    const QString& systemStore() const { return systemStore_; }
    const QString& userStore() const { return userStore_; }

    static bool isUserKey(const QString& key) { return key.startsWith(kUserLibraryRoot); }

    // Names one level below `parentKey`, each once, in store order (the
    // system store in `displayno` order).
    std::vector<CatalogueChild> ListChildren(const QString& parentKey) const;
    // The first names of the system store's keys that have a "+".
    QStringList ListTopLevel() const;
    // The text of `key`, trimmed; empty when there is none.
    QString LoadText(const QString& key) const;
    // Replaces the text of a library key in one transaction: on failure the
    // old text stays and `error` (when given) says why. Returns whether it
    // was saved.
    bool SaveUserText(const QString& key, const QString& content, QString* error = nullptr) const;
    // Whether the library holds a text under exactly `key` (a folder of
    // texts below it is none).
    bool HasUserText(const QString& key) const;
    // What is wrong with the two stores, one line each ("会话目录的资料库文件
    // … 已损坏"); empty when both read. A library that does not exist yet is fine.
    QStringList checkStores() const;
    // The line of checkStores() for one store, empty when it reads.
    QString checkSystemStore() const;
    QString checkUserStore() const;
    // Deletes the key and everything below it ("A" takes "A+B", not "AB").
    bool DeleteUserText(const QString& key) const;
    // Keys of the texts that hold every blank-separated word of `query` in
    // their key or their text, library keys first. Case is ignored; an
    // English word (or a number) matches where a word begins ("rain" finds
    // "raining", not "train"), a Chinese one anywhere.
    QStringList SearchTexts(const QString& query) const;
    TopicList LoadTopics() const;

private:
    QStringList keysOf(const QString& store, bool ordered) const;
    // The keys of `store` whose key or text holds every word.
    QStringList keysHolding(const QString& store, const QStringList& words) const;

    QString systemStore_;
    QString userStore_;
    QString topicStore_;
};

// The distinct non-empty words of a query, in order.
QStringList splitQueryWords(const QString& query);
// Whether `text` holds `word` as SearchTexts() matches it: ignoring case, an
// English word or a number only where a word of the text begins.
bool holdsSearchWord(const QString& text, const QString& word);

// The library key under which a title is saved: "用户资料库+" and the title,
// a doubled prefix reduced to one. "+" separates folders; a title whose "+"
// would leave an empty name ("C++ notes", "+") keeps its "+" as the
// full-width "＋". A "#" becomes "＃": the stores keep every apostrophe as
// "#", so "Rock#n roll" would otherwise be saved over "Rock'n roll".
QString userKeyForTitle(const QString& title);

// A title holding a line break or another control character (a tab, NUL)
// inside it is refused; blanks around it are trimmed before.
bool titleHasControlCharacters(const QString& title);
inline const QString kTitleControlNotice = QStringLiteral("标题里不能有换行符或其他控制字符！");

} // namespace lumo
