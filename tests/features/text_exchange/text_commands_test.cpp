/*
 * Drives the text import and export commands through the router by their numbers, with plain
 * structs in place of the text areas, clipboard, file dialog and notices. A command reads the
 * clipboard, a picked file or an area, checks the shared AppState where it has to, and then writes
 * to an area or the clipboard or leaves a notice. The tests set up the sources, execute a number
 * and compare the contents and notices afterwards. The append switch and the idle flag live in the
 * fixture and carry over from one command to the next within a test.
 */
#include "features/text_exchange/text_commands.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

struct Area : TextArea {
    QString content;
    QString selection;
    QString text() const override { return content; }
    QString selectedText() const override { return selection; }
    void setText(const QString& t) override { content = t; }
    // Adds the text exactly as given, so a line break between old and new text has to come from
    // the command.
    void insertAtEnd(const QString& t) override { content += t; }
    void scrollToTop() override {}
};

struct Board : Clipboard {
    QString content;
    QString text() const override { return content; }
    void setText(const QString& t) override { content = t; }
};

// An empty path stands for a dialogue the user cancelled.
struct Picker : TextFilePicker {
    QString file;
    QString chooseTextFile(const QString&) override { return file; }
};

// Puts the kind in front of the text, so one comparison checks both: "1" precedes refusals and
// failures here, "3" a success.
struct Notices : NoticeSink {
    QStringList shown;
    void showNotice(int kind, const QString& text, int) override { shown << QString::number(kind) + text; }
};

// commands is built from the members above it, including the addresses of the three areas, so it
// has to stay declared last.
struct Fixture {
    AppState state;
    Notices notices;
    Board clipboard;
    Picker picker;
    Area sentence, catalogue, dialogue;
    CommandRouter router;
    TextCommands commands{state, notices, clipboard, picker, {&sentence, &catalogue, &dialogue}, "/tmp"};
    Fixture() { commands.registerWith(router); }
};

TEST(TextCommands, ClipboardImportReplacesOrAppendsAndTheDialogueAreaNeverAppends)
{
    Fixture f;
    f.clipboard.content = QStringLiteral("  Hello.\n你好。  ");
    f.router.execute(32780);
    EXPECT_EQ(f.sentence.content, QStringLiteral("Hello.\n你好。"));
    f.router.execute(32922);
    EXPECT_TRUE(f.router.state(32922).checked);
    f.state.autoPlay = true;
    // Append was on, so this switches it off and the next call switches it on again. It stays on
    // for the imports below.
    f.router.execute(32922);
    f.router.execute(32922); // switching append on turns auto-play off
    EXPECT_FALSE(f.state.autoPlay);
    f.clipboard.content = QStringLiteral("Bye.");
    f.router.execute(32780);
    EXPECT_EQ(f.sentence.content, QStringLiteral("Hello.\n你好。\nBye."));
    f.dialogue.content = QStringLiteral("old");
    f.router.execute(32873);
    EXPECT_EQ(f.dialogue.content, QStringLiteral("Bye."));
}

TEST(TextCommands, EmptyClipboardAndBusyRefusals)
{
    Fixture f;
    // The old text would show it if an empty clipboard or a refused command still wrote to the
    // area.
    f.catalogue.content = QStringLiteral("keep");
    f.clipboard.content = QStringLiteral("   ");
    f.router.execute(32780);
    f.router.execute(32936);
    f.router.execute(32873);
    EXPECT_EQ(f.notices.shown, (QStringList{"1剪贴板没有文本。", "1剪贴板没有文本。", "1剪贴板为空！"}));
    f.notices.shown.clear();
    f.state.appIdle = 0;
    f.clipboard.content = QStringLiteral("text");
    f.router.execute(32936); // refused
    f.router.execute(32854);
    f.router.execute(32931);
    f.router.execute(32982);
    f.router.execute(32780); // does not check
    EXPECT_EQ(f.catalogue.content, QStringLiteral("keep"));
    EXPECT_EQ(f.sentence.content, QStringLiteral("text"));
    // Five commands ran and four notices came, so 32780 went through without one.
    EXPECT_EQ(f.notices.shown, QStringList(4, QStringLiteral("1有任务在进行中")));
}

TEST(TextCommands, ExportTakesTheSelectionOrTheWholeText)
{
    Fixture f;
    f.router.execute(32982);
    EXPECT_EQ(f.notices.shown, QStringList{"1没有文本可以复制！"});
    f.catalogue.content = QStringLiteral("Line one.\nLine two.");
    f.catalogue.selection = QStringLiteral(" Line two. ");
    f.router.execute(32931);
    EXPECT_EQ(f.clipboard.content, QStringLiteral("Line two."));
    // Without a selection the same command falls back to the whole text.
    f.catalogue.selection.clear();
    f.router.execute(32931);
    EXPECT_EQ(f.clipboard.content, QStringLiteral("Line one.\nLine two."));
    EXPECT_EQ(f.notices.shown.last(), QStringLiteral("3已将文本复制到剪贴板。"));
}

TEST(TextCommands, FileImportDecodesGbkAndReportsUnreadableFiles)
{
    Fixture f;
    f.picker.file = QStringLiteral(LUMO_SOURCE_DIR "/tests/data/fixtures/gbk-dialogue.txt");
    f.router.execute(32854);
    EXPECT_EQ(f.catalogue.content, QStringLiteral("Hello.\n你好。\nTom: How are you?\n你好吗？\n"));
    f.picker.file = QStringLiteral("/nonexistent.txt");
    f.router.execute(32854);
    // This is the complete list, so the successful import before it showed no notice.
    EXPECT_EQ(f.notices.shown, QStringList{"1无法读取这个文本文件！无法打开文件"});
    EXPECT_EQ(f.catalogue.content, QStringLiteral("Hello.\n你好。\nTom: How are you?\n你好吗？\n"));
    f.picker.file.clear(); // cancelled
    f.router.execute(32854);
    EXPECT_EQ(f.notices.shown.size(), 1);
    // A document that is no text leaves the area alone and says why.
    f.picker.file = QStringLiteral(LUMO_SOURCE_DIR "/tests/data/fixtures/word-document-picked-as-text.docx");
    f.router.execute(32854);
    EXPECT_EQ(f.notices.shown.last(), QStringLiteral("1这不是文本文件，请选择 .txt 文本文件！"));
    EXPECT_EQ(f.catalogue.content, QStringLiteral("Hello.\n你好。\nTom: How are you?\n你好吗？\n"));
}

} // namespace
} // namespace lumo
