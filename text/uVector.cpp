// Element-wise arithmetic on expression values.
#include "uVector.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Implements expression arithmetic on vectors of any length, the empty one included. Addition and
// subtraction work element by element, while multiplication, division and inversion first reduce
// an operand to its element sum. Division by zero goes through SafeDivide, and the rounding
// functions clamp instead of overflowing.
long double Scalar(const TVector& V)
{
    return V.empty() ? 0.0L : V.front();
}

long double ElementSum(const TVector& V)
{
    long double Sum = 0;
    for (long double X : V)
        Sum += X;
    return Sum;
}

qint64 RoundToInt64(long double X)
{
    // Not-a-number fails both limit comparisons below and would reach the cast, which is undefined
    // for it.
    if (std::isnan(X))
        return 0;
    // The rounded value is compared, not X: a value just below 2^63 rounds up to 2^63, which
    // no 64-bit integer holds. 2^63 is exact in long double.
    constexpr long double Limit = 9223372036854775808.0L;
    const long double Rounded = std::nearbyintl(X);
    if (Rounded >= Limit)
        return std::numeric_limits<qint64>::max();
    // The test is strict because -2^63 itself fits into the type.
    if (Rounded < -Limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(Rounded);
}

qint32 RoundToInt32(long double X)
{
    const qint64 Rounded = RoundToInt64(X);
    if (Rounded > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (Rounded < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(Rounded);
}

long double SafeDivide(long double X, long double Divisor)
{
    if (Divisor != 0)
        return X / Divisor;
    constexpr long double Infinity = std::numeric_limits<long double>::infinity();
    // Not-a-number in X fails both comparisons and also gives 0.
    return X > 0 ? Infinity : X < 0 ? -Infinity : 0.0L;
}

TVector VectorPlus(const TVector& A, const TVector& B)
{
    // Filled with zeros at the longer length, so each operand adds only the elements it has.
    TVector Result(std::max(A.size(), B.size()), 0.0L);
    for (size_t I = 0; I < A.size(); ++I)
        Result[I] += A[I];
    for (size_t I = 0; I < B.size(); ++I)
        Result[I] += B[I];
    return Result;
}

TVector VectorNeg(const TVector& A)
{
    TVector Result(A);
    for (long double& X : Result)
        X = -X;
    return Result;
}

TVector VectorMinus(const TVector& A, const TVector& B)
{
    return VectorPlus(A, VectorNeg(B));
}

TVector VectorMul(const TVector& A, const TVector& B)
{
    // The operands are not interchangeable: {1, 2} times {3, 4} is {7, 14}, but {3, 4} times {1,
    // 2} is {9, 12}.
    const long double Factor = ElementSum(B);
    TVector Result(A);
    for (long double& X : Result)
        X *= Factor;
    return Result;
}

TVector VectorDiv(const TVector& A, const TVector& B)
{
    // An empty B sums to 0, so each element then takes the zero-divisor path of SafeDivide.
    const long double Divisor = ElementSum(B);
    TVector Result(A);
    for (long double& X : Result)
        X = SafeDivide(X, Divisor);
    return Result;
}

TVector VectorInv(const TVector& A)
{
    return {SafeDivide(1.0L, ElementSum(A))};
}
