/*
 * Sorts course files by extension and finds the script lying beside a medium. Extensions are taken
 * from the text after the last separator, so dots in folder names do not count. The reader list in
 * subtitle_formats decides what a script is and in which order candidates are tried. Only the
 * search for a script touches the disk.
 */
#include "subtitle_files.h"

#include "features/course_media/subtitle_formats.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace lumo {

QString FileExtension(const QString& path)
{
    const QString name = FileNameOfPath(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

MediaKind MediaFileKind(const QString& fileName)
{
    static const QStringList video = {".avi", ".mkv", ".rm",  ".rmvb", ".mp4", ".mov",  ".flv", ".mpg", ".mpe", ".3gp", ".wma",
                                      ".wmv", ".asf", ".m4v", ".f4v",  ".swf", ".ts",   ".m2ts", ".dat", ".vob", ".media"};
    static const QStringList audio = {".mp3", ".wav", ".ogg", ".ape", ".acc", ".m4a", ".flac"};
    const QString ext = FileExtension(fileName);
    if (ext.isEmpty())
        return MediaKind::Other;
    if (video.contains(ext))
        return MediaKind::Video;
    if (audio.contains(ext))
        return MediaKind::Audio;
    // A bare extension such as ".srt" works as a path here, since its last "." is its first
    // character.
    if (SubtitleReaderFor(ext))
        return MediaKind::Script;
    return MediaKind::Other;
}

QString ReplaceExtension(const QString& path, const QString& extension)
{
    // Only a "." of the file name counts: "/home/pupil/.local/lesson" keeps its folder.
    const qsizetype nameStart = path.size() - FileNameOfPath(path).size();
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // No "." at all gives -1, which is below nameStart even for a bare name, where that is 0.
    if (dot < nameStart)
        return nameStart == 0 ? extension : path + extension;
    return path.left(dot) + extension;
}

QString FileNameOfPath(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString FindSubtitleFile(const QString& mediaPath)
{
    for (const SubtitleReader& reader : SubtitleReaders()) {
        // An empty extension would turn "lesson.mp4" into "lesson" and take a file of that name
        // for a script.
        if (reader.besideMedium.isEmpty())
            continue;
        const QString candidate = ReplaceExtension(mediaPath, reader.besideMedium);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace lumo
