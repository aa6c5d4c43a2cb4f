/*
 * Tells the pupil where the PDF is, then asks the file manager over D-Bus to select it without
 * waiting for the reply, and opens the folder when there is no session bus or the call ends in an
 * error.
 */
#include "features/copybooks/ui/file_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace lumo {

namespace {
constexpr int kFileManagerWaitMs = 5000;
}

void FileManagerShower::showDocument(const QString& pdfPath)
{
    notices_.showNotice(NoticeInformation, kDocumentWrittenNotice.arg(pdfPath), 10);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(pdfPath);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(pdfPath).toString()} << QString();
    // No reply within 5000 ms counts as an error too and leads to the folder. The handler captures
    // this, so the shower has to outlive a call that is still waiting.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kFileManagerWaitMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [this, watcher, pdfPath] {
        if (watcher->isError())
            openFolder(pdfPath);
        watcher->deleteLater();
    });
}

void FileManagerShower::openFolder(const QString& pdfPath)
{
    // Without a file manager the notice with the path is all there is.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pdfPath).absolutePath()));
}

} // namespace lumo
