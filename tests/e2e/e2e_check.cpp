// Checks a screenshot of the running program's main window against the field model: a twin
// of the window, built offscreen with the same box texts, tells where the picture lies and
// which zoom and offsets it shows; every tile colour it can see must be the colour the model
// and the colour scale give.
//
//   e2e_check --where <control>                 prints the centre of a control (or of a menu's
//                                               title in the menu bar), window-relative
//   e2e_check --where-item <item>               prints the centre of a zoom-menu item, menu-relative
//   e2e_check --where-menu <menu> [<item>]      prints the centre of a menu's title in the menu bar,
//                                               the number of the menu's own items and the
//                                               keyboard steps down to the item
//   e2e_check <screenshot.png> [<box>=<text>]…  checks the picture; exit code 0 when it matches;
//                                               ScrollImageM=<item> clicks a zoom-menu item, and
//                                               then the whole model must fit the view;
//                                               <menu item>=1 or =0 checks or unchecks an item
//                                               FinePicture1=1 checks every probe pixel's own
//                                               colour; ReadOut=<x>,<y> also checks the read-out
//                                               line for the mouse at that window point
//   e2e_check --rect <control>                  prints a control's rectangle, window-relative
//   e2e_check --points [<box>=<text>]…          prints, for every tile not covered by a line,
//                                               its probe pixel (window-relative) and the world
//                                               point of its centre, for a computation of its own
//   e2e_check --wire <A|B> <screenshot.png> [<box>=<text>]…
//                                               prints where the wire's centre is painted, the
//                                               picture's top-left corner and its size, all in
//                                               screenshot pixels, once the picture matches
#include "../PixelColor.h"
#include "uApplication.h"
#include "uDImage.h"
#include "uMain.h"
#include "uMemorySettings.h"
#include "uMenus.h"
#include "uMsgDlg.h"
#include "uOutputFormat.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int Slack = 8;  // the real window's layout may differ by a few pixels

TColor ScreenColor(const QImage& Shot, int X, int Y)
{
    if (X < 0 || Y < 0 || X >= Shot.width() || Y >= Shot.height())
        return clNone;
    const QRgb P = Shot.pixel(X, Y);
    return RGB(qRed(P), qGreen(P), qBlue(P));
}

struct TTile {
    int X, Y;
    TColor Expected;
};

// Tiles whose probe pixel shows the model's colour in the twin, i.e. no line covers it.
std::vector<TTile> VisibleTiles(TfMain& Twin)
{
    TDImage& View = *Twin.ScrollImageM;
    View.grab();
    const TDBitmap& B = View.Bitmap();
    // The twin's own frame: its zoom, offsets, view, scale and colour mapping.
    const TFieldFrame Frame = Twin.CurrentFrame();
    std::vector<TTile> Tiles;
    // The fine picture's pixels show their own values, the tiles' the value of their centre.
    const bool Fine = Twin.FinePicture1->isChecked();
    for (int Y = 3; Y < View.NowMaxHeight(); Y += TileSize)
        for (int X = 3; X < View.NowMaxWidth(); X += TileSize) {
            const TPoint P = Fine ? ScreenToWorld(Twin.Model(), Frame, X, Y)
                                  : ScreenToWorld(Twin.Model(), Frame, X - 3 + TileSize / 2, Y - 3 + TileSize / 2);
            const TColor Expected = FieldColor(FieldValue(Twin.Model(), Frame.ViewMode, P, Frame.Mapping), Frame.ColorScale);
            if (PixelColor(B, X, Y) == Expected)
                Tiles.push_back({X, Y, Expected});
        }
    return Tiles;
}

int Matches(const QImage& Shot, const std::vector<TTile>& Tiles, QPoint Origin)
{
    int Count = 0;
    for (const TTile& T : Tiles)
        Count += ScreenColor(Shot, Origin.x() + T.X, Origin.y() + T.Y) == T.Expected;
    return Count;
}

// Where the picture lies in the screenshot: the place near the twin's where most tiles match.
struct TPlacement {
    QPoint Origin;
    int Matching = -1;
    size_t Tiles = 0;
    bool Matches() const { return Tiles >= 20 && Matching == int(Tiles); }
};

std::optional<TPlacement> Place(TfMain& Twin, const QString& ShotFile)
{
    const QImage Shot(ShotFile);
    if (Shot.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ShotFile));
        return std::nullopt;
    }
    const std::vector<TTile> Tiles = VisibleTiles(Twin);
    const QPoint Predicted = Twin.ScrollImageM->mapTo(&Twin, QPoint(0, 0));
    TPlacement Best{Predicted, -1, Tiles.size()};
    for (int DY = -Slack; DY <= Slack; ++DY)
        for (int DX = -Slack; DX <= Slack; ++DX) {
            const int Count = Matches(Shot, Tiles, Predicted + QPoint(DX, DY));
            if (Count > Best.Matching)
                Best.Matching = Count, Best.Origin = Predicted + QPoint(DX, DY);
        }
    return Best;
}

int CheckReadOut(TfMain& Twin, const QImage& Shot, QPoint Mouse, QPoint ViewOrigin);

// The first tiles that differ, to tell a shifted picture from a wrong colour.
void PrintMismatches(TfMain& Twin, const QImage& Shot, QPoint Origin)
{
    int Shown = 0;
    for (const TTile& T : VisibleTiles(Twin)) {
        const TColor Seen = ScreenColor(Shot, Origin.x() + T.X, Origin.y() + T.Y);
        if (Seen != T.Expected && Shown++ < 8)
            std::printf("  tile at (%d, %d): the model gives %06x, the screen shows %06x\n", T.X, T.Y,
                        unsigned(T.Expected), unsigned(Seen));
    }
}

// The picture, and with Mouse the read-out line for the mouse at that window point.
int Check(TfMain& Twin, const QString& ShotFile, std::optional<QPoint> Mouse)
{
    const std::optional<TPlacement> P = Place(Twin, ShotFile);
    if (!P)
        return 2;
    std::printf("%d of %zu tiles match the model at (%d, %d)\n", P->Matching, P->Tiles, P->Origin.x(), P->Origin.y());
    if (!P->Matches()) {
        PrintMismatches(Twin, QImage(ShotFile), P->Origin);
        return 1;
    }
    return Mouse ? CheckReadOut(Twin, QImage(ShotFile), *Mouse, P->Origin) : 0;
}

int PrintWire(TfMain& Twin, const QString& ShotFile, int Wire)
{
    const std::optional<TPlacement> P = Place(Twin, ShotFile);
    if (!P)
        return 2;
    if (!P->Matches())
        return 1;
    const TDImage& View = *Twin.ScrollImageM;
    TFieldFrame Frame;
    Frame.Scale = View.Zoom();
    Frame.OfsX = View.OfsX();
    Frame.OfsY = View.OfsY();
    const TPoint C = Twin.Model().Wires[Wire].P;
    const QPoint At = P->Origin + QPoint(int(WorldToScreenX(Twin.Model(), Frame, C.X)),
                                         int(WorldToScreenY(Twin.Model(), Frame, C.Y)));
    std::printf("%d %d %d %d %d %d\n", At.x(), At.y(), P->Origin.x(), P->Origin.y(), View.NowMaxWidth(),
                View.NowMaxHeight());
    return 0;
}

int PrintPoints(TfMain& Twin)
{
    const std::vector<TTile> Tiles = VisibleTiles(Twin);  // lays the twin out first
    const TDImage& View = *Twin.ScrollImageM;
    const QPoint Origin = View.mapTo(&Twin, QPoint(0, 0));
    TFieldFrame Frame;
    Frame.Scale = View.Zoom();
    Frame.OfsX = View.OfsX();
    Frame.OfsY = View.OfsY();
    for (const TTile& T : Tiles) {
        const TPoint P = ScreenToWorld(Twin.Model(), Frame, T.X - 3 + TileSize / 2, T.Y - 3 + TileSize / 2);
        std::printf("%d %d %.17Lg %.17Lg\n", Origin.x() + T.X, Origin.y() + T.Y, P.X, P.Y);
    }
    return 0;
}

// The read-out line of the screenshot against the twin's for the mouse at the window point
// Mouse, with the picture's top left corner at ViewOrigin.
int CheckReadOut(TfMain& Twin, const QImage& Shot, QPoint Mouse, QPoint ViewOrigin)
{
    Twin.ShowReadOut(Mouse - ViewOrigin);
    // The line's right end is left out: the real window may be wider than the twin.
    const QImage Line = Twin.LabelReadOut->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(
        0, 0, Twin.LabelReadOut->width() - 4, Twin.LabelReadOut->height());
    const QPoint Predicted = Twin.LabelReadOut->mapTo(&Twin, QPoint(0, 0));
    int Best = -1;
    QPoint BestAt;
    for (int DY = -Slack; DY <= Slack; ++DY)
        for (int DX = -Slack; DX <= Slack; ++DX) {
            int Same = 0;
            for (int Y = 0; Y < Line.height(); ++Y)
                for (int X = 0; X < Line.width(); ++X) {
                    const QRgb P = Line.pixel(X, Y);
                    Same += ScreenColor(Shot, Predicted.x() + DX + X, Predicted.y() + DY + Y) == RGB(qRed(P), qGreen(P), qBlue(P));
                }
            if (Same > Best)
                Best = Same, BestAt = Predicted + QPoint(DX, DY);
        }
    for (int Y = 0, Shown = 0; Y < Line.height(); ++Y)
        for (int X = 0; X < Line.width(); ++X) {
            const QRgb P = Line.pixel(X, Y);
            const TColor S = ScreenColor(Shot, BestAt.x() + X, BestAt.y() + Y);
            if (S != RGB(qRed(P), qGreen(P), qBlue(P)) && Shown++ < 3)
                std::printf("  differs at %d,%d of %dx%d: %06x shown, %06x expected\n", X, Y, Line.width(), Line.height(),
                            unsigned(S), unsigned(RGB(qRed(P), qGreen(P), qBlue(P))));
        }
    std::printf("read-out \"%s\": %d of %d pixels match\n", qPrintable(Twin.LabelReadOut->text()), Best,
                int(Line.width() * Line.height()));
    return Best == Line.width() * Line.height() ? 0 : 1;
}

QAction* ZoomItemNamed(TfMain& Twin, const QString& Name)
{
    QMenu* Popup = Twin.ScrollImageM->PopupMenu();
    return Popup ? Popup->findChild<QAction*>(Name) : nullptr;
}

// Clicks the item in the twin and lays the picture out anew; false when the model then does
// not fit the view as a whole.
bool ClickZoomItem(TfMain& Twin, QAction& Item)
{
    // As in the program, the picture has been laid out once before the menu is used.
    TDImage& View = *Twin.ScrollImageM;
    View.grab();
    Item.trigger();
    View.grab();
    const TImageLayout& L = View.Layout();
    std::printf("zoom %g shows %d x %d of a %d x %d view\n", View.Zoom(), L.UserWidth, L.UserHeight, View.width(),
                View.height());
    return L.UserWidth <= View.width() && L.UserHeight <= View.height();
}

// Prints the centre of Window's control of that name in Window's coordinates; 2 without one.
int PrintCentre(const QWidget& Window, const QString& Name)
{
    const QWidget* Control = Window.findChild<QWidget*>(Name);
    if (!Control)
        return 2;
    const QPoint Centre = Control->mapTo(&Window, Control->rect().center());
    std::printf("%d %d\n", Centre.x(), Centre.y());
    return 0;
}

} // namespace

int main(int Argc, char** Argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(Argc, Argv);
    SelectApplicationFont();  // as the program's application object does
    ReadDisplayFormats();
    const QStringList Args = App.arguments().mid(1);
    if (Args.isEmpty()) {
        std::fprintf(stderr, "usage: e2e_check --where <control> | --where-message <control> | <screenshot> [<box>=<text>]...\n");
        return 2;
    }
    if (Args[0] == "--where-message") {
        // The message window lays out its top row the same for every message.
        const TfMsgDlg Message;
        return PrintCentre(Message, Args.value(1));
    }
    TMemorySettings Settings;
    // The menus look as the program's start-up makes them, so that they measure the same.
    InstallMenuLook();
    TfMain Twin(Settings);
    SetMenuPictures(Twin.findChild<QMenuBar*>());
    Twin.show();
    // The program opens at its designed size on the test server's larger screen; the offscreen
    // screen holds a new window to its own size, where the input row would wrap.
    Twin.resize(Twin.Designed(QSize(906, 648)));
    if (Args[0] == "--where") {
        // A menu of the menu bar is found by its title there.
        if (const QMenu* Menu = Twin.MainMenu1->findChild<QMenu*>(Args.value(1))) {
            const QPoint Centre = Twin.MainMenu1->mapTo(&Twin, Twin.MainMenu1->actionGeometry(Menu->menuAction()).center());
            std::printf("%d %d\n", Centre.x(), Centre.y());
            return 0;
        }
        return PrintCentre(Twin, Args.value(1));
    }
    if (Args[0] == "--rect") {
        const QWidget* Control = Twin.findChild<QWidget*>(Args.value(1));
        if (!Control)
            return 2;
        const QPoint TopLeft = Control->mapTo(&Twin, QPoint(0, 0));
        std::printf("%d %d %d %d\n", TopLeft.x(), TopLeft.y(), Control->width(), Control->height());
        return 0;
    }
    if (Args[0] == "--where-item") {
        QAction* Item = ZoomItemNamed(Twin, Args.value(1));
        if (!Item)
            return 2;
        Twin.ScrollImageM->PopupMenu()->ensurePolished();
        Twin.ScrollImageM->PopupMenu()->adjustSize();
        const QPoint Centre = Twin.ScrollImageM->PopupMenu()->actionGeometry(Item).center();
        std::printf("%d %d\n", Centre.x(), Centre.y());
        return 0;
    }
    if (Args[0] == "--where-menu") {
        const QMenu* Menu = Twin.findChild<QMenu*>(Args.value(1));
        if (!Menu)
            return 2;
        const QPoint Centre = Twin.MainMenu1->mapTo(&Twin, Twin.MainMenu1->actionGeometry(Menu->menuAction()).center());
        std::printf("%d %d\n", Centre.x(), Centre.y());
        // The keyboard steps over the window's own enabled items; the shared ones follow them.
        int Steps = 0, ItemSteps = 0;
        for (const QAction* Item : Menu->actions())
            if (!Item->isSeparator() && Item->isEnabled()) {
                ++Steps;
                if (Item->objectName() == Args.value(2))
                    ItemSteps = Steps;
            }
        std::printf("%d\n%d\n", Steps, ItemSteps);
        return 0;
    }
    const bool WireMode = Args[0] == "--wire";
    const QStringList Rest = WireMode ? Args.mid(2) : Args;
    if (Rest.isEmpty())
        return 2;
    std::optional<QPoint> Mouse;
    for (const QString& Assignment : Rest.mid(1)) {
        if (Assignment.startsWith("ReadOut=")) {
            const QStringList At = Assignment.section('=', 1).split(',');
            Mouse = QPoint(At.value(0).toInt(), At.value(1).toInt());
            continue;
        }
        if (Assignment.startsWith("ScrollImageM=")) {
            QAction* Item = ZoomItemNamed(Twin, Assignment.section('=', 1));
            if (!Item || !ClickZoomItem(Twin, *Item))
                return 1;
            continue;
        }
        if (auto* Item = Twin.findChild<QAction*>(Assignment.section('=', 0, 0))) {
            if (Item->isChecked() != (Assignment.section('=', 1) == "1"))
                Item->trigger();
            continue;
        }
        auto* Box = Twin.findChild<QComboBox*>(Assignment.section('=', 0, 0));
        if (!Box)
            return 2;
        Box->setEditText(Assignment.section('=', 1));
    }
    if (Args[0] == "--points")
        return PrintPoints(Twin);
    // A frame refined in the background is waited for, as the real window shows it.
    Twin.ScrollImageM->grab();
    for (int N = 0; N < 1000 && Twin.Refining(); ++N) {
        QThread::msleep(10);
        QApplication::processEvents();
    }
    QApplication::processEvents();
    if (WireMode)
        return PrintWire(Twin, Rest[0], Args.value(1) == "A" ? 0 : 1);
    return Check(Twin, Rest[0], Mouse);
}
