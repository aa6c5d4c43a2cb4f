// lumo-tool voices / say: the program's voices from a shell.

#include "core/tool_notices.h"
#include "core/tool_registry.h"
#include "core/text_codec.h"
#include "engines/voice/combo_table.h"
#include "engines/voice/sr_engine.h"
#include "engines/voice/synth_voice.h"
#include "engines/voice/voice_names.h"
#include "engines/audio_in/wave_writer.h"

#include <QCoreApplication>
#include <QThread>

namespace {

using namespace lumo;

// The role letters follow from the display name alone: a name that isEnglishVoiceName() accepts
// can serve the two English roles, and every other name is listed for the Chinese role.
QString rolesOf(const QString& displayName)
{
    return isEnglishVoiceName(displayName) ? QStringLiteral("A B") : QStringLiteral("C");
}

// Prints one tab-separated line per voice. The exit code is 2 when any argument is given, 1 when
// no speech library initialises or the list comes out empty, and 0 otherwise.
int cmdVoices(const QStringList& args)
{
    if (!args.isEmpty()) {
        toolErr() << "usage: lumo-tool voices\n";
        return 2;
    }
    SynthVoice voice;
    if (!voice.initialiseEngines()) {
        toolErr() << "no speech synthesis library works\n";
        return 1;
    }
    ComboTable combos = ComboTable::voiceSettings();
    ToolErrorNotices notices;
    CSREngine engine(voice, combos, notices);
    engine.enumerateVoices();
    const QStringList tokens = voice.tokenNames();
    for (qsizetype i = 0; i < engine.voiceList().size(); ++i) {
        const QString& name = engine.voiceList().at(i);
        // Display and token names are paired by index, so both lists must keep the same order.
        // value() gives an empty column when the token list is shorter, where at() would be out of
        // range.
        toolOut() << name << '\t' << tokens.value(i) << '\t' << rolesOf(name) << '\n';
    }
    return engine.voiceList().isEmpty() ? 1 : 0;
}

// An empty string means the option was not given: cmdSay() then leaves that setting of the table
// alone, and an empty wav selects the sound output instead of a file.
struct SayOptions {
    int role = SpeakerRoleA;
    QString wav;
    QString voiceName;
    QString speed;
    QString volume;
    QString text;
};

// Every failure, whether a bad option, an unknown role or a missing text, comes back as nullopt,
// which cmdSay() answers with the usage line and exit code 2.
std::optional<SayOptions> parseSay(const QStringList& args)
{
    QCommandLineParser parser;
    // Options come before the text; a word of the text may start with "-".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption role(QStringLiteral("role"), QStringLiteral("A, B or C (Chinese)"), QStringLiteral("ROLE"));
    const QCommandLineOption wav(QStringLiteral("wav"), QStringLiteral("write a WAV file"), QStringLiteral("FILE"));
    const QCommandLineOption voice(QStringLiteral("voice"), QStringLiteral("a voice's display name"),
                                   QStringLiteral("NAME"));
    const QCommandLineOption speed(QStringLiteral("speed"), QStringLiteral("慢1 … 快3"), QStringLiteral("SPEED"));
    const QCommandLineOption volume(QStringLiteral("volume"), QStringLiteral("0 to 100"), QStringLiteral("N"));
    parser.addOptions({role, wav, voice, speed, volume});
    if (!lumo::parseToolArguments(parser, QStringLiteral("say"), args))
        return std::nullopt;
    SayOptions o;
    if (parser.isSet(role)) {
        // Upper-casing lets "b" select role B. Any other value is refused rather than falling back
        // to the default role A.
        const QString r = parser.value(role).toUpper();
        if (r == QLatin1String("A"))
            o.role = SpeakerRoleA;
        else if (r == QLatin1String("B"))
            o.role = SpeakerRoleB;
        else if (r == QLatin1String("C"))
            o.role = SpeakerChinese;
        else
            return std::nullopt;
    }
    o.wav = parser.value(wav);
    o.voiceName = parser.value(voice);
    o.speed = parser.value(speed);
    o.volume = parser.value(volume);
    // The shell has already split the text into words, so they are joined again with single
    // spaces: hello and -x become "hello -x". A text of blanks only trims to nothing and counts as
    // missing.
    o.text = parser.positionalArguments().join(QLatin1Char(' ')).trimmed();
    if (o.text.isEmpty())
        return std::nullopt;
    return o;
}

int cmdSay(const QStringList& args)
{
    const auto options = parseSay(args);
    if (!options) {
        toolErr() << "usage: lumo-tool say [--role A|B|C] [--voice NAME] [--speed 慢1] [--volume N] [--wav FILE] TEXT\n";
        return 2;
    }
    SynthVoice voice;
    ComboTable combos = ComboTable::voiceSettings();
    ToolErrorNotices notices;
    CSREngine engine(voice, combos, notices);
    const bool toFile = !options->wav.isEmpty();
    if (toFile) {
        // Writing a file needs synthesis but no sound output, so this branch initialises the
        // libraries and lists the voices itself instead of calling engine.start().
        if (!voice.initialiseEngines()) {
            toolErr() << "no speech synthesis library works\n";
            return 1;
        }
        engine.enumerateVoices();
    } else if (!engine.start()) {
        toolErr() << "the voice engine did not start (no speech library or no sound output)\n";
        return 1;
    }
    // The given options go into the controls of the chosen role only, and before applyVoice(), so
    // that the voice is set up with them.
    const auto controls = voiceRoleControls(options->role);
    if (!options->voiceName.isEmpty())
        combos.setText(controls->engine, options->voiceName);
    if (!options->speed.isEmpty())
        combos.setText(controls->speed, options->speed);
    if (!options->volume.isEmpty())
        combos.setText(controls->volume, options->volume);
    engine.setSpeakerRole(options->role);
    if (!engine.applyVoice())
        return 1;

    if (toFile) {
        CWaveWriter writer;
        if (!writer.open(options->wav)) {
            toolErr() << "cannot write " << options->wav << '\n';
            return 1;
        }
        // The callback both stores and returns the result of each write. A failed write can
        // therefore be told from failed synthesis afterwards, and is tested first because it may
        // make the synthesis fail too.
        bool written = true;
        const bool made = voice.synthesizeTo(options->text, 16000, [&](const std::int16_t* samples, std::size_t n) {
            // write() counts bytes, not samples: 160 samples of 16 bits are 320 bytes.
            written = writer.write(reinterpret_cast<const char*>(samples), n * sizeof(std::int16_t));
            return written;
        });
        writer.finish();
        if (!written) {
            toolErr() << "cannot write " << options->wav << '\n';
            return 1;
        }
        if (!made) {
            toolErr() << "no speech was made\n";
            return 1;
        }
        return 0;
    }
    // The limit holds for live speech only, since the file branch has already returned; a single
    // letter can still be written to a WAV.
    if (ansiLength(options->text) < 2) {
        toolErr() << "texts shorter than two bytes are not spoken\n";
        return 1;
    }
    engine.speakText(options->text);
    // The engine and the voice are locals, so returning early would destroy them during speech.
    // The loop keeps Qt events flowing, and the 10 ms sleep keeps it from spinning.
    while (engine.isSpeaking()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return 0;
}

// The commands register themselves while this constant is initialised. Because of the &&, "say" is
// registered only if "voices" succeeded.
const bool registered =
    registerToolCommand(QStringLiteral("voices"),
                        {QStringLiteral("voices"),
                         QStringLiteral("list the voices: display name, token name, roles (A B English, C Chinese)"),
                         cmdVoices})
    && registerToolCommand(QStringLiteral("say"),
                           {QStringLiteral("say [--role A|B|C] [--wav FILE] TEXT"),
                            QStringLiteral("speak TEXT with the role's voice, or write it to a 16 kHz mono WAV"),
                            cmdSay});

} // namespace
