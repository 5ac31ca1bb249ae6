// Checks a screenshot of the running program's main window against the field model: a twin
// of the window, built offscreen with the same box texts, tells where the picture lies and
// which zoom and offsets it shows; every tile colour it can see must be the colour the model
// and the colour scale give.
//
//   e2e_check --where <control>                 prints the centre of a control, window-relative
//   e2e_check --where-item <item>               prints the centre of a zoom-menu item, menu-relative
//   e2e_check <screenshot.png> [<box>=<text>]…  checks the picture; exit code 0 when it matches;
//                                               ScrollImageM=<item> clicks a zoom-menu item, and
//                                               then the whole model must fit the view
#include "../PixelColor.h"
#include "uApplication.h"
#include "uDImage.h"
#include "uMain.h"
#include "uMemorySettings.h"
#include "uMenus.h"
#include "uOutputFormat.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>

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
    TFieldFrame Frame;
    Frame.Scale = View.Zoom();
    Frame.OfsX = View.OfsX();
    Frame.OfsY = View.OfsY();
    Frame.ViewMode = TViewMode(Twin.ComboBoxView->currentIndex());
    Frame.ColorScale = TColorScale(Twin.ComboBoxShow->currentIndex());
    std::vector<TTile> Tiles;
    for (int Y = 3; Y < View.NowMaxHeight(); Y += TileSize)
        for (int X = 3; X < View.NowMaxWidth(); X += TileSize) {
            const TPoint P = ScreenToWorld(Twin.Model(), Frame, X - 3 + TileSize / 2, Y - 3 + TileSize / 2);
            const TColor Expected = FieldColor(FieldValue(Twin.Model(), Frame.ViewMode, P), Frame.ColorScale);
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

int Check(TfMain& Twin, const QString& ShotFile)
{
    const QImage Shot(ShotFile);
    if (Shot.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ShotFile));
        return 2;
    }
    const std::vector<TTile> Tiles = VisibleTiles(Twin);
    const QPoint Predicted = Twin.ScrollImageM->mapTo(&Twin, QPoint(0, 0));
    QPoint Best = Predicted;
    int BestCount = -1;
    for (int DY = -Slack; DY <= Slack; ++DY)
        for (int DX = -Slack; DX <= Slack; ++DX) {
            const int Count = Matches(Shot, Tiles, Predicted + QPoint(DX, DY));
            if (Count > BestCount)
                BestCount = Count, Best = Predicted + QPoint(DX, DY);
        }
    std::printf("%d of %zu tiles match the model at (%d, %d)\n", BestCount, Tiles.size(), Best.x(), Best.y());
    return Tiles.size() >= 20 && BestCount == int(Tiles.size()) ? 0 : 1;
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

} // namespace

int main(int Argc, char** Argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(Argc, Argv);
    SelectApplicationFont();  // as the program's application object does
    ReadDisplayFormats();
    const QStringList Args = App.arguments().mid(1);
    if (Args.isEmpty()) {
        std::fprintf(stderr, "usage: e2e_check --where <control> | <screenshot> [<box>=<text>]...\n");
        return 2;
    }
    TMemorySettings Settings;
    // The menus look as the program's start-up makes them, so that they measure the same.
    InstallMenuLook();
    TfMain Twin(Settings);
    SetMenuPictures(Twin.findChild<QMenuBar*>());
    Twin.show();
    if (Args[0] == "--where") {
        const QWidget* Control = Twin.findChild<QWidget*>(Args.value(1));
        if (!Control)
            return 2;
        const QPoint Centre = Control->mapTo(&Twin, Control->rect().center());
        std::printf("%d %d\n", Centre.x(), Centre.y());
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
    for (const QString& Assignment : Args.mid(1)) {
        if (Assignment.startsWith("ScrollImageM=")) {
            QAction* Item = ZoomItemNamed(Twin, Assignment.section('=', 1));
            if (!Item || !ClickZoomItem(Twin, *Item))
                return 1;
            continue;
        }
        auto* Box = Twin.findChild<QComboBox*>(Assignment.section('=', 0, 0));
        if (!Box)
            return 2;
        Box->setEditText(Assignment.section('=', 1));
    }
    return Check(Twin, Args[0]);
}
