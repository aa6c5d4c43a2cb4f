/*
 * Checks the files written for the recogniser byte by byte: the phoneme grammar of a sentence, the
 * language model and its dictionary. Texts pass through spelling of numbers, lookup of
 * pronunciations and dropping of repeats before they become words of the model, and the candidates
 * kept beside the files lead from a word heard back to its text. A sentence must be prepared
 * before its model is built. The last tests run these builds in the background, where the flag for
 * a ready model may be set by the newest build alone.
 */
#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/phoneme_grammar.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/sentence_words.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumo {
namespace {

// A pronouncing dictionary in the shipped format, with the kinds of lines
// the real one has.
const char kDictionary[] = "'bout B AW T\n"
                           "are AA R\n"
                           "five F AY V\n"
                           "hello HH AH L OW\n"
                           "hello(2) HH EH L OW\n"
                           "how HH AW\n"
                           "  i AY  \n"
                           "no-space-here\n"
                           " leading\n"
                           "how HH OW\n"
                           "nine N AY N\n"
                           "one W AH N\n"
                           "call K AO L\n"
                           "you Y UW\n"
                           "who HH UW\n"
                           "am AE M\n"
                           "room R UW M\n"
                           "Upper AH P ER\n";

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // The marker makes a file that could not be opened look different from an empty one when a
    // comparison fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Gives each test its own small dictionary and its own output files in a temporary directory. The
// dictionary object is made before SetUp writes the file, so the tests rely on it being read later
// than that.
class RecogniserFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile f(dir.filePath(QStringLiteral("word.dict")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDictionary);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    PronunciationDictionary dictionary{dir.filePath(QStringLiteral("word.dict"))};
    // The dictionary is passed on here, so it has to be declared before this member.
    RecogniserFiles files{path("JsgfFile.data"), path("lumosoft.lm"), path("lumosoft.dict"), dictionary};
};

TEST_F(RecogniserFilesTest, FirstEntryOfAWordIsItsPronunciation)
{
    // The word asked for is trimmed and put in lower case, but the entries are not: "Upper" in the
    // file is not found as "upper". Of the two lines for "how" the first wins, and "hello(2)" is a
    // word of its own. Lines with a word but no phonemes, with or without a blank in front, give
    // nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"hello", "HH AH L OW"}, {" HeLLo ", "HH AH L OW"}, {"how", "HH AW"}, {"i", "AY"},
        {"'bout", "B AW T"},     {"hello(2)", "HH EH L OW"},          {"upper", ""},   {"no-space-here", ""},
        {"leading", ""},         {"zork", ""},              {"", ""},
    };
    for (const auto& [word, phonemes] : cases)
        EXPECT_EQ(dictionary.lookup(QString::fromUtf8(word)), QString::fromUtf8(phonemes)) << word;
}

TEST_F(RecogniserFilesTest, MissingDictionaryGivesNothing)
{
    PronunciationDictionary none(path("absent.dict"));
    // A file that is not there acts like an empty dictionary, not like an error.
    EXPECT_EQ(none.lookup(QStringLiteral("hello")), QString());
    EXPECT_EQ(none.size(), 0);
}

TEST_F(RecogniserFilesTest, GrammarFileBytes)
{
    files.writePhonemeGrammar(QStringLiteral("Hello!"));
    // The dictionary has its phonemes in capitals; the reference and the grammar use small
    // letters.
    EXPECT_EQ(files.referencePhonemes(), (QStringList{"hh", "ah", "l", "ow"}));
    const QByteArray expected = "#JSGF V1.0;\r\n"
                                "grammar neighbors;\r\n"
                                "public <strEngSentence> = sil  <hh>  <ah>  <l>  <ow>  [ sil ];\r\n"
                                "<aa> = /1000/ aa | /1/ ah;\r\n<ae> = /1000/ ae | /1/ eh;\r\n<ah> = /1000/ ah | /1/ ae;\r\n<ao> = /1000/ ao | /1/ aa;\r\n"
                                "<aw> = /1000/ aw | /1/ aa;\r\n<ay> = /1000/ ay | /1/ aa;\r\n<b> = /1000/ b | /1/ p ;\r\n<ch> = /1000/ ch | /1/ sh;\r\n"
                                "<dh> = /1000/ dh | /1/ th;\r\n<d> = /1000/ d | /1/ t;\r\n<eh> = /1000/ eh | /1/ ih;\r\n<er> = /1000/ er | /1/ eh;\r\n"
                                "<ey> = /1000/ ey | /1/ eh;\r\n<f> = /1000/ f | /1/ hh;\r\n<g> = /1000/ g | /1/ k;\r\n<hh> = /1000/ hh | /1/ th;\r\n"
                                "<ih> = /1000/ ih | /1/ iy;\r\n<iy> = /1000/ iy | /1/ ih;\r\n<jh> = /1000/ jh | /1/ ch;\r\n<k> = /1000/ k | /1/ g;\r\n"
                                "<l> = /1000/ l | /1/ r;\r\n<m> = /1000/ m | /1/ n;\r\n<ng> = /1000/ ng | /1/ n;\r\n<n> = /1000/ n | /1/ m | /1/ ng;\r\n"
                                "<ow> = /1000/ ow | /1/ ao;\r\n<oy> = /1000/ oy | /1/ ao;\r\n<p> = /1000/ p | /1/ t;\r\n<r> = /1000/ r | /1/ y;\r\n"
                                "<sh> = /1000/ sh | /1/ s;\r\n<t> = /1000/ t | /1/ ch;\r\n<th> = /1000/ th | /1/ s;\r\n<uh> = /1000/ uh | /1/ ao;\r\n"
                                "<uw> = /1000/ uw | /1/ uh;\r\n<v> = /1000/ v | /1/ f;\r\n<w> = /1000/ w | /1/ l;\r\n<y> = /1000/ y | /1/ w;\r\n"
                                "<z> = /1000/ z | /1/ s;\r\n<s> = /1000/ s | /1/ sh | /1/ z;\r\n<zh> = /1000/ zh | /1/ sh;\r\n";
    EXPECT_EQ(readFile(path("JsgfFile.data")), expected);
    // With the three lines before them, these 39 rules make up the 42 lines of the file.
    EXPECT_EQ(NeighbourRules().size(), 39);
}

TEST_F(RecogniserFilesTest, GrammarRuleOfEachSentence)
{
    struct Case {
        const char* sentence;
        const char* rule;
        QStringList phonemes;
    };
    const Case cases[] = {
        // Unknown words are left out; the final "I" is dropped; digits are
        // said as words.
        {"Who am I?", "public <strEngSentence> = sil  <hh>  <uw>  <ae>  <m>  <ay>  [ sil ];",
         {"hh", "uw", "ae", "m", "ay"}},
        {"Room 5", "public <strEngSentence> = sil  <r>  <uw>  <m>  <f>  <ay>  <v>  [ sil ];",
         {"r", "uw", "m", "f", "ay", "v"}},
        {"zork", "public <strEngSentence> = sil  [ sil ];", {}},
    };
    for (const auto& c : cases) {
        // The same object writes all the sentences in turn, so each call has to replace both the
        // file and the reference phonemes. The last case shows it: nothing of "Room 5" may be left
        // after "zork".
        files.writePhonemeGrammar(QString::fromUtf8(c.sentence));
        EXPECT_EQ(files.referencePhonemes(), c.phonemes) << c.sentence;
        // Splitting at LF leaves the CR at the end of each line and one empty piece after the
        // last, hence 43 pieces for 42 lines.
        const QList<QByteArray> lines = readFile(path("JsgfFile.data")).split('\n');
        ASSERT_EQ(lines.size(), 43) << c.sentence; // 42 lines, each ending in CR LF
        EXPECT_EQ(lines[2], QByteArray(c.rule) + '\r') << c.sentence;
    }
}

TEST_F(RecogniserFilesTest, SentenceModelBytes)
{
    // The text is put in lower case, and the wide blank U+3000 becomes an ordinary one.
    files.prepareCurrentSentence(QString::fromUtf8("Hello,\u3000How are you?"));
    EXPECT_EQ(files.currentSentenceList(), QStringList{QStringLiteral("hello, how are you?")});
    ASSERT_TRUE(files.buildSentenceModel());
    // The count of 3 is the two sentence marks and one word. The whole sentence is that word: its
    // letters without blanks and punctuation, behind a fixed prefix.
    EXPECT_EQ(readFile(path("lumosoft.lm")), QByteArray("\\data\\ \r\n"
                                                        "ngram 1=3\r\n"
                                                        "\\1-grams: \r\n"
                                                        "-0.7782 </s> -0.3010 \r\n"
                                                        "-0.7782 <s> -0.2218 \r\n"
                                                        "-1.2553 xxxxxhellohowareyou -0.2218\r\n"
                                                        "\\end\\ \r\n"));
    // The comma may be a pause: a second pronunciation has a silence there.
    EXPECT_EQ(readFile(path("lumosoft.dict")), QByteArray("sil    SIL\r\n"
                                                          "xxxxxhellohowareyou  HH AH L OW HH AW AA R Y UW\r\n"
                                                          "xxxxxhellohowareyou(2)  HH AH L OW SIL HH AW AA R Y UW\r\n"));
    // The candidate keeps the punctuation that the word in the model has lost.
    EXPECT_EQ(files.candidateSentences(), QStringList{QStringLiteral("hello, how are you?")});
}

TEST_F(RecogniserFilesTest, NumbersAreSpelledInTheModelAndTheReference)
{
    files.prepareCurrentSentence(QStringLiteral("Call 911"));
    files.writePhonemeGrammar(QStringLiteral("Call 911"));
    ASSERT_TRUE(files.buildSentenceModel());
    // The reference holds the number's words, as the pupil says them.
    EXPECT_EQ(files.referencePhonemes(), (QStringList{"k", "ao", "l", "n", "ay", "n", "w", "ah", "n", "w", "ah", "n"}));
    // The digits are spelled one by one with a comma after each. Those commas are stops: the two
    // between the digits may each hold a pause or not, which gives the four pronunciations below,
    // and the one after the last digit adds none.
    EXPECT_EQ(files.candidateSentences(), QStringList{QStringLiteral("call nine,one,one,")});
    // Unknown words leave their blank in the pronunciation.
    EXPECT_EQ(readFile(path("lumosoft.dict")),
              QByteArray("sil    SIL\r\nxxxxxcallnineoneone  K AO L N AY N W AH N W AH N\r\n"
                         "xxxxxcallnineoneone(2)  K AO L N AY N SIL W AH N W AH N\r\n"
                         "xxxxxcallnineoneone(3)  K AO L N AY N W AH N SIL W AH N\r\n"
                         "xxxxxcallnineoneone(4)  K AO L N AY N SIL W AH N SIL W AH N\r\n"));
    // The key is the word of the model without its prefix. It is made from the spelled text, so
    // "call911" finds nothing, while the source still has the digits.
    EXPECT_EQ(files.findCandidate(QStringLiteral("callnineoneone")), 0);
    EXPECT_EQ(files.candidates().at(0).source, QStringLiteral("call 911"));
    EXPECT_EQ(files.findCandidate(QStringLiteral("call911")), -1);

    // "zork" has no phonemes, but the blanks on both sides of it stay, so two stand between OW and
    // Y.
    files.buildOptionsModel({QStringLiteral("hello zork you")});
    EXPECT_EQ(readFile(path("lumosoft.dict")), QByteArray("xxxxxhellozorkyou  HH AH L OW  Y UW\r\n"));
}

TEST_F(RecogniserFilesTest, OptionsModelTakesEachTextOnceInOrder)
{
    // Five texts with two repeats leave three, each at the place where it first came.
    ASSERT_TRUE(files.buildOptionsModel(
        {QStringLiteral("How are you?"), QStringLiteral("Who am I?"), QStringLiteral("How are you?"),
         QStringLiteral("Room 5"), QStringLiteral("Who am I?")}));
    // Unlike the prepared sentence, options keep their capitals. A single digit is spelled without
    // a comma.
    EXPECT_EQ(files.candidateSentences(),
              (QStringList{"How are you?", "Who am I?", "Room five"}));
    // The count is 5, for three texts and the two sentence marks. The weight of a text is the same
    // as in the model of a single sentence; it does not depend on how many there are.
    EXPECT_EQ(readFile(path("lumosoft.lm")), QByteArray("\\data\\ \r\n"
                                                        "ngram 1=5\r\n"
                                                        "\\1-grams: \r\n"
                                                        "-0.7782 </s> -0.3010 \r\n"
                                                        "-0.7782 <s> -0.2218 \r\n"
                                                        "-1.2553 xxxxxhowareyou -0.2218\r\n"
                                                        "-1.2553 xxxxxwhoami -0.2218\r\n"
                                                        "-1.2553 xxxxxroomfive -0.2218\r\n"
                                                        "\\end\\ \r\n"));
    // No silence word in the options' dictionary.
    EXPECT_EQ(readFile(path("lumosoft.dict")), QByteArray("xxxxxhowareyou  HH AW AA R Y UW\r\n"
                                                          "xxxxxwhoami  HH UW AE M AY\r\n"
                                                          "xxxxxroomfive  R UW M F AY V\r\n"));
    // The result is the index in the list of candidates, counted from 0.
    EXPECT_EQ(files.findCandidate(QStringLiteral("whoami")), 1);
}

TEST_F(RecogniserFilesTest, APauseMayComeWhereTheLineHasAStop)
{
    // "hello", "how", "are", "you" are known; "zork" is not.
    const auto variants = [&](const char* text) {
        return SentenceModelPronunciations(dictionary, QString::fromUtf8(text));
    };
    EXPECT_EQ(variants("Hello how are you"), QStringList{"HH AH L OW HH AW AA R Y UW"});
    // A hyphen with blanks on both sides is a stop, as a comma is.
    EXPECT_EQ(variants("Hello - how are you"), (QStringList{"HH AH L OW HH AW AA R Y UW", "HH AH L OW SIL HH AW AA R Y UW"}));
    // A hyphen inside a word is none; a stop after the last word is none;
    // a stop with only unknown words after it is none.
    EXPECT_EQ(variants("hello-hello you."), QStringList{"HH AH L OW HH AH L OW Y UW"});
    EXPECT_EQ(variants("Hello! Zork."), QStringList{"HH AH L OW"});
    // Two places: every choice.
    EXPECT_EQ(variants("Hello, you; how are you?"),
              (QStringList{"HH AH L OW Y UW HH AW AA R Y UW", "HH AH L OW SIL Y UW HH AW AA R Y UW",
                           "HH AH L OW Y UW SIL HH AW AA R Y UW", "HH AH L OW SIL Y UW SIL HH AW AA R Y UW"}));
    // Four places: none, all, and each alone (six, not sixteen).
    const QStringList many = variants("Hello, you, how, are, you");
    ASSERT_EQ(many.size(), 6);
    // With more places than the list covers in full, the order is none, all, then the single ones
    // from left to right: index 1 has all four pauses and index 5 just the last.
    EXPECT_EQ(many[1], QStringLiteral("HH AH L OW SIL Y UW SIL HH AW SIL AA R SIL Y UW"));
    EXPECT_EQ(many[5], QStringLiteral("HH AH L OW Y UW HH AW AA R SIL Y UW"));
}

// The dictionary's words (before the two blanks) of a written dictionary.
QStringList dictionaryWords(const QByteArray& dict)
{
    // Takes what stands before the first blank of each line. A further pronunciation, such as
    // "word(2)", would show up as an entry of its own.
    QStringList words;
    for (const QByteArray& line : dict.split('\n'))
        if (!line.trimmed().isEmpty())
            words.append(QString::fromUtf8(line.left(line.indexOf(' '))));
    return words;
}

TEST_F(RecogniserFilesTest, TextsWithTheSameKeyAreOneWordOfTheModel)
{
    // The recogniser refuses a dictionary word given twice, and says so with
    // an error line.
    ASSERT_TRUE(files.buildOptionsModel({QStringLiteral("Who am I?"),
                                         QStringLiteral("who am I!"), QStringLiteral("Room 5"),
                                         QStringLiteral("room five")}));
    // The texts differ in capitals, end marks and the spelling of the number, but their keys are
    // equal: "whoami" and "roomfive". The first text of each key is the one kept.
    EXPECT_EQ(files.candidateSentences(), (QStringList{"Who am I?", "Room five"}));
    const QStringList words = dictionaryWords(readFile(path("lumosoft.dict")));
    EXPECT_EQ(words, (QStringList{"xxxxxwhoami", "xxxxxroomfive"}));

    files.prepareCurrentSentence(QStringLiteral("How are you?"));
    // Other texts can be passed along with the prepared sentence. Two of these have its key,
    // "howareyou", so they add no second word for it.
    ASSERT_TRUE(files.buildSentenceModel({QStringLiteral("How are you?"), QStringLiteral("how are you!"),
                                          QStringLiteral("Who am I")}));
    EXPECT_EQ(dictionaryWords(readFile(path("lumosoft.dict"))),
              (QStringList{"sil", "xxxxxhowareyou", "xxxxxwhoami"}));
}

TEST_F(RecogniserFilesTest, TextsWithNoKnownWordAreLeftOut)
{
    // "Yes!" and "zork zork" have no word the dictionary knows: a dictionary
    // line without phonemes is refused by the recogniser.
    ASSERT_TRUE(files.buildOptionsModel(
        {QStringLiteral("Yes!"), QStringLiteral("zork zork"), QStringLiteral("hello zork")}));
    // One known word is enough to keep a text; the unknown one stays in the candidate but has no
    // sounds.
    EXPECT_EQ(files.candidateSentences(), QStringList{QStringLiteral("hello zork")});
    EXPECT_EQ(readFile(path("lumosoft.dict")), QByteArray("xxxxxhellozork  HH AH L OW\r\n"));
    EXPECT_EQ(readFile(path("lumosoft.lm")), QByteArray("\\data\\ \r\n"
                                                        "ngram 1=3\r\n"
                                                        "\\1-grams: \r\n"
                                                        "-0.7782 </s> -0.3010 \r\n"
                                                        "-0.7782 <s> -0.2218 \r\n"
                                                        "-1.2553 xxxxxhellozork -0.2218\r\n"
                                                        "\\end\\ \r\n"));
    // A text that was left out of the model cannot be found by its key either.
    EXPECT_EQ(files.findCandidate(QStringLiteral("zorkzork")), -1);
}

TEST_F(RecogniserFilesTest, EmptyOptionsWriteNothing)
{
    ASSERT_TRUE(files.buildOptionsModel({QStringLiteral("How are you?")}));
    const QByteArray before = readFile(path("lumosoft.lm"));
    // Having nothing to build counts as success. The candidates are cleared, but the files of the
    // build before stay as they were, so the two no longer belong together after this call.
    EXPECT_TRUE(files.buildOptionsModel({}));
    EXPECT_TRUE(files.candidateSentences().isEmpty());
    EXPECT_EQ(readFile(path("lumosoft.lm")), before);
}

TEST(OptionWalk, ThousandStepsThroughLongLists)
{
    struct Case {
        int count;
        int taken;
        int stride; // between the indexes taken
    };
    // In these cases the stride is the count divided by 1000, rounded down, and at least 1. The
    // walk takes the start and up to 1000 steps from it: 2002 options give the indexes 0, 2 and so
    // on to 2000. With 1500 the stride is still 1, so the options from index 1001 on are not
    // reached.
    const Case cases[] = {{10, 10, 1}, {1001, 1001, 1}, {1500, 1001, 1}, {2002, 1001, 2}, {5005, 1001, 5}};
    for (const auto& c : cases) {
        QStringList options;
        for (int i = 0; i < c.count; ++i)
            options.append(QStringLiteral("option %1").arg(i));
        const QList<ModelCandidate> taken = TakeOptionCandidates(options);
        ASSERT_EQ(taken.size(), c.taken) << c.count;
        for (int i = 0; i < c.taken; ++i)
            ASSERT_EQ(taken[i].source, options[i * c.stride]) << c.count << " at " << i;
    }
    EXPECT_TRUE(TakeOptionCandidates({}).isEmpty());
}

TEST(OptionWalk, WrapsAroundShortLists)
{
    // Three options: the walk passes the start many times and takes each once.
    const QList<ModelCandidate> taken = TakeOptionCandidates({"b", "a", "b", "c"});
    // The second "b" is dropped, and the others keep the order in which they first came.
    ASSERT_EQ(taken.size(), 3);
    EXPECT_EQ(taken[0].source, QStringLiteral("b"));
    EXPECT_EQ(taken[1].source, QStringLiteral("a"));
    EXPECT_EQ(taken[2].source, QStringLiteral("c"));
}

TEST_F(RecogniserFilesTest, BackgroundBuildSetsModelReady)
{
    // Starts as true, as if an older model were in use, so that the flag has to go down and come
    // up again.
    std::atomic<bool> modelReady{true};
    ModelBuilder builder(files, modelReady);
    files.prepareCurrentSentence(QStringLiteral("How are you?"));
    builder.startSentenceModel();
    // Changes the sentence while the first build may still be running.
    files.prepareCurrentSentence(QStringLiteral("Who am I?"));
    builder.startOptionsModel({QStringLiteral("Hello"), QStringLiteral("Room 5")});
    builder.waitForIdle();
    EXPECT_TRUE(modelReady.load());
    // The newest build wrote the files.
    EXPECT_EQ(files.candidateSentences(), (QStringList{"Hello", "Room five"}));

    // The options did not replace the prepared sentence: this build takes "Who am I?", which was
    // prepared last.
    builder.startSentenceModel();
    builder.waitForIdle();
    EXPECT_EQ(files.candidateSentences(), QStringList{QStringLiteral("who am i?")});
    EXPECT_TRUE(modelReady.load());
}

// Opens the pipe `path` for reading; blocks until a writer opens it.
int openPipe(const QString& path)
{
    // Gives -1 when the pipe cannot be opened, which the callers check. The close-on-exec flag
    // keeps a program started meanwhile from inheriting the pipe.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}

// Everything the writer puts into the pipe until it closes it.
QByteArray readToEnd(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    // A read gives 0 once no writer has the pipe open and it is empty. An error ends the loop as
    // well, and what came until then is returned. The descriptor is closed here, so the caller
    // must not use it again.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

TEST_F(RecogniserFilesTest, OnlyTheNewestBuildSetsModelReady)
{
    // The language model is a pipe: each build waits in it until the test
    // reads what it writes.
    const QString pipe = path("model.pipe");
    // The path has to be a pipe before a build starts, or the build would make an ordinary file
    // there and not wait.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    RecogniserFiles pipeFiles(path("g"), pipe, path("d"), dictionary);
    std::atomic<bool> modelReady{true};
    ModelBuilder builder(pipeFiles, modelReady);
    pipeFiles.prepareCurrentSentence(QStringLiteral("How are you?"));
    builder.startSentenceModel();
    // This cannot depend on timing: the build is held up at the pipe, so the flag is down because
    // starting it has put it down.
    EXPECT_FALSE(modelReady.load());
    // A later sentence and a newer build do not change the build that was
    // started. The newer model is larger than the pipe holds, so its build
    // cannot finish before the test has read all of it.
    pipeFiles.prepareCurrentSentence(QStringLiteral("Who am I?"));
    QStringList options;
    // The number at the end makes each option a different word of the model. 1001 of them is as
    // many as the walk through the options takes, so none is left out.
    for (int i = 0; i < 1001; ++i)
        options.append(QStringLiteral("hello you how are you who am i hello you how are you room %1").arg(i));
    builder.startOptionsModel(options);
    EXPECT_FALSE(modelReady.load());

    // Opening the reading end lets the first build go on.
    const int olderFd = openPipe(pipe);
    ASSERT_GE(olderFd, 0);
    // Reading ends when the older build closes the pipe. Its model must hold the sentence prepared
    // when it was started, not the one prepared since.
    const QByteArray older = readToEnd(olderFd);
    EXPECT_TRUE(older.contains("xxxxxhowareyou "));
    EXPECT_FALSE(older.contains("whoami"));
    // The newer build writes now, so the older one has ended: it left the
    // flag alone.
    const int newerFd = openPipe(pipe);
    ASSERT_GE(newerFd, 0);
    // The newer build still has more to write than the pipe takes, so it cannot have raised the
    // flag yet. If the flag were up here, the older build would have set it.
    EXPECT_FALSE(modelReady.load());
    const int pipeSize = ::fcntl(newerFd, F_GETPIPE_SZ);
    const QByteArray newer = readToEnd(newerFd);
    ASSERT_GT(newer.size(), pipeSize); // the premise of the check above
    // This is the option with the number 5. The blank at the end of the text searched for keeps
    // longer words that start the same way from matching.
    EXPECT_TRUE(newer.contains("xxxxxhelloyouhowareyouwhoamihelloyouhowareyouroomfive "));

    // Has to come after the reading: a build blocked in a full pipe would not end, and this wait
    // would hang.
    builder.waitForIdle();
    EXPECT_TRUE(modelReady.load());
    // All the options had different keys and at least one known word, so none was dropped.
    EXPECT_EQ(pipeFiles.candidateSentences().size(), 1001);
}

} // namespace
} // namespace lumo
