#pragma once
// What several fuzz targets share: a quiet notice sink, and input bytes
// written as files of a program folder for the readers that take paths.

#include "core/app_paths.h"
#include "core/notice_sink.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace lumo::fuzz {

struct Silent : NoticeSink {
    void showNotice(int, const QString&, int) override {}
};

// A property of the reader that does not hold: the fuzzer reports it.
inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

// One program folder for the life of the fuzzer, in memory where the
// machine has a tmpfs: the writers flush every file to the disk.
inline const AppPaths& fuzzPaths()
{
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/lumo-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/lumo-fuzz-XXXXXX"));
    static const AppPaths paths(dir.path());
    return paths;
}

// The input cut at form feeds: piece k becomes the file of files[k]; the
// files no piece reaches are written empty, so no run sees the last one's.
inline void writePieces(const QByteArray& input, std::initializer_list<PathId> files)
{
    const QList<QByteArray> pieces = input.split('\f');
    qsizetype k = 0;
    for (const PathId id : files) {
        writeFile(fuzzPaths().at(id), k < pieces.size() ? pieces[k] : QByteArray());
        ++k;
    }
}

} // namespace lumo::fuzz
