// The listener with a stand-in recogniser that prints what the real one
// prints for two utterances: a phrase, then speech that is none of them.
// The real recogniser is driven by lumo-tool listen's test.

#include "core/notice_sink.h"
#include "core/process_registry.h"
#include "engines/command_words/command_grammar.h"
#include "engines/command_words/command_listener.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "tests/test_files.h"
#include "tests/wait_for.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// Keeps the texts in the order shown, so a test can check both which notices came and how many.
struct Notices final : NoticeSink {
    QStringList texts;
    void showNotice(int, const QString& text, int) override { texts << text; }
};

// Ready, then an utterance only after it has settled.
const char kStandIn[] = "#!/bin/sh\n"
                        "echo 'INFO: continuous.c(252): Ready....'\n"
                        "sleep 0.8\n"
                        "echo cmd1\n"
                        "printf 'oth3'; sleep 0.1; echo ' oth0'\n"
                        "exec sleep 60\n";

// Members are built in the order they are declared, before SetUp runs: the dictionary gets its
// path while the file is not there yet, so it must read the file later than its construction. The
// listener comes last and is therefore destroyed first, before the objects it was given.
class CommandListenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("AppData/Tools"))));
        const QString launcher = paths.at(PathId::AsrExe);
        writeTestFile(launcher, kStandIn);
        // The listener starts this script as a program, which needs the execute permission that a
        // newly written file lacks.
        QFile::setPermissions(launcher, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        writeTestFile(paths.at(PathId::AsrWordDict), "good G UH D\nmorning M AO R N IH NG\nhow HH AW\nare AA R\nyou Y UW\n");
        // The order sets the numbers: "Good morning" is cmd0 and "How are you" is cmd1, the word
        // the script prints.
        writeTestFile(dir.filePath(QStringLiteral("list.txt")), "Good morning\nHow are you\n");
    }

    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    PronunciationDictionary dictionary{paths.at(PathId::AsrWordDict)};
    ProcessRegistry registry;
    Notices notices;
    CommandListener listener{paths, dictionary, registry, notices};
};

TEST_F(CommandListenerTest, APhraseThenOtherSpeechUntilReleased)
{
    // load() works from the grammar file, so it has to be written first.
    ASSERT_TRUE(WriteCommandGrammar(dir.filePath(QStringLiteral("list.txt")), paths.at(PathId::CommandGrammarFile)));
    // Answers in place of the machine's sound devices; with 0 the loading fails, as the next test
    // shows.
    listener.setMicrophoneCount([] { return 1; });
    // The spies are set up before load(), since a signal sent earlier would not be counted.
    QSignalSpy phrases(&listener, &CommandListener::phraseRecognised);
    QSignalSpy others(&listener, &CommandListener::otherSpeechHeard);
    ASSERT_EQ(listener.load(), GrammarLoaded);
    EXPECT_TRUE(QFile::exists(paths.at(PathId::CommandFsgFile)));
    // The script prints this utterance in two pieces, "oth3" and a moment later " oth0". They must
    // be joined up to the line end and give one signal, not two.
    ASSERT_TRUE(waitFor([&] { return others.count() == 1; }));
    // cmd1 was printed before the other speech, so its signal must already be here without more
    // waiting.
    ASSERT_EQ(phrases.count(), 1);
    EXPECT_EQ(phrases.at(0).at(0).toString(), QStringLiteral("How are you"));
    // Other speech afterwards sets falseRecognition but does not wipe the phrase recognised before
    // it.
    EXPECT_EQ(listener.recognisedPhrase, QStringLiteral("How are you"));
    EXPECT_TRUE(listener.falseRecognition);
    EXPECT_TRUE(listener.listening());

    listener.release();
    // The listener counts as not listening at once, while its process may take a moment longer to
    // end; that is why the registry is waited for below.
    EXPECT_FALSE(listener.listening());
    EXPECT_TRUE(waitFor([&] { return registry.runningCount() == 0; }));
    EXPECT_TRUE(notices.texts.isEmpty());
}

TEST_F(CommandListenerTest, EachFailingStepIsNamed)
{
    // No grammar file yet.
    EXPECT_EQ(listener.load(), GrammarNotRead);
    // A grammar of phrases nobody can say.
    writeTestFile(dir.filePath(QStringLiteral("names.txt")), "Xiaoming\n");
    // The grammar itself can be written, but its only phrase has no word in the dictionary, so the
    // model comes out empty and load() gives the same result as for a missing file.
    ASSERT_TRUE(WriteCommandGrammar(dir.filePath(QStringLiteral("names.txt")), paths.at(PathId::CommandGrammarFile)));
    EXPECT_EQ(listener.load(), GrammarNotRead);
    // No microphone.
    ASSERT_TRUE(WriteCommandGrammar(dir.filePath(QStringLiteral("list.txt")), paths.at(PathId::CommandGrammarFile)));
    // With a readable grammar in place, the loading gets as far as the sound check and fails
    // there.
    listener.setMicrophoneCount([] { return 0; });
    EXPECT_EQ(listener.load(), GrammarNoSound);
    EXPECT_EQ(listener.grammarError(), GrammarNoSound);
    // Each failed load() shows exactly one notice, in the order of the calls: two for reading, one
    // for sound.
    EXPECT_EQ(notices.texts, (QStringList{kGrammarReadFailedNotice, kGrammarReadFailedNotice, kGrammarSoundFailedNotice}));
    EXPECT_FALSE(listener.listening());
}

TEST_F(CommandListenerTest, ALoadingOnAWorkerListensUnlessReleasedBefore)
{
    ASSERT_TRUE(WriteCommandGrammar(dir.filePath(QStringLiteral("list.txt")), paths.at(PathId::CommandGrammarFile)));
    QSignalSpy loaded(&listener, &CommandListener::loaded);
    QSignalSpy phrases(&listener, &CommandListener::phraseRecognised);

    // Released before the model is made: nothing starts.
    listener.loadInBackground();
    // The release cancels only the loading asked for before it; the one asked for next must go
    // through.
    listener.release();
    listener.loadInBackground();
    ASSERT_TRUE(waitFor([&] { return loaded.count() == 1; }));
    EXPECT_EQ(loaded.at(0).at(0).value<CommandGrammarResult>(), GrammarLoaded);
    EXPECT_TRUE(waitFor([&] { return phrases.count() == 1; }));
    // A second process here would mean that the released loading had started a recogniser too.
    EXPECT_EQ(registry.runningCount(), 1);
    // The released loading ran first on the one worker, so its answer came
    // before the one counted above: it was not passed on.
    EXPECT_EQ(loaded.count(), 1);
}

// An utterance that comes too soon after the start is taken for noise: the listener drops it and
// starts the recogniser again, and only the quiet start counts.
TEST_F(CommandListenerTest, NoiseWhileStartingStartsTheRecogniserOnceMore)
{
    // The first start hears the room as an utterance (which must not count
    // as an answer); the second starts quietly and hears a phrase.
    const QString launcher = paths.at(PathId::AsrExe);
    const QString starts = dir.filePath(QStringLiteral("starts"));
    // Each start adds a line to the starts file, and the script counts the lines to know which
    // start it is. With one line it prints oth1 after about 0.3 seconds; with two it stays quiet
    // for 0.8 seconds and then prints cmd0. The file keeps the execute permission given in SetUp,
    // since it is not set again here.
    writeTestFile(launcher, QStringLiteral("#!/bin/sh\n"
                                           "echo x >> '%1'\n"
                                           "echo 'INFO: continuous.c(252): Ready....'\n"
                                           "if [ $(wc -l < '%1') -eq 1 ]; then\n"
                                           "  sleep 0.1; echo 'INFO: continuous.c(275): Listening...'\n"
                                           "  sleep 0.2; echo oth1; echo 'INFO: continuous.c(252): Ready....'\n"
                                           "else\n"
                                           "  sleep 0.8; echo cmd0\n"
                                           "fi\n"
                                           "exec sleep 60\n")
                                .arg(starts)
                                .toUtf8());
    ASSERT_TRUE(WriteCommandGrammar(dir.filePath(QStringLiteral("list.txt")), paths.at(PathId::CommandGrammarFile)));
    QSignalSpy ready(&listener, &CommandListener::ready);
    QSignalSpy phrases(&listener, &CommandListener::phraseRecognised);
    QSignalSpy others(&listener, &CommandListener::otherSpeechHeard);
    ASSERT_EQ(listener.load(), GrammarLoaded);
    ASSERT_TRUE(waitFor([&] { return phrases.count() == 1; }));
    EXPECT_EQ(phrases.at(0).at(0).toString(), QStringLiteral("Good morning"));
    // oth1 of the first start must not reach the listener's users as other speech.
    EXPECT_EQ(others.count(), 0);
    // The two starts print "Ready" three times between them, yet the signal may be sent only once.
    EXPECT_EQ(ready.count(), 1);
    QFile startsFile(starts);
    ASSERT_TRUE(startsFile.open(QIODevice::ReadOnly));
    // One line for each start: the noisy one and a single repeat, not a loop of restarts.
    EXPECT_EQ(startsFile.readAll().count('\n'), 2);
    // The first process may still be ending when the phrase arrives, so the count is waited for
    // until just the second is left.
    EXPECT_TRUE(waitFor([&] { return registry.runningCount() == 1; }));
}

} // namespace
} // namespace lumo
