#pragma once
// A game of 汉字拼装 being played: the characters of the catalogue list
// spread over pages of shuffled component cells; a click selects a cell (or
// deselects it), and when the selected cells make up a character the first
// of them becomes that character, the others go blank and inert, and what
// the table knows of the character is spoken and written into the log; a
// built character can be split into its components again, which go into
// the page's lowest blank cells. Timer 560 reloads the page 100 ms after
// its pictures changed.
//
// A page is built in three steps: `preparePool` (the cells, on the
// user-interface thread), `preparePictures` (the picture files, which the
// window runs on a worker while the program is busy) and `writePage` (the
// page file, shown). `buildPage` does all three at once, or hands the page
// to the runner the window set.

#include "core/app_paths.h"
#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "features/character_game/game_layout.h"
#include "features/character_game/game_tables.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>

namespace lumo {

// The game dialog as the session drives it. Pages are numbered from 1.
class GameView {
public:
    virtual ~GameView() = default;
    // Opens a page file (a game page or the grey blank page).
    virtual void showPage(const QString& path) = 0;
    // Shows `source` (".//png//Green-HZ7.png") in the picture of `cell`
    // of the page in sight: runs CellPictureScript(cell, source).
    virtual void setCellPicture(int cell, const QString& source) = 0;
    // Loads the page in sight again, with the pictures as they are now.
    virtual void reloadPage() = 0;
    // Appends `text` at the end of the log and scrolls to it.
    virtual void appendLog(const QString& text) = 0;
    virtual void speak(const QString& text) = 0;
    // The page list made anew: items "第1页" … "第<count>页".
    virtual void showPageList(int count) = 0;
    // Selects (caret and highlight) the item of page `page`.
    virtual void selectPageItem(int page) = 0;
};

class GameSession final : public TimerClient {
public:
    static constexpr int kReloadTimer = 560;
    static constexpr int kReloadDelayMs = 100;
    static constexpr int kSlotCount = 5;

    GameSession(TimerClock& clock, AppState& state, NoticeSink& notices, AppPaths paths, GameView& view);
    ~GameSession() override = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The tables the game reads (loaded once by the caller).
    void setTables(GameTables tables) { tables_ = std::move(tables); }
    const GameTables& tables() const { return tables_; }
    // The catalogue list of the game: the characters it was started with.
    const QStringList& catalogue() const { return catalogue_; }
    // The draw of the shuffle (n: a number below n); the program's random
    // generator when not set.
    void setRandom(std::function<int(int)> random) { random_ = std::move(random); }
    // When set, a page to build is handed to `runner` instead of being
    // built at once; it is to call preparePool(), then (when that returned
    // true) preparePictures() on a worker and writePage() once it is done.
    void setPageRunner(std::function<void()> runner) { pageRunner_ = std::move(runner); }

    // A new game of the characters of `catalogueEntries` on pages of
    // `geometry`: the blank page, the page list and the first page. False
    // when there is no character to play with.
    bool start(const QStringList& catalogueEntries, const PageGeometry& geometry);
    // The page of `pageIndex` (0-based) built anew; an index that is no
    // page is ignored.
    void choosePage(int pageIndex);

    void buildPage();
    // The cells of the current page shuffled from its pool; false (with
    // the notice and the blank page) when the page has nothing to play.
    bool preparePool();
    // The pictures of every cell of the current page. Reads only the cells
    // and the paths: nothing may change the cells while it runs. `progress`
    // hears each cell's number from 1.
    void preparePictures(const std::function<void(int)>& progress = {}) const;
    // preparePool and preparePictures, with a progress notice a cell.
    bool preparePage();
    // The page file written and shown, its item selected; false (with the
    // reason) when the file cannot be written.
    bool writePage();

    // The browser is about to open `url`; true when it was a cell's link
    // ("clickhanzi:7"), which is then clicked, and the navigation is to be
    // cancelled.
    bool navigationRequested(const QString& url);
    void cellClicked(int cell);
    // The character of the last selected cell taken apart.
    void splitCharacter();
    // The hint for the catalogue list of the game, or empty.
    QString hint() const;
    // The hint written into the log, or the notice that there is none.
    void giveHint();

    void onTimer(int id) override;

    const QStringList& characters() const { return characters_; }
    const QStringList& pageStarts() const { return starts_; }
    int pageCount() const { return int(starts_.size()); }
    int currentPage() const { return currentPage_; }
    const QStringList& cells() const { return cells_; }
    int maxComponents() const { return maxComponents_; }
    const PageGeometry& geometry() const { return geometry_; }
    // The cell of each selection slot, −1 for a free slot.
    std::array<int, kSlotCount> selectedCells() const;

private:
    struct Slot {
        QString entry;
        int cell = -1;
    };

    int slotOf(int cell) const;
    void clearSlots();
    void combine(int count, const QString& character);
    void refuse();
    void reloadSoon();

    TimerHost timers_;
    AppState& state_;
    NoticeSink& notices_;
    AppPaths paths_;
    GameView& view_;
    GameTables tables_;
    std::function<int(int)> random_;
    std::function<void()> pageRunner_;

    QStringList catalogue_;
    QStringList characters_;
    QStringList starts_;
    PageGeometry geometry_;
    int currentPage_ = 0;
    QStringList cells_;
    int maxComponents_ = 0;
    std::array<Slot, kSlotCount> slots_;
};

} // namespace lumo
