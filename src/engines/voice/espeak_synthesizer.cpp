#include "espeak_synthesizer.h"

#include "engines/voice/voice_settings.h"

#include <espeak-ng/speak_lib.h>

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace lumo {

namespace {

// espeak-ng keeps one global state: one synthesis at a time in the process.
std::mutex& espeakMutex()
{
    static std::mutex m;
    return m;
}

int espeakSampleRate()
{
    static const int rate = [] {
        const std::lock_guard lock(espeakMutex());
        return espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 20, nullptr, espeakINITIALIZE_DONT_EXIT);
    }();
    return rate;
}

struct Candidate {
    const char* token;
    const char* libraryName;
    const char* language; // what espeak-ng must list for the voice to exist
};

// The Mandarin voice that reads Latin text as English speaks the tone
// numbers of its own dictionary as English words; the pinyin one reads them
// as tones.
constexpr Candidate kCandidates[] = {
    {"eSpeak-NG en-us", "en-us", "en-us"},
    {"eSpeak-NG en-gb", "en", "en-gb"}, // the British voice is the file "en"
    {"eSpeak-NG Mandarin", "cmn-latn-pinyin", "cmn-latn-pinyin"},
    {"eSpeak-NG Mandarin+f3", "cmn-latn-pinyin+f3", "cmn-latn-pinyin"},
};

bool listsLanguage(const espeak_VOICE* const* list, const char* language)
{
    for (; list && *list; ++list) {
        // Languages: a priority byte, a name and its terminator, repeated.
        for (const char* p = (*list)->languages; p && *p; p += std::strlen(p + 1) + 2)
            if (qstricmp(p + 1, language) == 0)
                return true;
    }
    return false;
}

struct SynthContext {
    const PcmChunkSink* sink;
    bool stopped = false;
};

int synthCallback(short* wav, int count, espeak_EVENT* events)
{
    auto* context = events ? static_cast<SynthContext*>(events->user_data) : nullptr;
    if (!context)
        return 0;
    if (context->stopped)
        return 1;
    if (wav && count > 0 && !(*context->sink)(reinterpret_cast<const std::int16_t*>(wav), std::size_t(count))) {
        context->stopped = true;
        return 1;
    }
    return 0;
}

} // namespace

int EspeakSynthesizer::wordsPerMinute(int rate)
{
    const int wpm = static_cast<int>(std::lround(espeakRATE_NORMAL * voiceSpeedFactor(rate)));
    return std::clamp(wpm, espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
}

int EspeakSynthesizer::wordGap(int rate)
{
    const double wanted = espeakRATE_NORMAL * voiceSpeedFactor(rate);
    if (wanted >= espeakRATE_MINIMUM)
        return 0;
    // Time a word takes at the wanted speed less what it takes at the minimum.
    return static_cast<int>(std::lround((60000.0 / wanted - 60000.0 / espeakRATE_MINIMUM) / 10.0));
}

bool EspeakSynthesizer::initialise()
{
    const int rate = espeakSampleRate();
    if (rate <= 0)
        return false;
    voices_.clear();
    const std::lock_guard lock(espeakMutex());
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (const Candidate& c : kCandidates)
        if (listsLanguage(list, c.language))
            voices_.push_back({QString::fromLatin1(c.token), QString::fromLatin1(c.libraryName), rate});
    return true;
}

bool EspeakSynthesizer::synthesize(const SynthVoiceInfo& voice, const QString& text, int rate,
                                   const PcmChunkSink& sink)
{
    if (espeakSampleRate() <= 0)
        return false;
    const std::lock_guard lock(espeakMutex());
    if (espeak_SetVoiceByName(voice.libraryName.toUtf8().constData()) != EE_OK)
        return false;
    espeak_SetParameter(espeakRATE, wordsPerMinute(rate), 0);
    espeak_SetParameter(espeakWORDGAP, wordGap(rate), 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    espeak_SetSynthCallback(synthCallback);
    SynthContext context{&sink};
    const QByteArray utf8 = text.toUtf8();
    const espeak_ERROR result = espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER,
                                             0, espeakCHARS_UTF8, nullptr, &context);
    return result == EE_OK;
}

} // namespace lumo
