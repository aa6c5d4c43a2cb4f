#pragma once
// Reading text files that pupils bring from anywhere: UTF-8 with or without a
// byte-order mark, UTF-16 with a mark or recognised by its zero bytes,
// otherwise GB18030 (which covers GBK).

#include <QByteArray>
#include <QString>
#include <optional>

namespace lumo {

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Gb18030 };

TextEncoding detectEncoding(const QByteArray& bytes);
// Decodes the whole content; the byte-order mark is dropped.
QString decodeText(const QByteArray& bytes);

// Whether the bytes read as text: no NUL byte (unless UTF-16 with a mark)
// and hardly any control characters. A word-processor document, a PDF or a
// picture is no text.
bool looksLikeText(const QByteArray& bytes);
// The start of the file looks like text; false when it cannot be read.
bool isTextFile(const QString& path);

// Reads a text file whole; nullopt when it cannot be opened or read, and
// `error` (when given) says why. Files larger than `maxBytes` are refused
// rather than read halfway.
// The bytes of `path`, at most `maxBytes` of them: a larger file, or a
// device or pipe that gives more, is refused with `error` set, as is one
// that cannot be opened or read.
// The longest recording read whole: over half an hour of 16 kHz mono.
inline constexpr qint64 kLongestRecordingBytes = 64 * 1024 * 1024;

std::optional<QByteArray> readFileLimited(const QString& path, qint64 maxBytes, QString* error = nullptr);

std::optional<QString> readTextFile(const QString& path, qint64 maxBytes = 32 * 1024 * 1024,
                                    QString* error = nullptr);

} // namespace lumo
