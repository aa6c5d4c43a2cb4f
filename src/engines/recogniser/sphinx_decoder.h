#pragma once
// One PocketSphinx decoder inside the program. Everything the library logs
// while a decoder of this thread works goes into that decoder's log, so the
// log reads like the console of the recogniser program (the markers of
// recognition_markers.h keep their meaning).

#include <QString>
#include <QStringList>
#include <memory>

struct ps_decoder_s;

namespace lumo {

class SphinxDecoder {
public:
    // Loads the model, the dictionary and the language model or grammar
    // named in `arguments` (recogniser options such as "-hmm" DIR). Check
    // ok() afterwards; the log says what went wrong.
    explicit SphinxDecoder(const QStringList& arguments);
    ~SphinxDecoder();
    SphinxDecoder(const SphinxDecoder&) = delete;
    SphinxDecoder& operator=(const SphinxDecoder&) = delete;

    bool ok() const { return decoder_ != nullptr; }

    bool startUtterance();
    // Feeds 16 kHz mono samples.
    void process(const qint16* samples, int count);
    // The voice detector's state after the last samples (it stays "speech"
    // for the end silence after the last word).
    bool inSpeech() const;
    // Ends the utterance and returns its best hypothesis (empty when none).
    QString endUtterance();
    // While an utterance runs: the last word of the best path so far that
    // is not a filler. Empty when the path has no such word.
    QString lastWordSoFar() const;

    // What the library logged for this decoder since the last call.
    QString takeLog();

private:
    class LogScope;
    ps_decoder_s* decoder_ = nullptr;
    QString log_;
};

} // namespace lumo
