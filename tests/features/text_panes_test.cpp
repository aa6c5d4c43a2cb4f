// The three text panes on real widgets, offscreen.
#include "stores/keyword_store.h"
#include "features/catalogue/ui/main_playlist_dlg.h"
#include "features/lessons/ui/test_dlg.h"
#include "features/dialogue/ui/han_zi_tie_dlg.h"
#include "engines/recogniser/recognition_score.h"
#include "uikit/catalogue_tree.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <memory>

namespace lumo {
namespace {

// Chooses the entry `text` of the menu that pops up next, with the keyboard
// as a pupil could; `seen` gets the menu's entries. Without a popup nothing
// is chosen (the caller's check then fails).
void chooseFromNextPopup(const QString& text, QStringList* seen = nullptr, int tries = 50)
{
    // The call only arms a timer and returns, so it must come before the code that opens the menu.
    // The lambda then runs inside the menu's own event loop. It copies its captures, but seen is a
    // bare pointer, so the list must outlive the popup.
    QTimer::singleShot(10, [=] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            // No popup is up yet, so look again 10 ms later with one try fewer. With the default
            // of 50 that makes 51 looks, about half a second, before giving up.
            if (tries > 0)
                chooseFromNextPopup(text, seen, tries - 1);
            return;
        }
        for (QAction* a : menu->actions()) {
            // Entries are recorded up to and including the chosen one, because the loop returns
            // there. When nothing matches, the whole menu is recorded.
            if (seen)
                *seen << a->text();
            if (a->text() == text) {
                // Return triggers the active entry, so the wanted one has to be made active first.
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        // Without a match the menu must still be closed, or its event loop would keep the test
        // waiting for good.
        menu->close();
    });
}

// While it lives, answers every question box that comes up with `answer`
// and keeps the questions asked.
struct QuestionAnswerer {
    // The timer is a member, so polling and its connection end with this object. The lambda holds
    // this, which is why the object has to stay where it was built.
    QTimer timer;
    QStringList asked;
    explicit QuestionAnswerer(QMessageBox::StandardButton answer)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Most ticks can come while no question is up; they leave asked untouched, so an empty
            // list means that no box appeared.
            if (!box)
                return;
            // The text is taken before the click, since the click ends the box. The answer has to
            // be one of the buttons the box offers, as button() gives null for others.
            asked << box->text();
            box->button(answer)->click();
        });
        timer.start(10);
    }
};

void selectAll(QTextEdit* box)
{
    // A QTextCursor is independent of the one the widget shows, so the selection becomes the
    // widget's only through setTextCursor.
    QTextCursor c(box->document());
    c.select(QTextCursor::Document);
    box->setTextCursor(c);
}

// charFormat() describes the character before the cursor, hence the step of one: position 3 is
// read with the cursor at 4. At the start of a non-empty block Qt gives the format of the
// character after the cursor instead, so the position of a line break yields the first character
// of the next line.
QColor colourAt(QTextEdit* box, int position)
{
    QTextCursor c(box->document());
    c.setPosition(position + 1);
    return c.charFormat().foreground().color();
}

// In this text the offsets are "A" 0, the first "Hello" 3, the line break 8, "B" 9 and the second
// "Hello" 12. The steps depend on each other, because each search begins at the start that the one
// before left in scriptHighlightRange().
TEST(HighlightText, ScriptBoxMovesForwardFromThePreviousStart)
{
    CHanZiTieDlg dlg;
    dlg.InitReadingPanel(PaneStyle{Qt::white, Qt::black, 1.0});
    dlg.scriptBox()->setText(QStringLiteral("A: Hello\nB: Hello"));
    const QColor red(255, 0, 0);
    dlg.HighlightText(1, QStringLiteral("hello"), red); // case ignored
    EXPECT_EQ(dlg.scriptHighlightRange().start, 3);
    // The search begins at the previous start, not behind the previous match, so the same word is
    // found at 3 again rather than at 12.
    dlg.HighlightText(1, QStringLiteral("Hello"), red);
    EXPECT_EQ(dlg.scriptHighlightRange().start, 3); // same place twice
    dlg.HighlightText(1, QStringLiteral("B: Hello"), red);
    EXPECT_EQ(dlg.scriptHighlightRange().start, 9);
    EXPECT_EQ(colourAt(dlg.scriptBox(), 3), QColor(Qt::white)); // the previous highlight is gone
    EXPECT_EQ(colourAt(dlg.scriptBox(), 12), red);
    // "A: Hello" lies before the current start of 9 and a forward search would miss it. An empty
    // range makes the next search begin at the top.
    dlg.scriptHighlightRange() = {};
    dlg.HighlightText(1, QStringLiteral("A: Hello"), red);
    EXPECT_EQ(dlg.scriptHighlightRange().start, 0);
    // A miss empties the range, so it does not go on pointing at the last match.
    dlg.HighlightText(1, QStringLiteral("nowhere"), red);
    EXPECT_TRUE(dlg.scriptHighlightRange().empty());
    // Position 0 was red after the search for "A: Hello"; it must have the pane's white text
    // colour again at the end.
    dlg.ClearScriptHighlight();
    EXPECT_EQ(colourAt(dlg.scriptBox(), 0), QColor(Qt::white));
}

TEST(HighlightText, LogsColourEveryOccurrenceButNotOneRightAfterAnother)
{
    CHanZiTieDlg dlg;
    dlg.InitReadingPanel(PaneStyle{Qt::white, Qt::black, 1.0});
    dlg.dialogueLog()->setText(QStringLiteral("Me: a\nMachine: b\nMe: c\nMe: d\nMe: e\nMe: f"));
    const QColor green(0, 200, 0);
    // Target 2 is the dialogue log and 3 the score log; unlike target 1, both colour more than one
    // match in a single call.
    dlg.HighlightText(2, QStringLiteral("Me:"), green);
    int coloured = 0;
    // Each line is a block whose position() is the offset of its first character. "Machine:" also
    // begins with M but is not counted, which leaves five "Me:" lines.
    for (QTextBlock b = dlg.dialogueLog()->document()->begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(QLatin1String("Me:")) && colourAt(dlg.dialogueLog(), b.position()) == green)
            ++coloured;
    EXPECT_EQ(coloured, 5);
    // The second "ab" starts at 2, exactly where the first ends, and stays uncoloured. In the
    // dialogue log above, other characters always separate two matches, so all five were found.
    dlg.scoreLog()->setText(QStringLiteral("abab"));
    dlg.HighlightText(3, QStringLiteral("ab"), green);
    EXPECT_EQ(colourAt(dlg.scoreLog(), 0), green);
    EXPECT_NE(colourAt(dlg.scoreLog(), 2), green);
}

TEST(CHanZiTieDlg, ScoringWritesIntoTheScoreLog)
{
    CHanZiTieDlg dlg;
    dlg.InitReadingPanel(PaneStyle{Qt::white, Qt::black, 1.0});
    // The log is used through its ScoreLog interface, as the scoring code sees it; the checks then
    // read the widget behind it.
    ScoreLog& log = dlg.scoreSink();
    log.appendText(QStringLiteral("----\nHow are you?\n"));
    log.appendText(QStringLiteral("得分：80\n"));
    log.highlightEvery(QStringLiteral("得分"), kResultHighlight);
    EXPECT_EQ(dlg.scoreLog()->text(), QStringLiteral("----\nHow are you?\n得分：80\n"));
    // The text before "得分" is 5 + 13 = 18 characters long, so 17 is the line break. colourAt puts
    // the cursor at 18, the start of the last line, and so reads the colour of "得".
    EXPECT_EQ(colourAt(dlg.scoreLog(), 17), QColor(255, 153, 18));
    EXPECT_EQ(colourAt(dlg.scoreLog(), 6), QColor(Qt::white));
}

TEST(CHanZiTieDlg, AScoreDoesNotScrollTheScoreLogButTheNextLinesNotesDo)
{
    CHanZiTieDlg dlg;
    dlg.InitReadingPanel(PaneStyle{Qt::white, Qt::black, 1.0});
    dlg.resize(600, 300);
    // The scroll bar gets its range from the laid-out widget, so the pane needs a size and has to
    // be shown before the bar is read.
    dlg.show();
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("line %1").arg(i);
    dlg.setText(PracticePanel::Score, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    QScrollBar* bar = dlg.scoreLog()->verticalScrollBar();
    // Without this the test could pass for nothing: if all 80 lines fitted, value and maximum
    // would both be 0.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);
    // The pupil reads the notes at the top while the score arrives below.
    ReportScore(dlg.scoreSink(), FormatScoreLine(QStringLiteral("80")));
    // Scrolling or layout still waiting in the event queue is carried out here, so a late jump
    // would be seen by the next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(dlg.scoreLog()->text().endsWith(QStringLiteral("Scores : 80分\n")));
    // A failure scrolls to the end, so that the pupil sees it.
    ReportRecognitionFailure(dlg.scoreSink());
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(CHanZiTieDlg, LayoutAndContextMenu)
{
    CHanZiTieDlg dlg;
    dlg.resize(900, 600);
    // A hidden widget gets its resize event only when it is shown, so the geometry is read after
    // show(). At 900 x 600 the score log takes the right 300, and the left column, 5 pixels in, is
    // split 480 to 120, which is four to one.
    dlg.show();
    EXPECT_EQ(dlg.scriptBox()->geometry(), QRect(5, 0, 595, 480));
    EXPECT_EQ(dlg.dialogueLog()->geometry(), QRect(5, 480, 595, 120));
    EXPECT_EQ(dlg.scoreLog()->geometry(), QRect(600, 0, 300, 600));
    dlg.scoreLog()->setText(QStringLiteral("x  hello  y"));
    EXPECT_EQ(dlg.contextMenuFor(dlg.scoreLog()), nullptr); // nothing selected
    QTextCursor c(dlg.scoreLog()->document());
    // Positions 1 to 10 cover "  hello  " with two spaces on each side, so the menu text "hello"
    // below shows that the selection is trimmed.
    c.setPosition(1);
    c.setPosition(10, QTextCursor::KeepAnchor);
    dlg.scoreLog()->setTextCursor(c);
    QString looked;
    // The callback is set before the menu is built, since the entries' enabled state is read from
    // the finished menu: entry 0 has its action, entry 2 has none.
    dlg.setLookUpWord([&](const QString& w) { looked = w; });
    QMenu* menu = dlg.contextMenuFor(dlg.scoreLog());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(dlg.contextMenuText(), QStringLiteral("hello"));
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_FALSE(menu->actions()[2]->isEnabled()); // no voice to read with yet
    menu->actions()[0]->trigger();
    EXPECT_EQ(looked, QStringLiteral("hello"));
    // contextMenuFor hands the menu to the caller, who has to delete it.
    delete menu;
}

// Writes four rows whose keys spell a path with "+" between the levels, numbered 0 to 3 in
// displayno. The key without "+" and the three-level key are there for the tree's edge cases.
void makeLessonStore(const QString& path)
{
    KeywordStore s;
    // ASSERT needs a function returning void and leaves only this helper, so the fixture's
    // constructor carries on after a failure.
    ASSERT_EQ(s.open(path, true), 0);
    s.exec(QStringLiteral("create table tablename(strkeyword, strcontent, displayno)"));
    int n = 0;
    for (const auto& [k, v] : std::vector<std::pair<QString, QString>>{
             {"A+1", "One.\n一。"}, {"A+2", "It#s two."}, {"B", "never listed"}, {"C+Unit+L", "Deep."}})
        s.exec(QStringLiteral("insert into tablename values(?, ?, ?)"), {k, v, n++});
}

// A lesson pane on a temporary store, with a hand-driven clock and the script box of a real
// dialogue pane. Members are destroyed in reverse order, so dlg, declared last, goes first, while
// the clock, state, script box and folder it was given still exist.
struct LessonPane {
    QTemporaryDir dir;
    ManualClock clock;
    AppState state;
    CHanZiTieDlg tie;
    std::unique_ptr<CTestDlg> dlg;
    LessonPane()
    {
        makeLessonStore(dir.filePath(QStringLiteral("SelectedTxt.data")));
        dlg = std::make_unique<CTestDlg>(clock, state, dir.filePath(QStringLiteral("SelectedTxt.data")));
        // The script box is connected before the pane is initialised, and the store file is
        // written before the pane is created with its path.
        dlg->setScriptBox(tie.scriptBox());
        dlg->InitLessonPane(PaneStyle{Qt::white, Qt::black, 1.0});
    }
    // Clicks an item and lets its delayed load run. Stopping at 199 ms with 1 ms left pins the
    // delay at exactly 200 ms; the last millisecond fires the timer, so the text is loaded when
    // this returns.
    void click(QTreeWidgetItem* item)
    {
        dlg->itemClicked(item);
        clock.advance(199);
        ASSERT_TRUE(clock.remaining(dlg.get(), CTestDlg::kLoadTimer) == 1);
        clock.advance(1);
    }
};

// Only the clicked folder's next level is added, so the order of clicks matters: a child pointer
// can be taken only after its parent was clicked.
TEST(CTestDlg, FolderClicksOpenCloseAndReopenWithoutDuplicates)
{
    LessonPane p;
    QTreeWidget* tree = p.dlg->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2); // A and C; B has no "+"
    QTreeWidgetItem* a = tree->topLevelItem(0);
    EXPECT_EQ(a->text(0), QStringLiteral("A"));
    p.click(a);
    EXPECT_EQ(p.dlg->textArea()->text(), QStringLiteral("\n")); // A has no text of its own
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_EQ(itemImage(a->child(0)), ImageLesson);
    EXPECT_TRUE(a->isExpanded());
    // One flag for each of the two lessons under A.
    EXPECT_EQ(p.dlg->lessonFlags(), (QStringList{"1", "1"}));
    p.click(a);
    EXPECT_FALSE(a->isExpanded());
    EXPECT_EQ(itemImage(a), ImageFolderClosed);
    // The third click opens the folder again. The count must still be 2; adding the children
    // afresh would make it 4.
    p.click(a);
    EXPECT_TRUE(a->isExpanded());
    EXPECT_EQ(a->childCount(), 2);
    // a lesson with an apostrophe stored as "#"
    p.click(a->child(1));
    EXPECT_EQ(p.dlg->textArea()->text(), QStringLiteral("It's two.\n"));
    EXPECT_EQ(p.state.loadedKey, QStringLiteral("A+2"));
    // the text went to the dialogue pane's script box
    EXPECT_EQ(p.tie.scriptBox()->text(), QStringLiteral("It's two."));
    // deeper folders are marked as folders
    QTreeWidgetItem* c = tree->topLevelItem(1);
    // The only key here is "C+Unit+L". The click adds just "Unit", and since a level follows below
    // it, it gets the folder image and not the lesson image.
    p.click(c);
    ASSERT_EQ(c->childCount(), 1);
    EXPECT_EQ(itemImage(c->child(0)), ImageFolderClosed);
    // The search starts at A but finds an item under C, so it goes on from the given item to the
    // top-level items after it.
    EXPECT_EQ(FindItemByText(tree->topLevelItem(0), QStringLiteral("Unit")), c->child(0));
    EXPECT_EQ(FindItemByText(tree->topLevelItem(0), QStringLiteral("2")), a->child(1));
    EXPECT_EQ(FindItemByText(tree->topLevelItem(0), QStringLiteral("Nope")), nullptr);
}

TEST(CTestDlg, AppendKeepsBothTextsAndPlaybackRestartsOnlyForText)
{
    LessonPane p;
    QTreeWidgetItem* a = p.dlg->tree()->topLevelItem(0);
    // The folder has to be opened first, because the lessons used below are its children.
    p.click(a);
    p.state.appendText = true;
    p.state.playing = true;
    // The folder click left a bare line break in the area. It is emptied so that the first load
    // meets an empty area although append is on.
    p.dlg->textArea()->setText(QString());
    p.click(a->child(0));
    EXPECT_EQ(p.dlg->textArea()->text(), QStringLiteral("One.\n一。\n")); // empty area: replaced
    EXPECT_EQ(p.state.pendingPageCommand, QStringLiteral("BeginPlay"));
    // The command is cleared before each click; otherwise one left from the load before would
    // satisfy the next check.
    p.state.pendingPageCommand.clear();
    p.click(a->child(1));
    EXPECT_EQ(p.dlg->textArea()->text(), QStringLiteral("One.\n一。\nIt's two.\n"));
    EXPECT_EQ(p.state.pendingPageCommand, QStringLiteral("BeginPlay"));
    p.state.pendingPageCommand.clear();
    p.click(a); // no text: playback is not restarted
    EXPECT_TRUE(p.state.pendingPageCommand.isEmpty());
}

TEST(CTestDlg, AutoPlayStopsTheCopyToTheScriptBox)
{
    LessonPane p;
    p.dlg->textArea()->setText(QStringLiteral("First."));
    // Setting the text area is enough to update the script box; no lesson has to be clicked. With
    // autoPlay on, the same step leaves the box as it was.
    EXPECT_EQ(p.tie.scriptBox()->text(), QStringLiteral("First."));
    p.state.autoPlay = true;
    p.dlg->textArea()->setText(QStringLiteral("Second."));
    EXPECT_EQ(p.tie.scriptBox()->text(), QStringLiteral("First."));
}

// Keeps each notice as its kind and text run together, such as "3保存成功！"; the last argument is
// dropped.
struct Notices : NoticeSink {
    QStringList shown;
    void showNotice(int kind, const QString& text, int) override { shown << QString::number(kind) + text; }
};

// A catalogue pane with one shipped text and no user file yet. The order of members matters:
// library takes its paths from dir, and dlg comes last so that it is destroyed before the objects
// it was given.
struct CataloguePane {
    QTemporaryDir dir;
    ManualClock clock;
    AppState state;
    Notices notices;
    TextLibrary library{dir.filePath(QStringLiteral("MainText.data")), dir.filePath(QStringLiteral("User.data"))};
    RichTextBox sentenceArea;
    RichTextBox scriptBox;
    std::unique_ptr<CMainPlaylistDlg> dlg;
    CataloguePane()
    {
        // The shipped store is filled before the pane is created and initialised, so its text is
        // in the tree from the start.
        KeywordStore s;
        s.open(dir.filePath(QStringLiteral("MainText.data")), true);
        s.exec(QStringLiteral("create table tablename(strkeyword, strcontent, displayno)"));
        s.exec(QStringLiteral("insert into tablename values('日常生活+早上问好', 'A: Good morning!', 1)"));
        dlg = std::make_unique<CMainPlaylistDlg>(clock, state, notices, library);
        dlg->setFollowers(&sentenceArea, &scriptBox);
        dlg->InitCatalogue(PaneStyle{Qt::white, Qt::black, 1.0});
    }
    // Clicks an item of either tree and lets 200 ms pass, so the delayed load has run on return.
    void click(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        dlg->itemClicked(tree, item);
        clock.advance(200);
    }
};

TEST(CMainPlaylistDlg, LoadsTextsKeepsTheOtherAreasInStepAndSavesToTheLibrary)
{
    CataloguePane p;
    QTreeWidget* tree = p.dlg->catalogueTree();
    // The shipped folder and the library's root. The root is there although nothing has been saved
    // yet.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("用户资料库"));
    p.click(tree, tree->topLevelItem(0));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    p.click(tree, tree->topLevelItem(0)->child(0));
    EXPECT_EQ(p.dlg->titleBox()->text(), QStringLiteral("日常生活+早上问好"));
    // The two followers get the text without the final line break that the pane's own area
    // carries.
    EXPECT_EQ(p.sentenceArea.text(), QStringLiteral("A: Good morning!"));
    EXPECT_EQ(p.scriptBox.text(), QStringLiteral("A: Good morning!"));

    // Saving tidies the text: tabs go, so "Tab\there." becomes "Tabhere.", and the empty line and
    // the last line break are dropped.
    p.dlg->textArea()->setText(QStringLiteral("Tom's line.\n\tTab\there.\n\n汤姆的话。\n"));
    p.dlg->titleBox()->setText(QStringLiteral("用户资料库+My Text"));
    p.dlg->SaveToLibrary();
    EXPECT_EQ(p.notices.shown.last(), QStringLiteral("3保存成功！"));
    EXPECT_EQ(p.library.LoadText(QStringLiteral("用户资料库+My Text")), QStringLiteral("Tom's line.\nTabhere.\n汤姆的话。"));
    QTreeWidgetItem* root = tree->topLevelItem(1);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("My Text"));

    p.dlg->titleBox()->setText(QStringLiteral("  "));
    p.dlg->SaveToLibrary();
    EXPECT_EQ(p.notices.shown.last(), QStringLiteral("1请给文档添加标题！"));
    p.dlg->titleBox()->setText(QStringLiteral("T"));
    // Line breaks and tabs alone count as no content, since nothing is left of them after the
    // tidying.
    p.dlg->textArea()->setText(QStringLiteral("\n\t\n"));
    p.dlg->SaveToLibrary();
    EXPECT_EQ(p.notices.shown.last(), QStringLiteral("1请给文档添加内容！"));

    // A title with a line break is refused and nothing is saved.
    p.dlg->titleBox()->setText(QStringLiteral("Two\nlines"));
    p.dlg->textArea()->setText(QStringLiteral("Text."));
    p.dlg->SaveToLibrary();
    EXPECT_EQ(p.notices.shown.last(), QStringLiteral("1") + kTitleControlNotice);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 1);
    EXPECT_TRUE(p.library.LoadText(QStringLiteral("用户资料库+Two\nlines")).isEmpty());
}

TEST(CMainPlaylistDlg, SavingOverAnotherLibraryTextAsksFirstAndSavingBackWhereTheTextCameFromDoesNot)
{
    CataloguePane p;
    p.dlg->show();
    QTreeWidget* tree = p.dlg->catalogueTree();
    const QString mine = QStringLiteral("用户资料库+Mine");
    // Saves once with an answerer alive just for that call and returns the questions asked. An
    // empty list means that the save went through without a box, whatever answer was prepared.
    const auto save = [&](QMessageBox::StandardButton answer) {
        QuestionAnswerer answerer(answer);
        p.dlg->SaveToLibrary();
        return answerer.asked;
    };
    p.dlg->titleBox()->setText(QStringLiteral("Mine"));
    p.dlg->textArea()->setText(QStringLiteral("First."));
    // A title without a folder is saved under the library's root, so "Mine" is stored as
    // "用户资料库+Mine".
    EXPECT_EQ(save(QMessageBox::No), QStringList()) << "a new title";
    EXPECT_EQ(p.library.LoadText(mine), QStringLiteral("First."));

    // A shipped text given the title of the pupil's text: asked, "no" keeps the old one.
    p.click(tree, tree->topLevelItem(0));
    p.click(tree, tree->topLevelItem(0)->child(0));
    // The area now holds the shipped text under another text's title, so saving would replace
    // something the pupil did not load.
    p.dlg->titleBox()->setText(QStringLiteral("Mine"));
    EXPECT_EQ(save(QMessageBox::No), QStringList{QStringLiteral("已有同名文本，要覆盖吗？")});
    EXPECT_EQ(p.library.LoadText(mine), QStringLiteral("First."));
    EXPECT_EQ(p.notices.shown.last(), QStringLiteral("3没有保存，原来的文本保持不变。"));
    EXPECT_EQ(save(QMessageBox::Yes), QStringList{QStringLiteral("已有同名文本，要覆盖吗？")});
    EXPECT_EQ(p.library.LoadText(mine), QStringLiteral("A: Good morning!"));
    EXPECT_EQ(p.notices.shown.last(), QStringLiteral("3保存成功！"));

    // The pupil's text loaded, edited and saved back: one click.
    p.click(tree, findItemByKey(tree, mine));
    // The area's text already ends in a line break, so the addition starts a new line; the break
    // after it is dropped on saving.
    p.dlg->textArea()->setText(p.dlg->textArea()->text() + QStringLiteral("B: Morning!\n"));
    // The prepared answer is No, so an unexpected question would also leave the old text and fail
    // the next check.
    EXPECT_EQ(save(QMessageBox::No), QStringList());
    EXPECT_EQ(p.library.LoadText(mine), QStringLiteral("A: Good morning!\nB: Morning!"));

    // A text imported into the area is another text.
    p.dlg->areaForOthers()->setText(QStringLiteral("Imported."));
    // The title is unchanged, so an equal title alone must not skip the question; text set through
    // areaForOthers() no longer counts as the loaded one.
    EXPECT_EQ(p.dlg->titleBox()->text(), mine);
    EXPECT_EQ(save(QMessageBox::No), QStringList{QStringLiteral("已有同名文本，要覆盖吗？")});
    EXPECT_EQ(p.library.LoadText(mine), QStringLiteral("A: Good morning!\nB: Morning!"));
}

TEST(CMainPlaylistDlg, SearchShowsResultsAndDeleteIsForLibraryTextsOnly)
{
    CataloguePane p;
    p.dlg->searchBox()->setText(QStringLiteral("  "));
    p.dlg->Search();
    EXPECT_EQ(p.notices.shown.last(), QStringLiteral("1请输入关键字！"));
    p.dlg->searchBox()->setText(QStringLiteral("nothing"));
    p.dlg->Search();
    EXPECT_EQ(p.notices.shown.last(), QStringLiteral("1没有检索到数据！"));
    p.dlg->searchBox()->setText(QStringLiteral("早上"));
    p.dlg->Search();
    // The results take the catalogue's place until the search box is emptied, which brings the
    // catalogue back without another call of Search().
    EXPECT_TRUE(p.dlg->catalogueTree()->isHidden());
    ASSERT_EQ(p.dlg->resultTree()->topLevelItemCount(), 1);
    // Hits are grouped under their folder, so the text is a child of the top-level item.
    QTreeWidgetItem* hit = p.dlg->resultTree()->topLevelItem(0)->child(0);
    p.click(p.dlg->resultTree(), hit);
    EXPECT_EQ(p.dlg->textArea()->text(), QStringLiteral("A: Good morning!\n"));
    p.dlg->searchBox()->clear();
    EXPECT_FALSE(p.dlg->catalogueTree()->isHidden());

    QTreeWidget* tree = p.dlg->catalogueTree();
    EXPECT_FALSE(CMainPlaylistDlg::isDeletable(tree->topLevelItem(0)));
    EXPECT_FALSE(CMainPlaylistDlg::isDeletable(tree->topLevelItem(1))); // the library itself
    p.dlg->titleBox()->setText(QStringLiteral("Mine"));
    p.dlg->textArea()->setText(QStringLiteral("Text."));
    p.dlg->SaveToLibrary();
    // The item is looked up after the save that created it, and must not be used again once
    // DeleteItem has succeeded.
    QTreeWidgetItem* mine = tree->topLevelItem(1)->child(0);
    ASSERT_TRUE(CMainPlaylistDlg::isDeletable(mine));
    EXPECT_TRUE(p.dlg->DeleteItem(mine));
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 0);
    EXPECT_EQ(p.notices.shown.last(), QStringLiteral("3删除成功！"));
    EXPECT_TRUE(p.library.LoadText(QStringLiteral("用户资料库+Mine")).isEmpty());
}

TEST(CMainPlaylistDlg, SavingRebuildsTheTreeSoEarlierLibraryTextsStayAndTheOpenFoldersStayOpen)
{
    CataloguePane p;
    // This writes to the library behind the pane's back, so the tree learns of the text only
    // through RefreshCatalogue().
    ASSERT_TRUE(p.library.SaveUserText(QStringLiteral("用户资料库+Earlier"), QStringLiteral("Before.")));
    p.dlg->RefreshCatalogue();
    QTreeWidget* tree = p.dlg->catalogueTree();
    p.click(tree, tree->topLevelItem(0)); // the pupil opened "日常生活", never the library
    p.dlg->titleBox()->setText(QStringLiteral("New"));
    p.dlg->textArea()->setText(QStringLiteral("Now."));
    p.dlg->SaveToLibrary();

    // Items are looked up by key after the save, as pointers taken before need not survive a
    // rebuilt tree.
    QTreeWidgetItem* root = findItemByKey(tree, kUserLibraryRoot);
    ASSERT_NE(root, nullptr);
    QStringList children;
    for (int i = 0; i < root->childCount(); ++i)
        children << root->child(i)->text(0);
    // Sorted because the order of the children is not what is tested here.
    children.sort();
    EXPECT_EQ(children, (QStringList{"Earlier", "New"}));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(itemKey(tree->currentItem()), QStringLiteral("用户资料库+New"));
    QTreeWidgetItem* daily = tree->topLevelItem(0);
    EXPECT_TRUE(daily->isExpanded());
    EXPECT_EQ(daily->childCount(), 1);
    // The earlier text opens as before.
    p.click(tree, findItemByKey(tree, QStringLiteral("用户资料库+Earlier")));
    EXPECT_EQ(p.dlg->textArea()->text(), QStringLiteral("Before.\n"));
}

TEST(CMainPlaylistDlg, AppendOnKeepsTheTextAndAddsTheLoadedOne)
{
    CataloguePane p;
    QTreeWidget* tree = p.dlg->catalogueTree();
    p.click(tree, tree->topLevelItem(0));
    // "Mine." has no line break at its end; the load has to put one between the two texts.
    p.dlg->textArea()->setText(QStringLiteral("Mine."));
    p.state.appendText = true;
    p.click(tree, tree->topLevelItem(0)->child(0));
    EXPECT_EQ(p.dlg->textArea()->text(), QStringLiteral("Mine.\nA: Good morning!\n"));
    EXPECT_EQ(p.sentenceArea.text(), QStringLiteral("Mine.\nA: Good morning!"));
}

TEST(CMainPlaylistDlg, TheTreeMenuDeletesALibraryTextAfterItsDelayAndOffersNothingForOthers)
{
    CataloguePane p;
    p.dlg->show();
    QTreeWidget* tree = p.dlg->catalogueTree();
    p.dlg->titleBox()->setText(QStringLiteral("Mine"));
    p.dlg->textArea()->setText(QStringLiteral("Text."));
    p.dlg->SaveToLibrary();
    QTreeWidgetItem* mine = findItemByKey(tree, QStringLiteral("用户资料库+Mine"));
    ASSERT_NE(mine, nullptr);

    // The signal is sent by hand with the item's centre, so the pane can tell which item was
    // meant. The pane is shown first to give the item a real rectangle.
    emit tree->customContextMenuRequested(tree->visualItemRect(mine).center());
    EXPECT_TRUE(p.clock.isArmed(p.dlg.get(), CMainPlaylistDlg::kDeleteMenuTimer));
    QStringList seen;
    // Has to come before the clock moves: advance(200) opens the menu and comes back only when the
    // menu has closed.
    chooseFromNextPopup(QStringLiteral("删除"), &seen);
    p.clock.advance(200);
    EXPECT_EQ(seen, QStringList{QStringLiteral("删除")});
    EXPECT_EQ(p.notices.shown.last(), QStringLiteral("3删除成功！"));
    EXPECT_TRUE(p.library.LoadText(QStringLiteral("用户资料库+Mine")).isEmpty());
    EXPECT_EQ(findItemByKey(tree, QStringLiteral("用户资料库+Mine")), nullptr);

    // A shipped text has no menu: the timer runs out without one.
    const int shown = p.notices.shown.size();
    // The same request on a shipped folder; no chooser is armed, so a menu opening here would hold
    // up the test.
    emit tree->customContextMenuRequested(tree->visualItemRect(tree->topLevelItem(0)).center());
    p.clock.advance(200);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(p.notices.shown.size(), shown);
}

TEST(CMainPlaylistDlg, TheTextMenuReadsTheSelectionAboveTheEditMenu)
{
    CataloguePane p;
    QString spoken;
    // The first action, the dictionary, is left empty and only reading aloud is set. The entries
    // show the difference once text is selected.
    p.dlg->setTextActions(TextActions{{}, [&](const QString& t) { spoken = t; }});
    p.dlg->textArea()->setText(QStringLiteral("Read me."));
    // The menu belongs to the caller. It reflects the selection at the time it is built, so a
    // second one is built after selectAll.
    std::unique_ptr<QMenu> empty(p.dlg->textMenu());
    ASSERT_GE(empty->actions().size(), 4);
    EXPECT_EQ(empty->actions()[0]->text(), QStringLiteral("查字典"));
    EXPECT_EQ(empty->actions()[2]->text(), QStringLiteral("朗读"));
    EXPECT_FALSE(empty->actions()[2]->isEnabled()); // nothing selected
    EXPECT_TRUE(empty->actions()[3]->isSeparator());
    // The edit entries are found by object name, so the check does not depend on the language of
    // their labels.
    EXPECT_NE(empty->findChild<QAction*>(QStringLiteral("edit-paste")), nullptr);

    selectAll(p.dlg->textArea());
    std::unique_ptr<QMenu> menu(p.dlg->textMenu());
    EXPECT_FALSE(menu->actions()[0]->isEnabled()); // no dictionary yet
    ASSERT_TRUE(menu->actions()[2]->isEnabled());
    menu->actions()[2]->trigger();
    EXPECT_EQ(spoken, QStringLiteral("Read me."));
    EXPECT_NE(menu->findChild<QAction*>(QStringLiteral("edit-copy")), nullptr);
}

TEST(CTestDlg, TheMenuOpensFromTheTreeAndThePaneAfterItsDelay)
{
    LessonPane p;
    p.dlg->resize(800, 500);
    p.dlg->show();
    QString spoken;
    p.dlg->setSpeakSentence([&](const QString& t) { spoken = t; });
    p.dlg->textArea()->setText(QStringLiteral("Good morning."));
    selectAll(p.dlg->textArea());

    // The request comes from the tree, yet the entry reads the selection in the text area.
    emit p.dlg->tree()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(p.clock.isArmed(p.dlg.get(), CTestDlg::kMenuTimer));
    chooseFromNextPopup(QStringLiteral("朗读"));
    p.clock.advance(200);
    EXPECT_EQ(spoken, QStringLiteral("Good morning."));

    // Emptied so that the second round has to set it again; the chooser serves one popup and is
    // armed anew as well.
    spoken.clear();
    QContextMenuEvent onPane(QContextMenuEvent::Mouse, QPoint(2, 2));
    QApplication::sendEvent(p.dlg.get(), &onPane);
    EXPECT_TRUE(p.clock.isArmed(p.dlg.get(), CTestDlg::kMenuTimer));
    chooseFromNextPopup(QStringLiteral("朗读"));
    p.clock.advance(200);
    EXPECT_EQ(spoken, QStringLiteral("Good morning."));
}

TEST(CMainPlaylistDlg, ADamagedLibraryIsNamedInTheTreeAndLeftAlone)
{
    CataloguePane p;
    const QString user = p.dir.filePath(QStringLiteral("User.data"));
    {
        QFile f(user);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 equal bytes are not a database. The file object ends with this block, which closes
        // the file and writes it out before the refresh reads it.
        f.write(QByteArray(4096, '\x7f'));
    }
    p.dlg->RefreshCatalogue();
    QTreeWidget* tree = p.dlg->catalogueTree();
    // The problem item stands first and pushes the shipped folder to index 1.
    QTreeWidgetItem* first = tree->topLevelItem(0);
    ASSERT_TRUE(isProblemItem(first));
    EXPECT_TRUE(first->text(0).contains(user)) << first->text(0).toStdString();
    EXPECT_TRUE(first->text(0).contains(QStringLiteral("文件已损坏")));
    p.click(tree, first); // nothing to load
    EXPECT_TRUE(p.dlg->titleBox()->text().isEmpty());
    // The shipped texts are still there.
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("日常生活"));
}

} // namespace
} // namespace lumo
