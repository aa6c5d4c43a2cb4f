#pragma once
// Other ways of saying a word that a learner's accent, or one of our voices,
// gives its vowels: a diphthong as two vowels ("found" as "f aa uw n d"),
// the "a" of "cat" as in "father" ("Dad" as "d aa d", as British speakers and
// many Chinese learners say it), "caught" and "cot" alike ("wrong" as
// "r aa ng"), and without the "r" after a vowel ("term" as "t ah m"). The
// word check takes each of them for the word itself.

#include <QStringList>

namespace lumo {

// For a pronunciation in the dictionary's upper-case phonemes ("F AW N D"):
// its other ways, each once and none equal to it.
QStringList AccentVariants(const QString& phonemes);

} // namespace lumo
