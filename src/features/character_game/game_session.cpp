/*
 * Holds the state of one assembly game: the characters chosen, the page starts, the entries in the
 * cells and the slots of selected cells. start picks the characters and builds page one; clicks
 * fill the slots until their parts make a character or are refused, and a split turns a character
 * back into parts. cells_ is the truth about a page, and the picture files have to be changed
 * along with it, after which a delayed reload shows them. An empty entry in cells_ marks a blank
 * cell that takes no clicks.
 */
#include "features/character_game/game_session.h"

#include "core/atomic_file.h"

#include <QRandomGenerator>

#include <algorithm>

namespace lumo {

namespace {

constexpr int kShortNoticeSeconds = 3;
constexpr int kLongNoticeSeconds = 5;
constexpr int kProgressNoticeSeconds = 1;

// Gives 0 for n of 0 or less, because bounded needs a positive limit.
int clockRandom(int n)
{
    return n > 0 ? int(QRandomGenerator::global()->bounded(n)) : 0;
}

} // namespace

GameSession::GameSession(TimerClock& clock, AppState& state, NoticeSink& notices, AppPaths paths, GameView& view)
    : timers_(clock, *this), state_(state), notices_(notices), paths_(std::move(paths)), view_(view)
{
}

bool GameSession::start(const QStringList& catalogueEntries, const PageGeometry& geometry)
{
    catalogue_ = catalogueEntries;
    geometry_ = geometry;
    QString limit;
    characters_ = GameCharacters(tables_, catalogueEntries, &limit);
    // Reaching the limit does not stop the game: it goes on with the characters already collected.
    if (!limit.isEmpty())
        notices_.showNotice(NoticeError, limit, kLongNoticeSeconds);
    view_.showPage(paths_.at(PathId::GrayBlankPage));
    state_.activityMode = ActivityAssemblyGame;
    timers_.kill(kReloadTimer);
    clearSlots();
    cells_.clear();
    maxComponents_ = 0;
    currentPage_ = 0;
    if (characters_.isEmpty()) {
        starts_.clear();
        notices_.showNotice(NoticeError, kNoGameCharactersNotice, kShortNoticeSeconds);
        return false;
    }
    starts_ = PageStarts(tables_, characters_, geometry_.cellsPerPage);
    view_.showPageList(pageCount());
    buildPage();
    // True means that the game has characters, not that a page is on view: buildPage reports no
    // failure, and with a page runner the page may be written later.
    return true;
}

void GameSession::choosePage(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= pageCount())
        return;
    currentPage_ = pageIndex;
    buildPage();
}

void GameSession::buildPage()
{
    // A runner takes over the whole job and has to call preparePool, then preparePictures, then
    // writePage, the last two only if the pool was not empty.
    if (pageRunner_) {
        pageRunner_();
        return;
    }
    if (preparePage())
        writePage();
}

bool GameSession::preparePool()
{
    // A reload still pending belongs to the page being left, and the slots hold cell numbers of
    // that page, so both go before new cells are drawn.
    timers_.kill(kReloadTimer);
    clearSlots();
    const QStringList pool = PagePool(tables_, characters_, starts_, currentPage_, &maxComponents_);
    if (pool.isEmpty()) {
        // With no cells left, cellClicked rejects every number.
        cells_.clear();
        notices_.showNotice(NoticeError, kNoPageCharactersNotice, kLongNoticeSeconds);
        view_.showPage(paths_.at(PathId::GrayBlankPage));
        return false;
    }
    cells_ = ShuffleIntoCells(pool, random_ ? random_ : std::function<int(int)>(clockRandom));
    return true;
}

void GameSession::preparePictures(const std::function<void(int)>& progress) const
{
    WriteCellPictures(paths_, cells_, progress);
}

bool GameSession::preparePage()
{
    if (!preparePool())
        return false;
    preparePictures([this](int cell) {
        notices_.showNotice(NoticeInformation, kPictureProgressNotice.arg(cell), kProgressNoticeSeconds);
    });
    return true;
}

bool GameSession::writePage()
{
    // currentPage_ counts from 0 while files and list items count from 1, so index 0 gives page 1.
    const QString path = GamePagePath(paths_, currentPage_ + 1);
    QString error;
    if (!writeFileAtomically(path, GamePage(cells_, geometry_), &error)) {
        notices_.showNotice(NoticeError, kPageWriteFailedNotice.arg(error), kLongNoticeSeconds);
        return false;
    }
    view_.showPage(path);
    view_.selectPageItem(currentPage_ + 1);
    return true;
}

bool GameSession::navigationRequested(const QString& url)
{
    if (!url.startsWith(kCellScheme))
        return false;
    QString rest = url.mid(kCellScheme.size()).trimmed();
    // A browser may add a slash to the address: "clickhanzi:7/" is cut to "7" and clicks cell 7. A
    // rest that is no number clicks nothing, yet the address still counts as handled.
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    bool ok = false;
    const int cell = rest.toInt(&ok);
    if (ok)
        cellClicked(cell);
    return true;
}

int GameSession::slotOf(int cell) const
{
    // A free slot has cell -1, so slotOf(-1) finds the first free one; a result of -1 means there
    // is none.
    for (int i = 0; i < kSlotCount; ++i)
        if (slots_[std::size_t(i)].cell == cell)
            return i;
    return -1;
}

void GameSession::clearSlots()
{
    slots_.fill(Slot{});
}

std::array<int, GameSession::kSlotCount> GameSession::selectedCells() const
{
    std::array<int, kSlotCount> out{};
    for (std::size_t i = 0; i < slots_.size(); ++i)
        out[i] = slots_[i].cell;
    return out;
}

void GameSession::cellClicked(int cell)
{
    if (cell < 0 || cell >= cells_.size() || cells_[cell].isEmpty())
        return;
    const int held = slotOf(cell);
    // A second click lets the cell go and may leave a gap between filled slots. The next new
    // selection fills the lowest gap.
    if (held >= 0) {
        slots_[std::size_t(held)] = Slot{};
        view_.setCellPicture(cell, CellPictureSource(kShownLook, cell));
        return;
    }
    const int free = slotOf(-1);
    if (free < 0)
        return;
    slots_[std::size_t(free)] = Slot{cells_[cell], cell};
    view_.setCellPicture(cell, CellPictureSource(kSelectedLook, cell));

    // The first two, three, … slots while they are all filled; of them the
    // longest that makes a character. Parts that make one character and
    // begin a longer one of the game (木 木 of 林 and of 森) wait for the
    // next click: a part that continues the longer one makes it, any other
    // makes the shorter one.
    int filled = 0;
    // Only the unbroken run from slot 0 counts: with slots 0 and 2 filled and 1 free, filled is 1
    // and nothing is combined yet.
    while (filled < kSlotCount && slots_[std::size_t(filled)].cell >= 0)
        ++filled;
    QStringList parts;
    for (int i = 0; i < filled; ++i)
        parts.append(ContributedComponent(tables_, slots_[std::size_t(i)].entry));
    for (int count = filled; count >= 2; --count) {
        // The table is asked with a comma after every part, the last included, so two parts 木 are
        // looked up as "木,木,".
        const QString character = tables_.characterOf(parts.mid(0, count).join(QLatin1Char(',')) + QLatin1Char(','));
        if (character.isEmpty())
            continue;
        // Waiting is considered only when all the filled slots make the character. Once a further
        // part has failed to fit, count is below filled and the shorter character is built at
        // once.
        if (count == filled && filled < maxComponents_) {
            const bool longer = std::any_of(characters_.cbegin(), characters_.cend(), [&](const QString& c) {
                const QStringList own = tables_.componentsOf(c);
                return own.size() > count && own.mid(0, count) == parts;
            });
            if (longer)
                return;
        }
        combine(count, character);
        return;
    }
    // Fewer parts than the page's largest character needs stay selected without a notice. If that
    // maximum is 3, two parts that match nothing wait for a third click.
    if (filled >= 2 && filled >= maxComponents_)
        refuse();
}

void GameSession::combine(int count, const QString& character)
{
    // The new character takes the cell of the first slot and the other cells used become blank.
    // The slots are read here, so they can be cleared only afterwards.
    const int first = slots_[0].cell;
    ExtractCellPictures(paths_, character, first, true);
    for (int i = 1; i < count; ++i) {
        const int other = slots_[std::size_t(i)].cell;
        BlankCellPictures(paths_, other);
        cells_[other].clear();
    }
    cells_[first] = character;
    // Cells selected beyond the combination are let go; the reload shows
    // them unselected.
    clearSlots();

    const QString information = tables_.informationOf(character);
    if (!information.isEmpty()) {
        const QString stop = QStringLiteral("。");
        // Each "#" becomes a full stop for speech: for 林 with information "a#b" the text is
        // "林。a。b". The log then breaks the line at every full stop, including those already in the
        // information.
        const QString text = character + stop + QString(information).replace(QLatin1Char('#'), stop);
        view_.speak(text);
        view_.appendLog(QString(text).replace(stop, QStringLiteral("\n")) + QLatin1Char('\n'));
    }
    reloadSoon();
}

void GameSession::refuse()
{
    // The cells keep their entries; only the selection is undone, and the pictures have to be
    // reset before the slots forget their cells.
    for (const Slot& slot : slots_)
        if (slot.cell >= 0)
            view_.setCellPicture(slot.cell, CellPictureSource(kShownLook, slot.cell));
    clearSlots();
    notices_.showNotice(NoticeError, kWrongCombinationNotice, kShortNoticeSeconds);
}

void GameSession::splitCharacter()
{
    int last = -1;
    // Takes the filled slot with the highest index, which need not be the latest click, since a
    // new selection may have refilled a lower gap.
    for (int i = kSlotCount - 1; i >= 0 && last < 0; --i)
        if (slots_[std::size_t(i)].cell >= 0)
            last = i;
    if (last < 0) {
        notices_.showNotice(NoticeError, kChooseToSplitNotice, kShortNoticeSeconds);
        return;
    }
    const Slot chosen = slots_[std::size_t(last)];
    slots_[std::size_t(last)] = Slot{};

    const QStringList parts = tables_.componentsOf(chosen.entry);
    QString refusal;
    if (!tables_.listsAgree(chosen.entry) || parts.size() < 2) {
        refusal = kCannotSplitNotice;
    } else {
        const qsizetype inert = cells_.count(QString());
        // The split cell is emptied too and so counts as room: three parts fit with two blank
        // cells (2 + 1 = 3) but are refused with one.
        if (inert + 1 < parts.size())
            refusal = kNoRoomToSplitNotice;
    }
    if (!refusal.isEmpty()) {
        // No longer selected: shown as before.
        view_.setCellPicture(chosen.cell, CellPictureSource(kShownLook, chosen.cell));
        notices_.showNotice(NoticeError, refusal, kShortNoticeSeconds);
        return;
    }

    BlankCellPictures(paths_, chosen.cell);
    cells_[chosen.cell].clear();
    for (const QString& part : parts) {
        // Parts go to the lowest blank cells, which may lie before the split one; filling a cell
        // makes the next search move on.
        const qsizetype free = cells_.indexOf(QString());
        if (free < 0)
            break;
        cells_[free] = part;
        ExtractCellPictures(paths_, part, int(free), false);
    }
    reloadSoon();
}

QString GameSession::hint() const
{
    return HintCharacter(tables_, catalogue_);
}

void GameSession::giveHint()
{
    const QString character = hint();
    if (character.isEmpty())
        notices_.showNotice(NoticeInformation, kPageDoneNotice, kLongNoticeSeconds);
    else
        view_.appendLog(character + QLatin1Char('\n'));
}

void GameSession::reloadSoon()
{
    timers_.arm(kReloadTimer, kReloadDelayMs);
}

void GameSession::onTimer(int id)
{
    if (id != kReloadTimer)
        return;
    // An armed timer goes on firing until it is killed, so this limits each request to one reload.
    timers_.kill(kReloadTimer);
    view_.reloadPage();
}

} // namespace lumo
