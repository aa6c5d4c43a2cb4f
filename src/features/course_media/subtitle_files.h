#pragma once
// Course media and their subtitle scripts by file name: which kind a file
// is, and the script that lies beside a medium under the same base name.

#include <QString>

namespace lumo {

enum class MediaKind : int { Video = 1, Audio = 2, Script = 3, Other = 9 };

// The part of the file name from its last "." on, in lower case; empty
// when the name has no ".".
QString FileExtension(const QString& path);

// A script is a file of an extension some subtitle reader reads.
MediaKind MediaFileKind(const QString& fileName);

// The text before the last "." of the file name followed by `extension`
// (".lrc"); a bare name without "." gives `extension` alone, a path whose
// file name has no "." gets `extension` appended.
QString ReplaceExtension(const QString& path, const QString& extension);

// The text after the last "/" (or "\", as the old lists write them).
QString FileNameOfPath(const QString& path);

// The medium's script: its name with each reader's `besideMedium` extension
// in the readers' order (".lrc", ".script", ".srt", ".ass"), the first that
// exists; empty when none does.
QString FindSubtitleFile(const QString& mediaPath);

} // namespace lumo
