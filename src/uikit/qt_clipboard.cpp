/*
 * Passes the text commands' clipboard and file requests on to Qt's clipboard and open-file dialog.
 */
#include "qt_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>

namespace lumo {

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtTextFilePicker::chooseTextFile(const QString& startFolder)
{
    // A cancelled dialog gives an empty string, which the caller has to tell from a path.
    return QFileDialog::getOpenFileName(parent_ ? parent_ : QApplication::activeWindow(), QStringLiteral("文本文件"), startFolder,
                                        QStringLiteral("文本文件 (*.txt *.TXT)"));
}

} // namespace lumo
