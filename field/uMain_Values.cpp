// The value grid: the model evaluated at the tile centres of a picture.
#include "uMain_Values.h"

// The loop bounds give ceil(Width / ValueStep) by ceil(Height / ValueStep) points, so a cut-off
// tile at the right or bottom edge still gets its line. With a step of 16 and a height of 40, PY
// runs 8, 24, 40.
QByteArray ValueGridCSV(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height)
{
    QByteArray Text = "x,y,Fi,Ex,Ey,|E|\r\n";
    const auto Field = [](long double V) { return ExactNumber(V).toLatin1(); };
    for (int PY = ValueStep / 2; PY < Height + ValueStep / 2; PY += ValueStep)
        for (int PX = ValueStep / 2; PX < Width + ValueStep / 2; PX += ValueStep) {
            const TPoint P = ScreenToWorld(Model, Frame, PX, PY);
            const TPoint E = Model.GetE(P);
            Text += Field(P.X) + ',' + Field(P.Y) + ',' + Field(Model.GetFi(P)) + ',' + Field(E.X) + ',' +
                    Field(E.Y) + ',' + Field(VectorAbs(E)) + "\r\n";
        }
    return Text;
}
