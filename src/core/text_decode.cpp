/*
 * Works out the encoding of raw bytes, decodes them to a QString and reads files under a size
 * limit. decodeText() and looksLikeText() both rest on the answer of detectEncoding(), so a change
 * of its rules affects them together. readTextFile() chains readFileLimited() and decodeText(),
 * while isTextFile() judges only the beginning of a file. Nothing is kept between calls.
 */
#include "text_decode.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace lumo {

TextEncoding detectEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BE;
    // UTF-16 without a mark: English text in it has a zero byte in every
    // other place.
    if (bytes.size() >= 4) {
        qsizetype zeroEven = 0, zeroOdd = 0;
        // The first 4096 bytes at most are sampled; an odd last byte belongs to no pair and is
        // left out.
        const qsizetype pairs = std::min<qsizetype>(bytes.size(), 4096) / 2;
        for (qsizetype i = 0; i < pairs; ++i) {
            zeroEven += bytes[2 * i] == 0 ? 1 : 0;
            zeroOdd += bytes[2 * i + 1] == 0 ? 1 : 0;
        }
        // One side needs at least 40% zeros and the other under 5%. With 100 pairs, 40 zeros in
        // second place and 4 in first place give little-endian; a fifth zero in first place rules
        // it out.
        if (zeroOdd * 10 >= pairs * 4 && zeroEven * 20 < pairs)
            return TextEncoding::Utf16LE;
        if (zeroEven * 10 >= pairs * 4 && zeroOdd * 20 < pairs)
            return TextEncoding::Utf16BE;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is turned into a QString, so this line must run
    // before hasError() means anything. Plain ASCII and empty input pass as UTF-8.
    const QString probe = utf8(bytes);
    (void)probe;
    return utf8.hasError() ? TextEncoding::Gb18030 : TextEncoding::Utf8;
}

QString decodeText(const QByteArray& bytes)
{
    switch (detectEncoding(bytes)) {
    case TextEncoding::Utf8: {
        QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return d(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    }
    case TextEncoding::Utf16LE: {
        QStringDecoder d(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return d(bytes.startsWith("\xFF\xFE") ? bytes.mid(2) : bytes);
    }
    case TextEncoding::Utf16BE: {
        QStringDecoder d(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return d(bytes.startsWith("\xFE\xFF") ? bytes.mid(2) : bytes);
    }
    case TextEncoding::Gb18030:
        break;
    }
    QStringDecoder gb("GB18030", QStringDecoder::Flag::Stateless);
    // GB18030 is looked up by name and depends on the converters Qt was built with, unlike the
    // encodings above.
    if (!gb.isValid())
        return QString::fromLatin1(bytes); // no converter: keep the bytes visible rather than lose them
    return gb(bytes);
}

bool looksLikeText(const QByteArray& bytes)
{
    const TextEncoding encoding = detectEncoding(bytes);
    // UTF-16 is full of zero bytes, so the byte loop below would reject it. It is decoded first
    // and refused only if it holds a U+0000 character.
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE)
        return !decodeText(bytes).contains(QChar(0));
    // Up to one byte in a hundred may be a control character: 200 bytes pass with 2 and fail with
    // 3.
    qsizetype controls = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0)
            return false;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A)
            ++controls;
    }
    // A stray control character or two in a long text is still text.
    return controls * 100 <= bytes.size();
}

bool isTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return looksLikeText(file.read(64 * 1024));
}

std::optional<QByteArray> readFileLimited(const QString& path, qint64 maxBytes, QString* error)
{
    const auto fail = [error](const QString& reason) -> std::optional<QByteArray> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("无法打开文件"));
    const QString tooLarge = QStringLiteral("文件太大（超过 %1 MB）").arg(maxBytes / (1024 * 1024));
    // Refuses a file of known size before any of it is loaded into memory.
    if (file.size() > maxBytes)
        return fail(tooLarge);
    // A device or pipe has no size: at most one byte past the limit is read.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("无法读取文件"));
    // The extra byte requested above tells a full file from one that goes on: with a limit of 10,
    // 10 bytes are accepted and 11 refused. This also catches a file that grew after the size
    // check.
    if (bytes.size() > maxBytes)
        return fail(tooLarge);
    return bytes;
}

std::optional<QString> readTextFile(const QString& path, qint64 maxBytes, QString* error)
{
    const auto bytes = readFileLimited(path, maxBytes, error);
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

} // namespace lumo
