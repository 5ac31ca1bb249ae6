// Trigonometric and hyperbolic functions with the angle unit applied.
#include "uGoniometricFunctions.h"

#include <cmath>

// The unit is read afresh at every call, so a change affects the next evaluation of an angle
// function but converts no value computed earlier.
int AngleUnit = 0;

namespace {

// The L suffix keeps the digits at long double precision; without it the literal would be rounded
// to double first.
constexpr long double Pi = 3.1415926535897932385L;

// Angles go in: the argument is converted from the angle unit to radians.
template <long double (*F)(long double)>
void AngleIn(const TVector& A, TVector& Result)
{
    // With degrees chosen, an argument of 90 is multiplied by Pi / 180 and F receives Pi / 2, so
    // the sine is 1. In radians the factor is 1 and the argument passes unchanged.
    Result = {F(Scalar(A) * RadiansPerAngleUnit())};
}

// Angles come out: the result is converted from radians to the angle unit.
template <long double (*F)(long double)>
void AngleOut(const TVector& A, TVector& Result)
{
    // The division mirrors AngleIn: with degrees chosen, the inverse sine of 1 is Pi / 2, and
    // dividing by Pi / 180 gives 90.
    Result = {F(Scalar(A)) / RadiansPerAngleUnit()};
}

// These wrappers give each overloaded standard function one plain long double signature, which the
// templates above can take as an argument.
long double Sine(long double X) { return std::sin(X); }
long double Cosine(long double X) { return std::cos(X); }
long double Tangent(long double X) { return std::tan(X); }
long double HyperbolicSine(long double X) { return std::sinh(X); }
long double HyperbolicCosine(long double X) { return std::cosh(X); }
long double HyperbolicTangent(long double X) { return std::tanh(X); }
long double InverseHyperbolicSine(long double X) { return std::asinh(X); }
// Arguments below 1 have no real result and give NaN.
long double InverseHyperbolicCosine(long double X) { return std::acosh(X); }
long double InverseHyperbolicTangent(long double X) { return std::atanh(X); }
// Like the inverse cosine below, this gives NaN outside -1 to 1, and NaN survives the unit
// conversion.
long double InverseSine(long double X) { return std::asin(X); }
long double InverseCosine(long double X) { return std::acos(X); }

void PiFunction(TVector& Result) { Result = {Pi}; }

} // namespace

long double RadiansPerAngleUnit()
{
    switch (AngleUnit) {
    case 1: return Pi / 200;
    case 2: return 2 * Pi;
    case 3: return Pi / 180;
    // Every value without a case counts as radians. No branch returns 0, which AngleOut relies on
    // when it divides.
    default: return 1;
    }
}

void RegisterGoniometricFunctions(TFunctionTable& Table)
{
    // The group name is spelled as the function list has always shown it.
    const QString Group = QStringLiteral("Goniometic");
    RegisterFunction(Table, Group, "PI", PiFunction, "Ludolph's number.");
    RegisterFunction(Table, Group, "Sin", AngleIn<Sine>, "(Angle) Sine.");
    RegisterFunction(Table, Group, "Cos", AngleIn<Cosine>, "(Angle) Cosine.");
    RegisterFunction(Table, Group, "Tan", AngleIn<Tangent>, "(Angle) Tangent.");
    RegisterFunction(Table, Group, "Sinh", AngleIn<HyperbolicSine>, "(X) Hyperbolic sine.");
    RegisterFunction(Table, Group, "Cosh", AngleIn<HyperbolicCosine>, "(X) Hyperbolic cosine.");
    RegisterFunction(Table, Group, "Tanh", AngleIn<HyperbolicTangent>, "(X) Hyperbolic tangent.");
    RegisterFunction(Table, Group, "ArcSinh", AngleIn<InverseHyperbolicSine>,
                     "(X) Inverse hyperbolic sine.");
    RegisterFunction(Table, Group, "ArcCosh", AngleIn<InverseHyperbolicCosine>,
                     "(X) Inverse hyperbolic cosine.");
    RegisterFunction(Table, Group, "ArcTanh", AngleIn<InverseHyperbolicTangent>,
                     "(X) Inverse hyperbolic tangent.");
    // The argument is a plain ratio and the result is the angle, so the inverse functions here
    // convert on the way out; Sin, Cos and Tan convert on the way in.
    RegisterFunction(Table, Group, "ArcSin", AngleOut<InverseSine>, "(X) Inverse sine.");
    RegisterFunction(Table, Group, "ArcCos", AngleOut<InverseCosine>, "(X) Inverse cosine.");
}
