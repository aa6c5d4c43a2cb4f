/*
 * Turns voice identifiers into the labels the learner sees, and picks starting voices for the two
 * dialogue roles. voiceTokenName() cuts an identifier down to a name, and voiceDisplayName()
 * brings a name into its matching form and takes the first row of an ordered table that fits. The
 * last two functions know a voice only by the bracket marks in its label, so a change to the marks
 * in the table also changes which voices count as English and which role gets them.
 */
#include "voice_names.h"

#include <algorithm>

namespace lumo {

namespace {

constexpr auto kTokenPrefix = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\";

struct NamePattern {
    const char* pattern;
    const char* display;
};

// Tested in this order. The first rows name the voices of other systems'
// speech interfaces; the rows after "-lili-" name the voices installed here
// (the Flite voices and the espeak-ng voices, see the synthesizers).
constexpr NamePattern kPatterns[] = {
    {"_david", "[美][男]David"},
    {"_brian", "[英][男]Brian"},
    {"_joey", "[美][男]Joey"},
    {"_kendra", "[美][女]Kendra"},
    {"_amy", "[英][女]Amy"},
    {"_zira", "[美][女]Zira"},
    {"_julie", "[美][女]Julie"},
    {"_paul", "[美][男]Paul"},
    {"_eric", "[美][男]Eric"},
    {"_jennifer", "[美][女]Jennifer"},
    {"_misaki", "[日][女]Misaki"},
    {"_show", "[日][男]Show"},
    {"_hui", "[中][女]Hui"},
    {"_liang", "[中][男]Liang"},
    {"_lily", "[中][女]Lily"},
    // Matched case-insensitively, so that a "Lili" token is found at all.
    {"-lili-", "[中][女]-Lili-"},
    {"_flite_cmu_us_slt_", "[美][女]Slt"},
    {"_flite_cmu_us_rms_", "[美][男]Rms"},
    {"_flite_cmu_us_awb_", "[英][男]Awb"},
    {"_flite_cmu_us_kal16_", "[美][男]Kal16"},
    {"_espeak-ng_en-us_", "[美][男]eSpeak"},
    {"_espeak-ng_en-gb_", "[英][男]eSpeak"},
    {"_espeak-ng_mandarin_f3_", "[中][女]eSpeak"},
    {"_espeak-ng_mandarin_", "[中][男]eSpeak"},
};

} // namespace

QString voiceTokenName(const QString& tokenId)
{
    QString name = tokenId;
    const QString prefix = QString::fromLatin1(kTokenPrefix);
    if (name.startsWith(prefix))
        name.remove(0, prefix.size());
    name = name.trimmed();
    // Tested after the trimming, so blanks left behind the prefix cannot hide the "TTS_".
    if (name.startsWith(QLatin1String("TTS_")))
        name.remove(0, 4);
    return name;
}

QString voiceMatchingForm(const QString& tokenName)
{
    QString form = tokenName.trimmed();
    // Longest runs first, as one replacement pass each.
    form.replace(QStringLiteral("    "), QStringLiteral(" "));
    form.replace(QStringLiteral("   "), QStringLiteral(" "));
    form.replace(QStringLiteral("  "), QStringLiteral(" "));
    form.replace(QLatin1Char(' '), QLatin1Char('_'));
    form.replace(QLatin1Char('+'), QLatin1Char('_'));
    // The outer "_" lets a pattern match a whole word even at the name's start or end: "Flite
    // cmu_us_slt" becomes "_flite_cmu_us_slt_".
    return QLatin1Char('_') + form.toLower() + QLatin1Char('_');
}

QString voiceDisplayName(const QString& tokenName)
{
    // The first hit wins, so a narrower pattern must stand above a wider one:
    // "_espeak-ng_mandarin_f3_" also contains "_espeak-ng_mandarin_", and with the rows swapped
    // the woman's voice would get the man's label.
    const QString form = voiceMatchingForm(tokenName);
    for (const NamePattern& p : kPatterns)
        if (form.contains(QString::fromUtf8(p.pattern)))
            return QString::fromUtf8(p.display);
    return tokenName;
}

bool isEnglishVoiceName(const QString& displayName)
{
    return displayName.startsWith(QStringLiteral("[美]")) || displayName.startsWith(QStringLiteral("[英]"));
}

std::pair<int, int> dialogueRoleDefaults(const QStringList& englishNames)
{
    const QString woman = QStringLiteral("[女]");
    const QString man = QStringLiteral("[男]");
    const auto firstWith = [&](const QString& mark) {
        for (int i = 0; i < englishNames.size(); ++i)
            if (englishNames[i].contains(mark))
                return i;
        return -1;
    };
    // Without a woman's voice A falls back to 0, also for an empty list, where value() yields an
    // empty string instead of reading out of range.
    const int a = std::max(firstWith(woman), 0);
    const bool aIsWoman = englishNames.value(a).contains(woman);
    // For a man at 0 and a woman at 1 this gives A = 1, B = 0. Two men give 0 and 1; a single
    // voice serves both roles as {0, 0}.
    int b = firstWith(aIsWoman ? man : woman);
    if (b < 0)
        b = englishNames.size() > 1 ? (a == 0 ? 1 : 0) : 0;
    return {a, b};
}

} // namespace lumo
