// Character classes of the tokenizer: one class per code 0..255, everything above is illegal.
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

enum TCharType : std::uint8_t {
    ctLetter, ctLastLetter, ctBlank, ctReturn, ctDollar, ctIllegal, ctNumber, ctNumberPrefix,
    ctPlus, ctMinus, ctExp, ctMul, ctDiv, ctOpen, ctClose, ctPoint, ctComma, ctSemicolon,
    ctPercent
};

using TCharTable = std::array<TCharType, 256>;

// The process-wide standard table, built once on first use.
const TCharTable& StdCharTable();

// Every character code is a letter except blanks, line ends and digits, so that everything
// else forms words.
TCharTable MakeLetterCharTable();

inline TCharType CharTypeOf(const TCharTable& Table, QChar C)
{
    return C.unicode() < Table.size() ? Table[C.unicode()] : ctIllegal;
}

// Only the letters (A … Z, a … z, "_") and digits of S, with an "N" in front when the result
// is empty or starts with a digit: a valid identifier made from a display text.
QString TextToIdentifier(const QString& S);
