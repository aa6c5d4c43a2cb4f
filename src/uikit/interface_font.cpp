/*
 * Changes only the family and style hint of the application's font, keeping its size.
 */
#include "interface_font.h"

#include <QApplication>
#include <QFont>

namespace lumo {

void applyInterfaceFont()
{
    QFont font = QApplication::font();
    font.setFamilies({kInterfaceFontFamily});
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

} // namespace lumo
