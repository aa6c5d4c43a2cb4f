// The dictionary window with the real web engine, offscreen: a look-up in
// the offline dictionary opens on its entry page.

#include "core/app_paths.h"
#include "features/dictionary/offline_lookup.h"
#include "features/dictionary/ui/dictionary_window.h"
#include "stores/keyword_store.h"
#include "tests/wait_for.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(DictionaryWindow, OpensOnTheEntryPageOfAnOfflineLookUp)
{
    QTemporaryDir dir;
    const AppPaths paths(dir.path());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.at(PathId::EngBaseDictStore)).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.at(PathId::DictWordPage)).absolutePath()));
    {
        KeywordStore store;
        ASSERT_EQ(store.open(paths.at(PathId::EngBaseDictStore), true), 0);
        ASSERT_EQ(store.exec(QStringLiteral("create table oxford7(keyword varchar(200), detailtxt text);")), 0);
        ASSERT_EQ(store.exec(QStringLiteral("insert into oxford7 values(?, ?);"),
                             {QStringLiteral("thunder"), QStringLiteral("<b>thunder</b>  /θʌndɝ/\\n雷 léi")}),
                  0);
    }
    ASSERT_TRUE(LookUpOffline(paths, QStringLiteral("Thunder")));

    DictionaryWindow window;
    EXPECT_TRUE(window.isHidden());
    bool loaded = false;
    window.open(QRect(100, 100, 700, 500), QUrl::fromLocalFile(paths.at(PathId::DictWordPage)));
    ASSERT_NE(window.browser(), nullptr);
    QObject::connect(window.browser(), &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(waitFor([&] { return loaded; }, 30000)) << "the entry page did not load";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry().size(), QSize(700, 500));
    EXPECT_EQ(window.browser()->geometry(), QRect(0, 30, 700, 470));
    QString text;
    window.browser()->page()->toPlainText([&](const QString& t) { text = t; });
    ASSERT_TRUE(waitFor([&] { return !text.isEmpty(); }, 10000));
    EXPECT_EQ(text, QStringLiteral("thunder /θʌndɝ/\n雷 léi"));
}

} // namespace
} // namespace lumo
