#pragma once
// Every whole-file write of the program: the new bytes go to a temporary
// file beside the target, which replaces the target only once all of them
// are on disk. A failed write keeps the old file as it was.

#include <QByteArray>
#include <QString>

namespace lumo {

// Writes `bytes` as the whole content of `path`, creating its folder. A
// symbolic link at `path` is replaced by the file, never written through; a
// target that is no regular file (a pipe) is written in place. On failure
// `error` (when given) gets the reason: disk full, read-only, …
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Writes a scratch file: one the program makes again whenever it needs it
// (the pictures and pages of a document being made), so it is written in
// place without a flush to disk. A link at `path` is removed first, never
// written through. On failure `error` (when given) gets the reason.
bool writeScratchFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A scratch copy of `from` at `to`, written as writeScratchFile() writes.
bool copyScratchFile(const QString& from, const QString& to);

// Moves `from` over `to` in one step (rename(2)): a reader sees the old
// file or the new one, never none.
bool replaceFileAtomically(const QString& from, const QString& to);

// The pupil's words for the reason a file could not be written (errno).
QString writeFailureReason(int errorNumber);

} // namespace lumo
