#include "core/pupil_data.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace lumo {

namespace {

// Copies what `from` holds (a file, or a folder's files at any depth) to
// `to` where nothing is yet; the number of files copied.
int copyMissing(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    if (source.isFile()) {
        if (QFileInfo::exists(to))
            return 0;
        QDir().mkpath(QFileInfo(to).absolutePath());
        return QFile::copy(from, to) ? 1 : 0;
    }
    if (!source.isDir())
        return 0;
    int copied = 0;
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        copied += copyMissing(file, to + QLatin1Char('/') + QDir(from).relativeFilePath(file));
    }
    return copied;
}

// The pupil's files the program ships defaults of.
bool isDefault(PathId id)
{
    return id == PathId::UiSettingsFile || id == PathId::KeyPointStore || id == PathId::UserCourseFolder;
}

// Folders of the cache that generated pages share with shipped pictures
// they refer to by relative paths.
const char* const kSharedCacheFolders[] = {"AppData/temp", "AppData/Resource/Test", "AppData/Resource/Game"};

} // namespace

PupilDataOutcome PreparePupilData(const AppPaths& paths)
{
    PupilDataOutcome out;
    const AppRoots& roots = paths.roots();
    if (!roots.split())
        return out;
    for (const QString& folder : {roots.pupil, roots.cache}) {
        if (!QDir().mkpath(folder)) {
            out.ok = false;
            out.error = QStringLiteral("无法创建文件夹：%1").arg(QDir::toNativeSeparators(folder));
            return out;
        }
    }
    // The folders of every file the program writes, as the build lays them out.
    for (const PathEntry& e : pathTable()) {
        if (e.root == Root::Program)
            continue;
        const QString path = paths.at(e.id);
        QDir().mkpath(path.endsWith(QLatin1Char('/')) ? path : QFileInfo(path).absolutePath());
    }
    const QString marker = roots.pupil + QLatin1String(kFirstStartMarker);
    const bool firstStart = !QFileInfo::exists(marker);
    for (const PathEntry& e : pathTable()) {
        if (e.root != Root::Pupil)
            continue;
        const QString relative = QString::fromUtf8(e.relative);
        const QString from = roots.program + relative;
        const QString to = roots.pupil + relative;
        if (isDefault(e.id)) {
            // The sample course only at the first start, into an empty
            // course folder: what the pupil deleted stays deleted.
            if (e.id == PathId::UserCourseFolder && (!firstStart || !QDir(to).isEmpty()))
                continue;
            out.seeded += copyMissing(from, to);
        } else if (firstStart) {
            out.broughtOver += copyMissing(from, to);
        }
    }
    for (const char* folder : kSharedCacheFolders)
        copyMissing(roots.program + QLatin1String(folder), roots.cache + QLatin1String(folder));
    if (firstStart) {
        QFile f(marker);
        if (f.open(QIODevice::WriteOnly))
            f.write("The sample course and the pupil's files of the program's folder were copied here.\n");
    }
    if (out.broughtOver > 0)
        out.notice = QStringLiteral("已把程序文件夹里原来的学习资料（%1个文件）复制到：%2")
                         .arg(out.broughtOver)
                         .arg(QDir::toNativeSeparators(roots.pupil));
    return out;
}

} // namespace lumo
