// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

// Turns the program's PNG icon into the raw picture the application object
// reads at start-up: width and height as two native 32-bit words, then the
// premultiplied ARGB32 pixels row by row. Decoding a PNG at every start
// would bring libpng and zlib into the process for one small picture.
//
// Usage: icon_pixels INPUT.png OUTPUT

#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels INPUT.png OUTPUT\n");
        return 2;
    }
    const QImage Picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (Picture.isNull()) {
        std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile Output(QString::fromLocal8Bit(argv[2]));
    const std::uint32_t Size[] = { std::uint32_t(Picture.width()), std::uint32_t(Picture.height()) };
    const qsizetype RowBytes = qsizetype(Picture.width()) * 4;
    bool Written = Output.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && Output.write(reinterpret_cast<const char*>(Size), sizeof Size) == sizeof Size;
    for (int Row = 0; Written && Row < Picture.height(); ++Row)
        Written = Output.write(reinterpret_cast<const char*>(Picture.constScanLine(Row)), RowBytes) == RowBytes;
    if (!Written || !Output.flush()) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
        Output.remove();
        return 1;
    }
    return 0;
}
