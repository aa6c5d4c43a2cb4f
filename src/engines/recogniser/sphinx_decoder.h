#pragma once
// One PocketSphinx decoder inside the program. Everything the library logs
// while a decoder of this thread works goes into that decoder's log, so the
// log reads like the console of the recogniser program (the markers of
// recognition_markers.h keep their meaning).

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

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

    // Starts a new stream of sound: what the decoder learnt of the channel
    // (its noise level) is forgotten.
    void startStream();
    bool startUtterance();
    // Feeds 16 kHz mono samples.
    void process(const qint16* samples, int count);
    // The voice detector's state after the last samples (it stays "speech"
    // for the end silence after the last word).
    bool inSpeech() const;
    // Hears one whole utterance from senone scores in the library's dump
    // format (as a decoder started with "-senlogdir" writes them) instead of
    // from samples: the sound is not scored again. The dump is read in
    // place from its parts, one after another. segments() then holds its
    // path. False when the library refused the scores.
    bool decodeScores(const std::vector<QByteArrayView>& dump);
    // Ends the utterance and returns its best hypothesis (empty when none).
    QString endUtterance();
    // Takes back what the utterance just ended taught the decoder about the
    // voice (its cepstral mean): sound in which no word was found, such as a
    // knock or the room while the voice detector settles, would otherwise
    // set the mean the next line is heard with.
    void forgetLastUtterance();
    // The cepstral mean the next utterance starts from, and setting it.
    std::vector<float> cepstralMean() const;
    void setCepstralMean(const std::vector<float>& mean);
    // The mean of the cepstra of these samples, as the decoder computes
    // them (empty when they make no frame). Between utterances only.
    std::vector<float> cepstralMeanOf(const qint16* samples, int count);
    // While an utterance runs: the last word of the best path so far that
    // is not a filler. Empty when the path has no such word.
    QString lastWordSoFar() const;

    // The words of the best path of the utterance just ended, fillers and
    // alternative pronunciations ("w1(2)") as the dictionary names them,
    // each with its first and last 10 ms frame.
    struct Segment {
        QString word;
        int firstFrame = 0;
        int lastFrame = 0;
        int acousticScore = 0; // the library's log scale, higher is likelier
    };
    std::vector<Segment> segments() const;

    // Adds a word with its phonemes ("HH AW") to the decoder's dictionary;
    // "w(2)" after "w" is another way of saying it. False when the library
    // refused it (a phoneme it does not know, a name it holds already).
    bool addWord(const QString& word, const QString& phonemes);
    // Decodes from now on with this finite-state grammar (the text of an
    // FSG file), whose words are all in the dictionary. False when it is
    // no grammar the library reads.
    bool useGrammar(const QByteArray& fsgText);

    // What the library logged for this decoder since the last call.
    QString takeLog();

private:
    class LogScope;
    ps_decoder_s* decoder_ = nullptr;
    QString log_;
    std::vector<float> meanAtStart_; // the cepstral mean when the utterance began
    bool inUtterance_ = false;       // started and not yet ended
};

} // namespace lumo
