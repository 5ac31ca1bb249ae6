// Tiny picture files made by code, for the reader tests and the fuzz seed corpus. Pictures
// are given as rows from the top of 0xRRGGBB values.
#pragma once

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Fixture {

using TRows = std::vector<std::vector<std::uint32_t>>;

// A 3 x 2 picture whose every pixel differs.
inline TRows Sample()
{
    return {{0xFF0000, 0x00FF00, 0x0000FF}, {0x102030, 0xFFFFFF, 0x808080}};
}

inline void Put16(QByteArray& B, int At, unsigned V)
{
    B[At] = char(V & 0xFF);
    B[At + 1] = char(V >> 8 & 0xFF);
}

inline void Put32(QByteArray& B, int At, std::uint32_t V)
{
    Put16(B, At, V & 0xFFFF);
    Put16(B, At + 2, V >> 16);
}

inline void AppendBGR(QByteArray& B, std::uint32_t C)
{
    B += char(C & 0xFF);
    B += char(C >> 8 & 0xFF);
    B += char(C >> 16 & 0xFF);
}

struct TBmpOptions {
    int Bits = 24;
    bool TopDown = false;
    int InfoHeaderBytes = 40;
};

// An uncompressed BMP. At 4 and 8 bits the palette holds the picture's colours in order of
// appearance.
inline QByteArray Bmp(const TRows& Rows, TBmpOptions Options = {})
{
    const int W = int(Rows[0].size()), H = int(Rows.size());
    std::vector<std::uint32_t> Palette;
    if (Options.Bits <= 8)
        for (const auto& Row : Rows)
            for (std::uint32_t C : Row)
                if (std::find(Palette.begin(), Palette.end(), C) == Palette.end())
                    Palette.push_back(C);
    const int PaletteStart = 14 + Options.InfoHeaderBytes;
    const int DataStart = PaletteStart + 4 * int(Palette.size());
    QByteArray B(DataStart, '\0');
    B[0] = 'B';
    B[1] = 'M';
    Put32(B, 10, std::uint32_t(DataStart));
    Put32(B, 14, std::uint32_t(Options.InfoHeaderBytes));
    Put32(B, 18, std::uint32_t(W));
    Put32(B, 22, std::uint32_t(Options.TopDown ? -H : H));
    Put16(B, 26, 1);
    Put16(B, 28, unsigned(Options.Bits));
    Put32(B, 46, std::uint32_t(Palette.size()));
    for (std::size_t I = 0; I < Palette.size(); ++I)
        Put32(B, PaletteStart + 4 * int(I), Palette[I]);
    const int RowBytes = (W * Options.Bits + 31) / 32 * 4;
    for (int I = 0; I < H; ++I) {
        const auto& Row = Rows[std::size_t(Options.TopDown ? I : H - 1 - I)];
        QByteArray Line;
        for (int X = 0; X < W; ++X) {
            const std::uint32_t C = Row[std::size_t(X)];
            const int Index = int(std::find(Palette.begin(), Palette.end(), C) - Palette.begin());
            if (Options.Bits == 4 && X % 2 == 0)
                Line += char(Index << 4);
            else if (Options.Bits == 4)
                Line[Line.size() - 1] = char(Line[Line.size() - 1] | Index);
            else if (Options.Bits == 8)
                Line += char(Index);
            else
                AppendBGR(Line, C);
            if (Options.Bits == 32)
                Line += char(0);
        }
        Line.resize(RowBytes, '\0');
        B += Line;
    }
    Put32(B, 2, std::uint32_t(B.size()));
    Put32(B, 34, std::uint32_t(B.size() - DataStart));
    return B;
}

// A binary P6 or text P3 PPM with MaxVal 255.
inline QByteArray Ppm(const TRows& Rows, bool Binary = true)
{
    QByteArray B = QByteArray(Binary ? "P6" : "P3") + "\n# made by code\n" +
                   QByteArray::number(qsizetype(Rows[0].size())) + " " +
                   QByteArray::number(qsizetype(Rows.size())) + "\n255\n";
    for (const auto& Row : Rows)
        for (std::uint32_t C : Row)
            for (int Shift : {16, 8, 0}) {
                if (Binary)
                    B += char(C >> Shift & 0xFF);
                else
                    B += QByteArray::number(C >> Shift & 0xFF) + " ";
            }
    return B;
}

struct TTgaOptions {
    int Bits = 24;
    bool TopDown = false;
    bool RunLength = false;
    QByteArray Id;
};

// A true-colour TGA; run-length files store each row as one raw packet per pixel, the
// largest form the format allows.
inline QByteArray Tga(const TRows& Rows, TTgaOptions Options = {})
{
    const int W = int(Rows[0].size()), H = int(Rows.size());
    QByteArray B(18, '\0');
    B[0] = char(Options.Id.size());
    B[2] = char(Options.RunLength ? 10 : 2);
    Put16(B, 12, unsigned(W));
    Put16(B, 14, unsigned(H));
    B[16] = char(Options.Bits);
    B[17] = char((Options.TopDown ? 0x20 : 0) | (Options.Bits == 32 ? 8 : 0));
    B += Options.Id;
    for (int I = 0; I < H; ++I) {
        for (std::uint32_t C : Rows[std::size_t(Options.TopDown ? I : H - 1 - I)]) {
            if (Options.RunLength)
                B += char(0);
            AppendBGR(B, C);
            if (Options.Bits == 32)
                B += char(0xFF);
        }
    }
    // The version 2 footer, without which Qt's reader refuses the file.
    B += QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);
    return B;
}

} // namespace Fixture
