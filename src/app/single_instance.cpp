/*
 * Uses a lock file to decide which program is the first on a data folder, and a local socket to
 * reach that program. The winner of the lock listens; a later start, refused by claim(), sends one
 * short request that runs the show handler.
 */
#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace lumo {

namespace {
constexpr int kConnectMs = 2000;
const QByteArray kShowRequest = "show\n";
} // namespace

// The name comes from the folder's absolute path alone, so two starts on one folder arrive at the
// same socket; 16 hex digits of the hash keep it short.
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

bool SingleInstance::claim()
{
    // The lock file cannot be created in a folder that does not exist yet.
    QDir().mkpath(QFileInfo(lock_.fileName()).absolutePath());
    if (!lock_.tryLock(0))
        return false;
    // Only the holder of the lock gets here, so the removal below does not hit the socket of a
    // running first program.
    server_ = std::make_unique<QLocalServer>();
    // A socket file left by a program that died would stop the listening.
    QLocalServer::removeServer(serverName_);
    server_->listen(serverName_);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, hence the loop.
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kShowRequest.trimmed()) && show_)
                    show_();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

bool SingleInstance::askFirstToShow()
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(kShowRequest);
    // True means the request was sent, not that the window has come forward.
    return socket.waitForBytesWritten(kConnectMs);
}

} // namespace lumo
