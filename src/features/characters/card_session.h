#pragma once
// Character cards: one character at a time with its stroke animation and
// the phrases that hold it, beside the list of characters being studied.
// Each phrase of the card is highlighted and spoken in turn, the practice
// interval apart; after the card's phrases the next card follows, in list
// order or at random. Timers: 1100 (highlight and speak the next phrase),
// 1200 (wait for the speech to end, then the interval), 100/200/300 (a box
// of the pane was chosen), 1300 (what the pupil said back).

#include "core/app_paths.h"
#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "engines/command_words/answer_listener.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace lumo {

// Where a phrase said back on a card is kept in the study record.
inline const QString kCardStudySource = QStringLiteral("汉字卡片");

// The card pane as the session drives it.
class CardView {
public:
    virtual ~CardView() = default;
    virtual void showPane() = 0;
    // The character list, each entry followed by a line break.
    virtual void setCharacterList(const QStringList& entries) = 0;
    // Highlights a line of the character list (the previous highlight goes).
    virtual void highlightCharacter(int line) = 0;
    // The phrase list, scrolled to its top.
    virtual void setPhrases(const QStringList& phrases) = 0;
    virtual int phraseLineCount() const = 0;
    // Highlights a phrase line and keeps it in sight.
    virtual void highlightPhrase(int line) = 0;
    // Marks a phrase line as said back by the pupil.
    virtual void markPhraseHeard(int line) = 0;
    // Shows the animation page (the page shows the animation file).
    virtual void showAnimation(const QString& pagePath) = 0;
    // The boxes' texts when a rule changes the other box.
    virtual void setIntervalText(const QString& text) = 0;
    virtual void setCountText(const QString& text) = 0;
};

// Speaks a phrase key ("银行(yin2 hang2)"): its pronunciation, else the Mandarin voice.
class CardSpeaker {
public:
    virtual ~CardSpeaker() = default;
    virtual void speakPhrase(const QString& key) = 0;
    virtual bool speaking() const = 0;
};

// What a box text sets ("顺序" → 0; "3秒" → 3000; "3次" → 3), as the boxes list them.
int PracticeOrderOf(const QString& text);
int PracticeIntervalOf(const QString& text);
int PhraseLimitOf(const QString& text);
// The character of a list entry: the part before the first "(" unless it
// starts the entry ("字(zi4)" → "字").
QString CardCharacter(const QString& entry);
// A phrase key as the pupil says it ("银行(yin2 hang2)" → "银行").
QString CardSpokenPhrase(const QString& key);
// A phrase key as the card shows it, the pinyin with tone marks
// ("学生(xue2 sheng1)" → "学生 xuéshēng"); a key without pinyin as it is.
QString CardPhraseLine(const QString& key);
// The notice when a text gives no card: the characters of the text that
// have none named ("没有“龘”的资料。"), else that no character was given.
QString NoCardNotice(const QString& text, const QSet<QString>& known);
// The readings of the keys' phrases, one "银行 yin2 hang2" line each (a
// character alone is a one-syllable phrase), for the command words.
QString CardPhraseReadings(const QStringList& keys);

class CardSession final : public TimerClient {
public:
    static constexpr int kPhraseTimer = 1100;
    static constexpr int kNextPhraseTimer = 1200;
    static constexpr int kOrderBoxTimer = 100;
    static constexpr int kIntervalBoxTimer = 200;
    static constexpr int kCountBoxTimer = 300;
    static constexpr int kBoxDelayMs = 500;
    static constexpr int kHeardTimer = 1300;
    static constexpr int kHeardPollMs = 200;
    // What is heard this soon after the card's own voice ended is taken for
    // its echo through the microphone, not for the pupil.
    static constexpr int kEchoGuardMs = 1200;

    // `findPhrases` (entry, limit) gives the phrase keys of an entry;
    // `random` (n) a number below n for the random order.
    CardSession(TimerClock& clock, NoticeSink& notices, AppPaths paths, CardView& view, CardSpeaker& speaker,
                std::function<QStringList(const QString&, int)> findPhrases, std::function<int(int)> random);

    // With a listener, the pupil may say the card's phrases back: it is given
    // the card's phrase keys, and a phrase heard marks its line.
    void setListener(AnswerListener* listener) { listener_ = listener; }
    // Told each phrase of the card the pupil said back (as the recogniser
    // heard it, e.g. "学生"), for the study record.
    void setOnSaidBack(std::function<void(const QString& phrase)> saidBack) { saidBack_ = std::move(saidBack); }

    void start(const QStringList& entries);
    // Shows the card at the current index and moves the index on.
    void showCard();
    // A click on a line of the character list.
    void clickCharacterLine(int line);
    // A box was chosen: its text is read 500 ms later.
    void orderBoxChosen(const QString& text);
    void intervalBoxChosen(const QString& text);
    void countBoxChosen(const QString& text);
    // Esc: the read-out and the listening stop.
    void stop();

    const QStringList& entries() const { return entries_; }
    // The entry of the card in sight; empty before the first card.
    QString currentEntry() const { return entries_.value(shownIndex_); }
    int cardIndex() const { return cardIndex_; }
    const QStringList& phrases() const { return phrases_; }
    QString currentPhrase() const { return phrases_.value(phraseLine_); }
    int practiceOrder() const { return order_; }
    int practiceInterval() const { return intervalMs_; }
    int phraseLimit() const { return phraseLimit_; }

    void onTimer(int id) override;

private:
    void hear();

    TimerHost timers_;
    NoticeSink& notices_;
    AppPaths paths_;
    CardView& view_;
    CardSpeaker& speaker_;
    std::function<QStringList(const QString&, int)> findPhrases_;
    std::function<int(int)> random_;
    AnswerListener* listener_ = nullptr;
    std::function<void(const QString&)> saidBack_;
    bool listening_ = false;
    bool speakingSeen_ = false;
    int sinceSpeechMs_ = kEchoGuardMs + kHeardPollMs;

    QStringList entries_;
    QStringList phrases_;
    int cardIndex_ = 0;
    int shownIndex_ = -1;
    int phraseLine_ = 0;
    bool waitingInterval_ = false;
    QString orderText_, intervalText_, countText_;
    int order_ = 0;
    int intervalMs_ = 3000;
    int phraseLimit_ = 2;
};

inline const QString kNoCardCharactersNotice = QStringLiteral("没有指定汉字。");
// Followed by the characters, each in quotes: "没有“龘”的资料。".
inline const QString kNoCharacterDataNotice = QStringLiteral("没有%1的资料。");
inline const QStringList kCardOrderTexts{QStringLiteral("顺序"), QStringLiteral("随机")};
inline const QStringList kCardIntervalTexts{QStringLiteral("0秒"),  QStringLiteral("1秒"), QStringLiteral("3秒"),
                                            QStringLiteral("5秒"),  QStringLiteral("8秒"), QStringLiteral("12秒"),
                                            QStringLiteral("100秒")};
inline const QStringList kCardCountTexts{QStringLiteral("0次"),  QStringLiteral("1次"), QStringLiteral("3次"),
                                         QStringLiteral("5次"),  QStringLiteral("8次"), QStringLiteral("12次"),
                                         QStringLiteral("100次")};

} // namespace lumo
