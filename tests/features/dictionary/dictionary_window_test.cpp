// The dictionary window with the real web engine, offscreen: a look-up in
// the offline dictionary opens on its entry page; the feature chooses between
// the offline entry and the web dictionaries.

#include "core/app_paths.h"
#include "core/command_ids.h"
#include "core/command_router.h"
#include "core/process_registry.h"
#include "core/speaker.h"
#include "features/dictionary/dictionary_feature.h"
#include "features/dictionary/offline_lookup.h"
#include "features/dictionary/ui/dictionary_window.h"
#include "stores/keyword_store.h"
#include "tests/feature_fakes.h"
#include "tests/wait_for.h"
#include "uikit/web_pane_view.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// Builds a one-word offline dictionary and the folder for the entry page; the page itself appears
// only after a look-up. It returns void because the ASSERT_ macros need that, and a failed one
// leaves only this function, not the calling test.
void writeDictionary(const AppPaths& paths)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.at(PathId::EngBaseDictStore)).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.at(PathId::DictWordPage)).absolutePath()));
    KeywordStore store;
    ASSERT_EQ(store.open(paths.at(PathId::EngBaseDictStore), true), 0);
    ASSERT_EQ(store.exec(QStringLiteral("create table oxford7(keyword varchar(200), detailtxt text);")), 0);
    // The keyword is lower case while the tests look up "Thunder", which covers matching without
    // regard to case. The "\\n" is stored as a backslash and an n, not as a line break, and has to
    // be turned into one for the page.
    ASSERT_EQ(store.exec(QStringLiteral("insert into oxford7 values(?, ?);"),
                         {QStringLiteral("thunder"), QStringLiteral("<b>thunder</b>  /θʌndɝ/\\n雷 léi")}),
              0);
}

// The web engine's renderers working for this process: forked by one of its
// zygotes, they keep the zygote's command line.
int renderers()
{
    // All processes are gathered before any is counted, since /proc may list a child before its
    // parent.
    QHash<qint64, qint64> parentOf;
    QSet<qint64> zygotes;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        bool number = false;
        const qint64 pid = QFileInfo(it.next()).fileName().toLongLong(&number);
        // /proc also holds entries that are not processes, such as "self"; only numeric names are
        // process ids.
        if (!number)
            continue;
        QFile stat(it.filePath() + QStringLiteral("/stat"));
        QFile cmdline(it.filePath() + QStringLiteral("/cmdline"));
        // A process can end between being listed and being read, so one that cannot be opened is
        // skipped rather than treated as an error.
        if (!stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray fields = stat.readAll();
        // The process name stands in parentheses and may itself hold spaces or a ")", so splitting
        // starts after the last one. From "42 (a b) S 7 1", what remains is "S 7 1", whose field 1
        // is the parent, 7.
        parentOf[pid] = fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
        if (cmdline.readAll().contains("--type=zygote"))
            zygotes.insert(pid);
    }
    int count = 0;
    for (qint64 pid : std::as_const(zygotes)) {
        const qint64 parent = parentOf.value(pid);
        // Parent and grandparent are both checked, which leaves out renderers of other programs on
        // the machine. With the test as 100, its zygote 110 and a renderer 120, 120 counts, but
        // 110 does not because 100 is no zygote.
        if (zygotes.contains(parent) && parentOf.value(parent) == QCoreApplication::applicationPid())
            ++count;
    }
    return count;
}

TEST(DictionaryWindow, OpensOnTheEntryPageOfAnOfflineLookUp)
{
    QTemporaryDir dir;
    const AppPaths paths(dir.path());
    writeDictionary(paths);
    // Writes the entry page that the window loads below, so it must come before open().
    ASSERT_TRUE(LookUpOffline(paths, QStringLiteral("Thunder")));

    DictionaryWindow window;
    EXPECT_TRUE(window.isHidden());
    bool loaded = false;
    window.open(QRect(100, 100, 700, 500), QUrl::fromLocalFile(paths.at(PathId::DictWordPage)));
    ASSERT_NE(window.browser(), nullptr);
    // The browser is there to connect to only after open(). Loading is asynchronous, so connecting
    // straight afterwards still catches the signal.
    QObject::connect(window.browser(), &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(waitFor([&] { return loaded; }, 30000)) << "the entry page did not load";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry().size(), QSize(700, 500));
    // The top 30 pixels belong to the window itself, leaving 500 - 30 = 470 for the web pane.
    EXPECT_EQ(window.web()->geometry(), QRect(0, 30, 700, 470));
    EXPECT_EQ(window.browser()->size(), QSize(700, 470));
    QString text;
    // The text arrives later through the callback, so the local it writes to must stay alive while
    // the test waits.
    window.browser()->page()->toPlainText([&](const QString& t) { text = t; });
    ASSERT_TRUE(waitFor([&] { return !text.isEmpty(); }, 10000));
    // The tags are gone, the two spaces show as one, and the stored backslash and n have become a
    // line break.
    EXPECT_EQ(text, QStringLiteral("thunder /θʌndɝ/\n雷 léi"));

    // Closed, the window lets go of its browser and the renderer ends;
    // opened again, it shows the entry.
    EXPECT_GT(renderers(), 0);
    // The count above zero just before gives the later zero its meaning: a renderer did run and
    // has ended. It ends in its own time, hence the wait.
    window.close();
    EXPECT_EQ(window.browser(), nullptr);
    EXPECT_TRUE(waitFor([] { return renderers() == 0; }, 10000)) << renderers() << " renderers still run";
    // Still true from the first load; without the reset the wait below would succeed at once.
    loaded = false;
    window.open(QRect(100, 100, 700, 500), QUrl::fromLocalFile(paths.at(PathId::DictWordPage)));
    ASSERT_NE(window.browser(), nullptr);
    // This time the signal is taken from the pane, so its forwarding of the browser's result is
    // covered too.
    QObject::connect(window.web(), &WebPaneView::loadFinished, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(waitFor([&] { return loaded; }, 30000)) << "the entry page did not load again";
}

using NoCombos = testing::FixedCombos;
using testing::NoStatus;
struct NoNotices final : NoticeSink {
    void showNotice(int, const QString&, int) override {}
};

TEST(DictionaryFeature, LooksUpOfflineWhenTheMachineWasOfflineAndOnTheChosenWebDictionaryOtherwise)
{
    QTemporaryDir dir;
    const AppPaths paths(dir.path());
    writeDictionary(paths);
    QtTimerClock clock;
    AppState state;
    UiSettings settings;
    NoNotices notices;
    ProcessRegistry processes;
    NoCombos combos;
    NoStatus status;
    // The test keeps hold of state and changes it later, and the feature is expected to follow.
    // Everything in the context is declared before the feature and so outlives it.
    FeatureContext context{clock, state, settings, notices, paths, processes, combos, status};
    DictionaryFeature feature(context);
    CommandRouter router;
    feature.registerCommands(router);
    struct Spoken final : Speaker {
        QStringList texts;
        void speakSentence(const QString& text) override { texts << text; }
    } speaker;
    QStringList& spoken = speaker.texts;
    ServiceRegistry services;
    // The speaker has to be on offer before useServices() runs, and the feature's own look-up must
    // be offered before find() can return it.
    services.offer<Speaker>(&speaker);
    feature.offerServices(services);
    feature.useServices(services);
    feature.initialise();
    WordLookUp* const lookUp = services.find<WordLookUp>();
    ASSERT_NE(lookUp, nullptr);
    ASSERT_TRUE(feature.window()->isHidden());

    // 百度 chosen: only its button shows checked.
    EXPECT_TRUE(router.execute(command::DictionaryBaidu));
    EXPECT_TRUE(router.state(command::DictionaryBaidu).checked);
    EXPECT_FALSE(router.state(command::DictionaryBing).checked);

    // Offline: "查字典" shows the offline entry.
    state.internetConnected = false;
    lookUp->lookUpWord(QStringLiteral("Thunder"));
    EXPECT_TRUE(feature.window()->isVisible());
    EXPECT_EQ(feature.window()->address(), QUrl::fromLocalFile(paths.at(PathId::DictWordPage)));
    // A word it does not know goes to the chosen web dictionary.
    lookUp->lookUpWord(QStringLiteral("qwzxv"));
    EXPECT_EQ(feature.window()->address(), QUrl(QStringLiteral("https://fanyi.baidu.com/?#en/zh/qwzxv")));

    // A selection in a text view: the word spoken, the pop-up 700 × 500 on its entry.
    QWidget anchor;
    anchor.resize(1200, 800);
    anchor.show();
    // Brackets and comma are stripped before the word is spoken and looked up: "(thunder),"
    // becomes "thunder".
    lookUp->lookUpSelection(QStringLiteral("(thunder),"), &anchor);
    EXPECT_EQ(spoken, QStringList{QStringLiteral("thunder")});
    EXPECT_EQ(feature.window()->size(), QSize(700, 500));
    EXPECT_EQ(feature.window()->address(), QUrl::fromLocalFile(paths.at(PathId::DictWordPage)));
    // A Chinese selection opens nothing.
    lookUp->lookUpSelection(QStringLiteral("雷"), &anchor);
    // Still one entry, from the selection before, so the Chinese text was not spoken either.
    EXPECT_EQ(spoken.size(), 1);

    // Online the pop-up uses the first web dictionary whatever is chosen.
    state.internetConnected = true;
    // 百度 is still the chosen dictionary and "thunder" has an offline entry, yet neither is used:
    // the address is that of 必应.
    lookUp->lookUpSelection(QStringLiteral("thunder"), &anchor);
    EXPECT_EQ(feature.window()->address(), QUrl(QStringLiteral("https://cn.bing.com/dict/search?q=thunder")));
    // Shutting down hides the open pop-up, but the window object can still be asked afterwards.
    feature.shutDown();
    EXPECT_TRUE(feature.window()->isHidden());
}

} // namespace
} // namespace lumo
