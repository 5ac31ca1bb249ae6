// Menu look: picture names, item measures, item pixels, the style on live menus, and copying,
// mirroring and tool buttons of menus.
#include "uMenus.h"

#include "../PixelColor.h"
#include "uDBitmap.h"
#include "uDButton.h"
#include "uDImage.h"
#include "uMenuHook.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Colours for the palette roles that the drawing reads. They differ from one another, so one pixel
// tells which role painted it, and the grey of 160 keeps the shading sums whole: 48/64 of it is
// 120 and 80/64 is 200.
constexpr TColor MenuColor = RGB(160, 160, 160);
constexpr TColor TextColor = RGB(0, 0, 0);
constexpr TColor ShadowColor = RGB(120, 120, 120);
constexpr TColor LightColor = RGB(255, 255, 200);
constexpr TColor HighlightColor = RGB(0, 0, 200);
constexpr TColor HighlightTextColor = RGB(255, 255, 255);

// Goes through the channel accessors, because the byte order of a TColor is not that of Qt's
// packed colours.
QColor Q(TColor C)
{
    return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}

// A palette whose roles all differ, so each system colour can be told apart in the pixels.
class MenuDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        // The palette belongs to the whole application, so it is kept here and put back in
        // TearDown; otherwise later tests would run with these colours.
        FOld = QApplication::palette();
        QPalette P = FOld;
        P.setColor(QPalette::Window, Q(MenuColor));
        P.setColor(QPalette::WindowText, Q(TextColor));
        P.setColor(QPalette::Dark, Q(ShadowColor));
        P.setColor(QPalette::Light, Q(LightColor));
        P.setColor(QPalette::Highlight, Q(HighlightColor));
        P.setColor(QPalette::HighlightedText, Q(HighlightTextColor));
        QApplication::setPalette(P);
    }
    void TearDown() override { QApplication::setPalette(FOld); }

    // Sharp glyphs, so that text pixels have exactly the text colours.
    static QFont SharpFont()
    {
        QFont Font = QApplication::font();
        // A size in pixels keeps the glyphs independent of the screen's resolution, which matters
        // to tests that look for text at given columns.
        Font.setPixelSize(11);
        Font.setStyleStrategy(QFont::NoAntialias);
        return Font;
    }

    // Counts the pixels that have exactly this colour; blended ones do not count, hence the font
    // without smoothing.
    static int Count(const TDBitmap& B, TColor C)
    {
        int N = 0;
        for (int Y = 0; Y < B.Height(); ++Y)
            for (int X = 0; X < B.Width(); ++X)
                N += PixelColor(B, X, Y) == C;
        return N;
    }

    QPalette FOld;
};

// An item without texture as the sole one of its menu. Its background is one plain colour, so a
// test can compare pixels exactly and then set just the state it is about.
TMenuItemLook FlatItem(const QString& Caption)
{
    TMenuItemLook Item;
    Item.Caption = Caption;
    Item.Texture = false;
    Item.Count = 1;
    return Item;
}

} // namespace

TEST(FindItemPicture, TriesShorterNamesAtUpperCaseLetters)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Folder = Dir.path() + '/';
    // The files stay empty, since the search goes by name alone. "Zoom.txt" is there to show that
    // another extension does not count.
    for (const char* Name : {"Exit.png", "ViewLog.png", "View.png", "Logging.png", "Zoom.txt"}) {
        QFile F(Folder + Name);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    }
    QDir().mkdir(Folder + "Copy.png");  // a folder is no picture
    // The trailing number goes first, with an underscore before it, and then the name is cut back
    // at its capitals: "ViewLogFile1" becomes "ViewLogFile" and then "ViewLog", which exists.
    // "ViewResults1" goes back as far as "View". "LoggingLevel1" gives "Logging". "exit1" finds
    // nothing because case counts, and "xLogging" does not find "Logging" because the start of a
    // name is never dropped.
    struct {
        const char* Name;
        const char* Expected;
    } const Cases[] = {
        {"Exit1", "Exit.png"},
        {"Exit_12", "Exit.png"},
        {"Exit", "Exit.png"},
        {"ViewLogFile1", "ViewLog.png"},
        {"ViewResults1", "View.png"},
        {"LoggingLevel1", "Logging.png"},
        {"Zoom1", ""},
        {"Copy1", ""},
        {"exit1", ""},
        {"xLogging", ""},
        {"1", ""},
        {"_1", ""},
        {"", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Found = FindItemPicture(QLatin1String(C.Name), Folder);
        // An empty Expected stands for no picture. Qt compares a null and an empty string as
        // equal, so either result passes.
        EXPECT_EQ(Found, *C.Expected ? Folder + QLatin1String(C.Expected) : QString());
    }
}

TEST(FindItemPicture, LoadsAPictureAs16By16WithClearBackground)
{
    QTemporaryDir Dir;
    QImage Big(32, 32, QImage::Format_ARGB32);
    Big.fill(Qt::transparent);
    // The opaque square covers 8 to 23 of 32 pixels, which is 4 to 11 after halving. Below, (0, 0)
    // therefore lies in the clear border and (8, 8) well inside the square.
    for (int Y = 8; Y < 24; ++Y)
        for (int X = 8; X < 24; ++X)
            Big.setPixel(X, Y, qRgb(X * 8, Y * 8, 100));  // many colours: no sheen
    const QString File = Dir.path() + "/Big.png";
    ASSERT_TRUE(Big.save(File));
    const QImage Picture = LoadItemPicture(File);
    ASSERT_EQ(Picture.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(Picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(Picture.pixel(8, 8)), 255);
    // A file that cannot be loaded gives a null image, which a caller can test for.
    EXPECT_TRUE(LoadItemPicture(Dir.path() + "/Missing.png").isNull());
}

TEST(MenuItemMeasure, FollowsCaptionShortCutAndSubMenu)
{
    const QFont Font = QApplication::font();
    const QFontMetrics M(Font);
    // The height comes from the font through a fixed sample with a tall letter and a descender, so
    // items with different captions are equally high.
    const int Height = 5 + M.boundingRect(QStringLiteral("Wg")).height();
    // Measured without the "&", because the accelerator mark must not add to the width of "Save
    // &As".
    const int Caption = M.horizontalAdvance(QStringLiteral("Save As"));
    struct {
        const char* Name;
        TMenuItemLook Item;
        QSize Expected;
    } const Cases[] = {
        {"drop-down", {.Caption = "Save &As"}, {22 + Caption, Height}},
        {"bar", {.Caption = "Save &As", .Bar = true}, {Caption, Height}},
        {"short cut",
         {.Caption = "Save As", .ShortCut = "Ctrl+S"},
         {22 + Caption + M.horizontalAdvance(QStringLiteral("Ctrl+S")) + 8, Height}},
        {"sub-menu", {.Caption = "Save As", .SubItems = true}, {22 + Caption + 8, Height}},
        {"separator", {.Caption = "-", .Separator = true}, {22, 11}},
    };
    // A drop-down item is 22 pixels wider than its caption, while a bar item is as wide as the
    // caption. A short cut adds its own width and 8, and a sub-menu adds 8. A separator is 22 by
    // 11 whatever the font.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(MeasureMenuItem(C.Item, Font), C.Expected);
    }
}

TEST(MenuItemMeasure, DropDownShadingContinuesDownTheMenu)
{
    // The shading falls by 32 steps, from 80 to 48, shared among the items. With 4 items each
    // takes 8, so item 1 runs from 72 to 64. With 3 items, item 2 starts at 80 - 64 / 3 = 59 in
    // whole numbers, and the last still ends at 48. A count of 0 must not divide and gives an even
    // 64.
    struct {
        int Index, Count, Top, Bottom;
    } const Cases[] = {
        {0, 4, 80, 72}, {1, 4, 72, 64}, {3, 4, 56, 48}, {0, 1, 80, 48}, {0, 0, 64, 64}, {2, 3, 59, 48},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Index << " of " << C.Count);
        int Top = 0, Bottom = 0;
        DropDownGradient(C.Index, C.Count, Top, Bottom);
        EXPECT_EQ(Top, C.Top);
        EXPECT_EQ(Bottom, C.Bottom);
    }
}

TEST_F(MenuDrawing, TextColoursFollowStateAndPlace)
{
    // Disabled wins over selected, so a selected item that is disabled keeps the embossed pair. A
    // selected bar item has no shadow, which clNone expresses. The weights of each mix add up to
    // 65536; the first is an eighth of it for the bar and three sixteenths for the drop-down.
    struct {
        const char* Name;
        TMenuItemLook Item;
        TMenuTextColors Expected;
    } const Cases[] = {
        {"disabled", {.Enabled = false}, {ShadowColor, LightColor}},
        {"disabled selected", {.Selected = true, .Enabled = false}, {ShadowColor, LightColor}},
        {"selected bar", {.Bar = true, .Selected = true}, {TextColor, clNone}},
        {"selected drop-down",
         {.Selected = true},
         {HighlightTextColor, MixColors(HighlightTextColor, HighlightColor)}},
        {"bar", {.Bar = true}, {TextColor, MixColors(TextColor, MenuColor, 8192, 57344)}},
        {"drop-down", {}, {TextColor, MixColors(TextColor, MenuColor, 12288, 53248)}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TMenuTextColors Colors = MenuTextColors(C.Item);
        EXPECT_EQ(Colors.Main, C.Expected.Main);
        EXPECT_EQ(Colors.Shadow, C.Expected.Shadow);
    }
}

TEST_F(MenuDrawing, FlatBackgroundIsTheMenuColourOrTheHighlight)
{
    for (bool Selected : {false, true}) {
        SCOPED_TRACE(Selected);
        TDBitmap Work;
        Work.SetSize(40, 10);
        // Without caption, picture or texture nothing but the background is drawn, so the whole
        // bitmap must have one colour.
        TMenuItemLook Item = FlatItem(QString());
        Item.Selected = Selected;
        DrawMenuItem(Work, Item, SharpFont());
        const TColor Expected = Selected ? HighlightColor : MenuColor;
        for (int Y = 0; Y < 10; ++Y)
            for (int X = 0; X < 40; ++X)
                ASSERT_EQ(PixelColor(Work, X, Y), Expected) << X << "," << Y;
    }
}

TEST_F(MenuDrawing, DisabledTextIsEmbossed)
{
    TDBitmap Work;
    Work.SetSize(60, 18);
    TMenuItemLook Item = FlatItem(QStringLiteral("HIT"));
    Item.Enabled = false;
    DrawMenuItem(Work, Item, SharpFont());
    // Both colours must occur at all; without these checks the loop below would pass on an empty
    // bitmap.
    ASSERT_GT(Count(Work, ShadowColor), 0);
    ASSERT_GT(Count(Work, LightColor), 0);
    // The light copy lies one pixel right and down of the text, so every light pixel has a text
    // pixel up and left of it, and nothing is drawn in the picture column.
    for (int Y = 0; Y < Work.Height(); ++Y)
        for (int X = 0; X < Work.Width(); ++X) {
            if (PixelColor(Work, X, Y) == LightColor) {
                EXPECT_EQ(PixelColor(Work, X - 1, Y - 1), ShadowColor) << X << "," << Y;
            }
            // The first 20 columns are kept for the picture and must show nothing but the menu
            // colour here.
            if (X < 20) {
                EXPECT_EQ(PixelColor(Work, X, Y), MenuColor) << X << "," << Y;
            }
        }
}

TEST_F(MenuDrawing, EnabledTextStartsAfterThePictureColumn)
{
    TDBitmap Work;
    Work.SetSize(60, 18);
    DrawMenuItem(Work, FlatItem(QStringLiteral("HIT")), SharpFont());
    // Starts at the full width, so a bitmap without any text fails the upper limit below.
    int First = Work.Width();
    for (int Y = 0; Y < Work.Height(); ++Y)
        for (int X = 0; X < Work.Width(); ++X)
            if (PixelColor(Work, X, Y) == TextColor)
                First = std::min(First, X);
    // A range instead of one column, because the empty space before the first stroke of a letter
    // depends on the font.
    EXPECT_GE(First, 26);
    EXPECT_LE(First, 28);
}

TEST_F(MenuDrawing, CheckAndRadioMarks)
{
    // Draws an item 20 pixels high, so its middle is row 10, and returns two pixels that the tick
    // must cover: (4, 9) at its left end and (9, 10) on the rising stroke.
    const auto Mark = [](bool Checked, bool Radio) {
        TDBitmap Work;
        Work.SetSize(40, 20);
        TMenuItemLook Item = FlatItem(QString());
        Item.Checkable = true;
        Item.Checked = Checked;
        Item.Radio = Radio;
        DrawMenuItem(Work, Item, SharpFont());
        return std::make_pair(PixelColor(Work, 4, 9), PixelColor(Work, 9, 10));
    };
    // The tick runs through (4, middle - 1) down to (6, middle + 2) and up to (11, middle - 3).
    EXPECT_EQ(Mark(true, false), std::make_pair(TextColor, TextColor));
    // An unchecked item that can be checked shows no mark, so both places keep the background.
    EXPECT_EQ(Mark(false, false), std::make_pair(MenuColor, MenuColor));

    // Counts the text-coloured pixels in the 3 by 3 block around (9, 10), the centre of the mark.
    // A count leaves room for small differences in how the circle is drawn.
    const auto Centre = [](bool Checked) {
        TDBitmap Work;
        Work.SetSize(40, 20);
        TMenuItemLook Item = FlatItem(QString());
        Item.Checkable = Item.Radio = true;
        Item.Checked = Checked;
        DrawMenuItem(Work, Item, SharpFont());
        int Text = 0;
        for (int Y = 9; Y <= 11; ++Y)
            for (int X = 8; X <= 10; ++X)
                Text += PixelColor(Work, X, Y) == TextColor;
        return Text;
    };
    // The filled circle is dark in its middle, the open one is not.
    EXPECT_GE(Centre(true), 7);
    // Compares the two circles as well, so that a mark which is dark in both states does not pass.
    EXPECT_GE(Centre(true), Centre(false) + 5);
}

TEST_F(MenuDrawing, CheckedItemGetsASunkenBox)
{
    TDBitmap Work;
    Work.SetSize(40, 20);
    TMenuItemLook Item = FlatItem(QString());
    Item.Checkable = Item.Checked = true;
    DrawMenuItem(Work, Item, SharpFont());
    // The 18 x 18 frame: dark at the top left, light at the bottom right.
    EXPECT_EQ(PixelColor(Work, 1, 1), ShadowColor);
    EXPECT_EQ(PixelColor(Work, 18, 18), LightColor);
    // Columns 0 and 19 lie just outside the frame, which therefore covers 1 to 18 and no more.
    EXPECT_EQ(PixelColor(Work, 0, 10), MenuColor);
    EXPECT_EQ(PixelColor(Work, 19, 10), MenuColor);
}

TEST_F(MenuDrawing, DisabledPictureIsFadedTowardsTheMenuColour)
{
    QImage Red(16, 16, QImage::Format_ARGB32);
    Red.fill(qRgb(200, 0, 0));
    for (bool Enabled : {true, false}) {
        SCOPED_TRACE(Enabled);
        TDBitmap Work;
        Work.SetSize(40, 20);
        TMenuItemLook Item = FlatItem(QString());
        Item.Picture = Red;
        Item.Enabled = Enabled;
        DrawMenuItem(Work, Item, SharpFont());
        // The faded picture is the average of its colour and the menu colour: (200 + 160) / 2 =
        // 180 for red and (0 + 160) / 2 = 80 for the others.
        EXPECT_EQ(PixelColor(Work, 10, 10), Enabled ? RGB(200, 0, 0) : RGB(180, 80, 80));
        // The picture is 16 pixels wide and sits in columns 2 to 17, so its neighbours at 1 and 18
        // keep the background.
        EXPECT_EQ(PixelColor(Work, 1, 10), MenuColor);
        EXPECT_EQ(PixelColor(Work, 18, 10), MenuColor);
    }
}

TEST_F(MenuDrawing, SeparatorIsAnEtchedLine)
{
    TDBitmap Work;
    // 11 is the height that MeasureMenuItem gives a separator.
    Work.SetSize(30, 11);
    TMenuItemLook Item = FlatItem(QStringLiteral("-"));
    Item.Separator = true;
    DrawMenuItem(Work, Item, SharpFont());
    for (int X = 0; X < 30; ++X) {
        // The dark row lies above the light one, and the rows on both sides are checked so that
        // the line is exactly two pixels high over the full width.
        EXPECT_EQ(PixelColor(Work, X, 3), ShadowColor);
        EXPECT_EQ(PixelColor(Work, X, 4), LightColor);
        EXPECT_EQ(PixelColor(Work, X, 2), MenuColor);
        EXPECT_EQ(PixelColor(Work, X, 5), MenuColor);
    }
}

TEST_F(MenuDrawing, TexturedDropDownShadesOnAcrossItems)
{
    // Each item's bottom row continues where the item above ended; across the menu the shading
    // falls from 80/64 to 48/64 of the menu colour.
    const int Count = 4;
    std::vector<int> Tops, Bottoms;
    for (int I = 0; I < Count; ++I) {
        // Each item is drawn into a bitmap of its own, so the shading can join up only through
        // Index and Count.
        TDBitmap Work;
        Work.SetSize(30, 12);
        TMenuItemLook Item = FlatItem(QString());
        Item.Texture = true;
        Item.Index = I;
        Item.Count = Count;
        DrawMenuItem(Work, Item, SharpFont());
        // The right column carries C1 = 48/64 of the menu colour averaged with the row's.
        Tops.push_back(GetRValue(PixelColor(Work, 29, 0)));
        Bottoms.push_back(GetRValue(PixelColor(Work, 29, 11)));
    }
    for (int I = 0; I + 1 < Count; ++I) {
        SCOPED_TRACE(I);
        EXPECT_GT(Tops[I], Bottoms[I]);
        // At the right edge the values fall from 160 to 120 in four steps of 10, so item 0 ends
        // near 150 and item 1 starts there. The tolerance allows for rounding and for the step
        // between two neighbouring rows.
        EXPECT_NEAR(Bottoms[I], Tops[I + 1], 3);
    }
    // 48/64 of 160 is 120, at both the right edge and the menu's bottom.
    EXPECT_NEAR(Bottoms[Count - 1], 120, 2);
    // The first row has 80/64 of 160, which is 200, averaged with the 120 of the right edge.
    EXPECT_NEAR(Tops[0], (120 + 200) / 2, 2);
}

TEST_F(MenuDrawing, SelectedBarItemIsFramedAndItsTextMoves)
{
    TDBitmap Plain, Selected;
    // Both bitmaps get the same item apart from its selection, so a difference in where the text
    // lies comes from that alone.
    for (TDBitmap* Work : {&Plain, &Selected}) {
        Work->SetSize(40, 18);
        TMenuItemLook Item = FlatItem(QStringLiteral("I"));
        Item.Bar = true;
        Item.Texture = true;
        Item.Selected = Work == &Selected;
        DrawMenuItem(*Work, Item, SharpFont());
    }
    EXPECT_EQ(PixelColor(Selected, 0, 0), LightColor);
    EXPECT_EQ(PixelColor(Selected, 39, 17), ShadowColor);
    // Searches column by column and so finds the leftmost text pixel. The top and bottom rows are
    // left out because the frame runs there. The same search serves both bitmaps, as a selected
    // bar item keeps the normal text colour.
    const auto FirstText = [](const TDBitmap& B) {
        for (int X = 0; X < B.Width(); ++X)
            for (int Y = 1; Y < B.Height() - 1; ++Y)
                if (PixelColor(B, X, Y) == TextColor)
                    return QPoint(X, Y);
        return QPoint(-1, -1);
    };
    const QPoint A = FirstText(Plain), B = FirstText(Selected);
    // Without text in the plain item the search gives (-1, -1), and the comparisons below would
    // mean nothing.
    ASSERT_NE(A.x(), -1);
    EXPECT_GE(A.x(), 6);
    EXPECT_LE(A.x(), 8);
    EXPECT_EQ(B, A + QPoint(1, 1));
}

TEST_F(MenuDrawing, LiveMenusUseTheStyle)
{
    QMenuBar Bar;
    QMenu* File = Bar.addMenu(QStringLiteral("File"));
    File->setObjectName(QStringLiteral("File1"));
    QMenu* Sub = File->addMenu(QStringLiteral("Level"));
    QAction* Item = Sub->addAction(QStringLiteral("Item"));
    QAction* Own = File->addAction(QStringLiteral("Own"));
    QImage Picture(16, 16, QImage::Format_ARGB32);
    Picture.fill(Qt::red);
    Own->setIcon(QIcon(QPixmap::fromImage(Picture)));
    // One call on the bar must reach the menus below it at any depth used here: File and, inside
    // it, Sub.
    SetMenuPictures(&Bar);
    // A native menu bar is drawn by the platform, and the style would have no effect on it.
    EXPECT_FALSE(Bar.isNativeMenuBar());
    EXPECT_EQ(Bar.style(), MenuStyle());
    EXPECT_EQ(File->style(), MenuStyle());
    EXPECT_EQ(Sub->style(), MenuStyle());
    // An item that has a picture keeps it.
    EXPECT_EQ(Own->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // The items lie edge to edge at their measured heights.
    Sub->ensurePolished();
    // The menu is not shown in this test, so it has to be sized here before its item geometry is
    // asked for.
    Sub->adjustSize();
    // Measured with the menu's own font, because the height depends on the font and that of a menu
    // may differ from the application's.
    const QSize Measured = MeasureMenuItem({.Caption = "Item"}, Sub->font());
    EXPECT_EQ(Sub->actionGeometry(Item).height(), Measured.height());
    // Top 0 means that the style leaves no frame or margin above the first item.
    EXPECT_EQ(Sub->actionGeometry(Item).top(), 0);
}

TEST_F(MenuDrawing, ZoomMenuOfTheImageViewTakesTheLook)
{
    // The hook must be in place before CreateZoom, because the view makes its pop-up menu there
    // and the look is given to it at that moment.
    InstallMenuLook();
    TDImage View;
    View.CreateZoom();
    ASSERT_NE(View.PopupMenu(), nullptr);
    EXPECT_EQ(View.PopupMenu()->style(), MenuStyle());
    // The hook is global, so it is cleared for the tests that follow.
    SetMenuLookHook({});
}

TEST(MenuCopy, CopiesItemsWithNamesGroupsAndHandlers)
{
    QMenu Src, Dest;
    QAction* Open = Src.addAction(QStringLiteral("&Open"));
    Open->setObjectName(QStringLiteral("Open1"));
    Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Open->setData(7);
    Open->setToolTip(QStringLiteral("Opens"));
    Src.setDefaultAction(Open);
    Src.addSeparator();
    // The two items share a group, which Qt makes exclusive by default; the copies must again form
    // one exclusive group.
    auto* Group = new QActionGroup(&Src);
    QAction* A = Src.addAction(QStringLiteral("A"));
    QAction* B = Src.addAction(QStringLiteral("B"));
    for (QAction* R : {A, B}) {
        R->setCheckable(true);
        Group->addAction(R);
    }
    QMenu* Sub = Src.addMenu(QStringLiteral("Sub"));
    Sub->setObjectName(QStringLiteral("Sub1"));
    QAction* Deep = Sub->addAction(QStringLiteral("Deep"));
    Src.addAction(QStringLiteral("Unnamed"));
    int Opened = 0;
    // The handler is connected to the source item alone. The count of 1 at the end shows that a
    // click on the copy reaches it, and reaches it once.
    QObject::connect(Open, &QAction::triggered, [&] { ++Opened; });

    CopyMenu(&Src, &Dest);
    const QList<QAction*> Copies = Dest.actions();
    ASSERT_EQ(Copies.size(), 6);
    // A copied name gets a "1" appended, so "Open1" becomes "Open11" and the sub-menu "Sub1"
    // becomes "Sub11". An item without a name stays without one.
    EXPECT_EQ(Copies[0]->objectName(), QStringLiteral("Open11"));
    EXPECT_EQ(Copies[0]->text(), QStringLiteral("&Open"));
    EXPECT_EQ(Copies[0]->shortcut(), Open->shortcut());
    EXPECT_EQ(Copies[0]->data().toInt(), 7);
    EXPECT_EQ(Copies[0]->toolTip(), QStringLiteral("Opens"));
    // The default must be the copy itself, not the source item that the other menu points to.
    EXPECT_EQ(Dest.defaultAction(), Copies[0]);
    EXPECT_TRUE(Copies[1]->isSeparator());
    ASSERT_NE(Copies[2]->actionGroup(), nullptr);
    EXPECT_EQ(Copies[2]->actionGroup(), Copies[3]->actionGroup());
    EXPECT_TRUE(Copies[2]->actionGroup()->isExclusive());
    ASSERT_NE(Copies[4]->menu(), nullptr);
    EXPECT_EQ(Copies[4]->menu()->objectName(), QStringLiteral("Sub11"));
    EXPECT_EQ(Copies[4]->menu()->actions().size(), 1);
    EXPECT_TRUE(Copies[5]->objectName().isEmpty());
    Copies[0]->trigger();
    EXPECT_EQ(Opened, 1);
    (void)Deep;
}

TEST(MenuCopy, SyncWalksFromTheEnd)
{
    QMenu Src, Dest;
    // An extra item at the front makes the target longer than the source: four items against
    // three.
    Dest.addAction(QStringLiteral("Own item"));
    for (const char* Text : {"One", "Two"}) {
        QAction* Item = Src.addAction(QLatin1String(Text));
        Item->setCheckable(true);
        Dest.addAction(QStringLiteral("old"))->setCheckable(true);
    }
    QMenu* SubSrc = Src.addMenu(QStringLiteral("Sub"));
    SubSrc->addAction(QStringLiteral("Inner"))->setEnabled(false);
    QMenu* SubDest = Dest.addMenu(QStringLiteral("old sub"));
    SubDest->addAction(QStringLiteral("old inner"));
    Src.actions()[0]->setChecked(true);
    Src.actions()[1]->setVisible(false);

    // Pairs the items from the last one back: "Sub" with "old sub", then "Two" and "One" with the
    // two old items. The first item of the target has no partner and keeps its text. Pairing from
    // the front would overwrite it and shift the rest by one.
    SyncMenu(&Src, &Dest);
    const QList<QAction*> D = Dest.actions();
    EXPECT_EQ(D[0]->text(), QStringLiteral("Own item"));
    EXPECT_EQ(D[1]->text(), QStringLiteral("One"));
    EXPECT_TRUE(D[1]->isChecked());
    EXPECT_EQ(D[2]->text(), QStringLiteral("Two"));
    EXPECT_FALSE(D[2]->isVisible());
    EXPECT_EQ(D[3]->text(), QStringLiteral("Sub"));
    // The sub-menu is brought into line too: its item takes over the text and the disabled state.
    EXPECT_EQ(SubDest->actions()[0]->text(), QStringLiteral("Inner"));
    EXPECT_FALSE(SubDest->actions()[0]->isEnabled());
}

TEST(MenuCopy, ToolButtonsForPicturedCommands)
{
    QImage Picture(16, 16, QImage::Format_ARGB32);
    Picture.fill(Qt::blue);
    const QIcon Icon(QPixmap::fromImage(Picture));
    QMenuBar Bar;
    QMenu* File = Bar.addMenu(QStringLiteral("File"));
    File->setObjectName(QStringLiteral("File1"));
    QMenu* Help = Bar.addMenu(QStringLiteral("Help"));
    Help->setObjectName(QStringLiteral("Help1"));
    // One item of these six gets a button. "Plain1" has no picture and another item has no name.
    // "Exit1", "ViewLog1" and "About1" have both and are still left out.
    struct {
        QMenu* Menu;
        const char* Name;
        bool Pictured;
    } const Items[] = {
        {File, "Open1", true}, {File, "Exit1", true}, {File, "ViewLog1", true},
        {File, "Plain1", false}, {File, "", true}, {Help, "About1", true},
    };
    int Opened = 0;
    for (const auto& I : Items) {
        // The items share text and short cut, so what sets them apart is the name, the picture and
        // the menu they are in.
        QAction* Item = I.Menu->addAction(QStringLiteral("&Open"));
        Item->setObjectName(QLatin1String(I.Name));
        Item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        if (I.Pictured)
            Item->setIcon(Icon);
        if (QLatin1String(I.Name) == QLatin1String("Open1"))
            QObject::connect(Item, &QAction::triggered, [&] { ++Opened; });
    }
    QWidget Panel;
    Panel.setObjectName(QStringLiteral("PanelTool"));
    MenuToToolButtons(&Bar, &Panel);
    const QList<TDButton*> Buttons = Panel.findChildren<TDButton*>();
    ASSERT_EQ(Buttons.size(), 1);
    // The button is named after its item with an "I" appended, so it can be found from the item's
    // name.
    EXPECT_EQ(Buttons[0]->objectName(), QStringLiteral("Open1I"));
    EXPECT_EQ(Buttons[0]->size(), QSize(22, 22));
    EXPECT_TRUE(Buttons[0]->Caption().isEmpty());
    // The hint is the caption without "&", followed by a bracket. The rest is not compared, since
    // the wording of a short cut differs between platforms.
    EXPECT_TRUE(Buttons[0]->toolTip().startsWith(QStringLiteral("Open (")));
    // A bevel carries its menu's name. Help contributes no button and so gets no bevel either.
    ASSERT_NE(Panel.findChild<QWidget*>(QStringLiteral("File1Bevel")), nullptr);
    EXPECT_EQ(Panel.findChild<QWidget*>(QStringLiteral("Help1Bevel")), nullptr);
    // The button has no handler from this test; the click has to arrive at the menu item, whose
    // handler counts it.
    Buttons[0]->Click();
    EXPECT_EQ(Opened, 1);
}
