// Pages on the program's web profile, with the real web engine offscreen:
// text asked for in "楷体" is drawn in the Kaiti face, and a <font> colour
// written "RGB(r,g,b)" is shown as that colour.
#include "tests/wait_for.h"
#include "uikit/interface_font.h"
#include "uikit/web_pane_view.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(WebPaneView, KaitiByNameAndOldStyleColoursAreShownAsThePageMeansThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>"
                              "<p><span id=\"asked\" style=\"font-family:楷体; font-size:40px\">Kaiti 123 wmq</span></p>"
                              "<p><span id=\"kaiti\" style=\"font-family:'%1'; font-size:40px\">Kaiti 123 wmq</span></p>"
                              "<p><span id=\"sans\" style=\"font-family:'%2'; font-size:40px\">Kaiti 123 wmq</span></p>"
                              "<p><font color=\"RGB(85,85,85)\">正确答案：<font id=\"key\" color=\"RGB(0,100,0)\">4</font>"
                              "</font></p></body></html>")
                   .arg(kKaitiFaces.first(), kInterfaceFontFamily)
                   .toUtf8());
    page.close();

    WebPaneView view;
    view.resize(800, 600);
    view.show();
    bool loaded = false;
    QObject::connect(&view, &WebPaneView::loadFinished, [&](bool ok) { loaded = ok; });
    view.load(QUrl::fromLocalFile(path));
    ASSERT_TRUE(waitFor([&] { return loaded; }, 30000)) << "the page did not load";

    const QString measure = QStringLiteral(
        "document.fonts.status != 'loaded' ? '' : ["
        "getComputedStyle(document.getElementById('key')).color,"
        "document.getElementById('asked').getBoundingClientRect().width,"
        "document.getElementById('kaiti').getBoundingClientRect().width,"
        "document.getElementById('sans').getBoundingClientRect().width].join('|')");
    QString result;
    ASSERT_TRUE(waitFor([&] {
        view.view()->page()->runJavaScript(measure, [&](const QVariant& v) { result = v.toString(); });
        return waitFor([&] { return !result.isEmpty(); }, 500);
    }, 20000)) << "the page was never measured";
    const QStringList parts = result.split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 4) << result.toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("rgb(0, 100, 0)"));
    // The two faces draw the line at different widths, so the widths tell
    // which face drew the text asked for as 楷体.
    ASSERT_NE(parts[2], parts[3]) << "the Kaiti and the interface face measure alike";
    EXPECT_EQ(parts[1], parts[2]) << "楷体 " << parts[1].toStdString() << " px, Kaiti " << parts[2].toStdString()
                                  << " px, sans " << parts[3].toStdString() << " px";
}

} // namespace
} // namespace lumo
