/*
 * Pins how the program reads meaning out of voice texts. A token id goes through voiceTokenName
 * and then voiceDisplayName, and the English check and the choice of the two dialogue voices work
 * on that display name, so its bracketed marks carry data. The settings tests do the same for
 * short speed and volume texts and for the control numbers of a role. The tests share no state and
 * can run in any order.
 */
#include "engines/voice/voice_names.h"
#include "engines/voice/voice_settings.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

struct NameCase {
    const char* tokenId;
    const char* display;
    bool english;
};

// A name that gets no bracketed mark counts as not English, which is why the plain MS-Anna entry
// expects false. Of a registry path only the part after the last backslash reaches the display
// name.
const NameCase kNameCases[] = {
    // other systems' voice tokens keep their names from the table
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\TTS_MS_EN-US_ZIRA_11.0", "[美][女]Zira", true},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MS-Anna-1033-20-DSK", "MS-Anna-1033-20-DSK",
     false},
    {"VW  Misaki", "[日][女]Misaki", false},
    {"ScanSoft Mei-Ling_Full_22kHz", "ScanSoft Mei-Ling_Full_22kHz", false},
    {"Microsoft Lili", "Microsoft Lili", false},
    {"Voice -Lili- CN", "[中][女]-Lili-", false},
    {"IVONA 2 Brian", "[英][男]Brian", true},
    // the voices installed here
    {"Flite cmu_us_slt", "[美][女]Slt", true},
    {"Flite cmu_us_rms", "[美][男]Rms", true},
    {"Flite cmu_us_awb", "[英][男]Awb", true},
    {"Flite cmu_us_kal16", "[美][男]Kal16", true},
    {"eSpeak-NG en-us", "[美][男]eSpeak", true},
    {"eSpeak-NG en-gb", "[英][男]eSpeak", true},
    {"eSpeak-NG Mandarin", "[中][男]eSpeak", false},
    {"eSpeak-NG Mandarin+f3", "[中][女]eSpeak", false},
};

TEST(VoiceNames, DisplayNamesAndTheCombosTheyGoTo)
{
    for (const NameCase& c : kNameCases) {
        const QString display = voiceDisplayName(voiceTokenName(QString::fromUtf8(c.tokenId)));
        EXPECT_EQ(display, QString::fromUtf8(c.display)) << c.tokenId;
        EXPECT_EQ(isEnglishVoiceName(display), c.english) << c.tokenId;
    }
}

TEST(VoiceNames, TheTwoDialogueRolesStartWithAWomanAndAMan)
{
    struct Case {
        QStringList names;
        int a;
        int b;
    };
    const QString slt = QStringLiteral("[美][女]Slt");
    const QString rms = QStringLiteral("[美][男]Rms");
    const QString awb = QStringLiteral("[英][男]Awb");
    const QString amy = QStringLiteral("[英][女]Amy");
    // The numbers are indexes into names. The first woman's voice goes to a and the first man's to
    // b; {awb, rms, slt} gives 2 and 0, as slt is the only woman and awb the first man.
    const Case cases[] = {
        {{slt, rms, awb}, 0, 1},      // the voices installed here
        {{awb, rms, slt}, 2, 0},      // a man's voice first: A still a woman's
        {{awb, rms}, 0, 1},           // men only: two different voices
        {{slt, amy}, 0, 1},           // women only
        {{QStringLiteral("[美]Anon"), rms}, 0, 1}, // an unmarked voice then a man's
        {{slt}, 0, 0},                // one voice for both
        {{}, 0, 0},
    };
    // An empty list also yields 0 and 0, so a returned index does not prove that there is an entry
    // to read.
    for (const Case& c : cases)
        EXPECT_EQ(dialogueRoleDefaults(c.names), std::make_pair(c.a, c.b)) << c.names.join(QLatin1Char(' ')).toStdString();
}

TEST(VoiceNames, MatchingForm)
{
    EXPECT_EQ(voiceMatchingForm(QStringLiteral("  VW   Julie+Pro ")), QStringLiteral("_vw_julie_pro_"));
    // The outer underscores appear even without outer spaces, so a word can be matched whole as
    // _a_; a run of spaces shrinks to one underscore.
    EXPECT_EQ(voiceMatchingForm(QStringLiteral("A    B")), QStringLiteral("_a_b_"));
    EXPECT_EQ(voiceTokenName(QStringLiteral(" TTS_Paul ")), QStringLiteral("Paul"));
}

TEST(VoiceSettings, SpeedTextsToRates)
{
    // Slow steps fall by 2 from -2, while fast steps are the odd numbers 1, 3 and 5. An unknown
    // text gives the normal rate 0.
    const std::pair<const char*, int> cases[] = {
        {"慢1", -2}, {"慢2", -4}, {"慢3", -6}, {"慢4", -8}, {"慢5", -10}, {"快1", 1},
        {"快2", 3},  {"快3", 5},  {"正常", 0}, {" 慢5 ", -10}, {"很快", 0},
    };
    for (const auto& [text, rate] : cases)
        EXPECT_EQ(voiceRateForSpeed(QString::fromUtf8(text)), rate) << text;
    EXPECT_DOUBLE_EQ(voiceSpeedFactor(0), 1.0);
    // A third has no exact double, hence the tolerance.
    EXPECT_NEAR(voiceSpeedFactor(-10), 1.0 / 3.0, 1e-9);
}

TEST(VoiceSettings, VolumeTexts)
{
    // A number outside 0 to 100 gives 100 on both sides, so -5 is loud and not silent; a text that
    // is no number gives 0.
    const std::pair<const char*, int> cases[] = {
        {"100", 100}, {"120", 100}, {"-5", 100}, {"50", 50}, {"0", 0}, {"abc", 0}, {" 70", 70},
    };
    for (const auto& [text, volume] : cases)
        EXPECT_EQ(voiceVolumeFromText(QString::fromUtf8(text)), volume) << text;
}

TEST(VoiceSettings, RoleControls)
{
    EXPECT_EQ(voiceRoleControls(1)->engine, 33007);
    EXPECT_EQ(voiceRoleControls(2)->volume, 33014);
    EXPECT_EQ(voiceRoleControls(3)->speed, 33012);
    // A role outside the known ones gives an empty result, so callers must test it before
    // dereferencing.
    EXPECT_FALSE(voiceRoleControls(4));
}

} // namespace
} // namespace lumo
