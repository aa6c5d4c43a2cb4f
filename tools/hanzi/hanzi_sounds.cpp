/*
 * Speaks numbered pinyin through espeak-ng into memory and packs the samples as MP3 with LAME. The
 * constructor sets up the library, speak gathers samples through the collect callback, and
 * EncodeMp3 takes them together with sampleRate(). The espeak-ng state belongs to the whole
 * process, so only one MandarinVoice should live at a time.
 */
#include "hanzi/hanzi_sounds.h"

#include <espeak-ng/speak_lib.h>
#include <lame/lame.h>

namespace lumo {

namespace {

int collect(short* wav, int count, espeak_EVENT* events)
{
    // Speech arrives in several chunks, each appended to the vector that speak passed as user
    // data. The final call has a null wav. Returning 0 lets synthesis go on.
    if (wav && count > 0 && events)
        static_cast<std::vector<short>*>(events->user_data)->insert(
            static_cast<std::vector<short>*>(events->user_data)->end(), wav, wav + count);
    return 0;
}

} // namespace

MandarinVoice::MandarinVoice()
{
    // In this mode the audio goes to the callback, not to a sound device, and the return value is
    // the sample rate in hertz.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0)
        return;
    espeak_SetSynthCallback(collect);
    if (espeak_SetVoiceByName("cmn-latn-pinyin") != EE_OK)
        return;
    espeak_SetParameter(espeakRATE, 150, 0);
    // Set last, so ready() is true only once the voice has been selected.
    sampleRate_ = rate;
}

MandarinVoice::~MandarinVoice()
{
    if (sampleRate_ > 0)
        espeak_Terminate();
}

std::vector<short> MandarinVoice::speak(const QString& numberedPinyin)
{
    std::vector<short> samples;
    if (!ready())
        return samples;
    const QByteArray text = numberedPinyin.toUtf8();
    // The size includes the terminating zero. The address of samples reaches collect as user data,
    // so the vector must outlive the synthesis.
    if (espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &samples)
            != EE_OK
        || espeak_Synchronize() != EE_OK)
        return {};
    return samples;
}

QByteArray EncodeMp3(const std::vector<short>& samples, int sampleRate)
{
    if (samples.empty())
        return {};
    lame_global_flags* lame = lame_init();
    if (!lame)
        return {};
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 32);
    lame_set_quality(lame, 5);
    // A tag frame would have to be rewritten at the start of the data after encoding.
    lame_set_bWriteVbrTag(lame, 0);
    QByteArray out;
    if (lame_init_params(lame) >= 0) {
        // LAME's worst case is 1.25 bytes per sample plus 7200: 22050 samples give 34762 bytes.
        std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200);
        std::vector<short> pcm(samples);
        const int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), buffer.data(), int(buffer.size()));
        if (n >= 0) {
            out.append(reinterpret_cast<const char*>(buffer.data()), n);
            // Flushing reuses the buffer, so the first part must already be copied to out. If it
            // fails, out is cleared rather than returned cut short.
            const int tail = lame_encode_flush(lame, buffer.data(), int(buffer.size()));
            if (tail >= 0)
                out.append(reinterpret_cast<const char*>(buffer.data()), tail);
            else
                out.clear();
        }
    }
    lame_close(lame);
    return out;
}

} // namespace lumo
