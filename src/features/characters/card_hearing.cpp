/*
 * Turns a card's phrase keys into what the command words need: first the readings, then the bare
 * phrases as the list to listen for.
 */
#include "features/characters/card_hearing.h"

#include "engines/command_words/command_listener.h"
#include "features/characters/card_session.h"

namespace lumo {

CardHearing::CardHearing(CommandListener& words, const AppPaths& paths, std::function<int()> microphoneCount)
    : words_(words), grammar_(words, paths, PathId::CardPhraseList), microphoneCount_(std::move(microphoneCount))
{
}

bool CardHearing::listen(const QStringList& keys)
{
    // An empty count function skips this check, so listening is then tried regardless.
    if (microphoneCount_ && microphoneCount_() == 0)
        return false;
    words_.setReadings(PinyinTable::fromText(CardPhraseReadings(keys)));
    QStringList phrases;
    for (const QString& key : keys)
        phrases.append(CardSpokenPhrase(key));
    return grammar_.listen(phrases);
}

} // namespace lumo
