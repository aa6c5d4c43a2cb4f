#pragma once
// The pupil saying a card's phrases back, heard by the command words while
// there is a microphone (without one the cards only speak). Each phrase is
// heard with the readings its key gives ("银行(yin2 hang2)").

#include "engines/command_words/answer_listener.h"

#include <functional>

namespace lumo {

class CardHearing final : public AnswerListener {
public:
    CardHearing(CommandListener& words, const AppPaths& paths, std::function<int()> microphoneCount);
    // `keys` are the card's phrase keys.
    bool listen(const QStringList& keys) override;
    void stop() override { grammar_.stop(); }
    QString takePhrase() override { return grammar_.takePhrase(); }
    bool takeFalseRecognition() override { return grammar_.takeFalseRecognition(); }

private:
    CommandListener& words_;
    GrammarAnswerListener grammar_;
    std::function<int()> microphoneCount_;
};

} // namespace lumo
