#pragma once
// The one list of the subtitle script formats the program reads. Each
// format is a reader: its extensions and the function that reads a file of
// them into the course table. Every question about subtitle files (is this
// a script, which script lies beside a medium, how is it read) is answered
// from this list.

#include <QString>
#include <QStringList>
#include <vector>

namespace lumo {

class NoticeSink;
struct CourseTable;

struct SubtitleReader {
    QString name;           // "SubRip"
    QStringList extensions; // lower case, with the "."
    // The extension looked for beside a medium under its base name, or
    // empty; the list's order is the order they are looked for.
    QString besideMedium;
    // Reads the file into the table (cleared first), telling what went
    // wrong through the notices; true when the table holds cues.
    bool (*read)(const QString& path, CourseTable& table, NoticeSink& notices);
};

// Every reader, in the order a medium's script is looked for.
const std::vector<SubtitleReader>& SubtitleReaders();

// The reader of the file's extension (compared in lower case), or null.
const SubtitleReader* SubtitleReaderFor(const QString& path);

// Every extension of every reader.
QStringList SubtitleExtensions();

} // namespace lumo
