/*
 * Follows the text area by timer and sends a new relations page to the view when the text differs
 * from the last one shown. The activity mode must already be set when start is called, or the
 * first tick ends the watch.
 */
#include "features/character_relations/relations_watch.h"

#include "features/character_relations/relations_page.h"
#include "stores/character_data.h"

namespace lumo {

RelationsWatch::RelationsWatch(TimerClock& clock, AppState& state, std::function<const CharacterData&()> data,
                               QString soundAlikeStore, View view)
    : timers_(clock, *this), state_(state), data_(std::move(data)), soundAlikeStore_(std::move(soundAlikeStore)),
      view_(std::move(view))
{
}

void RelationsWatch::start()
{
    watching_ = true;
    shownText_ = QStringLiteral("\n?"); // no text the area can hold: the first tick shows it
    refresh();
    timers_.arm(kWatchTimer, kWatchMs);
}

void RelationsWatch::onTimer(int id)
{
    // The mode is checked before the area is read, so text belonging to another activity is not
    // shown.
    if (id != kWatchTimer)
        return;
    if (state_.activityMode != ActivityCharacterRelations) {
        timers_.kill(kWatchTimer);
        watching_ = false;
        if (view_.hide)
            view_.hide();
        return;
    }
    refresh();
}

void RelationsWatch::refresh()
{
    // Without an area the text counts as empty, which gives the page with the hint.
    const QString text = area_ ? area_->text() : QString();
    if (text == shownText_)
        return;
    shownText_ = text;
    const CharacterData& data = data_();
    std::vector<CharacterRelations> relations;
    for (const QString& c : CharactersOfText(text, data.commonCharacters, kMaxRelationCharacters)) {
        // Looked up once per character: typing 明 after 日 reads the store for 明 alone.
        auto it = known_.find(c);
        if (it == known_.end())
            it = known_.insert(c, RelationsOf(data, soundAlikeStore_, c));
        relations.push_back(*it);
    }
    if (view_.show)
        view_.show(RelationsPage(relations));
}

} // namespace lumo
