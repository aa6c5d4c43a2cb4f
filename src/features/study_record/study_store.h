#pragma once
// The study record: every result of the pupil's practice and the review
// schedule of the items they missed, in one SQLite file of the pupil's own
// folder (PathId::StudyRecordStore).
//
// Each result is written in one transaction (record()): the item, the
// result, its words' marks and the item's review card commit together or
// not at all. The store runs in WAL mode with synchronous=FULL, so a result
// whose record() returned true survives the program being killed.
//
// A store that is not a database, is cut short or fails SQLite's check is
// damaged: it is never written (no schema, no pragma that writes, no
// checkpoint on close), problem() names it for the pupil, and nothing is
// recorded for the rest of the run. A store of a newer schema than this
// program's is read but not written, likewise.

#include "core/study_result.h"
#include "features/study_record/review_schedule.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumo {

enum class StudyStoreState {
    Closed,  // not opened
    Missing, // opened for reading, and there is no store yet: nothing recorded
    Ready,   // recording
    ReadOnly, // read, not written: opened for reading, or made by a newer program
    Damaged, // not read, not written (problem() says why)
    Failed,  // could not be opened or made (problem() says why)
};

// What the first bytes of a store file say about it: empty when it looks
// like a whole SQLite database, otherwise the reason. `header` holds the
// file's first 100 bytes (or fewer for a shorter file), `size` its length;
// with `walPending` (a write-ahead log beside it not yet checkpointed) the
// page count of the header is not held against the size.
QString storeHeaderProblem(const QByteArray& header, std::int64_t size, bool walPending);

struct DueItem {
    StudyItem item;
    std::int64_t dueDay = 0;
    ReviewCard card;
};

class StudyStore {
public:
    using Clock = std::function<QDateTime()>;
    // 2: the table of rounds (a store of 1 gains it when opened for recording).
    static constexpr int kSchemaVersion = 2;

    // `clock` says the time of results without one and what day "today" is
    // (the system clock when empty).
    explicit StudyStore(Clock clock = {}, ReviewRules rules = {});
    ~StudyStore();
    StudyStore(const StudyStore&) = delete;
    StudyStore& operator=(const StudyStore&) = delete;

    // Opens the store at `path` for recording, making it (and its folder)
    // when missing.
    StudyStoreState open(const QString& path);
    // Opens an existing store for reading only (lumo-tool): a missing store
    // is Missing, and nothing is made.
    StudyStoreState openForReading(const QString& path);
    void close();

    StudyStoreState state() const { return state_; }
    bool canRecord() const { return state_ == StudyStoreState::Ready; }
    bool canRead() const { return state_ == StudyStoreState::Ready || state_ == StudyStoreState::ReadOnly; }
    // The pupil's words for why the record cannot be read or written, empty
    // while it can.
    const QString& problem() const { return problem_; }
    const QString& path() const { return path_; }

    // Keeps one result and moves its item's review card, in one transaction.
    // A missed item enters the review queue; a card moves once a day (the
    // first result of the day counts), and an item passed often enough on
    // growing intervals leaves the queue until it is missed again.
    bool record(const StudyResult& result);
    // Keeps the summary of a round (started, ended, lines, average score,
    // missed words, one text a line) in the table of rounds.
    bool recordRound(const StudyRound& round);

    // The pupil's calendar day now, as a Julian day number.
    std::int64_t today() const;
    static std::int64_t dayOf(const QDateTime& time);

    // The items in the queue due on `day` or before, the longest overdue
    // first; `limit` < 0 for all.
    std::vector<DueItem> dueItems(std::int64_t day, int limit = -1);
    int dueCount(std::int64_t day);
    // Items in the queue, due or not.
    int queueSize();
    std::optional<ReviewCard> card(const StudyItem& item);

    // Rows of a read-only statement, each cell as a QVariant (integer, real,
    // text or null); nullopt when the store cannot be read.
    std::optional<std::vector<QVariantList>> rows(const char* sql, const QVariantList& binds = {});

private:
    struct Connection;
    StudyStoreState openFile(const QString& path, bool forRecording);
    bool makeSchema();
    bool addRounds();
    bool fail(int sqliteResult);
    QDateTime now() const;

    Clock clock_;
    ReviewRules rules_;
    StudyStoreState state_ = StudyStoreState::Closed;
    QString path_;
    QString problem_;
    std::unique_ptr<Connection> db_;
};

// The notice of a damaged record: "学习记录已损坏（文件已损坏）：PATH …".
QString damagedRecordNotice(const QString& path, const QString& reason);

} // namespace lumo
