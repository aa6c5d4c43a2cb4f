/*
 * Speaks text through Flite and hands the samples to the caller's sink piece by piece while they
 * are made. The voices are registered once and shared by the whole process, so synthesize holds a
 * mutex while it sets a voice's features and runs it. The text is first reduced to ASCII, and a
 * stream context on the stack links Flite's callback to the sink.
 */
#include "flite_synthesizer.h"

#include "engines/voice/voice_settings.h"

#include <flite/flite.h>

#include <mutex>

extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
}

namespace lumo {

namespace {

struct FliteVoice {
    const char* token;
    const char* libraryName;
    cst_voice* (*registerVoice)(const char*);
};

constexpr FliteVoice kVoices[] = {
    {"Flite cmu_us_slt", "slt", register_cmu_us_slt},
    {"Flite cmu_us_rms", "rms", register_cmu_us_rms},
    {"Flite cmu_us_awb", "awb", register_cmu_us_awb},
    {"Flite cmu_us_kal16", "kal16", register_cmu_us_kal16},
};

// Voice objects carry the settings of the synthesis in progress: one at a time.
std::mutex& fliteMutex()
{
    static std::mutex m;
    return m;
}

// Registered once for the life of the process.
cst_voice* fliteVoice(std::size_t index)
{
    static cst_voice* voices[std::size(kVoices)] = {};
    static std::once_flag once;
    // Runs on the first call from any thread while others wait. A voice that failed to register
    // stays null, as registration is not tried again.
    std::call_once(once, [] {
        flite_init();
        for (std::size_t i = 0; i < std::size(kVoices); ++i)
            voices[i] = kVoices[i].registerVoice(nullptr);
    });
    return index < std::size(kVoices) ? voices[index] : nullptr;
}

struct StreamContext {
    const PcmChunkSink* sink;
    bool stopped = false;
};

// `start` is an offset in samples into the wave made so far. Once the sink has refused a piece,
// `stopped` keeps it from being called again, even if Flite calls back once more.
int streamChunk(const cst_wave* wave, int start, int size, int, cst_audio_streaming_info* info)
{
    auto* context = static_cast<StreamContext*>(info->userdata);
    if (context->stopped)
        return CST_AUDIO_STREAM_STOP;
    if (size > 0 && !(*context->sink)(wave->samples + start, static_cast<std::size_t>(size))) {
        context->stopped = true;
        return CST_AUDIO_STREAM_STOP;
    }
    return CST_AUDIO_STREAM_CONT;
}

} // namespace

// Works on UTF-16 units: "It’s—ok…" becomes "It's, ok...", and a character made of a surrogate
// pair becomes two spaces.
QByteArray FliteSynthesizer::plainText(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            out += static_cast<char>(u);
        else if (u == u'’' || u == u'‘')
            out += '\'';
        else if (u == u'“' || u == u'”')
            out += '"';
        else if (u == u'—' || u == u'–')
            out += ", ";
        else if (u == u'…')
            out += "...";
        else
            out += ' ';
    }
    return out;
}

bool FliteSynthesizer::initialise()
{
    // One voice missing fails the whole engine, since voices() lists them all unconditionally.
    for (std::size_t i = 0; i < std::size(kVoices); ++i)
        if (!fliteVoice(i))
            return false;
    return true;
}

std::vector<SynthVoiceInfo> FliteSynthesizer::voices() const
{
    std::vector<SynthVoiceInfo> list;
    for (const FliteVoice& v : kVoices)
        list.push_back({QString::fromLatin1(v.token), QString::fromLatin1(v.libraryName), 16000});
    return list;
}

bool FliteSynthesizer::synthesize(const SynthVoiceInfo& voice, const QString& text, int rate,
                                  const PcmChunkSink& sink)
{
    cst_voice* v = nullptr;
    for (std::size_t i = 0; i < std::size(kVoices); ++i)
        if (voice.libraryName == QLatin1String(kVoices[i].libraryName))
            v = fliteVoice(i);
    if (!v)
        return false;
    // Taken after the lookup and held to the end, because the features set below belong to the
    // shared voice object.
    const std::lock_guard lock(fliteMutex());
    StreamContext context{&sink};
    cst_audio_streaming_info* info = new_audio_streaming_info();
    info->asc = streamChunk;
    info->min_buffsize = 320; // 20 ms pieces
    info->userdata = &context;
    // The feature owns the streaming info from here on.
    flite_feat_set(v->features, "streaming_info", audio_streaming_info_val(info));
    // Stretch is the inverse of speed: a factor of 2 gives 0.5, sounds half as long. It is set on
    // every call, so a rate left by the last one does not carry over.
    flite_feat_set_float(v->features, "duration_stretch", static_cast<float>(1.0 / voiceSpeedFactor(rate)));
    const QByteArray plain = plainText(text);
    // With "none" Flite neither plays nor saves the sound; it leaves through streamChunk alone.
    flite_text_to_speech(plain.constData(), v, "none");
    // The info points to `context`, which dies on return, so the voice must not keep it.
    flite_feat_remove(v->features, "streaming_info");
    // Also reached when the sink ended the speech early; false means only that no voice matched.
    return true;
}

} // namespace lumo
