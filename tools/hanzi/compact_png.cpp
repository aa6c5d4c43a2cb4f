/*
 * Turns an image of at most 256 distinct colours into a palette PNG built by hand, and leaves any
 * other image to Qt's own writer. CompactPng gathers the colours, packs each pixel as a palette
 * index in as few bits as the count allows, then writes the chunks in the order PNG demands:
 * header, palette, transparency, pixels, end. The pixel rows go through SmallestZlibStream, which
 * tries two compressors and keeps the shorter result.
 */
#include "hanzi/compact_png.h"

#include <QBuffer>
#include <QHash>
#include <QtEndian>

#include <zopfli/zopfli.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace lumo {

namespace {

// The CRC that PNG puts after each chunk, taken a byte at a time through a table built on the
// first call.
quint32 Crc32(const QByteArray& bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutUint32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// The length counts the data alone, while the checksum covers the four type letters as well, so an
// empty IEND still has a CRC.
void PutChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    PutUint32(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out += typed;
    PutUint32(out, Crc32(typed));
}

} // namespace

QByteArray SmallestZlibStream(const QByteArray& data)
{
    // qCompress puts the length before the zlib stream; PNG wants the stream alone.
    QByteArray best = qCompress(data, 9).mid(4);
    // Zopfli's search finds a shorter deflate stream of the same bytes; one
    // block and five rounds keep a store's tens of thousands of pictures
    // within a minute on a few threads, for most of what more rounds save.
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    options.numiterations = 5;
    options.blocksplitting = 0;
    unsigned char* out = nullptr;
    std::size_t size = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, reinterpret_cast<const unsigned char*>(data.constData()),
                   std::size_t(data.size()), &out, &size);
    // Zopfli's stream must be strictly shorter to replace qCompress's, which also stands when
    // Zopfli yields nothing.
    if (out && size > 0 && qsizetype(size) < best.size())
        best = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    // Zopfli allocates the buffer with malloc, so it is released with free, not delete.
    free(out);
    return best;
}

QByteArray QtPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 9);
    return bytes;
}

QByteArray CompactPng(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    const int height = argb.height();
    if (width == 0 || height == 0)
        return QtPng(image);

    // The colours the picture uses, translucent ones first.
    std::vector<QRgb> colours;
    {
        QHash<QRgb, bool> seen;
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (seen.contains(line[x]))
                    continue;
                // Tested only for a colour not yet seen: 256 colours pass, the 257th gives up.
                // Transparent pixels with different red, green or blue count as different colours.
                if (seen.size() == 256)
                    return QtPng(image);
                seen.insert(line[x], true);
                colours.push_back(line[x]);
            }
        }
    }
    // tRNS may stop before the palette does, so with translucent colours first it needs no entries
    // for the opaque ones. The stable sort otherwise keeps the order of first appearance.
    std::stable_sort(colours.begin(), colours.end(),
                     [](QRgb a, QRgb b) { return qAlpha(a) < 255 && qAlpha(b) == 255; });
    QHash<QRgb, int> index;
    for (int i = 0; i < int(colours.size()); ++i)
        index.insert(colours[std::size_t(i)], i);
    const int n = int(colours.size());
    const int depth = n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;

    // Each row with filter 0 (none), the pixels packed from the high bit.
    const int rowBytes = (width * depth + 7) / 8;
    // Zeroed because each row's first byte is its filter type, 0, and the pixels are OR-ed into
    // the rest.
    QByteArray rows(qsizetype(height) * (rowBytes + 1), '\0');
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* out = reinterpret_cast<quint8*>(rows.data()) + qsizetype(y) * (rowBytes + 1) + 1;
        for (int x = 0; x < width; ++x) {
            const int bit = x * depth;
            // At depth 2, pixel 5 starts at bit 10: byte 1, shifted left by 8 - 2 - 2 = 4.
            out[bit / 8] |= quint8(index.value(line[x]) << (8 - depth - bit % 8));
        }
    }

    QByteArray header;
    PutUint32(header, quint32(width));
    PutUint32(header, quint32(height));
    header += char(depth);
    header += char(3); // palette
    header += QByteArray(3, '\0'); // deflate, adaptive filtering, no interlace
    QByteArray palette;
    QByteArray alphas;
    for (const QRgb c : colours) {
        palette += char(qRed(c));
        palette += char(qGreen(c));
        palette += char(qBlue(c));
        if (qAlpha(c) < 255)
            alphas += char(qAlpha(c));
    }
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "PLTE", palette);
    if (!alphas.isEmpty())
        PutChunk(png, "tRNS", alphas);
    PutChunk(png, "IDAT", SmallestZlibStream(rows));
    PutChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace lumo
