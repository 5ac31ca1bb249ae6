// The field model: two charged wires in a grounded wedge, replaced by image charges, and the
// potential, field strength and derived quantities computed from the whole charge set.
#pragma once

#include <functional>
#include <vector>

// A point of the plane in metres (not a screen point).
struct TPoint {
    long double X = 0;
    long double Y = 0;
};

// One line charge: position and charge per length in C/m; the sign is the polarity.
struct TQ {
    TPoint P;
    long double Q = 0;
};

constexpr long double Pi = 3.1415926535897932385L;
constexpr long double TwoPi = 6.283185307179586477L;
constexpr long double VacuumPermittivity = 8.854187818e-12L;

// Distance between two points, without overflow for huge coordinates.
long double Distance(const TPoint& P1, const TPoint& P2);
// Magnitude of a field or force vector.
long double VectorAbs(const TPoint& V);
// The image of C in the line through the origin at angle Beta: opposite charge.
TQ Mirror(const TQ& C, long double Beta);

// A vector quantity with its magnitude, as the Results window shows it.
struct TVectorResult {
    long double X = 0;
    long double Y = 0;
    long double Abs = 0;
};

// Every quantity of the Results window, computed together from one model state. A quantity
// that the scene leaves undefined (a capacitance whose potential difference is zero) is NaN.
struct TFieldResults {
    long double FiA = 0, FiAB = 0, FiB = 0;
    long double CA0 = 0, CAB = 0, CB0 = 0;
    TVectorResult EA, EAB, EB;
    TVectorResult FA, FB;
    long double SigX1 = 0, SigX12 = 0, SigX2 = 0;
};

class TFieldModel {
public:
    // A group (one wire and its images) never grows beyond this many charges. Angles that are
    // no fraction of 180 degrees with a small denominator would otherwise keep adding images
    // for a very long time, and every frame sums over all charges once per tile; the cap keeps
    // rebuilds and frames quick.
    static constexpr int MaxGroupSize = 4096;

    // Parameters, set by the main window before BuildCharges.
    TQ Wires[2];                  // A with +Tau, B with -Tau
    long double Alpha = 0;        // wedge angle in radians
    long double Epsilon = VacuumPermittivity; // absolute permittivity
    long double WireR = 0;        // wire radius in metres

    // Built by BuildCharges: A's group first, then B's group from FirstB.
    std::vector<TQ> Charges;
    int FirstB = 0;
    long double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    // True when a group stopped at MaxGroupSize, so the picture is not exactly grounded.
    bool CapReached = false;
    // True when a group holds more charges of one sign than of the other: its potential then
    // depends on the length unit and the sides are not at 0 V.
    bool Unbalanced = false;
    // The exact solution for any wedge angle instead of the image charges: Charges then holds
    // the two wires only, and GetFi, GetE and ComputeResults follow the conformal map.
    bool Exact = false;

    // Counts the BuildCharges calls, so that a picture made in the background can tell whether
    // it still shows the current model.
    unsigned Generation = 0;

    // Called at the end of every BuildCharges (the Results window refills from it).
    std::function<void()> OnBuilt;

    int ChargeCount() const { return static_cast<int>(Charges.size()); }

    void BuildCharges();
    // Potential at P in volts.
    long double GetFi(const TPoint& P) const;
    // Field strength vector at P in V/m.
    TPoint GetE(const TPoint& P) const;
    // The derived quantities of the Results window.
    TFieldResults ComputeResults() const;

    // Scenes the figures do not describe, which the windows point out. A wire outside the wedge
    // (beyond the angle Alpha or below the x axis) has no grounded sides around it.
    bool WireOutsideWedge(int Wire) const;
    // P lies in the wedge or on one of its sides, with the tolerance of an angle typed onto the
    // second side; beyond them lies the grounded conductor.
    bool InWedge(const TPoint& P) const;
    // The two wires at the same place: their charges cancel and the capacitances are undefined.
    bool WiresCoincide() const;
    // The two wires apart but closer than two radii: they touch or overlap.
    bool WiresTouch() const;

private:
    void AddGroup(const TQ& Wire);
    void BalanceCappedGroup(int GroupStart);
    static bool Balanced(const TQ* First, const TQ* Last);
    void ComputeExtent();
    void AddMargins();
    TVectorResult ForceOn(int Index) const;
    long double SurfaceCharge(long double X) const;
    // The exact solution (uMain_Exact.cpp).
    void ExactExtent();
    long double ExactFi(const TPoint& P) const;
    TPoint ExactE(const TPoint& P) const;
};
