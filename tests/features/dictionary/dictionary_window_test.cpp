// The dictionary window with the real web engine, offscreen: a look-up in
// the offline dictionary opens on its entry page; the feature chooses between
// the offline entry and the web dictionaries.

#include "core/app_paths.h"
#include "core/command_ids.h"
#include "core/command_router.h"
#include "core/process_registry.h"
#include "features/dictionary/dictionary_feature.h"
#include "features/dictionary/offline_lookup.h"
#include "features/dictionary/ui/dictionary_window.h"
#include "stores/keyword_store.h"
#include "tests/feature_fakes.h"
#include "tests/wait_for.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// Creates both folders, the store's and the one the entry page is written to, then a store with a
// single entry. The assertions leave only this helper, so a failure here does not stop the calling
// test at once.
void writeDictionary(const AppPaths& paths)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.at(PathId::EngBaseDictStore)).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.at(PathId::DictWordPage)).absolutePath()));
    KeywordStore store;
    ASSERT_EQ(store.open(paths.at(PathId::EngBaseDictStore), true), 0);
    ASSERT_EQ(store.exec(QStringLiteral("create table oxford7(keyword varchar(200), detailtxt text);")), 0);
    // The doubled backslash puts a backslash and the letter n into the stored text, not a line
    // break; the look-up has to turn the pair into one on the page. The headword is in lower case,
    // while the tests ask for "Thunder".
    ASSERT_EQ(store.exec(QStringLiteral("insert into oxford7 values(?, ?);"),
                         {QStringLiteral("thunder"), QStringLiteral("<b>thunder</b>  /θʌndɝ/\\n雷 léi")}),
              0);
}

TEST(DictionaryWindow, OpensOnTheEntryPageOfAnOfflineLookUp)
{
    QTemporaryDir dir;
    const AppPaths paths(dir.path());
    writeDictionary(paths);
    // The look-up writes the page that the window then opens, so it has to succeed first.
    ASSERT_TRUE(LookUpOffline(paths, QStringLiteral("Thunder")));

    DictionaryWindow window;
    EXPECT_TRUE(window.isHidden());
    bool loaded = false;
    window.open(QRect(100, 100, 700, 500), QUrl::fromLocalFile(paths.at(PathId::DictWordPage)));
    // The browser is used on the following lines, so a missing one has to end the test here.
    ASSERT_NE(window.browser(), nullptr);
    QObject::connect(window.browser(), &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(waitFor([&] { return loaded; }, 30000)) << "the entry page did not load";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry().size(), QSize(700, 500));
    // The top 30 pixels belong to the window itself, leaving 500 - 30 = 470 for the page.
    EXPECT_EQ(window.browser()->geometry(), QRect(0, 30, 700, 470));
    QString text;
    // The web engine hands the text over later through this callback, so the test has to wait for
    // it. The string must outlive the call because it is captured by reference.
    window.browser()->page()->toPlainText([&](const QString& t) { text = t; });
    ASSERT_TRUE(waitFor([&] { return !text.isEmpty(); }, 10000));
    // The bold tags are gone, the two spaces after the headword have collapsed into one as HTML
    // does, and the stored backslash and n show as a line break.
    EXPECT_EQ(text, QStringLiteral("thunder /θʌndɝ/\n雷 léi"));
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
    // The context is built from the locals above, which are declared before the feature so that
    // they outlive it.
    FeatureContext context{clock, state, settings, notices, paths, processes, combos, status};
    DictionaryFeature feature(context);
    CommandRouter router;
    feature.registerCommands(router);
    QStringList spoken;
    FeatureServices services;
    services.speakSentence = [&](const QString& text) { spoken << text; };
    // The test puts in the speaking service, the feature adds its two look-ups to the same object,
    // and only then is the full set handed back for use.
    feature.offerServices(services);
    feature.useServices(services);
    feature.initialise();
    ASSERT_TRUE(services.lookUpWord && services.lookUpSelection);
    ASSERT_TRUE(feature.window()->isHidden());

    // 百度 chosen: only its button shows checked.
    EXPECT_TRUE(router.execute(command::DictionaryBaidu));
    EXPECT_TRUE(router.state(command::DictionaryBaidu).checked);
    EXPECT_FALSE(router.state(command::DictionaryBing).checked);

    // Offline: "查字典" shows the offline entry.
    state.internetConnected = false;
    services.lookUpWord(QStringLiteral("Thunder"));
    EXPECT_TRUE(feature.window()->isVisible());
    EXPECT_EQ(feature.window()->address(), QUrl::fromLocalFile(paths.at(PathId::DictWordPage)));
    // A word it does not know goes to the chosen web dictionary.
    services.lookUpWord(QStringLiteral("qwzxv"));
    // The fallback goes by the chosen dictionary even though the state still says offline; an
    // unknown word does not leave the old entry showing.
    EXPECT_EQ(feature.window()->address(), QUrl(QStringLiteral("https://fanyi.baidu.com/?#en/zh/qwzxv")));

    // A selection in a text view: the word spoken, the pop-up 700 × 500 on its entry.
    QWidget anchor;
    anchor.resize(1200, 800);
    anchor.show();
    // The brackets and the comma are stripped before the word is spoken and looked up.
    services.lookUpSelection(QStringLiteral("(thunder),"), &anchor);
    EXPECT_EQ(spoken, QStringList{QStringLiteral("thunder")});
    EXPECT_EQ(feature.window()->size(), QSize(700, 500));
    EXPECT_EQ(feature.window()->address(), QUrl::fromLocalFile(paths.at(PathId::DictWordPage)));
    // A Chinese selection opens nothing.
    services.lookUpSelection(QStringLiteral("雷"), &anchor);
    // The count stays at one, so the Chinese selection was not spoken either.
    EXPECT_EQ(spoken.size(), 1);

    // Online the pop-up uses the first web dictionary whatever is chosen.
    state.internetConnected = true;
    services.lookUpSelection(QStringLiteral("thunder"), &anchor);
    // 百度 is still the chosen dictionary here, and the offline store does contain the word, yet the
    // pop-up goes to the first web dictionary because the state now says online.
    EXPECT_EQ(feature.window()->address(), QUrl(QStringLiteral("https://cn.bing.com/dict/search?q=thunder")));
    feature.shutDown();
    EXPECT_TRUE(feature.window()->isHidden());
}

} // namespace
} // namespace lumo
