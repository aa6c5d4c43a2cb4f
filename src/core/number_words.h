#pragma once
// Numbers written with digits become the English words a learner says, so
// that the sentence model holds what is spoken. The rules are deliberately
// literal: "She is 5 and he is 15" becomes "She is five and he is 1five",
// and the hundreds digit is always read ("zero hundred nineteen"); the
// sentence models of existing lessons rely on exactly these forms.

#include <QString>

namespace lumo {

// "zero" to "nine" for one digit; anything else gives an empty text.
QString Units(const QString& digit);
// Two digits: "ten" to "twenty" for 10..20, else "thirty five", "forty",
// "five" (for 05); "00" gives an empty text.
QString Tens(const QString& digits);
// Three digits: "<units> hundred <tens>"; "000" gives an empty text.
QString Hundreds(const QString& digits);
// Four or more digits: "<leading> thousand and <hundreds>"; a leading part of
// more than three digits is dropped.
QString Thousands(const QString& digits);

// The sentence as a context for reading numbers: punctuation to blanks,
// blanks collapsed, one "_" for each blank and at both ends, lower case.
// "Call 911 now." gives "_call_911_now_".
QString NormaliseContext(const QString& text);

// Words for one number of a sentence. Telephone-like numbers (a context with
// "-", a number after "number", "num", "no" or "call", a leading zero) are
// read digit by digit as "five,five,five,".
QString NumberToWords(const QString& context, const QString& number);

// Replaces every run of digits, ",", "-" and "." by its words.
QString SpellOutNumbers(const QString& text);

// Whether the text holds any digit 0 to 9.
bool HasDigit(const QString& text);

} // namespace lumo
