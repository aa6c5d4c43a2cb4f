/*
 * Decides with a lock file which start owns a data folder, and lets later starts reach the owner
 * through a local socket. claim() comes first: the owner then listens, while a start that got
 * OtherRuns calls askFirstToShow(), whose request ends in the owner's show handler. No reply is
 * sent.
 */
#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStorageInfo>

namespace lumo {

namespace {
constexpr int kConnectMs = 2000;
// Less free space than this is a full disk.
constexpr qint64 kFullDiskBytes = 1024 * 1024;
const QByteArray kShowRequest = "show\n";
} // namespace

// The socket name takes 16 of the 40 hex digits of the absolute path's SHA-1, which keeps it short
// and free of slashes. Each folder thus has its own name.
SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent),
      serverName_(QStringLiteral("LumoHanZi-")
                  + QString::fromLatin1(QCryptographicHash::hash(QDir(dataFolder).absolutePath().toUtf8(),
                                                                 QCryptographicHash::Sha1)
                                            .toHex()
                                            .left(16))),
      lock_(QDir(dataFolder).absoluteFilePath(QStringLiteral("LumoHanZi.lock")))
{
    // A lock left by a program that died is taken over at once.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

SingleInstance::Claim SingleInstance::claim()
{
    const QString folder = QFileInfo(lock_.fileName()).absolutePath();
    // On a first start the folder may not exist yet, and the lock file needs it.
    QDir().mkpath(folder);
    if (!lock_.tryLock(0)) {
        if (lock_.error() == QLockFile::LockFailedError)
            return Claim::OtherRuns;
        // Not another program: the folder cannot be written to.
        const QStorageInfo disk(folder);
        problem_ = disk.isValid() && disk.bytesAvailable() < kFullDiskBytes
                       ? QStringLiteral("磁盘已满：无法写入数据文件夹 %1。本次的更改无法保存。").arg(folder)
                       : QStringLiteral("无法写入数据文件夹 %1（磁盘可能已满或没有写入权限）。本次的更改可能无法保存。")
                             .arg(folder);
        return Claim::CannotWrite;
    }
    server_ = std::make_unique<QLocalServer>();
    // A socket file left by a program that died would stop the listening.
    QLocalServer::removeServer(serverName_);
    server_->listen(serverName_);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kShowRequest.trimmed()) && show_)
                    show_();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return Claim::First;
}

// True means the request was written, not that the window came up. Connecting and writing may each
// take two seconds.
bool SingleInstance::askFirstToShow()
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(kShowRequest);
    return socket.waitForBytesWritten(kConnectMs);
}

} // namespace lumo
