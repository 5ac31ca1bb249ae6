// The settings of a label's seven- and fourteen-segment display, with a change notification.
#pragma once

#include "uColor.h"
#include "uDispl_Segments.h"

#include <QString>

#include <cstdint>
#include <functional>

class TDispl {
public:
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // One character per cell: "8" a seven-segment digit, any other letter a fourteen-segment
    // character, blank an empty cell, "," "." ":" narrow cells.
    QString Format() const { return FFormat; }
    void SetFormat(const QString& Value);
    std::uint8_t SizeX() const { return FSizeX; }
    void SetSizeX(std::uint8_t Value) { Change(FSizeX, Value); }
    std::uint8_t SizeY() const { return FSizeY; }
    void SetSizeY(std::uint8_t Value) { Change(FSizeY, Value); }
    std::uint8_t SpaceSX() const { return FSpaceSX; }
    void SetSpaceSX(std::uint8_t Value) { Change(FSpaceSX, Value); }
    std::uint8_t SpaceSY() const { return FSpaceSY; }
    void SetSpaceSY(std::uint8_t Value) { Change(FSpaceSY, Value); }
    std::uint8_t SizeT() const { return FSizeT; }
    void SetSizeT(std::uint8_t Value) { Change(FSizeT, Value); }
    std::uint8_t Spacing() const { return FSpacing; }
    void SetSpacing(std::uint8_t Value) { Change(FSpacing, Value); }
    // A preset of the six sizes: 0 to 4; other values are only stored.
    std::uint8_t Size() const { return FSize; }
    void SetSize(std::uint8_t Value);
    TColor ColorA() const { return FColorA; }
    void SetColorA(TColor Value) { Change(FColorA, Value); }
    // clNone leaves unlit segments undrawn.
    TColor ColorD() const { return FColorD; }
    void SetColorD(TColor Value) { Change(FColorD, Value); }

    // Copies every value of Source; the owner is told of the change.
    void Assign(const TDispl& Source);

    TSegmentSizes SegmentSizes() const;

    // Told of every change that shows.
    std::function<void()> OnChange;

private:
    // The sizes and colours show only while the display is on.
    template <typename T>
    void Change(T& Field, T Value)
    {
        Field = Value;
        if (FEnabled)
            Changed();
    }
    void Changed();

    bool FEnabled = false;
    QString FFormat;
    std::uint8_t FSizeX = 4;
    std::uint8_t FSizeY = 4;
    std::uint8_t FSpaceSX = 2;
    std::uint8_t FSpaceSY = 2;
    std::uint8_t FSizeT = 1;
    std::uint8_t FSpacing = 0;
    std::uint8_t FSize = 0;
    TColor FColorA = clRed;
    TColor FColorD = clMaroon;
};
