// lumo-helpdoc PAGE.html OUT.pdf: prints the help page to a PDF with Qt
// WebEngine, without a display. Chromium's PDF writer keeps the characters
// of the page in the PDF's text, so the help can be searched and copied
// (the Qt 5 WebKit printer of wkhtmltopdf maps many characters to the
// Kangxi radicals that share their glyph in the CJK fonts).
#include "pdf_converter/headless_web_engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include <cstdio>

namespace {

void say(const QString& text)
{
    std::fprintf(stderr, "lumo-helpdoc: %s\n", qPrintable(text));
}

// A whole PDF starts with its header and ends with its end-of-file mark.
bool isWholePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64)
        return false;
    const QByteArray head = file.read(5);
    file.seek(file.size() - 32);
    return head == "%PDF-" && file.read(32).contains("%%EOF");
}

} // namespace

int main(int argc, char** argv)
{
    // Made during the build: no display.
    lumo::PrepareHeadlessWebEngine();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        say(QStringLiteral("usage: lumo-helpdoc PAGE.html OUT.pdf"));
        return 2;
    }
    const QString page = QFileInfo(args[1]).absoluteFilePath();
    const QString out = QFileInfo(args[2]).absoluteFilePath();
    const QString part = out + QStringLiteral(".part");
    if (!QFileInfo(page).isFile()) {
        say(QStringLiteral("no page %1").arg(page));
        return 1;
    }
    QFile::remove(part);

    QWebEnginePage web;
    web.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    web.settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    int result = 1;
    QObject::connect(&web, &QWebEnginePage::loadFinished, &app, [&](bool ok) {
        if (!ok) {
            say(QStringLiteral("the page %1 did not load").arg(page));
            app.exit(1);
            return;
        }
        // The margins are the page's own (@page in its style sheet).
        web.printToPdf(part, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    });
    QObject::connect(&web, &QWebEnginePage::pdfPrintingFinished, &app, [&](const QString&, bool ok) {
        if (!ok || !isWholePdf(part)) {
            say(QStringLiteral("printing %1 failed").arg(page));
            app.exit(1);
            return;
        }
        QFile::remove(out);
        if (!QFile::rename(part, out)) {
            say(QStringLiteral("cannot write %1").arg(out));
            app.exit(1);
            return;
        }
        // The engine writes for its user alone; the help is for every pupil.
        QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                       | QFileDevice::ReadOther);
        app.exit(0);
    });
    // A page that never finishes loading must not hold the build.
    QTimer::singleShot(120000, &app, [&] {
        say(QStringLiteral("gave up after 120 s"));
        app.exit(1);
    });
    web.load(QUrl::fromLocalFile(page));
    result = app.exec();
    QFile::remove(part);
    return result;
}
