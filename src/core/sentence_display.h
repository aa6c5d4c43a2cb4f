#pragma once
// A sentence shown as it is played (the desktop subtitles, when shown).

#include <QString>
#include <functional>

namespace lumo {

class SentenceDisplay {
public:
    virtual ~SentenceDisplay() = default;
    virtual void showSentence(const QString& english, const QString& chinese) = 0;
};

// `display` as the function the activities take; empty without one.
inline std::function<void(const QString&, const QString&)> showingOn(SentenceDisplay* display)
{
    if (!display)
        return {};
    return [display](const QString& english, const QString& chinese) { display->showSentence(english, chinese); };
}

} // namespace lumo
