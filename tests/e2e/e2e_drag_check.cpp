// Checks a screenshot of the main window after a wire was dragged, from the values the program
// stored when it closed, with a computation of its own: the image charges of a wedge whose angle
// divides 180 degrees, the picture's extent and the field strength of every tile, coloured in
// the red-blue scale. Nothing of the program's model or picture code is used.
//
//   e2e_drag_check <screenshot.png> <settings.ini> <left> <top> <width> <height>
//                  [<key>=<value>:<tolerance>]…
// <left> <top> <width> <height>: the picture's place in the screenshot. Each key of the
// "Options" section named must hold a value within the tolerance. Exit code 0 when all holds.
#include <QFile>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

namespace {

using TComplex = std::complex<double>;
using TSettings = QMap<QString, QMap<QString, QString>>;

constexpr double Pi = 3.14159265358979323846;
constexpr double VacuumPermittivity = 8.854187818e-12;
constexpr int Tile = 16;

TSettings ReadSettings(const QString& File)
{
    QFile F(File);
    TSettings Result;
    if (!F.open(QIODevice::ReadOnly))
        return Result;
    QString Section;
    for (QString Line : QString::fromUtf8(F.readAll()).split('\n')) {
        Line = Line.trimmed().remove(QChar(0xFEFF));
        if (Line.startsWith('[') && Line.endsWith(']'))
            Section = Line.mid(1, Line.size() - 2);
        else if (Line.contains('='))
            Result[Section][Line.section('=', 0, 0)] = Line.section('=', 1);
    }
    return Result;
}

// A stored number, or NaN for a text that is no plain number.
double Number(const TSettings& S, const QString& Section, const QString& Key)
{
    bool Ok = false;
    const double V = S.value(Section).value(Key).toDouble(&Ok);
    return Ok ? V : NAN;
}

struct TCharge {
    TComplex P;
    double Q;
};

// A wire and its images in a wedge of 180/N degrees: turned by every even multiple of the
// angle, and mirrored in the x axis and turned likewise with the opposite charge.
void AddImages(std::vector<TCharge>& Charges, TComplex Wire, double Q, int N)
{
    for (int K = 0; K < N; ++K) {
        const TComplex Turn = std::polar(1.0, 2 * K * Pi / N);
        Charges.push_back({Wire * Turn, Q});
        Charges.push_back({std::conj(Wire) * Turn, -Q});
    }
}

struct TScene {
    std::vector<TCharge> Charges;
    double Epsilon = 0, WireR = 0;
    double MinX = 0, MinY = 0;
    double Zoom = 0;
    int OfsX = 0, OfsY = 0;
};

bool ReadScene(const TSettings& S, TScene& Scene)
{
    const double Alpha = Number(S, "Options", "Alpha");
    const int N = int(std::lround(180 / Alpha));
    if (!(Alpha > 0) || std::fabs(N * Alpha - 180) > 1e-9) {
        std::fprintf(stderr, "the angle %g does not divide 180 degrees\n", Alpha);
        return false;
    }
    if (S.value("Options").value("View") != "2" || S.value("Options").value("Show") != "6") {
        std::fprintf(stderr, "only the field strength in the red-blue scale is checked\n");
        return false;
    }
    const double Tau = Number(S, "Options", "Tau");
    AddImages(Scene.Charges, {Number(S, "Options", "XA"), Number(S, "Options", "YA")}, Tau, N);
    AddImages(Scene.Charges, {Number(S, "Options", "XB"), Number(S, "Options", "YB")}, -Tau, N);
    Scene.Epsilon = Number(S, "Options", "EpsilonR") * VacuumPermittivity;
    Scene.WireR = Number(S, "Options", "WireR");
    Scene.Zoom = Number(S, "PanelM.ScrollImageM", "Zoom");
    Scene.OfsX = int(Number(S, "PanelM.ScrollImageM", "OffsetX"));
    Scene.OfsY = int(Number(S, "PanelM.ScrollImageM", "OffsetY"));
    // The extent of the charges with a margin of an eighth of the width on the low side.
    double MinX = INFINITY, MinY = INFINITY, MaxX = -INFINITY, MaxY = -INFINITY;
    for (const TCharge& C : Scene.Charges) {
        MinX = std::min(MinX, C.P.real());
        MaxX = std::max(MaxX, C.P.real());
        MinY = std::min(MinY, C.P.imag());
        MaxY = std::max(MaxY, C.P.imag());
    }
    Scene.MinX = MinX - (MaxX - MinX) / 8;
    Scene.MinY = MinY - (MaxY - MinY) / 8;
    return std::isfinite(Scene.MinX + Scene.MinY + Scene.Zoom + Scene.Epsilon + Scene.WireR);
}

// The red level of a tile: its field strength in steps of 2000 V/m, at most 255.
int ExpectedRed(const TScene& Scene, int PX, int PY)
{
    const TComplex P((Scene.OfsX + PX) / Scene.Zoom + Scene.MinX, -((Scene.OfsY + PY) / Scene.Zoom + Scene.MinY));
    TComplex E = 0;
    for (const TCharge& C : Scene.Charges) {
        const TComplex D = P - C.P;
        const double R = std::abs(D);
        if (R >= Scene.WireR)
            E += C.Q / (2 * Pi * Scene.Epsilon * R * R) * D;
    }
    return int(std::min(std::round(std::abs(E) / 2000), 255.0));
}

// A tile matches when one of four pixels near its corners (where no single line covers all)
// shows its red, give or take one step for rounding.
bool TileMatches(const QImage& Shot, QPoint At, int Red)
{
    for (QPoint Probe : {QPoint(2, 2), QPoint(13, 2), QPoint(2, 13), QPoint(13, 13)}) {
        const QPoint P = At + Probe;
        if (!Shot.rect().contains(P))
            continue;
        const QRgb C = Shot.pixel(P);
        if (qGreen(C) == 0 && qBlue(C) == 0 && std::abs(qRed(C) - Red) <= 1)
            return true;
    }
    return false;
}

int CheckTiles(const QImage& Shot, const TScene& Scene, QRect Picture)
{
    int Checked = 0, Wrong = 0;
    for (int J = 0; (J + 1) * Tile <= Picture.height(); ++J)
        for (int I = 0; (I + 1) * Tile <= Picture.width(); ++I) {
            const int Red = ExpectedRed(Scene, Tile * I + Tile / 2, Tile * J + Tile / 2);
            ++Checked;
            if (!TileMatches(Shot, Picture.topLeft() + QPoint(Tile * I, Tile * J), Red)) {
                if (++Wrong <= 5)
                    std::fprintf(stderr, "tile (%d, %d) is not red %d\n", I, J, Red);
            }
        }
    std::printf("%d of %d tiles show the computed field\n", Checked - Wrong, Checked);
    return Checked >= 100 && Wrong == 0 ? 0 : 1;
}

// "<key>=<value>:<tolerance>" against the stored value.
bool ValueHolds(const TSettings& S, const QString& Expectation)
{
    const QString Key = Expectation.section('=', 0, 0);
    const QString Rest = Expectation.section('=', 1);
    const double Want = Rest.section(':', 0, 0).toDouble();
    const double Tolerance = Rest.section(':', 1).toDouble();
    const double Have = Number(S, "Options", Key);
    const bool Holds = std::fabs(Have - Want) <= Tolerance;
    std::printf("%s = %g, expected %g within %g: %s\n", qPrintable(Key), Have, Want, Tolerance, Holds ? "yes" : "no");
    return Holds;
}

}  // namespace

int main(int Argc, char** Argv)
{
    QStringList Args;
    for (int I = 1; I < Argc; ++I)
        Args << QString::fromLocal8Bit(Argv[I]);
    if (Args.size() < 6) {
        std::fprintf(stderr, "usage: e2e_drag_check <screenshot> <settings> <left> <top> <width> <height> "
                             "[<key>=<value>:<tolerance>]...\n");
        return 2;
    }
    const QImage Shot(Args[0]);
    const TSettings Settings = ReadSettings(Args[1]);
    TScene Scene;
    if (Shot.isNull() || !ReadScene(Settings, Scene)) {
        std::fprintf(stderr, "cannot read the screenshot or the settings\n");
        return 2;
    }
    bool Holds = true;
    for (const QString& Expectation : Args.mid(6))
        Holds = ValueHolds(Settings, Expectation) && Holds;
    const QRect Picture(Args[2].toInt(), Args[3].toInt(), Args[4].toInt(), Args[5].toInt());
    return CheckTiles(Shot, Scene, Picture) == 0 && Holds ? 0 : 1;
}
