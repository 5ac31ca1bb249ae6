// A small program for the end-to-end test of the dialogs: a window with a grid of words, the
// find dialog on Ctrl+F and the integer dialog (the number of rows) on Enter; and the checks of
// its screenshots.
//
//   e2e_dialogs                         shows the window "Grid Demo"
//   e2e_dialogs --rows <screenshot>     prints how many data rows the grid shows
//   e2e_dialogs --frame <screenshot>    exit code 0 when the default button's frame is seen
#include "fFind.h"
#include "uDButton.h"
#include "uDView.h"
#include "uGetInt.h"
#include "uMemorySettings.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>

namespace {

const QStringList Words = {"Apple", "Žluťoučký kůň", "Banana", "Cherry", "Zebra", "Łódź"};

TColor ScreenColor(const QImage& Shot, int X, int Y)
{
    const QRgb P = Shot.pixel(X, Y);
    return RGB(qRed(P), qGreen(P), qBlue(P));
}

// The grid fills the window from its top-left corner: under the header the shown rows are a
// band of cells above the work-space colour. A line of the work space is that colour all along
// the first column's start (inside the focus frame), which a glyph's edge never is.
int ShownRows(const QImage& Shot)
{
    TDView Twin;
    const TColor Work = ColorToRGB(clAppWorkSpace);
    const auto WorkSpaceLine = [&](int Y) {
        for (int X = 4; X < std::min(Shot.width(), 44); ++X)
            if (ScreenColor(Shot, X, Y) != Work)
                return false;
        return true;
    };
    int Y = Twin.RowHeight();
    while (Y < Shot.height() && !WorkSpaceLine(Y))
        ++Y;
    return (Y - Twin.RowHeight() + Twin.RowHeight() / 2) / Twin.RowHeight();
}

bool HasDefaultFrame(const QImage& Shot)
{
    const TColor Frame = ButtonFrameColors().Default;
    for (int Y = 0; Y < Shot.height(); ++Y)
        for (int X = 0; X < Shot.width(); ++X)
            if (ScreenColor(Shot, X, Y) == Frame)
                return true;
    return false;
}

int RunDemo()
{
    TMemorySettings Settings;
    InstallFindDialog(&Settings);
    TDForm Window;
    Window.setObjectName("fGridDemo");
    Window.SetCaption("Grid Demo");
    Window.SetBackground(baNone);
    Window.resize(360, 260);
    SetMainForm(&Window);
    auto* Grid = new TDView(&Window);
    Grid->setObjectName("ViewWords");
    Grid->setGeometry(0, 0, 360, 260);
    Grid->AddColumn("Word", 140);
    Grid->AddColumn("Length", 60, taRightJustify);
    int Rows = int(Words.size());
    Grid->OnGetRowCount = [&Rows](TDView&) { return Rows; };
    Grid->OnGetData = [](TDView&, QString& Text, int Column, int Row, const QRect&) {
        const QString& Word = Words[Row % Words.size()];
        Text = Column == 0 ? Word : QString::number(Word.size());
    };
    Grid->OnDblClick = [&](QObject*) {
        qint32 Value = Rows;
        if (GetNumber("&Rows", Value, 0, 6, 6))
            Rows = Value;
        Grid->DataChanged();
    };
    Window.show();
    Grid->setFocus();
    const int Result = QApplication::exec();
    FreeGetIntForm();
    return Result;
}

} // namespace

int main(int Argc, char** Argv)
{
    QApplication App(Argc, Argv);
    const QStringList Args = App.arguments();
    if (Args.size() == 3 && Args[1] == "--rows") {
        std::printf("%d\n", ShownRows(QImage(Args[2])));
        return 0;
    }
    if (Args.size() == 3 && Args[1] == "--frame")
        return HasDefaultFrame(QImage(Args[2])) ? 0 : 1;
    return RunDemo();
}
