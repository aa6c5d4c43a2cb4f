#include "atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace lumo {

namespace {
bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}
} // namespace

QString writeFailureReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("磁盘空间不足");
    case EROFS:
        return QStringLiteral("磁盘是只读的");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限");
    case EIO:
        return QStringLiteral("磁盘读写错误");
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo info(path);
    errno = 0;
    if (!QDir().mkpath(info.absolutePath()))
        return fail(error, writeFailureReason(errno ? errno : EACCES));
    if (info.isSymLink()) {
        // A link planted at the name is replaced, never written through:
        // the new bytes go to a file of their own beside it, which is then
        // renamed over the link itself.
        QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        errno = 0;
        if (!file.open())
            return fail(error, writeFailureReason(errno ? errno : EACCES));
        errno = 0;
        if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
            return fail(error, writeFailureReason(errno ? errno : EIO));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        if (!replaceFileAtomically(file.fileName(), info.absoluteFilePath()))
            return fail(error, writeFailureReason(errno ? errno : EIO));
        file.setAutoRemove(false);
        return true;
    }
    if (info.exists() && !info.isFile()) {
        // A pipe or device cannot be replaced without cutting off its reader.
        QFile target(path);
        // Buffered bytes fail only when flushed.
        errno = 0;
        if (target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() && target.flush())
            return true;
        return fail(error, writeFailureReason(errno ? errno : EIO));
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, writeFailureReason(errno ? errno : EACCES));
    // QSaveFile::commit() renames even when the last buffered bytes could
    // not be written (a full disk): every byte must be out before it runs.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int cause = errno ? errno : EIO;
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return fail(error, writeFailureReason(cause));
    }
    errno = 0;
    if (!file.commit())
        return fail(error, writeFailureReason(errno ? errno : EIO));
    return true;
}

bool writeScratchFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        QFile::remove(path);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        errno = 0;
        if (!QDir().mkpath(info.absolutePath()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(error, writeFailureReason(errno ? errno : EACCES));
    }
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int cause = errno ? errno : EIO;
        file.close();
        file.remove(); // no half picture is left for the page
        return fail(error, writeFailureReason(cause));
    }
    return true;
}

bool copyScratchFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    return writeScratchFile(to, source.readAll());
}

bool replaceFileAtomically(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace lumo
