// Arithmetic, comparison and conditional functions.
#include "uMathFunctions.h"

#include <libalglib/specialfunctions.h>

#include <array>
#include <cmath>
#include <limits>

// Supplies the functions behind arithmetic operators, comparisons, rounding and conditions, and
// enters them in a function table. Plain functions on one or two numbers become table entries
// through three templates: one reduces the argument to its scalar, one maps each element, and one
// compares two scalars and yields 1 or 0. Sum, difference, product and quotient hand whole vectors
// to the vector helpers instead. Factorial and Gamma can also be called directly; Factorial looks
// whole numbers up in a table and passes fractions on to Gamma.
TVector VariableX;

namespace {

constexpr long double Infinity = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();
// In the 80-bit extended format 1754! is about 1.98E4930, and the next factorial would pass the
// largest value of about 1.19E4932.
constexpr int MaxFactorial = 1754;
// Gamma leaves the range of a double a little above 171.6, so arguments beyond 172 need no call to
// the library.
constexpr long double MaxGammaArgument = 172;
constexpr long double MinGammaArgument = -180;

const QString Arithmetic = QStringLiteral("Arithmetic");
const QString Conditional = QStringLiteral("Conditional Tests");

bool IsWhole(long double X)
{
    // An infinity equals its own floor and counts as whole, while a not-a-number does not.
    // Factorial and Gamma rely on this when they sort out their special cases.
    return std::floor(X) == X;
}

// Products 0! … 1754!, each built by the same running multiplication.
const std::array<long double, MaxFactorial + 1>& FactorialTable()
{
    // The lambda runs once, on the first call, and later calls return a reference to the same
    // array. Index N holds N!, hence the one extra element for 0!.
    static const auto Table = [] {
        std::array<long double, MaxFactorial + 1> Products{};
        Products[0] = 1;
        for (int N = 1; N <= MaxFactorial; ++N)
            Products[N] = Products[N - 1] * N;
        return Products;
    }();
    return Table;
}

// One element from a function of the scalar.
template <long double (*F)(long double)>
void ScalarFunction(const TVector& A, TVector& Result)
{
    Result = {F(Scalar(A))};
}

// Every element through a function.
template <long double (*F)(long double)>
void ElementFunction(const TVector& A, TVector& Result)
{
    // Copying first keeps the length of A and leaves the argument itself untouched.
    Result = A;
    for (long double& X : Result)
        X = F(X);
}

// Comparisons: a not-a-number operand makes Equal, Less and LessOrEqual true and Greater and
// GreaterOrEqual false.
template <bool (*Holds)(long double, long double), bool WhenNaN>
void Comparison(const TVector& A, const TVector& B, TVector& Result)
{
    const long double X = Scalar(A), Y = Scalar(B);
    // Not-a-number has to be caught before Holds is asked, because C++ makes ==, < and <= false
    // for it, where Equal, Less and LessOrEqual must answer 1.
    const bool Value = std::isnan(X) || std::isnan(Y) ? WhenNaN : Holds(X, Y);
    Result = {Value ? 1.0L : 0.0L};
}

bool EqualTo(long double X, long double Y) { return X == Y; }
bool LessThan(long double X, long double Y) { return X < Y; }
bool GreaterThan(long double X, long double Y) { return X > Y; }
bool LessOrEqualTo(long double X, long double Y) { return X <= Y; }
bool GreaterOrEqualTo(long double X, long double Y) { return X >= Y; }

long double Negate(long double X) { return -X; }
long double Square(long double X) { return X * X; }
long double SquareRoot(long double X) { return std::sqrt(X); }
long double NaturalLog(long double X) { return std::log(X); }
long double Exponential(long double X) { return std::exp(X); }
long double Truncate(long double X) { return std::trunc(X); }
long double RoundDown(long double X) { return std::floor(X); }
// nearbyint follows the current rounding mode; in the default mode 2.5 gives 2 and 3.5 gives 4.
long double RoundHalfEven(long double X) { return std::nearbyint(X); }
long double RoundUp(long double X) { return std::ceil(X); }
// The fraction keeps the sign of X: -2.75 gives -0.75.
long double Fraction(long double X) { return X - std::trunc(X); }
long double Magnitude(long double X) { return std::fabs(X); }
// The complement of a signed integer n is -n - 1, so 5 gives -6.
long double Complement(long double X) { return static_cast<long double>(~RoundToInt64(X)); }

void VariableXFunction(TVector& Result) { Result = VariableX; }
void EulerFunction(TVector& Result) { Result = {2.7182818284590452354L}; }
void LightSpeedFunction(TVector& Result) { Result = {299792458.0L}; }

void IfElseFunction(const TVector& Condition, const TVector& Then, const TVector& Else,
                    TVector& Result)
{
    // Both branches arrive already computed, and the chosen one is passed on with all its
    // elements. A not-a-number condition differs from 0 and so selects Then.
    Result = Scalar(Condition) != 0 ? Then : Else;
}

void PlusFunction(const TVector& A, const TVector& B, TVector& Result)
{
    Result = VectorPlus(A, B);
}

void MinusFunction(const TVector& A, const TVector& B, TVector& Result)
{
    Result = VectorMinus(A, B);
}

void MulFunction(const TVector& A, const TVector& B, TVector& Result) { Result = VectorMul(A, B); }
void DivFunction(const TVector& A, const TVector& B, TVector& Result) { Result = VectorDiv(A, B); }
void InvFunction(const TVector& A, TVector& Result) { Result = VectorInv(A); }
void IncFunction(const TVector& A, TVector& Result) { Result = VectorPlus(A, {1.0L}); }
void DecFunction(const TVector& A, TVector& Result) { Result = VectorPlus(A, {-1.0L}); }

// x − d·floor(x / d): the result has the sign of the divisor d.
void ModFunction(const TVector& A, const TVector& B, TVector& Result)
{
    // A divisor with several elements is added up to one number, which then applies to each
    // element of A.
    const long double Divisor = ElementSum(B);
    Result = A;
    // For -7 and 3 the floor of the quotient is -3, giving -7 + 9 = 2; for 7 and -3 it is also -3,
    // giving 7 - 9 = -2. A zero divisor would turn the formula into not-a-number, so SafeDivide
    // decides that case.
    for (long double& X : Result)
        X = Divisor == 0 ? SafeDivide(X, 0) : X - Divisor * std::floor(X / Divisor);
}

void PowerFunction(const TVector& Base, const TVector& Exponent, TVector& Result)
{
    // A negative base with a fractional exponent gives not-a-number, and an exponent of 0 gives 1
    // even for base 0.
    Result = {std::pow(Scalar(Base), Scalar(Exponent))};
}

// The base comes first. Base 1 has the logarithm 0, so log(1;8) divides 3 by 0 and gives infinity.
void LogFunction(const TVector& Base, const TVector& Value, TVector& Result)
{
    // Base-2 logarithms keep powers of two exact: log(2;8) is 3.
    Result = {std::log2(Scalar(Value)) / std::log2(Scalar(Base))};
}

void FactFunction(const TVector& A, TVector& Result) { Result = {Factorial(Scalar(A))}; }
void GammaFunction(const TVector& A, TVector& Result) { Result = {Gamma(Scalar(A))}; }

} // namespace

long double Gamma(long double X)
{
    // The poles at 0, -1, -2 and so on are tested before the lower bound; otherwise -200 would
    // give 0 and not not-a-number. Minus infinity counts as whole and ends here too.
    if (std::isnan(X) || (X <= 0 && IsWhole(X)))
        return NaN;
    // Outside these bounds the double result is infinite or vanishes, and the library's
    // approximation breaks down into not-a-number for huge arguments.
    if (X > MaxGammaArgument)
        return Infinity;
    if (X < MinGammaArgument)
        return 0;
    // The argument is narrowed to double, so the result has double precision although it is
    // returned as long double.
    return alglib::gammafunction(static_cast<double>(X));
}

long double Factorial(long double X)
{
    if (std::isnan(X))
        return NaN;
    // Uses x! = Gamma(x + 1), so 0.5 gives Gamma(1.5), about 0.886. Negative fractions take this
    // way as well: -0.5 gives Gamma(0.5), about 1.772.
    if (!IsWhole(X))
        return Gamma(X + 1);
    if (X < 0)
        return 1;
    // This test must precede the cast below, since converting a number too large for int is
    // undefined. Plus infinity, being whole, is also answered here.
    if (X > MaxFactorial)
        return Infinity;
    // X is now a whole number from 0 to 1754, so the cast is exact and the index lies inside the
    // table.
    return FactorialTable()[static_cast<int>(X)];
}

void RegisterMathFunctions(TFunctionTable& Table)
{
    RegisterFunction(Table, QStringLiteral("Variable"), "x", VariableXFunction, "The variable x.");
    RegisterFunction(Table, Conditional, "IfElse", IfElseFunction,
                     "(Condition;Then;Else) Then when Condition is not 0, else Else.");
    // The flag after the predicate is the answer for a not-a-number operand, so Equal of two of
    // them gives 1.
    RegisterFunction(Table, Conditional, "Equal", Comparison<EqualTo, true>,
                     "(A;B) 1 when A = B, else 0.");
    RegisterFunction(Table, Conditional, "Greater", Comparison<GreaterThan, false>,
                     "(A;B) 1 when A > B, else 0.");
    RegisterFunction(Table, Conditional, "Less", Comparison<LessThan, true>,
                     "(A;B) 1 when A < B, else 0.");
    RegisterFunction(Table, Conditional, "GreaterOrEqual", Comparison<GreaterOrEqualTo, false>,
                     "(A;B) 1 when A >= B, else 0.");
    RegisterFunction(Table, Conditional, "LessOrEqual", Comparison<LessOrEqualTo, true>,
                     "(A;B) 1 when A <= B, else 0.");
    // Lookup ignores case, so this entry also answers to e, and a later registration under either
    // spelling would replace it.
    RegisterFunction(Table, Arithmetic, "E", EulerFunction, "Euler's number.");
    RegisterFunction(Table, QStringLiteral("Physics"), "C", LightSpeedFunction,
                     "Speed of light in vacuum [m/s].");
    RegisterFunction(Table, Arithmetic, "neg", ElementFunction<Negate>,
                     "(X) Every element negated.");
    RegisterFunction(Table, Arithmetic, "inv", InvFunction, "(X) 1 divided by X.");
    RegisterFunction(Table, Arithmetic, "plus", PlusFunction, "(A;B) Sum.");
    RegisterFunction(Table, Arithmetic, "minus", MinusFunction, "(A;B) Difference.");
    RegisterFunction(Table, Arithmetic, "mul", MulFunction, "(A;B) Product.");
    RegisterFunction(Table, Arithmetic, "div", DivFunction, "(Dividend;Divisor) Quotient.");
    RegisterFunction(Table, Arithmetic, "mod", ModFunction,
                     "(Dividend;Divisor) Remainder with the sign of the divisor.");
    RegisterFunction(Table, Arithmetic, "power", PowerFunction,
                     "(Base;Exponent) Base raised to Exponent.");
    RegisterFunction(Table, Arithmetic, "log", LogFunction,
                     "(Base;Exponent) Logarithm of Exponent to Base.");
    // ScalarFunction entries return one element even for a longer vector, whereas neg, sqr and
    // sqrt use ElementFunction and keep the length.
    RegisterFunction(Table, Arithmetic, "ln", ScalarFunction<NaturalLog>, "(X) Natural logarithm.");
    RegisterFunction(Table, Arithmetic, "exp", ScalarFunction<Exponential>,
                     "(X) Exponential function.");
    RegisterFunction(Table, Arithmetic, "sqr", ElementFunction<Square>, "(X) Square.");
    RegisterFunction(Table, Arithmetic, "sqrt", ElementFunction<SquareRoot>, "(X) Square root.");
    RegisterFunction(Table, Arithmetic, "trunc", ScalarFunction<Truncate>,
                     "(X) Rounded toward zero.");
    RegisterFunction(Table, Arithmetic, "floor", ScalarFunction<RoundDown>, "(X) Rounded down.");
    RegisterFunction(Table, Arithmetic, "round", ScalarFunction<RoundHalfEven>,
                     "(X) Rounded to the nearest integer, halves to even.");
    RegisterFunction(Table, Arithmetic, "ceil", ScalarFunction<RoundUp>, "(X) Rounded up.");
    RegisterFunction(Table, Arithmetic, "frac", ScalarFunction<Fraction>, "(X) Fraction part.");
    RegisterFunction(Table, Arithmetic, "abs", ScalarFunction<Magnitude>, "(X) Absolute value.");
    RegisterFunction(Table, Arithmetic, "not", ScalarFunction<Complement>,
                     "(X) Bitwise complement.");
    RegisterFunction(Table, Arithmetic, "inc", IncFunction, "(X) X + 1.");
    RegisterFunction(Table, Arithmetic, "dec", DecFunction, "(X) X - 1.");
    RegisterFunction(Table, Arithmetic, "fact", FactFunction, "(X) Factorial.");
    RegisterFunction(Table, Arithmetic, "gamma", GammaFunction, "(X) Gamma function.");
}
