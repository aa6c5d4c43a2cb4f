#pragma once
// The relations workspace while it is open (ActivityMode 62): every
// 300 ms the text area is read, and when its text has changed, the
// relations of its characters are shown; once another activity takes
// over, the view is taken away.

#include "core/app_state.h"
#include "core/text_area.h"
#include "core/timer_host.h"
#include "stores/character_relations.h"

#include <QHash>
#include <functional>

namespace lumo {

struct CharacterData;

class RelationsWatch final : public TimerClient {
public:
    static constexpr int kWatchTimer = 620;
    static constexpr int kWatchMs = 300;

    struct View {
        std::function<void(const QString& html)> show; // the view in sight with this page
        std::function<void()> hide;
    };

    RelationsWatch(TimerClock& clock, AppState& state, std::function<const CharacterData&()> data,
                   QString soundAlikeStore, View view);

    void setArea(TextArea* area) { area_ = area; }
    // The workspace was opened: shows the view, then follows the area.
    void start();
    bool watching() const { return watching_; }
    void onTimer(int id) override;

private:
    void refresh();

    TimerHost timers_;
    AppState& state_;
    std::function<const CharacterData&()> data_;
    QString soundAlikeStore_;
    View view_;
    TextArea* area_ = nullptr;
    bool watching_ = false;
    QString shownText_;
    // The relations of each character shown so far: the tables do not change
    // while the program runs, and the sound-alikes come from a store.
    QHash<QString, CharacterRelations> known_;
};

} // namespace lumo
