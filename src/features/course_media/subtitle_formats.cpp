/*
 * Holds the table of script readers and answers lookups from it. Each row pairs extensions with a
 * plain function of one signature, so callers can load a script without knowing its format; the
 * three text formats share LoadTextScript and differ only in the parser handed to it. The
 * extension lists do not overlap, so the row order matters to the search beside a medium, not to
 * the lookup by extension.
 */
#include "subtitle_formats.h"

#include "features/course_media/subtitle_files.h"
#include "features/course_media/subtitle_readers.h"
#include "stores/course_table.h"

#include <QFileInfo>

namespace lumo {

namespace {

bool readCourseTable(const QString& path, CourseTable& table, NoticeSink& notices)
{
    // A table that loads but holds no sentence counts as a failure.
    return LoadCourseTable(path, table, notices) && table.count > 0;
}

// The blank script stands for a medium without one: no file, or an empty
// one, is no script and is not told; anything else is a course table.
bool readBlankOrCourseTable(const QString& path, CourseTable& table, NoticeSink& notices)
{
    const QFileInfo info(path);
    // Only an absent path or a file of zero bytes is blank; a folder goes on to the course table
    // loader.
    if (!info.exists() || (info.isFile() && info.size() == 0)) {
        table.clear();
        return false;
    }
    return readCourseTable(path, table, notices);
}

bool readSubRip(const QString& path, CourseTable& table, NoticeSink& notices)
{
    return LoadTextScript(path, table, notices, ReadSubRip);
}

bool readSubStation(const QString& path, CourseTable& table, NoticeSink& notices)
{
    return LoadTextScript(path, table, notices, ReadSubStation);
}

bool readLrc(const QString& path, CourseTable& table, NoticeSink& notices)
{
    return LoadTextScript(path, table, notices, ReadLrc);
}

} // namespace

const std::vector<SubtitleReader>& SubtitleReaders()
{
    // Built on the first call and kept for the program's life, so the pointers SubtitleReaderFor()
    // gives out stay valid. The empty third field of the last row keeps it out of the search
    // beside a medium.
    static const std::vector<SubtitleReader> readers = {
        {QStringLiteral("LRC"), {QStringLiteral(".lrc")}, QStringLiteral(".lrc"), readLrc},
        {QStringLiteral("course table"), {QStringLiteral(".script"), QStringLiteral(".jar")}, QStringLiteral(".script"),
         readCourseTable},
        {QStringLiteral("SubRip"), {QStringLiteral(".srt"), QStringLiteral(".nsub")}, QStringLiteral(".srt"), readSubRip},
        {QStringLiteral("SubStation"), {QStringLiteral(".ass"), QStringLiteral(".ssa"), QStringLiteral(".mysub")},
         QStringLiteral(".ass"), readSubStation},
        {QStringLiteral("blank script"), {QStringLiteral(".lumosub")}, QString(), readBlankOrCourseTable},
    };
    return readers;
}

const SubtitleReader* SubtitleReaderFor(const QString& path)
{
    const QString ext = FileExtension(path);
    if (ext.isEmpty())
        return nullptr;
    for (const SubtitleReader& reader : SubtitleReaders())
        if (reader.extensions.contains(ext))
            return &reader;
    return nullptr;
}

QStringList SubtitleExtensions()
{
    QStringList all;
    for (const SubtitleReader& reader : SubtitleReaders())
        all += reader.extensions;
    return all;
}

} // namespace lumo
