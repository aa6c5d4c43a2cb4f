// A face asked for by name is the face itself, never the font system's
// fallback in its place: 楷体 is no family fontconfig has, it gives another.
#include "uikit/interface_font.h"

#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(InterfaceFont, AFaceTheFontSystemReplacesIsNamedMissing)
{
    EXPECT_EQ(missingFaces({kInterfaceFontFamily, QStringLiteral("AR PL KaitiM GB"), QStringLiteral("楷体"),
                            QStringLiteral("No Such Face 42")}),
              (QStringList{QStringLiteral("楷体"), QStringLiteral("No Such Face 42")}));
    EXPECT_EQ(missingInterfaceFaceNotice(), QString());
}

TEST(InterfaceFont, KaitiAskedForByItsChineseNameIsTheMainlandKaitiFace)
{
    applyInterfaceFont();
    EXPECT_EQ(QFontInfo(QFont(kKaitiName)).family(), kKaitiFaces.first());
    EXPECT_EQ(QApplication::font().family(), kInterfaceFontFamily);
}

} // namespace
} // namespace lumo
