// Counts, sums, means, extremes, spreads and random numbers over the arguments.
#include "uStatisticsFunctions.h"

#include <cmath>
#include <random>

namespace {

// Starts from the empty vector, which VectorPlus widens to the longest argument, so {1, 2} and
// {10} give {11, 2}. Without arguments the sum stays empty.
TVector SumOf(const TArgs& Args)
{
    TVector Sum;
    for (const TVector& X : Args)
        Sum = VectorPlus(Sum, X);
    return Sum;
}

TVector AvgOf(const TArgs& Args)
{
    // VectorDiv divides by the sum of its second operand, so the count is passed as a one-element
    // vector.
    return VectorDiv(SumOf(Args), {static_cast<long double>(Args.size())});
}

// Element-wise sum of the squared deviations from the mean, divided by n.
TVector Variance0Of(const TArgs& Args)
{
    const TVector Avg = AvgOf(Args);
    TVector Squares;
    for (const TVector& X : Args) {
        // Avg is as long as the longest argument. A shorter argument is padded with zeros here,
        // and those zeros count as deviations from the mean too.
        TVector Deviation = VectorMinus(X, Avg);
        for (long double& D : Deviation)
            D *= D;
        Squares = VectorPlus(Squares, Deviation);
    }
    // For the arguments 1 and 3 the mean is 2, the squares add up to 2 and the result is 1.
    return VectorDiv(Squares, {static_cast<long double>(Args.size())});
}

// V is taken by value, so the roots overwrite a private copy. Both callers pass variances, which
// are means of squares.
TVector SquareRoots(TVector V)
{
    for (long double& X : V)
        X = std::sqrt(X);
    return V;
}

// The mean of the scalars raised to Power.
long double ScalarMoment(const TArgs& Args, long double Center, int Power)
{
    // Only the first element of each argument counts. Center 0 with Power 1 gives the plain mean.
    // Args must not be empty, because the sum is divided by its size.
    long double Sum = 0;
    for (const TVector& X : Args)
        Sum += std::pow(Scalar(X) - Center, static_cast<long double>(Power));
    return Sum / Args.size();
}

void CountFunction(const TArgs& Args, TVector& Result)
{
    // Counts arguments, not elements: a single argument {1, 2, 3} gives 1.
    Result = {static_cast<long double>(Args.size())};
}

void SumFunction(const TArgs& Args, TVector& Result)
{
    Result = SumOf(Args);
}

void AvgFunction(const TArgs& Args, TVector& Result)
{
    if (!Args.empty())
        Result = AvgOf(Args);
}

// The argument with the extreme sum; on equal sums the earlier one.
template <bool Largest>
void ExtremeFunction(const TArgs& Args, TVector& Result)
{
    if (Args.empty())
        return;
    // Best points into Args, and the whole winning vector is copied at the end, not its sum. Max
    // of {1, 5} and {4} compares 6 with 4 and returns {1, 5}.
    const TVector* Best = &Args.front();
    for (const TVector& X : Args) {
        const long double Sum = ElementSum(X), BestSum = ElementSum(*Best);
        if (Largest ? Sum > BestSum : Sum < BestSum)
            Best = &X;
    }
    Result = *Best;
}

void AvgGFunction(const TArgs& Args, TVector& Result)
{
    if (Args.empty())
        return;
    // The first argument seeds the product because VectorMul keeps the length of its left operand;
    // an empty start would stay empty.
    TVector Product = Args.front();
    for (size_t I = 1; I < Args.size(); ++I)
        Product = VectorMul(Product, Args[I]);
    Result = {std::pow(Scalar(Product), 1.0L / Args.size())};
}

void AvgHFunction(const TArgs& Args, TVector& Result)
{
    if (Args.empty())
        return;
    TVector Inverses;
    // Each inverse is one element, 1 over the argument's sum. For 2 and 6 the inverses add up to
    // 2/3, and 2 divided by that gives 3.
    for (const TVector& X : Args)
        Inverses = VectorPlus(Inverses, VectorInv(X));
    Result = VectorDiv({static_cast<long double>(Args.size())}, Inverses);
}

void Variance0Function(const TArgs& Args, TVector& Result)
{
    // With fewer than two arguments Result is left as the caller passed it, as in the other spread
    // functions.
    if (Args.size() >= 2)
        Result = Variance0Of(Args);
}

void ExFunction(const TArgs& Args, TVector& Result)
{
    if (Args.size() >= 2)
        Result = SquareRoots(Variance0Of(Args));
}

void DxFunction(const TArgs& Args, TVector& Result)
{
    if (Args.size() < 2)
        return;
    const TVector Avg = AvgOf(Args);
    long double Sum = 0;
    // Uses the first elements only. For 1, 2 and 6 the mean is 3, the distances are 2, 1 and 3,
    // and the result is 2.
    for (const TVector& X : Args)
        Sum += std::fabs(Scalar(VectorMinus(X, Avg)));
    Result = {Sum / Args.size()};
}

// The standard deviation relative to the mean.
void VarianceCoefFunction(const TArgs& Args, TVector& Result)
{
    // The divisor is the sum of the mean's elements, which for scalars is the mean itself: 1 and 3
    // give 1 / 2 = 0.5.
    if (Args.size() >= 2)
        Result = VectorDiv(SquareRoots(Variance0Of(Args)), AvgOf(Args));
}

// The third central moment of the scalars over the cube of their standard deviation.
void SkewFunction(const TArgs& Args, TVector& Result)
{
    if (Args.size() < 2)
        return;
    // The mean must come first, since both later moments are centred on it. For 0, 0 and 3 the
    // mean is 1, both moments are 2, and the result is 2 / 2^1.5, about 0.707.
    const long double Mean = ScalarMoment(Args, 0, 1);
    const long double Deviation = std::sqrt(ScalarMoment(Args, Mean, 2));
    Result = {ScalarMoment(Args, Mean, 3) / std::pow(Deviation, 3.0L)};
}

std::mt19937_64& RandomEngine()
{
    // Each thread seeds its own engine on first use, so draws need no lock.
    thread_local std::mt19937_64 Engine{std::random_device{}()};
    return Engine;
}

// Without arguments a number in [0, 1); with one, a whole number from 0 to its rounded
// scalar minus 1 (0 when that is not positive).
void RandomFunction(const TArgs& Args, TVector& Result)
{
    if (Args.empty()) {
        // The largest draw is one less than the divisor, so the quotient stays below 1.
        std::uniform_int_distribution<qint32> Draw(0, 2147483646);
        Result = {Draw(RandomEngine()) / 2147483647.0L};
        return;
    }
    const qint64 Range = RoundToInt64(Scalar(Args.front()));
    if (Range <= 0) {
        Result = {0.0L};
        return;
    }
    // Both bounds are inclusive, hence Range - 1: a range of 6 draws 0 to 5. The check above keeps
    // the upper bound from falling below the lower one.
    std::uniform_int_distribution<qint64> Draw(0, Range - 1);
    Result = {static_cast<long double>(Draw(RandomEngine()))};
}

} // namespace

void RegisterStatisticsFunctions(TFunctionTable& Table)
{
    const QString Group = QStringLiteral("Statistics");
    RegisterFunction(Table, Group, "Count", CountFunction, "(X1;X2...) Number of arguments.");
    RegisterFunction(Table, Group, "Sum", SumFunction, "(X1;X2...) Sum.");
    RegisterFunction(Table, Group, "Avg", AvgFunction, "(X1;X2...) Arithmetic mean.");
    RegisterFunction(Table, Group, "Min", ExtremeFunction<false>, "(X1;X2...) Smallest argument.");
    RegisterFunction(Table, Group, "Max", ExtremeFunction<true>, "(X1;X2...) Largest argument.");
    RegisterFunction(Table, Group, "AvgG", AvgGFunction, "(X1;X2...) Geometric mean.");
    RegisterFunction(Table, Group, "AvgH", AvgHFunction, "(X1;X2...) Harmonic mean.");
    RegisterFunction(Table, Group, "Variance0", Variance0Function,
                     "(X1;X2...) Population variance.");
    RegisterFunction(Table, Group, "ex", ExFunction, "(X1;X2...) Population standard deviation.");
    RegisterFunction(Table, Group, "dx", DxFunction, "(X1;X2...) Mean absolute deviation.");
    RegisterFunction(Table, Group, "VarianceCoef", VarianceCoefFunction,
                     "(X1;X2...) Coefficient of variation.");
    RegisterFunction(Table, Group, "Skew", SkewFunction, "(X1;X2...) Skewness.");
    RegisterFunction(Table, Group, "Random", RandomFunction, "([Range]) Random number.");
}
