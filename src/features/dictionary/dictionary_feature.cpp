/*
 * Serves two kinds of look-up with one window: a large page for a word from a menu, and a small
 * pop-up for a selected word. For a given word both ask addressOf, which returns a web address or,
 * when the machine is offline, the local page just written for the entry. The window exists from
 * initialise() on, and look-ups before that do nothing. A timer closes the pop-up once the pointer
 * is found outside its rectangle.
 */
#include "dictionary_feature.h"

#include "core/command_ids.h"
#include "core/command_router.h"
#include "core/speaker.h"
#include "features/dictionary/offline_lookup.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace lumo {

DictionaryFeature::DictionaryFeature(FeatureContext& context) : context_(context), timers_(context.clock, *this) {}

void DictionaryFeature::onTimer(int id)
{
    if (id == kPopupTimer)
        checkPopup();
}

DictionaryFeature::~DictionaryFeature() = default;

void DictionaryFeature::registerCommands(CommandRouter& router)
{
    router.add(command::OpenDictionary, [this] { lookUpWord({}); });
    // Choosing an engine changes engine_ and nothing else: a page already open stays, and the next
    // lookUpWord uses the new choice. Exactly the chosen engine's command shows as checked.
    const std::pair<int, DictionaryEngine> engines[] = {{command::DictionaryBing, DictionaryEngine::Bing},
                                                        {command::DictionaryYoudao, DictionaryEngine::Youdao},
                                                        {command::DictionaryBaidu, DictionaryEngine::Baidu}};
    // The init-capture copies the engine into each lambda, which outlives both the loop and the
    // local array.
    for (const auto& [id, engine] : engines)
        router.add(id, [this, e = engine] { engine_ = e; },
                   [this, e = engine] { return CommandState{true, engine_ == e}; });
}

void DictionaryFeature::offerServices(ServiceRegistry& services)
{
    services.offer<WordLookUp>(this);
}

void DictionaryFeature::useServices(const ServiceRegistry& services)
{
    // May stay null; a selection is then shown without being spoken.
    speaker_ = services.find<Speaker>();
}

void DictionaryFeature::initialise()
{
    // With no primary screen the default size of 1920 × 1080 remains in use.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        screen_ = screen->geometry().size();
    window_ = std::make_unique<DictionaryWindow>();
}

void DictionaryFeature::shutDown()
{
    timers_.kill(kPopupTimer);
    if (window_)
        window_->hide();
}

void DictionaryFeature::lookUpWord(const QString& text)
{
    if (!window_)
        return;
    // Leaves 150 pixels free at the left and right and 100 above and below, so a 1920 × 1080
    // screen gives a window of 1620 × 880. An empty text skips addressOf, as there is no word to
    // search for offline.
    window_->open(QRect(150, 100, screen_.width() - 300, screen_.height() - 200),
                  text.isEmpty() ? QUrl(DictionaryAddress(engine_, text)) : addressOf(text, engine_));
}

QUrl DictionaryFeature::addressOf(const QString& word, DictionaryEngine engine) const
{
    // Offline a web page can only fail: a word the offline dictionary knows
    // shows its entry instead.
    if (!context_.state.internetConnected) {
        // A hit has already written the entry to the page file whose address is returned. On
        // false, an empty problem means there was no entry or the page could not be written; both
        // go on to the web address without a notice.
        QString problem;
        if (LookUpOffline(context_.paths, word, &problem))
            return QUrl::fromLocalFile(context_.paths.at(PathId::DictWordPage));
        if (!problem.isEmpty())
            context_.notices.showNotice(NoticeError,
                                        QStringLiteral("离线词典无法读取（%1）：%2")
                                            .arg(problem, context_.paths.at(PathId::EngBaseDictStore)),
                                        8);
    }
    return QUrl(DictionaryAddress(engine, word));
}

void DictionaryFeature::lookUpSelection(const QString& selection, QWidget* anchor)
{
    // No value means the selection is not a word to look up, so it is neither spoken nor shown.
    const std::optional<QString> word = SelectionWord(selection);
    if (!word)
        return;
    if (speaker_)
        speaker_->speakSentence(*word);
    showWordPopup(*word, anchor);
}

void DictionaryFeature::showWordPopup(const QString& word, QWidget* anchor)
{
    if (!window_ || !anchor)
        return;
    // The pointer position is in screen co-ordinates, so the anchor's corner is mapped to them
    // before the two are used together.
    const QRect anchorRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    const QPoint at = PopupPosition(QCursor::pos(), anchorRect);
    popup_ = QRect(at, QSize(kPopupWidth, kPopupHeight));
    // The pop-up asks for Bing whatever engine_ holds; offline, a stored entry still takes
    // precedence.
    window_->open(popup_, addressOf(word, DictionaryEngine::Bing));
    timers_.arm(kPopupTimer, kPopupCheckMs);
}

void DictionaryFeature::checkPopup()
{
    // With a left edge at 100 the pointer counts as inside from x = 101 to 799. The edges are
    // computed from the width because QRect::right() lies one pixel short of left + width.
    // Returning early leaves the timer armed for the next check.
    const QPoint p = QCursor::pos();
    // Strictly inside keeps it open.
    if (p.x() > popup_.left() && p.y() > popup_.top() && p.x() < popup_.left() + kPopupWidth
        && p.y() < popup_.top() + kPopupHeight)
        return;
    timers_.kill(kPopupTimer);
    if (window_)
        window_->hide();
}

} // namespace lumo
