// The value type of expressions, a vector of extended reals, and the element-wise arithmetic
// that the operators and the function units share.
#pragma once

#include <QtGlobal>
#include <vector>

using TVector = std::vector<long double>;

// The first element, or 0 for the empty vector (a missing operand).
long double Scalar(const TVector& V);

// The sum of all elements.
long double ElementSum(const TVector& V);

// Rounded to the nearest integer, halves to even, clamped to the type's range; not-a-number
// gives 0 so that no caller ever converts an undefined value.
qint64 RoundToInt64(long double X);
qint32 RoundToInt32(long double X);

// X divided by a divisor that may be zero: then +infinity for a positive X, -infinity for a
// negative X and 0 for zero, never a not-a-number from 0/0.
long double SafeDivide(long double X, long double Divisor);

// Element-wise sum as long as the longer operand, missing elements counting as 0.
TVector VectorPlus(const TVector& A, const TVector& B);
TVector VectorNeg(const TVector& A);
TVector VectorMinus(const TVector& A, const TVector& B);
// Every element of A multiplied by, or divided by, the sum of B.
TVector VectorMul(const TVector& A, const TVector& B);
TVector VectorDiv(const TVector& A, const TVector& B);
// One element: 1 divided by the sum of A.
TVector VectorInv(const TVector& A);
