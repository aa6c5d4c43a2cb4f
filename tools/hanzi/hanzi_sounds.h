#pragma once
// The pronunciations of the characters and phrases: the Mandarin voice of
// espeak-ng reads the numbered pinyin (so every character is read the way
// its row says, 行 as xing2 or hang2), LAME makes an MP3 of it.

#include <QByteArray>
#include <QString>
#include <vector>

namespace lumo {

class MandarinVoice {
public:
    MandarinVoice();
    ~MandarinVoice();
    MandarinVoice(const MandarinVoice&) = delete;
    MandarinVoice& operator=(const MandarinVoice&) = delete;

    bool ready() const { return sampleRate_ > 0; }
    int sampleRate() const { return sampleRate_; }
    // 16-bit mono samples of `numberedPinyin` ("yin2 hang2"); empty on failure.
    std::vector<short> speak(const QString& numberedPinyin);

private:
    int sampleRate_ = 0;
};

// MP3 (mono, 32 kbit/s, no tag) of the samples; empty on failure.
QByteArray EncodeMp3(const std::vector<short>& samples, int sampleRate);

} // namespace lumo
