/*
 * Runs a round of character cards: shows a card, speaks its phrases one by one and, with a
 * listener, marks the phrases the pupil says back. Two timers drive it in turn: kPhraseTimer
 * speaks a phrase or moves to the next card, and kNextPhraseTimer waits for the end of speech and
 * then for the interval before it arms kPhraseTimer again. Listening is polled beside them by
 * kHeardTimer. The option boxes only store their text, which onTimer turns into settings a little
 * later.
 */
#include "features/characters/card_session.h"

#include "core/pinyin.h"
#include "stores/keyword_store.h"

#include <QFile>

#include <algorithm>

namespace lumo {

namespace {
// Also the step from the end of an interval to the next phrase.
constexpr int kFirstPhraseMs = 100;
// Also the shortest stay of a card without phrases.
constexpr int kAfterClickMs = 1000;
constexpr int kSpeechPollMs = 100;
} // namespace

int PracticeOrderOf(const QString& text)
{
    return text == kCardOrderTexts[1] ? 1 : 0;
}

int PracticeIntervalOf(const QString& text)
{
    // Milliseconds, matched by position to kCardIntervalTexts, so both lists must keep the same
    // order and length: the text at index 2 gives 3000. An unknown text gives 0.
    static const int values[] = {0, 1000, 3000, 5000, 8000, 12000, 100000};
    const qsizetype at = kCardIntervalTexts.indexOf(text);
    return at < 0 ? 0 : values[at];
}

int PhraseLimitOf(const QString& text)
{
    // Matched by position to kCardCountTexts: index 3 gives 5 phrases. An unknown text gives 3,
    // not 0.
    static const int values[] = {0, 1, 3, 5, 8, 12, 100};
    const qsizetype at = kCardCountTexts.indexOf(text);
    return at < 0 ? 3 : values[at];
}

QString CardCharacter(const QString& entry)
{
    // "行(hang2)" gives "行". A bracket at position 0 leaves the entry whole, so the result is not
    // cut to nothing.
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    return open > 0 ? entry.left(open) : entry;
}

QString CardSpokenPhrase(const QString& key)
{
    return CardCharacter(key).trimmed();
}

QString CardPhraseLine(const QString& key)
{
    const qsizetype open = key.indexOf(QLatin1Char('('));
    // The last closing bracket ends the reading. A key with no closing bracket has close at -1,
    // which is below open, and is returned unchanged.
    const qsizetype close = key.lastIndexOf(QLatin1Char(')'));
    if (open <= 0 || close < open)
        return key;
    const QString pinyin = PinyinWithToneMarks(key.mid(open + 1, close - open - 1).trimmed());
    return pinyin.isEmpty() ? key.left(open) : key.left(open) + QLatin1Char(' ') + pinyin;
}

QString NoCardNotice(const QString& text, const QSet<QString>& known)
{
    QStringList missing;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units; both are read as one
        // character and the low half is skipped.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString c = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        const char32_t code = c.toUcs4().value(0);
        // Chinese characters: the unified ideographs and their extensions.
        const bool han = (code >= 0x3400 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF)
            || (code >= 0x20000 && code <= 0x3FFFF);
        if (han && !known.contains(c) && !missing.contains(c))
            missing.append(c);
    }
    if (missing.isEmpty())
        return kNoCardCharactersNotice;
    QStringList quoted;
    // At most five characters are quoted: with seven missing, five are named and 等字 stands for the
    // rest.
    for (const QString& c : missing.mid(0, 5))
        quoted.append(QStringLiteral("“") + c + QStringLiteral("”"));
    return kNoCharacterDataNotice.arg(quoted.join(QStringLiteral("、")) + (missing.size() > 5 ? QStringLiteral("等字") : QString()));
}

QString CardPhraseReadings(const QStringList& keys)
{
    QString out;
    for (const QString& key : keys) {
        const qsizetype open = key.indexOf(QLatin1Char('('));
        const qsizetype close = key.lastIndexOf(QLatin1Char(')'));
        if (open <= 0 || close < open)
            continue;
        const QString phrase = CardSpokenPhrase(key);
        const QStringList syllables =
            key.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "银行(yin2 hang2)" has two characters and two syllables and gives the line "银行 yin2
        // hang2"; "银行(yin2)" does not match and gets no line.
        if (syllables.size() == phrase.size())
            out += phrase + QLatin1Char(' ') + syllables.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return out;
}

CardSession::CardSession(TimerClock& clock, NoticeSink& notices, AppPaths paths, CardView& view,
                         CardSpeaker& speaker, std::function<QStringList(const QString&, int)> findPhrases,
                         std::function<int(int)> random)
    : timers_(clock, *this), notices_(notices), paths_(std::move(paths)), view_(view), speaker_(speaker),
      findPhrases_(std::move(findPhrases)), random_(std::move(random))
{
}

void CardSession::start(const QStringList& entries)
{
    entries_ = entries;
    if (entries_.isEmpty()) {
        notices_.showNotice(1, kNoCardCharactersNotice, 5);
        return;
    }
    view_.showPane();
    view_.setCharacterList(entries_);
    cardIndex_ = 0;
    phraseLine_ = 0;
    waitingInterval_ = false;
    // A timer left from an earlier round would move phraseLine_ on within the new first card.
    timers_.kill(kNextPhraseTimer);
    timers_.arm(kPhraseTimer, kFirstPhraseMs);
    showCard();
}

void CardSession::showCard()
{
    if (entries_.isEmpty())
        return;
    // cardIndex_ names the card to show next, so after the last of three cards it is 3 and wraps
    // to 0. shownIndex_ keeps the card in sight.
    if (cardIndex_ >= entries_.size())
        cardIndex_ = 0;
    view_.highlightCharacter(cardIndex_);
    shownIndex_ = cardIndex_;
    const QString entry = entries_[cardIndex_];
    ++cardIndex_;
    phraseLine_ = 0;
    phrases_ = findPhrases_(entry, phraseLimit_);
    view_.setPhrases(phrases_);
    const QString gif = paths_.at(PathId::HanZiGifFile);
    if (!ExtractStrokeAnimation(paths_, CardCharacter(entry))) {
        // No animation: the blank picture in its place.
        QFile::remove(gif);
        // QFile::copy does not overwrite an existing file, so without the removal above the
        // previous card's animation would stay.
        QFile::copy(paths_.at(PathId::BlankPng), gif);
    }
    view_.showAnimation(paths_.at(PathId::HanZiGifPage));
    if (listener_ && !phrases_.isEmpty()) {
        listening_ = listener_->listen(phrases_);
        if (listening_)
            timers_.arm(kHeardTimer, kHeardPollMs);
    }
}

void CardSession::hear()
{
    // onTimer has killed this timer, so it is armed again before the early returns below, which
    // would otherwise end the polling.
    timers_.arm(kHeardTimer, kHeardPollMs);
    const QString heard = listener_->takePhrase();
    listener_->takeFalseRecognition();
    // The count stops one poll above the guard time, which is enough to pass the test below and
    // keeps it from growing without end.
    sinceSpeechMs_ = std::min(sinceSpeechMs_ + kHeardPollMs, kEchoGuardMs + kHeardPollMs);
    const bool speaking = speaker_.speaking();
    // Speech seen at the last poll and gone now has just ended. The count restarts, and a phrase
    // taken within kEchoGuardMs of that is dropped.
    if (speakingSeen_ && !speaking)
        sinceSpeechMs_ = 0;
    speakingSeen_ = speaking;
    if (heard.isEmpty() || sinceSpeechMs_ <= kEchoGuardMs)
        return;
    for (qsizetype line = 0; line < phrases_.size(); ++line)
        if (CardSpokenPhrase(phrases_[line]) == heard) {
            view_.markPhraseHeard(int(line));
            if (saidBack_)
                saidBack_(heard);
            return;
        }
}

void CardSession::clickCharacterLine(int line)
{
    if (line < 0 || line >= entries_.size())
        return;
    view_.highlightCharacter(line);
    timers_.kill(kPhraseTimer);
    timers_.kill(kNextPhraseTimer);
    waitingInterval_ = false;
    timers_.arm(kPhraseTimer, kAfterClickMs);
    // showCard reads cardIndex_ and moves it on, so the round continues with the card after the
    // clicked one.
    cardIndex_ = line;
    showCard();
}

void CardSession::orderBoxChosen(const QString& text)
{
    // The text is read when the timer fires, so of several quick choices the last one stored
    // counts.
    orderText_ = text;
    timers_.arm(kOrderBoxTimer, kBoxDelayMs);
}

void CardSession::intervalBoxChosen(const QString& text)
{
    intervalText_ = text;
    timers_.arm(kIntervalBoxTimer, kBoxDelayMs);
}

void CardSession::countBoxChosen(const QString& text)
{
    countText_ = text;
    timers_.arm(kCountBoxTimer, kBoxDelayMs);
}

void CardSession::stop()
{
    // The box timers are left running, so an option chosen just before the stop still takes
    // effect.
    timers_.kill(kPhraseTimer);
    timers_.kill(kNextPhraseTimer);
    timers_.kill(kHeardTimer);
    waitingInterval_ = false;
    if (listening_ && listener_)
        listener_->stop();
    listening_ = false;
}

void CardSession::onTimer(int id)
{
    // Killed before the switch, so each timer fires once and a case that needs another shot arms
    // it again. Killing it afterwards would cancel that new shot.
    timers_.kill(id);
    switch (id) {
    case kOrderBoxTimer:
        order_ = PracticeOrderOf(orderText_.trimmed());
        break;
    case kIntervalBoxTimer:
        intervalMs_ = PracticeIntervalOf(intervalText_.trimmed());
        // Interval and count may not both be 0.
        if (intervalMs_ == 0 && phraseLimit_ == 0) {
            phraseLimit_ = 1;
            view_.setCountText(kCardCountTexts[1]);
        }
        break;
    case kCountBoxTimer:
        phraseLimit_ = PhraseLimitOf(countText_.trimmed());
        if (phraseLimit_ == 0 && intervalMs_ == 0) {
            // The value and the text set in the box must agree: index 2 of the interval texts is
            // 3000 in PracticeIntervalOf.
            intervalMs_ = 3000;
            view_.setIntervalText(kCardIntervalTexts[2]);
        }
        break;
    case kHeardTimer:
        if (listening_ && listener_)
            hear();
        break;
    case kPhraseTimer:
        // After the card's last phrase, the next card.
        if (phraseLine_ >= view_.phraseLineCount()) {
            // The draw replaces the next index that showCard had left in cardIndex_; in order 0
            // that index stands and the cards follow the list.
            if (order_ == 1 && entries_.size() > 1 && random_)
                cardIndex_ = random_(int(entries_.size()));
            showCard();
        }
        if (view_.phraseLineCount() == 0) { // a card without phrases stays for the interval
            // With the flag already set, kNextPhraseTimer skips the wait for speech. It then
            // raises phraseLine_ to 1, which is past a count of 0, so the next card follows.
            waitingInterval_ = true;
            timers_.arm(kNextPhraseTimer, std::max(intervalMs_, kAfterClickMs));
            return;
        }
        view_.highlightPhrase(phraseLine_);
        speaker_.speakPhrase(currentPhrase());
        waitingInterval_ = false;
        timers_.arm(kNextPhraseTimer, kSpeechPollMs);
        break;
    case kNextPhraseTimer:
        // The phrase is heard to its end, then the interval passes.
        if (!waitingInterval_) {
            if (speaker_.speaking()) {
                timers_.arm(kNextPhraseTimer, kSpeechPollMs);
                return;
            }
            // The timer's second stage: with an interval of 3000 the next phrase comes about 3100
            // ms after the poll that found the speech ended.
            waitingInterval_ = true;
            timers_.arm(kNextPhraseTimer, intervalMs_);
            return;
        }
        waitingInterval_ = false;
        // After the last of three phrases this gives 3, which kPhraseTimer takes as the end of the
        // card.
        ++phraseLine_;
        timers_.arm(kPhraseTimer, kFirstPhraseMs);
        break;
    default:
        break;
    }
}

} // namespace lumo
