/*
 * Turns an argument list into page size, margins and paths, and later decides from that result
 * which local files may be read. Parsing fills a local copy in one pass, then checks what depends
 * on several arguments together: the number of files and the room left by the margins. The
 * caller's options are assigned only after every check has passed, so a failure sets the error
 * text and leaves them as they were. Page, PDF and allowed folders go through the same path
 * clean-up as the path asked about, which lets the read check compare plain strings.
 */
#include "pdf_converter/converter_options.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace lumo {

namespace {

struct PaperSize {
    const char* name;
    double widthMm, heightMm;
};

constexpr PaperSize kPaperSizes[] = {
    {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"B5", 176, 250}, {"Letter", 215.9, 279.4},
    {"Legal", 215.9, 355.6},
};

// "8", "8mm", "0.8cm", "0.3in" as millimetres; false for anything else.
bool ParseLength(const QString& text, double* mm)
{
    // The pattern has no place for a sign, so a length is never negative. "8." and ".5" are
    // numbers too; "0.3in" gives 0.3 * 25.4 = 7.62 mm.
    static const QRegularExpression kLength(QStringLiteral("^([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(mm|cm|in)?$"));
    const QRegularExpressionMatch m = kLength.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    const double value = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    *mm = unit == QLatin1String("cm") ? value * 10 : unit == QLatin1String("in") ? value * 25.4 : value;
    return true;
}

// Makes a path absolute and folds "." and ".." away: "/a/b/../c/" becomes "/a/c". Only the root
// keeps a slash at its end.
QString Clean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

bool ParseConverterOptions(const QStringList& arguments, ConverterOptions* options, QString* error)
{
    ConverterOptions o;
    QStringList files;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // A lone "-" is collected as a file, so that it gets its own message below instead of
        // "unknown option".
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            files << a;
            continue;
        }
        if (a == QLatin1String("-q") || a == QLatin1String("--quiet")) {
            o.quiet = true;
            continue;
        }
        static const QStringList kWithValue = {
            QStringLiteral("--page-size"),     QStringLiteral("-s"),  QStringLiteral("--orientation"),
            QStringLiteral("-O"),              QStringLiteral("--margin-top"), QStringLiteral("-T"),
            QStringLiteral("--margin-bottom"), QStringLiteral("-B"),  QStringLiteral("--margin-left"),
            QStringLiteral("-L"),              QStringLiteral("--margin-right"), QStringLiteral("-R"),
            QStringLiteral("--allow")};
        // The last branch below takes whatever is left for a margin, so an option added to this
        // list needs a branch of its own.
        if (!kWithValue.contains(a)) {
            *error = QStringLiteral("unknown option %1").arg(a);
            return false;
        }
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value").arg(a);
            return false;
        }
        // The next argument is the value whatever it looks like: "--margin-top -q" fails as a
        // length and does not turn quiet on.
        const QString v = arguments[++i];
        if (a == QLatin1String("--page-size") || a == QLatin1String("-s")) {
            bool known = false;
            for (const PaperSize& p : kPaperSizes) {
                if (v.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
                    o.pageMm = QSizeF(p.widthMm, p.heightMm);
                    known = true;
                }
            }
            if (!known) {
                *error = QStringLiteral("unknown page size %1").arg(v);
                return false;
            }
        } else if (a == QLatin1String("--orientation") || a == QLatin1String("-O")) {
            if (v.compare(QLatin1String("Landscape"), Qt::CaseInsensitive) == 0)
                o.landscape = true;
            else if (v.compare(QLatin1String("Portrait"), Qt::CaseInsensitive) == 0)
                o.landscape = false;
            else {
                *error = QStringLiteral("unknown orientation %1").arg(v);
                return false;
            }
        } else if (a == QLatin1String("--allow")) {
            o.allowed << Clean(v);
        } else {
            double mm = 0;
            if (!ParseLength(v, &mm)) {
                *error = QStringLiteral("%1 needs a length (8, 8mm, 0.8cm, 0.3in), not %2").arg(a, v);
                return false;
            }
            // The side's letter is at index 9 of "--margin-top" ('t') and at index 1 of "-T".
            const QChar side = a.startsWith(QLatin1String("--")) ? a.at(9) : a.at(1);
            if (side == QLatin1Char('t') || side == QLatin1Char('T'))
                o.marginTopMm = mm;
            else if (side == QLatin1Char('b') || side == QLatin1Char('B'))
                o.marginBottomMm = mm;
            else if (side == QLatin1Char('l') || side == QLatin1Char('L'))
                o.marginLeftMm = mm;
            else
                o.marginRightMm = mm;
        }
    }
    if (files.size() != 2) {
        *error = files.size() < 2 ? QStringLiteral("a page and the PDF to write are needed")
                                  : QStringLiteral("one page and one PDF, not %1 files").arg(files.size());
        return false;
    }
    if (files.contains(QStringLiteral("-"))) {
        *error = QStringLiteral("the page and the PDF are files, not standard input or output");
        return false;
    }
    // Checked after the loop, so the order of options does not matter. A4 in landscape is 297 mm
    // wide: side margins of 150 and 147 mm are refused, as nothing would remain.
    const QSizeF page = o.landscape ? o.pageMm.transposed() : o.pageMm;
    if (o.marginLeftMm + o.marginRightMm >= page.width() || o.marginTopMm + o.marginBottomMm >= page.height()) {
        *error = QStringLiteral("the margins leave no room on the page");
        return false;
    }
    o.page = Clean(files[0]);
    o.pdf = Clean(files[1]);
    *options = o;
    return true;
}

bool MayRead(const ConverterOptions& options, const QString& path)
{
    const QString file = Clean(path);
    if (options.allowed.isEmpty() || file == options.page)
        return true;
    for (const QString& folder : options.allowed) {
        // The slash keeps "/a/pages/x.png" out when only "/a/page" is allowed. The root already
        // ends in one, and a second would match no path.
        if (file == folder || file.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace lumo
