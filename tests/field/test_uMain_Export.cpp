// The main window's fine picture, read-out line and saving, driven through the window on the
// offscreen platform.
#include "../PixelColor.h"
#include "uAPI.h"
#include "uDImage.h"
#include "MouseEvents.h"
#include "uMain.h"
#include "uMain_Arrows.h"
#include "uMain_Conductor.h"
#include "uMain_ReadOut.h"
#include "uMain_ViewChoices.h"
#include "uMemorySettings.h"
#include "uMsg.h"
#include "uOutputFormat.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QFileDialog>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Counts the messages shown and closes each at once.
class TCountingWindow : public TMsgWindow {
public:
    int Shown = 0;
    bool Visible() const override { return false; }
    // Returns at once instead of running a modal loop, so a message raised during a test can't
    // block it; the count is the only trace it leaves.
    void ShowModal(int) override { ++Shown; }
    void HistoryChanged(int) override {}
};

// Google Test builds a new fixture object for each test, so the settings, the message count and
// the temporary folder start empty every time. Windows made within one test share Settings, which
// lets a second window read what the first one stored.
class MainWindowExtras : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultDisplayFormats();
        // The history is reached through a global function and outlives a single test, so it is
        // emptied both here and in TearDown.
        MsgHistory().Clear();
        SetMsgWindow(Messages);
        InstallMessageApi();
        SetMsgLogger([](TMessageLevel, const QString&) {});
        // The handler captures this fixture, so TearDown has to remove it before the object is
        // destroyed. Answering false declines another try, so a failing file operation ends
        // instead of asking forever.
        SetRetryHandler([this](const QString&, const QString&) {
            ++RetryQuestions;
            return false;
        });
    }
    void TearDown() override
    {
        SetRetryHandler(nullptr);
        SetMsgWindow(nullptr);
        SetMsgLogger(nullptr);
        MsgHistory().Clear();
    }

    // The view's frame once any background refinement is done.
    static const TDBitmap& SettledFrame(TfMain& W)
    {
        // grab() renders the widget synchronously, so the frame for the current inputs is painted
        // here, before the loop asks whether a refinement is still running.
        W.ScrollImageM->grab();
        // Waits at most 400 times 10 ms, about 4 seconds. qWait keeps the event loop running
        // meanwhile, so queued results can arrive. When the time is up the helper goes on with the
        // frame it has and reports no failure.
        for (int N = 0; N < 400 && W.Refining(); ++N)
            QTest::qWait(10);
        // Delivers events still queued after the last wait, so that the second grab paints with
        // their effect included.
        QApplication::processEvents();
        W.ScrollImageM->grab();
        // The caller gets a reference to the view's own bitmap, not a copy, so a later repaint can
        // change what it sees. Colours needed for a later comparison must be copied out first.
        return W.ScrollImageM->Bitmap();
    }

    // The legend and the rulers off: a saved picture is the picture alone.
    static void PictureAlone(TfMain& W)
    {
        // trigger() toggles a checkable action and runs its handlers as a click would, so only the
        // items that are on may be triggered; otherwise the call would switch a strip on.
        for (QAction* Item : {W.ViewChoices().Legend1, W.ViewChoices().Rulers1})
            if (Item->isChecked())
                Item->trigger();
    }

    TMemorySettings Settings;
    std::shared_ptr<TCountingWindow> Messages = std::make_shared<TCountingWindow>();
    int RetryQuestions = 0;
    // The folder and everything saved in it are removed when the fixture is destroyed.
    QTemporaryDir Dir;
};

} // namespace

TEST_F(MainWindowExtras, FinePictureIsAnOptionThatIsStoredAndColoursEveryPixel)
{
    {
        TfMain W(Settings);
        ASSERT_TRUE(W.Options1->actions().contains(W.FinePicture1));
        EXPECT_TRUE(W.FinePicture1->isCheckable());
        EXPECT_FALSE(W.FinePicture1->isChecked());
        W.resize(500, 400);
        W.show();
        // The enumerator is used as the list index, so the order of the box's entries has to match
        // the order of the colour scales.
        W.ComboBoxShow->setCurrentIndex(csSpectrum);
        W.FinePicture1->trigger();
        const TDBitmap& Shown = SettledFrame(W);
        TDBitmap Expected;
        Expected.SetSize(Shown.Width(), Shown.Height());
        TRowWorkers Workers;
        TFineValues Values;
        // The reference is painted from the window's own model and current frame, so any
        // difference comes from the way the view built its picture, not from other inputs.
        PaintFine(Expected, W.Model(), W.CurrentFrame(), Values, Workers);
        int Different = 0;
        for (int Y = 0; Y < Shown.Height(); ++Y)
            for (int X = 0; X < Shown.Width(); ++X)
                Different += PixelColor(Shown, X, Y) != PixelColor(Expected, X, Y);
        EXPECT_EQ(Different, 0);
    }
    // Read only after the block has ended and the first window is destroyed, so a value written as
    // late as its destruction is included.
    EXPECT_EQ(Settings.ReadRaw("Options", "FinePicture"), "true");
    TfMain W(Settings);
    EXPECT_TRUE(W.FinePicture1->isChecked());
}

TEST_F(MainWindowExtras, ReadOutFollowsTheMouseAndClearsWhenItLeaves)
{
    TfMain W(Settings);
    W.resize(600, 450);
    W.show();
    W.ScrollImageM->grab();
    const QPoint At(123, 77);
    MoveMouse(W, At);
    const QString First = W.LabelReadOut->text();
    // The expected text goes through the same pixel to world mapping and the same formatter, so
    // the check holds whatever the starting scene is.
    EXPECT_EQ(First, ReadOutText(W.Model(), ScreenToWorld(W.Model(), W.CurrentFrame(), At.x(), At.y())));
    EXPECT_TRUE(First.startsWith("x = ")) << qPrintable(First);
    // A changed scene under a resting mouse is read out with the next frame.
    W.ComboBoxAlpha->setEditText("45");
    // No mouse event is sent after the angle changed; painting the new frame alone has to refresh
    // the line for the remembered mouse position.
    W.ScrollImageM->grab();
    EXPECT_NE(W.LabelReadOut->text(), First);
    EXPECT_EQ(W.LabelReadOut->text(),
              ReadOutText(W.Model(), ScreenToWorld(W.Model(), W.CurrentFrame(), At.x(), At.y())));
    QEvent Leave(QEvent::Leave);
    // sendEvent delivers the event before it returns, so the label can be checked on the next line
    // without running the event loop.
    QApplication::sendEvent(W.ScrollImageM, &Leave);
    EXPECT_TRUE(W.LabelReadOut->text().isEmpty());
}

TEST_F(MainWindowExtras, SaveItemsAreInTheFileMenu)
{
    TfMain W(Settings);
    EXPECT_TRUE(W.File1->actions().contains(W.SavePicture1));
    EXPECT_TRUE(W.File1->actions().contains(W.SaveResults1));
    EXPECT_EQ(W.SavePicture1->text(), "Save Picture...");
    EXPECT_EQ(W.SaveResults1->text(), "Save Results...");
}

TEST_F(MainWindowExtras, SavedPictureIsTheVisibleFrameOrTheWholeModel)
{
    TfMain W(Settings);
    W.resize(500, 400);
    W.show();
    PictureAlone(W);
    const TDBitmap& Shown = SettledFrame(W);
    const QString Visible = Dir.filePath("visible.png"), Whole = Dir.filePath("whole.png");
    ASSERT_TRUE(W.SavePicture(Visible, false));
    ASSERT_TRUE(W.SavePicture(Whole, true));
    const QImage V(Visible), A(Whole);
    ASSERT_EQ(V.size(), QSize(Shown.Width(), Shown.Height()));
    // The test never sets an angle, so this is the window's starting value, read back from the
    // text stored inside the PNG.
    EXPECT_EQ(V.text("Alpha"), "30");
    EXPECT_EQ(V.text("WholeModel"), "0");
    EXPECT_EQ(A.text("WholeModel"), "1");
    const long double Zoom = W.ScrollImageM->Zoom();
    // Rounded up, so a last column that the model covers only in part still belongs to the
    // picture.
    EXPECT_EQ(A.width(), int(std::ceil((W.Model().MaxX - W.Model().MinX) * Zoom)));
    int Different = 0;
    // Every seventh pixel in both directions is compared, about one in 49, which still spreads the
    // samples over the whole picture.
    for (int Y = 0; Y < V.height(); Y += 7)
        for (int X = 0; X < V.width(); X += 7) {
            const QRgb P = V.pixel(X, Y);
            // QRgb keeps red in the high colour byte and TColor keeps it in the low one, so the
            // channels are repacked before comparing.
            Different += RGB(qRed(P), qGreen(P), qBlue(P)) != PixelColor(Shown, X, Y);
        }
    EXPECT_EQ(Different, 0);
    EXPECT_EQ(Messages->Shown, 0);
}

TEST_F(MainWindowExtras, FailedSaveIsReportedAndLeavesTheOldFile)
{
    TfMain W(Settings);
    W.show();
    const QString Old = Dir.filePath("old.png");
    {
        // The inner block closes the file, so its contents are on disk before the save is tried
        // over it.
        QFile F(Old);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("old");
    }
    // The whole model at the largest zoom is far too large a picture.
    W.ComboBoxZoom->setEditText("2048");
    EXPECT_FALSE(W.SavePicture(Old, true));
    EXPECT_EQ(Messages->Shown, 1);
    QFile F(Old);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), "old");
    // A folder that does not exist: the file object asks, the answer gives up.
    const QString Nowhere = Dir.filePath("missing/results.csv");
    EXPECT_FALSE(W.SaveResults(Nowhere));
    // The number of questions is left open; what matters is that the handler was asked at least
    // once before the save gave up.
    EXPECT_GE(RetryQuestions, 1);
    EXPECT_FALSE(QFile::exists(Nowhere));
}

TEST_F(MainWindowExtras, SavedResultsHoldTheParametersAsRead)
{
    TfMain W(Settings);
    W.ComboBoxAlpha->setEditText("2*22.5");
    const QString Name = Dir.filePath("results.csv");
    ASSERT_TRUE(W.SaveResults(Name));
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QList<QByteArray> Lines = F.readAll().split('\n');
    // One header, 8 parameters, 24 lines after them and 10 derived quantities, plus the empty
    // piece that split() leaves behind the final line break: 44 in all. The fixed line numbers
    // below rest on this layout.
    ASSERT_EQ(Lines.size(), 1 + 8 + 24 + 10 + 1);
    // The lines end in CR LF and are split at LF alone, so the CR stays at the end of each piece.
    EXPECT_EQ(Lines[0], "Quantity,Value,Unit\r");
    // The box takes an expression: 2*22.5 is evaluated and the file holds the resulting 45, not
    // the typed text.
    EXPECT_EQ(Lines[2], "Alpha,45,deg\r");
    // The value exactly as the box's text was read.
    EXPECT_EQ(Lines[4], "XA," + ExactNumber(W.Inputs()[3]).toLatin1() + ",m\r");
    EXPECT_NEAR(double(W.Inputs()[3]), 15.628, 1e-12);
    EXPECT_TRUE(Lines[9].startsWith("FiA,")) << Lines[9].toStdString();
    // Energy, capacitance matrix and induced charges follow; in a 45 degree wedge each wire
    // induces its whole opposite charge.
    const QList<QByteArray> Names = {"Energy", "C11", "C12", "C22", "QSide1A", "QSide2A", "QSide1B", "QSide2B", "QInducedA", "QInducedB"};
    const QList<QByteArray> Units = {"J/m", "F/m", "F/m", "F/m", "C/m", "C/m", "C/m", "C/m", "C/m", "C/m"};
    for (int I = 0; I < Names.size(); ++I) {
        const QList<QByteArray> Fields = Lines[33 + I].trimmed().split(',');
        ASSERT_EQ(Fields.size(), 3) << Lines[33 + I].toStdString();
        EXPECT_EQ(Fields[0], Names[I]);
        EXPECT_EQ(Fields[2], Units[I]);
        EXPECT_FALSE(Fields[1].isEmpty()) << Names[I].toStdString();
    }
    const long double Tau = W.Inputs()[7];
    EXPECT_NEAR(Lines[41].split(',')[1].toDouble() / double(Tau), -1.0, 1e-9);
    EXPECT_LT(Lines[35].split(',')[1].toDouble(), 0);
}

namespace {

struct TSaveCase {
    const char* Extension;
    TPictureSizeKind Kind;
};

// WithParamInterface adds GetParam() without a second Test base, so the parameterised tests reuse
// the setup and helpers of MainWindowExtras.
class SavePictureFormats : public MainWindowExtras, public testing::WithParamInterface<TSaveCase> {};

// The size of the saved picture: a PNG's pixels, an SVG's view box, a PDF's page in points.
QSize SavedSize(const QString& File)
{
    if (File.endsWith(".png"))
        return QImage(File).size();
    QFile F(File);
    // A default QSize is invalid, with both sides -1, and equals no expected size, so an
    // unreadable file makes the caller's comparison fail.
    if (!F.open(QIODevice::ReadOnly))
        return {};
    const QByteArray Bytes = F.readAll();
    if (File.endsWith(".svg")) {
        const QRegularExpressionMatch M = QRegularExpression("viewBox=\"0 0 ([0-9]+) ([0-9]+)\"").match(QString::fromUtf8(Bytes));
        return M.hasMatch() ? QSize(M.captured(1).toInt(), M.captured(2).toInt()) : QSize();
    }
    QProcess Info;
    // Needs the pdfinfo tool on the search path. Without it the output is empty, the pattern finds
    // nothing and the invalid size fails the test.
    Info.start("pdfinfo", {File});
    Info.waitForFinished(30000);
    // Only whole numbers of points match: "640 x 200 pts" is read, while a fractional side would
    // give the invalid size.
    const QRegularExpressionMatch M =
        QRegularExpression("Page size:\\s+([0-9]+) x ([0-9]+) pts").match(QString::fromUtf8(Info.readAllStandardOutput()));
    return M.hasMatch() ? QSize(M.captured(1).toInt(), M.captured(2).toInt()) : QSize();
}

} // namespace

TEST_P(SavePictureFormats, TheExtensionChoosesTheFormatAndTheSizeItsPixels)
{
    TfMain W(Settings);
    W.resize(500, 400);
    W.show();
    PictureAlone(W);
    W.FieldLines1->trigger();
    const TDBitmap& Shown = SettledFrame(W);
    const QString Name = Dir.filePath(QStringLiteral("picture.") + GetParam().Extension);
    // The sides 640 and 200 are passed for every kind, but the expected size uses them only for
    // pkCustom; the other two kinds must ignore them.
    ASSERT_TRUE(W.SavePicture(Name, TPictureSize{GetParam().Kind, 640, 200}));
    const long double Zoom = W.ScrollImageM->Zoom();
    const QSize Expected = GetParam().Kind == pkCustom ? QSize(640, 200)
                           : GetParam().Kind == pkWhole
                               ? QSize(int(std::ceil((W.Model().MaxX - W.Model().MinX) * Zoom)),
                                       int(std::ceil((W.Model().MaxY - W.Model().MinY) * Zoom)))
                               : QSize(Shown.Width(), Shown.Height());
    EXPECT_EQ(SavedSize(Name), Expected);
    EXPECT_EQ(Messages->Shown, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFormatAndSize, SavePictureFormats,
                         testing::Values(TSaveCase{"png", pkVisible}, TSaveCase{"png", pkWhole}, TSaveCase{"png", pkCustom},
                                         TSaveCase{"svg", pkVisible}, TSaveCase{"svg", pkCustom}, TSaveCase{"pdf", pkWhole},
                                         TSaveCase{"pdf", pkCustom}));

TEST_F(MainWindowExtras, AChosenPictureSizeIsStoredWithinItsLimits)
{
    int Stored = 99999;
    // Writes the oversized width into the settings before any window exists, so the window has to
    // cope with a stored value beyond the limit.
    Settings.RWNum("Options", "PictureWidth", Stored, true);
    {
        TfMain W(Settings);
        EXPECT_EQ(W.PictureExport({pkCustom, 8000, 5}).Width, 8000);
    }
    // Checked after the window is gone: the stored 99999 has been brought down to the limit. The
    // custom size asked for through PictureExport doesn't become the stored choice, as the kind is
    // still 0.
    EXPECT_EQ(Settings.ReadRaw("Options", "PictureWidth"), QString::number(MaxExportSide));
    EXPECT_EQ(Settings.ReadRaw("Options", "PictureSize"), "0");
}

// A larger picture of the view shows the same part of the plane, at a higher zoom.
TEST_F(MainWindowExtras, APictureOfItsOwnSizeShowsTheViewsAreaAroundItsCentre)
{
    TfMain W(Settings);
    W.resize(500, 400);
    W.show();
    SettledFrame(W);
    const TDBitmap& Shown = W.ScrollImageM->Bitmap();
    const TFieldFrame View = W.CurrentFrame();
    const TPictureExport Big = W.PictureExport({pkCustom, Shown.Width() * 4, Shown.Height() * 2});
    // The picture is four times as wide but only twice as high, and the smaller ratio sets the
    // zoom: a view at 4 pixels per metre is exported at 8. The spare width shows more of the plane
    // at the sides.
    EXPECT_EQ(double(Big.Frame.Scale), double(View.Scale * 2));
    const TPoint Centre = ScreenToWorld(W.Model(), View, Shown.Width() / 2.0L, Shown.Height() / 2.0L);
    const TPoint BigCentre = ScreenToWorld(W.Model(), Big.Frame, Big.Width / 2.0L, Big.Height / 2.0L);
    // Frame offsets are whole pixels, so the two centres may differ by a rounding; the tolerance
    // is one pixel of the larger picture in world units.
    EXPECT_NEAR(double(BigCentre.X), double(Centre.X), 1 / double(Big.Frame.Scale));
    EXPECT_NEAR(double(BigCentre.Y), double(Centre.Y), 1 / double(Big.Frame.Scale));
}

TEST_F(MainWindowExtras, SavedValuesAreTheGridOfTheVisibleAreaOrTheWholeModel)
{
    TfMain W(Settings);
    EXPECT_TRUE(W.File1->actions().contains(W.SaveValues1));
    W.resize(500, 400);
    W.show();
    SettledFrame(W);
    const TDBitmap& Shown = W.ScrollImageM->Bitmap();
    for (const bool Whole : {false, true}) {
        SCOPED_TRACE(Whole ? "whole" : "visible");
        const QString Name = Dir.filePath(Whole ? "whole.csv" : "visible.csv");
        ASSERT_TRUE(W.SaveValues(Name, Whole));
        QFile F(Name);
        ASSERT_TRUE(F.open(QIODevice::ReadOnly));
        const QList<QByteArray> Lines = F.readAll().split('\n');
        const TPictureExport E = W.PictureExport({Whole ? pkWhole : pkVisible});
        if (!Whole)
            EXPECT_EQ(E.Width, Shown.Width());
        // One point for each 16 by 16 pixel cell, with cells cut off at the right or bottom edge
        // counted too: a width of 500 gives 515 / 16 = 32 columns, the last one only 4 pixels
        // wide.
        const int Points = ((E.Width + 15) / 16) * ((E.Height + 15) / 16);
        EXPECT_EQ(Lines.size(), 1 + Points + 1);
        EXPECT_EQ(Lines[0], "x,y,Fi,Ex,Ey,|E|\r");
    }
    W.ComboBoxZoom->setEditText("2048");
    EXPECT_FALSE(W.SaveValues(Dir.filePath("huge.csv"), true));
    // The count covers the whole test, so one message also shows that the two successful saves
    // reported nothing.
    EXPECT_EQ(Messages->Shown, 1);
    EXPECT_FALSE(QFile::exists(Dir.filePath("huge.csv")));
}

// The size is asked below the file dialog's own controls; the choice is used and kept.
TEST_F(MainWindowExtras, SavePictureAsksTheSizeInTheFileDialog)
{
    TfMain W(Settings);
    W.resize(500, 400);
    W.show();
    PictureAlone(W);
    SettledFrame(W);
    const QString Name = Dir.filePath("chosen");
    bool Asked = false;
    // SavePicture1Click blocks in the dialog's own event loop, so the answers must be queued
    // beforehand; the timer fires once that loop runs. A failed ASSERT inside leaves only the
    // lambda, not the test.
    QTimer::singleShot(0, [&] {
        auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        auto* Box = Dialog->findChild<QWidget*>("PictureSizeBox");
        ASSERT_NE(Box, nullptr);
        Asked = Box->isVisible();
        const QList<QRadioButton*> Choices = Box->findChildren<QRadioButton*>();
        // The choices are taken by position: the third button is the custom size, and the two spin
        // boxes are width, then height.
        ASSERT_EQ(Choices.size(), 3);
        Choices[2]->setChecked(true);
        const QList<QSpinBox*> Sides = Box->findChildren<QSpinBox*>();
        ASSERT_EQ(Sides.size(), 2);
        Sides[0]->setValue(321);
        Sides[1]->setValue(123);
        // The name is given without an extension, so the second filter alone decides that the file
        // becomes chosen.svg.
        Dialog->selectNameFilter(Dialog->nameFilters()[1]);
        Dialog->selectFile(Name);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(Dialog, "accept");
    });
    W.SavePicture1Click();
    EXPECT_TRUE(Asked);
    EXPECT_EQ(SavedSize(Name + ".svg"), QSize(321, 123));
    W.close();
    EXPECT_EQ(Settings.ReadRaw("Options", "PictureSize"), "2");
    EXPECT_EQ(Settings.ReadRaw("Options", "PictureWidth"), "321");
}

namespace {

// The conductor is painted in two colours, and a sampled pixel may fall on the hatch or between
// its lines, so either one counts as metal.
bool Metal(TColor C)
{
    return C == ConductorColor || C == ConductorHatchColor;
}

} // namespace

// The View choices of the conductor, the image charges and the arrows, as the screen shows them,
// as the read-out reads them and as a saved picture keeps them.
TEST_F(MainWindowExtras, TheConductorImagesAndArrowsShowOnScreenAndInTheSavedPicture)
{
    TfMain W(Settings);
    W.resize(600, 450);
    W.show();
    PictureAlone(W);
    const TFieldModel& M = W.Model();
    // The frame is fetched on each call, and the casts cut the position down to the pixel that
    // contains the point.
    const auto Pixel = [&](const TPoint& P) {
        const TFieldFrame F = W.CurrentFrame();
        return QPoint(int(WorldToScreenX(M, F, P.X)), int(WorldToScreenY(M, F, P.Y)));
    };
    const auto Colour = [&](QPoint At) { return PixelColor(W.ScrollImageM->Bitmap(), At.x(), At.y()); };
    const TDBitmap& First = SettledFrame(W);
    const QRect Shown(0, 0, First.Width(), First.Height());
    // The wedge starts at the positive x axis, so (8, -4) lies below its first side, in the metal.
    // (20, 5) is at about 14 degrees, inside the starting wedge of 30.
    const QPoint InMetal = Pixel({8, -4}), InWedge = Pixel({20, 5});
    // Takes the first charge outside the wedge, which is an image and not one of the real wires;
    // the search begins behind the first entry.
    const auto Image = std::find_if(M.Charges.begin() + 1, M.Charges.end(), [&](const TQ& C) { return !M.InWedge(C.P); });
    ASSERT_NE(Image, M.Charges.end());
    // The square's right side.
    const QPoint AtImage = Pixel(Image->P) + QPoint(1, 0);
    // The test reads bitmap pixels at these places, so it stops here if the starting view doesn't
    // show one of them.
    for (const QPoint At : {InMetal, InWedge, AtImage})
        ASSERT_TRUE(Shown.contains(At)) << At.x() << ", " << At.y();
    // Kept by value as the baseline, because the bitmap behind Colour changes with each choice
    // switched on below.
    const TColor FieldInWedge = Colour(InWedge);
    EXPECT_FALSE(Metal(Colour(InMetal)));

    W.ViewChoices().ShowConductor1->trigger();
    SettledFrame(W);
    EXPECT_TRUE(Metal(Colour(InMetal)));
    // With the metal on and the images still off, the conductor hides the place of the image
    // charge; switching the images on must draw it over the metal again.
    EXPECT_TRUE(Metal(Colour(AtImage)));
    EXPECT_EQ(Colour(InWedge), FieldInWedge);
    MoveMouse(W, InMetal);
    EXPECT_TRUE(W.LabelReadOut->text().contains("in the conductor   Fi = 0 V   |E| = 0 V/m")) << qPrintable(W.LabelReadOut->text());
    MoveMouse(W, InWedge);
    EXPECT_FALSE(W.LabelReadOut->text().contains("conductor")) << qPrintable(W.LabelReadOut->text());

    W.ViewChoices().ShowImageCharges1->trigger();
    SettledFrame(W);
    EXPECT_FALSE(Metal(Colour(AtImage)));

    W.ViewChoices().FieldArrows1->trigger();
    const TDBitmap& B = SettledFrame(W);
    // Computed from the same model, frame and size as the view, so the positions are those of the
    // arrows on screen.
    const auto Arrows = ComputeArrows(M, W.CurrentFrame(), B.Width(), B.Height());
    ASSERT_FALSE(Arrows.empty());
    for (const TFieldArrow& A : Arrows)
        EXPECT_TRUE(M.InWedge(ScreenToWorld(M, W.CurrentFrame(), A.X, A.Y)));
    const QPoint OnArrow(int(Arrows[0].X), int(Arrows[0].Y));
    // Half a spacing away in both directions lies between neighbouring arrows, so the second pixel
    // shows the plain field for comparison.
    EXPECT_NE(Colour(OnArrow), Colour(OnArrow + QPoint(ArrowSpacing / 2, ArrowSpacing / 2)));

    const QString Png = Dir.filePath("choices.png"), Svg = Dir.filePath("choices.svg");
    ASSERT_TRUE(W.SavePicture(Png, false));
    const QImage Saved = QImage(Png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Saved.size(), QSize(B.Width(), B.Height()));
    // The screen colour is rebuilt through QColor to get QRgb's channel order, and the mask drops
    // the top byte, which holds no colour.
    for (const QPoint At : {InMetal, InWedge, AtImage, OnArrow})
        EXPECT_EQ(Saved.pixel(At) & 0xFFFFFF, QColor(GetRValue(Colour(At)), GetGValue(Colour(At)), GetBValue(Colour(At))).rgb() & 0xFFFFFF)
            << At.x() << ", " << At.y();
    // The page draws the metal as shapes of its colours beside the one raster of the field.
    ASSERT_TRUE(W.SavePicture(Svg, false));
    QFile Page(Svg);
    ASSERT_TRUE(Page.open(QIODevice::ReadOnly));
    const QString Text = QString::fromUtf8(Page.readAll());
    EXPECT_TRUE(Text.contains(QStringLiteral("fill=\"#5e6670\""))) << "hatch";
    EXPECT_TRUE(Text.contains(QStringLiteral("fill=\"#9aa2aa\""))) << "metal";
    EXPECT_EQ(Text.count(QStringLiteral("<image")), 1);
    EXPECT_EQ(Messages->Shown, 0);
}
