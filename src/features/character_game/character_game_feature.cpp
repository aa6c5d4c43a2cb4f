/*
 * Runs the character-assembly game in its pane by linking the dialog, the game session, the ribbon
 * commands and a worker. A page takes three steps: runPage draws the cells, the worker writes
 * their pictures, and onTimer polls until the worker has finished and then has the session write
 * the page. A hint takes the same route with a timer of its own. createPaneDialog has to run
 * first, because start and hint do nothing while session_ is null.
 */
#include "features/character_game/character_game_feature.h"

#include "core/command_ids.h"
#include "core/command_router.h"
#include "core/ribbon_combos.h"
#include "core/text_area.h"
#include "stores/character_data.h"

#include <QMetaObject>

namespace lumo {

namespace {
constexpr int kGameCommand = 32977;
constexpr int kHintCommand = 32970;
} // namespace

CharacterGameFeature::CharacterGameFeature(FeatureContext& context)
    : context_(context), paths_(context.paths), timers_(std::make_unique<TimerHost>(context.clock, *this))
{
}

CharacterGameFeature::~CharacterGameFeature() = default;

int CharacterGameFeature::paneId() const
{
    return pane::Game;
}

QWidget* CharacterGameFeature::createPaneDialog()
{
    CHanZiGameDlg::Handlers h;
    // The dialog is built before session_, so the handlers that use the session test it. During
    // page building a cell click is reported as handled but dropped, since it could change the
    // cells the worker is reading.
    h.navigation = [this](const QString& url) {
        // Cells are not clicked while a page is being made.
        if (url.startsWith(QStringLiteral("clickhanzi:")) && pageBuilding_)
            return true;
        return session_ && session_->navigationRequested(url);
    };
    h.pageChosen = [this](int page) {
        if (session_ && !pageBuilding_)
            session_->choosePage(page);
    };
    h.split = [this] {
        if (session_ && context_.state.activityMode == ActivityAssemblyGame)
            session_->splitCharacter();
    };
    h.speak = [this](const QString& text) { speak(text); };
    dialog_ = new CHanZiGameDlg(context_.scaleY, h);
    session_ = std::make_unique<GameSession>(context_.clock, context_.state, context_.notices, context_.paths, *dialog_);
    session_->setPageRunner([this] { runPage(); });
    return dialog_;
}

void CharacterGameFeature::registerCommands(CommandRouter& router)
{
    router.add(
        kGameCommand, [this] { start(); },
        [this] { return CommandState{true, context_.state.activityMode == ActivityAssemblyGame}; });
    router.add(kHintCommand, [this] { hint(); });
}

void CharacterGameFeature::useServices(const ServiceRegistry& services)
{
    currentText_ = scriptBoxOf(services.find<DialogueBoxes>());
    speaker_ = services.find<Speaker>();
    modes_ = services.find<ModeSwitch>();
}

void CharacterGameFeature::speak(const QString& text)
{
    if (speaker_)
        speaker_->speakSentence(text);
}

void CharacterGameFeature::start()
{
    // dialog_ is a QPointer and turns null if the dialog is destroyed, while session_ would still
    // be set and refer to it, hence both tests.
    if (!session_ || !dialog_)
        return;
    if (context_.state.appIdle == 0) {
        context_.notices.showNotice(NoticeError, kBusyNotice, 5);
        return;
    }
    if (!tablesRead_) {
        session_->setTables(GameTables::from(context_.characterData()));
        tablesRead_ = true;
    }
    // The characters to play with: those typed into the panel's box, else
    // those of the current text, one entry each.
    QString text = context_.combos.text(command::CharactersToStudy);
    if (text.trimmed().isEmpty() && currentText_)
        text = currentText_->text();
    QStringList entries;
    // Splitting by code point keeps a character outside the basic plane whole: its two UTF-16
    // units become one entry, not two halves.
    for (const char32_t c : text.toUcs4())
        entries.append(QString::fromUcs4(&c, 1));
    if (modes_)
        modes_->showModePane(ModeCharacterGame);
    // Measured after the mode switch above, because the row count of the grid depends on this
    // size.
    const QSize area = dialog_->pageArea();
    session_->start(entries, GeometryOf(area.width(), area.height()));
}

void CharacterGameFeature::runPage()
{
    if (!session_->preparePool())
        return;
    // Set before the worker starts: from here until onTimer clears it, cell clicks and page
    // choices are ignored.
    pageBuilding_ = true;
    task_.start([this] {
        session_->preparePictures([this](int n) {
            // Queued to progress_, so the notice is shown on that object's thread and not on the
            // worker; n is copied because the call runs later.
            QMetaObject::invokeMethod(&progress_, [this, n] {
                context_.notices.showNotice(NoticeInformation, QStringLiteral("正在生成第%1个汉字").arg(n), 1);
            }, Qt::QueuedConnection);
        });
    });
    timers_->arm(kPageTimer, kPagePollMs);
}

void CharacterGameFeature::hint()
{
    if (!session_ || context_.state.activityMode != ActivityAssemblyGame || context_.state.appIdle != 1)
        return;
    // The walk only reports its progress; the hint itself is taken on this
    // thread once the walk has ended.
    task_.start([this] {
        // Starts at -1 so that a first value of 0 is still reported; repeats of the same number
        // post nothing.
        int shown = -1;
        HintCharacter(session_->tables(), session_->catalogue(), [this, &shown](int percent) {
            if (percent == shown)
                return;
            shown = percent;
            QMetaObject::invokeMethod(&progress_, [this, percent] {
                context_.notices.showNotice(NoticeInformation, QStringLiteral("正在处理，进度：%1%").arg(percent), 3);
            }, Qt::QueuedConnection);
        });
    });
    timers_->arm(kHintTimer, kHintPollMs);
}

void CharacterGameFeature::onTimer(int id)
{
    if (id != kPageTimer && id != kHintTimer)
        return;
    // The timer stays armed here, so the next tick asks again.
    if (!task_.finished())
        return;
    timers_->kill(id);
    if (id == kHintTimer) {
        session_->giveHint();
        return;
    }
    pageBuilding_ = false;
    session_->writePage();
}

} // namespace lumo
