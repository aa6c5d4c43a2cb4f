#pragma once
// The converter's command line, the one the program gives wkhtmltopdf:
//
//   wkhtmltopdf [OPTION]... PAGE.html OUT.pdf
//
// --page-size/-s NAME (A3, A4, A5, B5, Letter, Legal), --orientation/-O
// Portrait|Landscape, --margin-top/-T, --margin-bottom/-B, --margin-left/-L,
// --margin-right/-R (a length in mm, or with a unit: 8mm, 0.8cm, 0.3in),
// --allow FOLDER (repeatable: local files are read from these folders
// only), --quiet/-q. Any other option is refused: a
// converter that quietly dropped an option would write a different
// document than the one asked for.

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace lumo {

struct ConverterOptions {
    QSizeF pageMm{210, 297}; // portrait
    bool landscape = false;
    double marginTopMm = 10, marginBottomMm = 10, marginLeftMm = 10, marginRightMm = 10;
    QStringList allowed; // absolute folders; empty: every local file
    bool quiet = false;
    QString page;
    QString pdf;
};

// The options of `arguments` (without the program name); false and `error`
// set when they are not a command line the converter runs.
bool ParseConverterOptions(const QStringList& arguments, ConverterOptions* options, QString* error);

// Whether the local file `path` may be read: it is the page itself or lies
// inside an allowed folder (every file when none is given).
bool MayRead(const ConverterOptions& options, const QString& path);

} // namespace lumo
