#pragma once
// Looking a word up in the offline dictionary "EngBaseDict.data" (table
// oxford7: keyword, detailtxt) and the entry page the dictionary window
// shows. Apostrophes are stored as "*", line breaks as backslash-n.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumo {

class AppPaths;

// The keys tried for a word, in order: the word; with its first capital in
// lower case; without a final "s" or "d"; without "es" or "ed"; "ies" as
// "y"; without "ing"; "ing" as "e". Endings come off the word as it was
// given (capital included); after them the same endings come off the word
// with its first capital in lower case. No key is repeated.
QStringList OfflineLookupKeys(const QString& word);

// The stored form of a key: trimmed, each "'" as "*".
QString StoredKey(const QString& word);

// The entry page for a stored entry text.
QByteArray EntryPage(const QString& detailText);

// One exact query; the entry text as stored, or nothing (also when the
// dictionary cannot be opened).
std::optional<QString> QueryEntry(const QString& storePath, const QString& word);

struct OfflineEntry {
    QString key;    // the key that was found
    QString detail; // as stored
};
// The first key of OfflineLookupKeys that has an entry. `problem` (when
// given) says why the store could not be read; a word it lacks leaves it empty.
std::optional<OfflineEntry> FindOffline(const QString& storePath, const QString& word, QString* problem = nullptr);

// LookUpExact: on success the entry page has been written.
bool LookUpExact(const AppPaths& paths, const QString& word);
// LookUpOffline: every step of OfflineLookupKeys; on success the page of the
// entry found is on disk.
bool LookUpOffline(const AppPaths& paths, const QString& word, QString* problem = nullptr);

// The entry as plain text (line breaks, no markup), for the command line.
QString EntryAsText(const QString& detailText);

} // namespace lumo
