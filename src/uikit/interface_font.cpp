/*
 * Sets the default font, registers substitutes for a family name, and finds missing families by
 * comparing the name asked for with the one matched. The QApplication must exist first.
 */
#include "interface_font.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>

namespace lumo {

void applyInterfaceFont()
{
    // Starting from the current default keeps its size; only the families and the style hint
    // change.
    QFont font = QApplication::font();
    font.setFamilies({kInterfaceFontFamily});
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    QFont::insertSubstitutions(kKaitiName, kKaitiFaces);
}

QStringList missingFaces(const QStringList& families)
{
    QStringList missing;
    for (const QString& family : families) {
        QFont font(family);
        font.setStyleStrategy(QFont::NoFontMerging);
        // The face the font system matched: another family is a fallback.
        if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0)
            missing.append(family);
    }
    return missing;
}

QString missingInterfaceFaceNotice()
{
    if (missingFaces({kInterfaceFontFamily}).isEmpty())
        return {};
    return QStringLiteral("缺少字体“%1”（请安装 fonts-noto-cjk），汉字可能显示为其他字形。").arg(kInterfaceFontFamily);
}

} // namespace lumo
