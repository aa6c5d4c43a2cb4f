// The PDF converter the program starts as "AppData/Tools/wkhtmltopdf": an
// HTML page to a PDF with Qt WebEngine's printing, without a display, on
// the command line the program gives wkhtmltopdf (converter_options.h).
//
// The copybook sheets are 954 CSS pixels wide, laid out for 125 pixels an
// inch on A4 inside 8 mm margins (194 mm). Chromium prints 96 pixels an
// inch, but a page wider than the paper (up to a third) is laid out at its
// own width and shrunk to fit, as WebKit did in wkhtmltopdf: the sheets come
// out at 954 pixels to 194 mm, their cells in the same millimetres. Zooming them
// instead (CSS zoom 96/125) rounds every cell up to a whole pixel: cells of
// 64 pixels came out 13.2 mm instead of 13.0.
//
// Exit 0 once the whole PDF is written; 1 when the page cannot be read or
// printed, or a picture of it did not load ("Failed to load URL", and no
// PDF: a document without its pictures is no document); 2 for a command
// line it does not take; 3 when the PDF cannot be written (full disk,
// unwritable folder). It never leaves part of a PDF behind.
#include "pdf_converter/converter_options.h"
#include "pdf_converter/headless_web_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMarginsF>
#include <QMimeDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

using lumo::ConverterOptions;

// The exit codes.
constexpr int kPageFailed = 1;
constexpr int kUsage = 2;
constexpr int kCannotWrite = 3; // the program's kConverterCannotWrite

bool quiet = false;

void say(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The page and its pictures are read through a scheme of our own,
// "lumopage:/PATH": Chromium's file: loader gives every file a buffer of
// half a megabyte to fill, which made loading a page of 7,000 picture files
// take six seconds. The page's relative links (".\png\HanZi3.png", with
// Windows separators, as file: URLs allow) resolve within the scheme.
const QByteArray kPageScheme = QByteArrayLiteral("lumopage");

QUrl PageUrl(const QString& path)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kPageScheme));
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

// The local file a "lumopage:" URL names.
QString LocalPath(const QUrl& url)
{
    return QDir::cleanPath(url.path(QUrl::FullyDecoded).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// The page's files, from the allowed folders only.
class PageFiles final : public QWebEngineUrlSchemeHandler {
public:
    explicit PageFiles(const ConverterOptions& options) : options_(options) {}
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QString path = LocalPath(job->requestUrl());
        if (!lumo::MayRead(options_, path)) {
            if (!quiet)
                say(QStringLiteral("Warning: Blocked access to file %1").arg(path));
            return job->fail(QWebEngineUrlRequestJob::RequestDenied);
        }
        auto* file = new QFile(path, job);
        if (!file->open(QIODevice::ReadOnly))
            return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        job->reply(mimeTypes_.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1(), file);
    }

private:
    const ConverterOptions& options_;
    QMimeDatabase mimeTypes_;
};

// Nothing but the page's own files is read: no file: URL, nothing from the
// network.
class PageFilesOnly final : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String(kPageScheme) && scheme != QLatin1String("data")) {
            if (!quiet)
                say(QStringLiteral("Warning: Blocked access to %1").arg(info.requestUrl().toString()));
            info.block(true);
        }
    }
};

// The pictures of the page that did not load, as a JSON list of their URLs.
const char kMissedPictures[] =
    "JSON.stringify(Array.from(document.images).filter(i => !i.complete || i.naturalWidth === 0)"
    ".map(i => i.currentSrc || i.src))";

// Writes `pdf` to `path` whole, or removes the regular file it wrote (never
// a device or a link given as the PDF).
bool WritePdf(const QString& path, const QByteArray& pdf, QString* error)
{
    QFile file(path);
    const QFileInfo before(path);
    const bool plainFile = !before.isSymLink() && (!before.exists() || before.isFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file.errorString();
        return false;
    }
    errno = 0;
    const bool written = file.write(pdf) == pdf.size() && file.flush() && ::fsync(file.handle()) == 0;
    const int why = errno;
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        *error = file.error() != QFileDevice::NoError ? file.errorString() : qt_error_string(why);
        if (plainFile)
            file.remove();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    lumo::PrepareHeadlessWebEngine();
    QWebEngineUrlScheme scheme(kPageScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    QGuiApplication app(argc, argv);

    ConverterOptions options;
    QString error;
    if (!lumo::ParseConverterOptions(app.arguments().mid(1), &options, &error)) {
        say(QStringLiteral("Error: %1").arg(error));
        say(QStringLiteral("usage: wkhtmltopdf [--page-size A4] [--margin-top MM] [--margin-bottom MM] "
                           "[--margin-left MM] [--margin-right MM] [--orientation Portrait|Landscape] "
                           "[--allow FOLDER]... [--quiet] PAGE.html OUT.pdf"));
        return kUsage;
    }
    quiet = options.quiet;
    if (!QFileInfo(options.page).isFile()) {
        say(QStringLiteral("Error: there is no page %1").arg(options.page));
        return kPageFailed;
    }

    QWebEngineProfile profile; // off the record: nothing kept on disk
    PageFiles pageFiles(options);
    profile.installUrlSchemeHandler(kPageScheme, &pageFiles);
    PageFilesOnly pageFilesOnly;
    profile.setUrlRequestInterceptor(&pageFilesOnly);
    QWebEnginePage web(&profile);
    web.settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    web.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    web.settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);

    const QPageLayout layout(QPageSize(options.pageMm, QPageSize::Millimeter),
                             options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(options.marginLeftMm, options.marginTopMm, options.marginRightMm,
                                       options.marginBottomMm),
                             QPageLayout::Millimeter);
    const auto fail = [&](int code, const QString& why) {
        say(why);
        app.exit(code);
    };
    const auto print = [&] {
        if (!quiet)
            say(QStringLiteral("Printing pages"));
        web.printToPdf(
            [&](const QByteArray& pdf) {
                if (pdf.isEmpty())
                    return fail(kPageFailed, QStringLiteral("Error: printing %1 failed").arg(options.page));
                QString why;
                if (!WritePdf(options.pdf, pdf, &why))
                    return fail(kCannotWrite, QStringLiteral("Error: Unable to write to destination %1: %2").arg(options.pdf, why));
                if (!quiet)
                    say(QStringLiteral("Done"));
                app.exit(0);
            },
            layout);
    };
    QObject::connect(&web, &QWebEnginePage::loadFinished, &app, [&](bool ok) {
        if (!ok)
            return fail(kPageFailed, QStringLiteral("Error: the page %1 did not load").arg(options.page));
        web.runJavaScript(QString::fromLatin1(kMissedPictures), QWebEngineScript::ApplicationWorld,
                          [&](const QVariant& missed) {
            const QJsonDocument json = QJsonDocument::fromJson(missed.toString().toUtf8());
            if (!json.isArray())
                return fail(kPageFailed, QStringLiteral("Error: the pictures of %1 cannot be checked").arg(options.page));
            const QJsonArray urls = json.array();
            if (!urls.isEmpty()) {
                for (const QJsonValue& url : urls)
                    say(QStringLiteral("Error: Failed to load %1")
                            .arg(QStringLiteral("file://") + LocalPath(QUrl(url.toString()))));
                return fail(kPageFailed, QStringLiteral("Error: %1 pictures of the page did not load").arg(urls.size()));
            }
            print();
        });
    });
    QObject::connect(&web, &QWebEnginePage::renderProcessTerminated, &app,
                     [&](QWebEnginePage::RenderProcessTerminationStatus, int code) {
        fail(kPageFailed, QStringLiteral("Error: the page's renderer ended (code %1)").arg(code));
    });
    if (!quiet)
        say(QStringLiteral("Loading page"));
    web.load(PageUrl(options.page));
    return app.exec();
}
