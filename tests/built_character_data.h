#pragma once
// A program folder of a test's own whose character tables and stores are
// the build's (linked, so nothing of the build is written) and whose shared
// pictures are copies.

#include "core/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace lumo {

inline void linkBuiltCharacterData(const AppPaths& built, const QString& program, const QStringList& skipped = {})
{
    const QString common = QFileInfo(built.at(PathId::CharacterTableFile)).absolutePath();
    const QString to = program + QStringLiteral("/AppData/Common/");
    QDir().mkpath(to + QStringLiteral("png"));
    for (const QString& name : QDir(common).entryList(QDir::Files))
        if (!skipped.contains(name))
            QFile::link(common + QLatin1Char('/') + name, to + name);
    for (const QString& name : QDir(common + QStringLiteral("/png")).entryList(QDir::Files))
        QFile::copy(common + QStringLiteral("/png/") + name, to + QStringLiteral("png/") + name);
}

} // namespace lumo
