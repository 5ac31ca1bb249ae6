// Turns fuzzer bytes into the options byte and the text the harnesses read.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Ends the run as a crash, so that the fuzzer keeps the input that broke a check.
inline void FuzzCheck(bool Condition)
{
    if (!Condition)
        __builtin_trap();
}

struct TFuzzInput {
    uint8_t Options = 0;
    QString Text;
};

// The first byte chooses options; with its top bit set the rest is read as UTF-16 code units
// (so every 16-bit character is reachable), otherwise as Latin-1 (so the fuzzer finds the
// ASCII grammar quickly).
inline TFuzzInput MakeFuzzInput(const uint8_t* Data, size_t Size)
{
    TFuzzInput Input;
    if (Size == 0)
        return Input;
    Input.Options = Data[0];
    const char* Rest = reinterpret_cast<const char*>(Data + 1);
    const qsizetype Length = static_cast<qsizetype>(Size - 1);
    if (Input.Options & 0x80)
        Input.Text = QString(reinterpret_cast<const QChar*>(Data + 1), Length / 2);
    else
        Input.Text = QString::fromLatin1(Rest, Length);
    return Input;
}
