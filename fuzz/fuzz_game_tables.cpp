// The three tables of the character-assembly game (HanZiZuHe.txt,
// XiangGuanZi.txt, HanZiXinXi.txt) as a damaged copy may hold them, read
// by the character-data loader, and a game played on them: the input cut
// at form feeds into the three tables, the catalogue list (a character a
// line) and the clicks (a byte a click; 0xFF splits the last selected
// character). Pages hold their characters' components, the five slots
// name different live cells, and a built character is one of the table's.
#include "core/app_state.h"
#include "core/timer_host.h"
#include "features/character_game/game_layout.h"
#include "features/character_game/game_session.h"
#include "features/character_game/game_tables.h"
#include "fuzz_files.h"
#include "stores/character_data.h"

#include <QSet>
#include <cstdlib>

using lumo::fuzz::check;

using lumo::PathId;

namespace {

struct Board final : lumo::GameView {
    void showPage(const QString&) override {}
    void setCellPicture(int, const QString&) override {}
    void reloadPage() override {}
    void appendLog(const QString&) override {}
    void speak(const QString&) override {}
    void showPageList(int) override {}
    void selectPageItem(int) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = lumo::fuzz::bytesOf(data, size);
    lumo::fuzz::writePieces(input, {PathId::GameComponentFile, PathId::RelatedCharacterFile, PathId::CharacterInfoFile});
    const QList<QByteArray> pieces = input.split('\f');
    const lumo::GameTables tables = lumo::GameTables::from(lumo::LoadCharacterData(lumo::fuzz::fuzzPaths()));
    const QStringList catalogue = QString::fromUtf8(pieces.value(3)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QByteArray clicks = pieces.value(4).left(200);

    QString notice;
    const QStringList characters = lumo::GameCharacters(tables, catalogue, &notice);
    for (const QString& c : characters)
        check(tables.hasComponents(c));
    for (const QString& c : catalogue.mid(0, 20)) {
        check(tables.cellsOf(c) >= 0);
        (void)tables.informationOf(c);
        (void)tables.relatedTo(c);
        (void)lumo::ContributedComponent(tables, c);
        const QString joined = tables.componentsOf(c).join(QLatin1Char(','));
        const QString built = tables.characterOf(joined);
        check(built.isEmpty() || tables.componentEntryOf(built) != nullptr);
    }
    (void)lumo::HintCharacter(tables, catalogue.mid(0, 200));

    lumo::ManualClock clock;
    lumo::AppState state;
    lumo::fuzz::Silent notices;
    Board board;
    lumo::GameSession session(clock, state, notices, lumo::fuzz::fuzzPaths(), board);
    session.setTables(tables);
    session.setRandom([](int n) { return n / 3; });
    // The page without its pictures: the picture stores are absent here.
    session.setPageRunner([&session] {
        if (session.preparePool())
            session.writePage();
    });
    const lumo::PageGeometry geometry = lumo::GeometryOf(340 + 20 * (clicks.size() % 16), 120 + clicks.size() % 300);
    if (!session.start(catalogue.mid(0, 300), geometry))
        return 0;
    check(session.pageCount() >= 1);
    for (const char byte : clicks) {
        const auto b = static_cast<unsigned char>(byte);
        if (b == 0xFF)
            session.splitCharacter();
        else if (b == 0xFE)
            session.choosePage(session.currentPage() + 1);
        else if (!session.cells().isEmpty())
            session.cellClicked(b % int(session.cells().size()));
        QSet<int> held;
        for (const int cell : session.selectedCells()) {
            if (cell < 0)
                continue;
            check(cell < session.cells().size() && !session.cells()[cell].isEmpty() && !held.contains(cell));
            held.insert(cell);
        }
        clock.advance(lumo::GameSession::kReloadDelayMs);
    }
    session.giveHint();
    return 0;
}
