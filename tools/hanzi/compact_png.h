#pragma once
// The smallest PNG this builder writes of a picture of few colours, pixel
// for pixel the picture: a palette of only the colours it uses (the
// translucent ones first, so that the transparency table is short), 1, 2, 4
// or 8 bits a pixel as the colours need, no chunk but the image's own, and
// the rows compressed as small as Zopfli's deflate search makes them (zlib's
// best where that is smaller). The stores hold tens of thousands of such
// pictures, most of them a few hundred bytes.

#include <QByteArray>
#include <QImage>

namespace lumo {

// `image` as PNG bytes; a picture of more than 256 colours is written as
// Qt's own writer writes it.
QByteArray CompactPng(const QImage& image);

// `data` as a zlib stream: Zopfli's or zlib's at level 9, the shorter.
QByteArray SmallestZlibStream(const QByteArray& data);

// `image` as Qt's own PNG writer writes it at its best compression.
QByteArray QtPng(const QImage& image);

} // namespace lumo
