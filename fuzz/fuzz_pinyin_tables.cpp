// Pinyin as the tables bring it: a readings table of "字 zi4" and
// "银行 yin2 hang2" lines (lumo-tool listen --pinyin, the cards' phrases),
// each field spelled as phonemes for the command words and written with
// tone marks and back with tone numbers. A listed character has a reading,
// a listed phrase a syllable a character; phonemes are capitals and blanks;
// a numbered syllable the phonemes know comes back from its marked form.
#include "core/pinyin.h"
#include "engines/command_words/pinyin_phonemes.h"
#include "features/characters/card_session.h"
#include "fuzz_files.h"

#include <cstdlib>

using lumo::fuzz::check;

namespace {

bool isNumberedSyllable(const QString& s)
{
    if (s.size() < 2 || s.back() < QLatin1Char('1') || s.back() > QLatin1Char('5'))
        return false;
    for (qsizetype i = 0; i + 1 < s.size(); ++i)
        if (s[i] < QLatin1Char('a') || s[i] > QLatin1Char('z'))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(lumo::fuzz::bytesOf(data, size));
    const lumo::PinyinTable table = lumo::PinyinTable::fromText(text);
    const QStringList lines = text.split(QLatin1Char('\n'));
    int fieldsSeen = 0;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() >= 2 && fields[0].size() == 1)
            check(!table.reading(fields[0][0]).isEmpty());
        if (fields.size() >= 2 && fields[0].size() > 1 && fields.size() - 1 == fields[0].size())
            check(table.phraseReading(fields[0]).size() == fields[0].size());
        for (const QString& field : fields) {
            if (++fieldsSeen > 400)
                break;
            const QString phonemes = lumo::PinyinPhonemes(field);
            for (const QChar ch : phonemes)
                check((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || ch == QLatin1Char(' '));
            const QString marked = lumo::PinyinWithToneMarks(field);
            (void)lumo::ToneNumbered(marked);
            if (isNumberedSyllable(field) && !phonemes.isEmpty())
                check(lumo::ToneNumberedSyllable(marked) == field);
        }
        (void)lumo::PinyinWithToneMarks(line);
    }
    // The cards' phrases ("银行(yin2 hang2)") as the card hearing reads them.
    const lumo::PinyinTable cards = lumo::PinyinTable::fromText(lumo::CardPhraseReadings(lines.mid(0, 200)));
    (void)cards.isEmpty();
    return 0;
}
