// The recogniser's files and results: reading the pronouncing dictionary,
// preparing one learner's line (grammar and sentence model), the options
// model of a selective conversation, and reading a turn's results.
#include "engines/recogniser/phoneme_grammar.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recognition_markers.h"
#include "engines/recogniser/recognition_score.h"
#include "engines/recogniser/system_model.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>
#include <random>

namespace {

// Shared by the loading benchmark and loadedDictionary, so both read the same file.
const QString kDictionary = QString::fromLatin1(lumo::kSystemPronouncingDictionary);

// Each benchmark function makes its own Scratch ahead of its RecogniserFiles. Locals are destroyed
// in reverse order, so the folder outlasts the object that writes into it.
struct Scratch {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

void LoadPronouncingDictionary(benchmark::State& state)
{
    for (auto _ : state) {
        // A new dictionary for each pass, so no pass profits from entries an earlier object holds.
        // Its destruction falls in the timed part too.
        lumo::PronunciationDictionary dictionary(kDictionary);
        benchmark::DoNotOptimize(dictionary.size());
    }
}
BENCHMARK(LoadPronouncingDictionary)->Unit(benchmark::kMillisecond);

// One static dictionary for PrepareOneLine and OptionsModel, which both keep a reference to it.
// load() is called on each call, but both callers come here before their loops, so it is not in
// their figures.
const lumo::PronunciationDictionary& loadedDictionary()
{
    static lumo::PronunciationDictionary dictionary(kDictionary);
    dictionary.load();
    return dictionary;
}

// What dialogue training writes before a learner's line.
void PrepareOneLine(benchmark::State& state)
{
    Scratch s;
    lumo::RecogniserFiles files(s.path("JsgfFile.data"), s.path("lumosoft.lm"), s.path("lumosoft.dict"),
                                loadedDictionary());
    // A name, punctuation, a contraction and a year in digits, so the preparation meets more than
    // plain words.
    const QString line = QStringLiteral("Good morning, Lucy! I've been practicing every day since 2019.");
    for (auto _ : state) {
        files.prepareCurrentSentence(line);
        files.writePhonemeGrammar(line);
        // Takes no text, so it depends on what files already holds: keep it after the calls that
        // are given the line.
        files.buildSentenceModel();
    }
}
BENCHMARK(PrepareOneLine)->Unit(benchmark::kMillisecond);

// Makes exactly count sentences. Equal ones are not filtered out, which is likeliest to matter
// with the largest counts.
QStringList options(int count)
{
    // Sentences of six to twelve common words, some with numbers.
    const QStringList words = QStringLiteral(
        "i you we they like want need have see go come read write play eat drink the a my your "
        "book school friend teacher football music apple water today tomorrow morning evening "
        "very much really always never often with to at in on for and but because")
                                  .split(QLatin1Char(' '));
    // The fixed seed gives the same sentences in every run. The standard lays down this
    // generator's numbers, and the plain remainders below keep the choice independent of the
    // library, which its distributions would not.
    std::mt19937 random(1);
    QStringList list;
    while (list.size() < count) {
        QStringList sentence;
        // The remainder is 0 to 6, so 6 to 12 words: a remainder of 4 gives 10.
        const int length = 6 + static_cast<int>(random() % 7);
        for (int i = 0; i < length; ++i)
            sentence.append(words[random() % words.size()]);
        // About one sentence in five ends with a number from 0 to 2999, added after its words, so
        // the longest has 13 items.
        if (random() % 5 == 0)
            sentence.append(QString::number(random() % 3000));
        list.append(sentence.join(QLatin1Char(' ')) + QLatin1Char('.'));
    }
    return list;
}

void OptionsModel(benchmark::State& state)
{
    Scratch s;
    lumo::RecogniserFiles files(s.path("g"), s.path("lumosoft.lm"), s.path("lumosoft.dict"), loadedDictionary());
    // The range is the Arg of the registration: 10, 1000 or 5000 sentences.
    const QStringList list = options(static_cast<int>(state.range(0)));
    for (auto _ : state)
        files.buildOptionsModel(list);
    // Read after the last pass, to set the number of candidates beside the time.
    state.counters["candidates"] = static_cast<double>(files.candidates().size());
}
BENCHMARK(OptionsModel)->Arg(10)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One tick of the recogniser timer once both runs have printed their results.
void ReadTurnResults(benchmark::State& state)
{
    QString sentence, phoneme;
    // 200 log lines go in front of each result, so the readers work on long output and not on a
    // bare result line.
    for (int i = 0; i < 200; ++i) {
        sentence += QStringLiteral("INFO: ngram_search_fwdtree.c(1549): %1 words recognized (16/fr)\n").arg(i);
        phoneme += QStringLiteral("INFO: fsg_search.c(1032): %1 frames, 2817 HMMs (26/fr)\n").arg(i);
    }
    sentence += QStringLiteral("INFO: ngram_search.c(870): bestpath 0.00 CPU 0.000 xRT\nxxxxxdidyougotobedlatelastnight\n");
    phoneme += QStringLiteral("sil d ih d y uw g ow t uw b eh d l ey t l ae s t n ay t sil\n");
    // The same 22 phonemes as the result line above, without the "sil" at either end.
    const QStringList reference = QStringLiteral("d ih d y uw g ow t uw b eh d l ey t l ae s t n ay t").split(' ');
    for (auto _ : state) {
        const bool recognised = lumo::SentenceRecognised(sentence);
        const QString key = lumo::ExtractRecognisedKey(sentence);
        const QString score = lumo::ComputeScore(reference, lumo::ExtractRecognisedPhonemes(phoneme));
        // Keeps the compiler from dropping reads whose results are otherwise unused.
        benchmark::DoNotOptimize(recognised);
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(score);
    }
}
BENCHMARK(ReadTurnResults)->Unit(benchmark::kMicrosecond);

} // namespace

// The library's own main will do, as no Qt application object is created for these benchmarks.
BENCHMARK_MAIN();
