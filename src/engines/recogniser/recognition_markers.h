#pragma once
// Reading what the recogniser printed. Everything here works on copies of
// the runs' output; nothing is kept between calls.

#include <QString>
#include <QStringList>

namespace lumo {

inline const QString kErrorMarker = QStringLiteral("ERROR:");
inline const QString kSearchFailedMarker = QStringLiteral("bestpath 0.00 CPU");
// The recogniser's console lines at the start and the end of an utterance.
inline const QString kUtteranceStartMarker = QStringLiteral("Listening...");
inline const QString kUtteranceEndMarker = QStringLiteral("Ready....");
// Printed by the phoneme run when the utterance does not fit the grammar.
inline const QString kGrammarMismatchMarker = QStringLiteral("result does not match the grammar ");

// A sentence-word arrived and no error line was printed.
bool SentenceRecognised(const QString& sentenceOutput);
// The sentence run finished an utterance without a sentence (ask only after
// SentenceRecognised said no): it printed "bestpath 0.00 CPU", or it ended an
// utterance it had begun ("Listening..." then "Ready...."). PocketSphinx
// leaves out the bestpath line when an utterance has no path through the
// model at all; without the second rule such a turn would wait for ever.
bool SentenceSearchFailed(const QString& sentenceOutput);
// Whether the output ends inside an utterance ("Listening..." after the last
// "Ready...."); `beganInside` when the output holds neither marker and began
// inside one (an earlier part was read and emptied).
bool UtteranceOpen(const QString& output, bool beganInside = false);
// The cepstral mean the recogniser carries into its next utterance, as it
// printed it after the last one ("cmn_live.c(138): Update to < 49.6 -4.8 …
// >"), comma-separated; empty when it printed none.
QString CmnAfterLastUtterance(const QString& output);
// Whether `text` is a cepstral mean as the recogniser takes it: 13
// comma-separated finite numbers.
bool IsCepstralMean(const QString& text);
// Dialogue training passes kErrorMarker, reading aloud kGrammarMismatchMarker.
bool PhonemeRunFailed(const QString& phonemeOutput, const QString& failureMarker);

// The key of the last sentence-word printed ("howareyou"), empty when none.
QString ExtractRecognisedKey(const QString& sentenceOutput);
// The phonemes of the last result line of the phoneme run ("sil hh aw ...
// sil"), without the silences.
QStringList ExtractRecognisedPhonemes(const QString& phonemeOutput);


// The outputs of the runs for one utterance of a whole recording: the first
// utterance in which the sentence run recognised the line — the one the
// dialogue turn scores, as it clears both outputs after every utterance —,
// or the last utterance when it recognised none. Both runs mark every
// utterance with "Listening...", so their n-th parts belong together.
struct UtteranceOutputs {
    QString sentence;
    QString phoneme;
};
UtteranceOutputs ScoredUtterance(const QString& sentenceOutput, const QString& phonemeOutput);

} // namespace lumo
