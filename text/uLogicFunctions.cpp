// Bitwise logic and shifts: the first argument's elements combined with each further
// argument's scalar in turn.
#include "uLogicFunctions.h"

namespace {

// Runs the bitwise operations of the function table on 64-bit patterns. Combine turns the elements
// of the first argument into bits, folds the scalar of each further argument into them from left
// to right through a step function, and turns the bits back into numbers. The shifts, and, or, xor
// and xnor are this template with different steps, while nor has a loop of its own.
const QString Logic = QStringLiteral("Logic");

using TBitStep = quint64 (*)(quint64 Value, quint64 Operand);

quint64 ToBits(long double X)
{
    return static_cast<quint64>(RoundToInt64(X));
}

long double FromBits(quint64 Bits)
{
    // Going through qint64 makes the top bit a sign again, so a pattern with all bits set comes
    // back as -1.
    return static_cast<long double>(static_cast<qint64>(Bits));
}

// Shift counts are the operand's low 8 bits; a shift by 64 or more leaves no bit.
quint64 ShiftLeft(quint64 Value, quint64 Operand)
{
    // A count of 256 therefore shifts by 0, and -1 counts as 255, which clears the value. The test
    // against 64 is needed because C++ leaves wider shifts undefined.
    const quint64 Count = Operand & 0xFF;
    return Count < 64 ? Value << Count : 0;
}

quint64 ShiftRight(quint64 Value, quint64 Operand)
{
    const quint64 Count = Operand & 0xFF;
    return Count < 64 ? Value >> Count : 0;
}

quint64 BitAnd(quint64 Value, quint64 Operand) { return Value & Operand; }
quint64 BitOr(quint64 Value, quint64 Operand) { return Value | Operand; }
quint64 BitXor(quint64 Value, quint64 Operand) { return Value ^ Operand; }
// The complement is taken at each step, so a second mask cancels it: 5, 3, 1 gives 7, the plain
// exclusive or.
quint64 BitXnor(quint64 Value, quint64 Operand) { return ~(Value ^ Operand); }

template <TBitStep Step>
void Combine(const TArgs& Args, TVector& Result)
{
    if (Args.empty())
        return;
    std::vector<quint64> Bits;
    for (long double X : Args.front())
        Bits.push_back(ToBits(X));
    for (size_t I = 1; I < Args.size(); ++I) {
        const quint64 Operand = ToBits(Scalar(Args[I]));
        for (quint64& Value : Bits)
            Value = Step(Value, Operand);
    }
    // Elements are appended, so Result has to arrive empty, as CallFunction passes it.
    for (quint64 Value : Bits)
        Result.push_back(FromBits(Value));
}

// or, and after each step the complement of the scalar as the one element.
void NorFunction(const TArgs& Args, TVector& Result)
{
    if (Args.empty())
        return;
    Combine<BitOr>({Args.front()}, Result);
    for (size_t I = 1; I < Args.size(); ++I) {
        const quint64 Operand = ToBits(Scalar(Args[I]));
        // For 1, 2, 4 the first step gives ~(1 | 2) = -4 and the second ~(-4 | 4) = 3.
        Result = {FromBits(~(ToBits(Scalar(Result)) | Operand))};
    }
}

void FalseFunction(TVector& Result) { Result = {0.0L}; }
void TrueFunction(TVector& Result) { Result = {1.0L}; }

} // namespace

void RegisterLogicFunctions(TFunctionTable& Table)
{
    RegisterFunction(Table, Logic, "false", FalseFunction, "Logical false (0).");
    RegisterFunction(Table, Logic, "true", TrueFunction, "Logical true (1).");
    RegisterFunction(Table, Logic, "shl", Combine<ShiftLeft>, "(Value;Count...) Shift left.");
    RegisterFunction(Table, Logic, "shr", Combine<ShiftRight>,
                     "(Value;Count...) Logical shift right.");
    RegisterFunction(Table, Logic, "and", Combine<BitAnd>, "(Value;Mask...) Bitwise and.");
    RegisterFunction(Table, Logic, "or", Combine<BitOr>, "(Value;Mask...) Bitwise or.");
    RegisterFunction(Table, Logic, "xor", Combine<BitXor>, "(Value;Mask...) Bitwise exclusive or.");
    RegisterFunction(Table, Logic, "nor", NorFunction,
                     "(Value;Mask...) Complement of the bitwise or.");
    RegisterFunction(Table, Logic, "xnor", Combine<BitXnor>,
                     "(Value;Mask...) Complement of the bitwise exclusive or.");
}
