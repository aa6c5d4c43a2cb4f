// The converter's command line: the program's own arguments, the short
// forms and units of wkhtmltopdf, and what it refuses; which local files
// --allow lets it read.
#include "pdf_converter/converter_options.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Splits at spaces without any quoting, so an argument in these tests cannot contain a space.
QStringList Split(const char* line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(ConverterOptions, TheProgramsCommandLine)
{
    ConverterOptions o;
    QString error;
    ASSERT_TRUE(ParseConverterOptions(Split("--page-size A4 --margin-left 8 --margin-right 8 --margin-top 6 "
                                            "--margin-bottom 6 --allow /t/temp/ /t/temp/HanZiTie.html /o/a.pdf.part"),
                                      &o, &error))
        << error.toStdString();
    EXPECT_EQ(o.pageMm, QSizeF(210, 297));
    EXPECT_FALSE(o.landscape);
    // Lengths without a unit are millimetres.
    EXPECT_EQ(QList<double>({o.marginLeftMm, o.marginRightMm, o.marginTopMm, o.marginBottomMm}),
              QList<double>({8, 8, 6, 6}));
    // The slash at the end of an allowed folder is removed when it is parsed.
    EXPECT_EQ(o.allowed, QStringList{QStringLiteral("/t/temp")});
    EXPECT_EQ(o.page, QStringLiteral("/t/temp/HanZiTie.html"));
    EXPECT_EQ(o.pdf, QStringLiteral("/o/a.pdf.part"));
}

TEST(ConverterOptions, ShortFormsAndUnits)
{
    ConverterOptions o;
    QString error;
    ASSERT_TRUE(ParseConverterOptions(Split("-s letter -O Landscape -T 1cm -B 0.5in -L 7mm -R .5 -q p.html o.pdf"), &o,
                                      &error))
        << error.toStdString();
    // The page size is kept upright even for landscape, which is a flag of its own; names are
    // accepted in lower case.
    EXPECT_EQ(o.pageMm, QSizeF(215.9, 279.4));
    EXPECT_TRUE(o.landscape);
    // All margins are converted to millimetres: 1cm is 10, 0.5in is 0.5 × 25.4 = 12.7, and .5
    // needs no leading zero.
    EXPECT_EQ(QList<double>({o.marginTopMm, o.marginBottomMm, o.marginLeftMm, o.marginRightMm}),
              QList<double>({10, 12.7, 7, 0.5}));
    EXPECT_TRUE(o.quiet);
    EXPECT_TRUE(o.allowed.isEmpty());
}

TEST(ConverterOptions, WhatItRefuses)
{
    // The messages are compared in full, so a change of wording in the parser must be made here
    // too. In the margin case 110 + 100 is 210 mm, exactly the width of A4.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"--header-center x p.html o.pdf", "unknown option --header-center"},
        {"--zoom 2 p.html o.pdf", "unknown option --zoom"},
        {"--page-size A9 p.html o.pdf", "unknown page size A9"},
        {"-O sideways p.html o.pdf", "unknown orientation sideways"},
        {"--margin-top 8pt p.html o.pdf", "--margin-top needs a length (8, 8mm, 0.8cm, 0.3in), not 8pt"},
        {"--margin-left 110 --margin-right 100 p.html o.pdf", "the margins leave no room on the page"},
        {"p.html o.pdf --allow", "--allow needs a value"},
        {"p.html", "a page and the PDF to write are needed"},
        {"a.html b.html o.pdf", "one page and one PDF, not 3 files"},
        {"p.html -", "the page and the PDF are files, not standard input or output"},
    };
    for (const auto& c : cases) {
        // New options for each case, so nothing is carried over from the line before.
        ConverterOptions o;
        QString error;
        EXPECT_FALSE(ParseConverterOptions(Split(c.line), &o, &error)) << c.line;
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.line;
    }
}

TEST(ConverterOptions, AllowedFoldersAndThePageItself)
{
    ConverterOptions o;
    QString error;
    // A repeated --allow adds a folder instead of replacing the one before.
    ASSERT_TRUE(ParseConverterOptions(Split("--allow /t/temp --allow /t/more/ /p/page.html o.pdf"), &o, &error));
    EXPECT_TRUE(MayRead(o, QStringLiteral("/t/temp/png/HanZi3.png")));
    EXPECT_TRUE(MayRead(o, QStringLiteral("/t/more/x.png")));
    // The page may be read although its folder is not allowed; the file beside it, checked below,
    // may not.
    EXPECT_TRUE(MayRead(o, QStringLiteral("/p/page.html")));
    // The path is resolved before it is compared: this one is really /t/secret.png, outside
    // /t/temp.
    EXPECT_FALSE(MayRead(o, QStringLiteral("/t/temp/../secret.png")));
    // A shared beginning is not enough; the match has to end at a folder boundary.
    EXPECT_FALSE(MayRead(o, QStringLiteral("/t/temporary/x.png")));
    EXPECT_FALSE(MayRead(o, QStringLiteral("/p/other.png")));
    // Parses into the same options on purpose: the folders of the first line must be forgotten,
    // and with no --allow at all every path may be read.
    ASSERT_TRUE(ParseConverterOptions(Split("/p/page.html o.pdf"), &o, &error));
    EXPECT_TRUE(MayRead(o, QStringLiteral("/anywhere/x.png")));
}

} // namespace
} // namespace lumo
