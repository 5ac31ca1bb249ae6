// The grid view with real mouse and key events: sorting by several keys, filtering, selection,
// copying, settings (also damaged ones) and its failures kept out of painting.
#include "uDView.h"

#include "../PixelColor.h"
#include "uFindHook.h"
#include "uKeyLocks.h"
#include "uMemorySettings.h"
#include "uReport.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives TDView with Qt mouse and key events, then reads back its row order, selection, sort keys,
// settings and painted bitmap. Two table tests for the sort and column-order helpers come first.
// The Grid fixture then supplies a shown view of three 60-pixel columns whose callbacks read the
// four rows of Data, and its helpers turn display positions into click points. Tests change Rows
// or a callback and make the view reload or repaint before they check the result. Report,
// scroll-lock and find hooks are set through free functions, so a test that installs one takes it
// out again.
TEST(SortReverseFlags, EveryKeyEndsInItsOwnDirection)
{
    // A flag says whether a key's direction differs from that of the key before it; the first key
    // is compared with ascending. Descending then ascending gives true, true, while three
    // descending keys give true only for the first.
    const struct {
        std::vector<TSortKey> Keys;
        std::vector<bool> Expected;
    } Cases[] = {
        {{{0, false}}, {false}},
        {{{0, true}}, {true}},
        {{{0, false}, {1, true}}, {false, true}},
        {{{0, true}, {1, false}}, {true, true}},
        {{{0, true}, {1, true}}, {true, false}},
        {{{0, true}, {1, true}, {2, true}}, {true, false, false}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(SortReverseFlags(C.Keys), C.Expected);
}

TEST(RepairColumnOrder, EveryColumnShownOnce)
{
    // An entry out of range counts as the nearest column, repeats are dropped, and missing columns
    // follow in ascending order. {-5, 99, 0} with 3 columns gives 0, then 2, nothing for the
    // second 0, and last the missing 1.
    const struct {
        std::vector<int> Order;
        int Count;
        std::vector<int> Expected;
    } Cases[] = {
        {{2, 0, 1}, 3, {2, 0, 1}},
        {{1, 1, 1}, 3, {1, 0, 2}},
        {{-5, 99, 0}, 3, {0, 2, 1}},
        {{0}, 3, {0, 1, 2}},
        {{}, 0, {}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(RepairColumnOrder(C.Order, C.Count), C.Expected);
}

// Name, group, value.
const QStringList Data[] = {
    {"b", "x", "2"},
    {"a", "y", "1"},
    {"c", "x", "3"},
    {"a", "x", "4"},
};

class Grid : public testing::Test {
protected:
    void SetUp() override
    {
        V.setObjectName("ViewTest");
        V.AddColumn("Name", 60);
        V.AddColumn("Group", 60);
        V.AddColumn("Value", 60, taRightJustify);
        // Rows is read at each call, so a test resizes the grid by assigning Rows and making the
        // view ask again.
        V.OnGetRowCount = [this](TDView&) {
            ++RowCountAsked;
            return Rows;
        };
        V.OnGetData = [](TDView&, QString& Text, int Column, int Row, const QRect&) { Text = Data[Row][Column]; };
        // The columns take 180 of the 240 pixels, which leaves a strip on the right that no column
        // covers.
        V.resize(240, 120);
        V.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&V));
        V.DataChanged();
        V.repaint();
    }

    std::vector<int> Shown()
    {
        // Only the first FilteredRowCount entries of RowOrder are shown rows; the copy stops
        // there.
        return {V.RowOrder().begin(), V.RowOrder().begin() + V.FilteredRowCount()};
    }
    // Holds only while every column is 60 pixels wide and the view is not scrolled sideways; 30 is
    // the middle of a column.
    QPoint Header(int DisplayColumn) const { return {DisplayColumn * 60 + 30, V.RowHeight() / 2}; }
    // Position counts shown rows, not data rows. The header takes the first row height, so Cell(0)
    // lies one and a half row heights down.
    QPoint Cell(int Position) const { return {30, V.RowHeight() * (Position + 1) + V.RowHeight() / 2}; }
    void ClickHeader(int DisplayColumn, Qt::KeyboardModifiers Mods = {})
    {
        QTest::mouseClick(&V, Qt::LeftButton, Mods, Header(DisplayColumn));
    }
    std::vector<int> Selected() const
    {
        std::vector<int> Rows;
        for (int R = 0; R < int(V.SelectedRows().size()); ++R)
            if (V.SelectedRows()[std::size_t(R)])
                Rows.push_back(R);
        return Rows;
    }

    TDView V;
    int Rows = 4;
    int RowCountAsked = 0;
};

TEST_F(Grid, SortsBySeveralKeysWithHeaderClicks)
{
    // The names are b, a, c, a, so rows 1 and 3 tie and keep their data order in front of row 0
    // (b) and row 2 (c).
    ClickHeader(0);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3, 0, 2}));
    // Ctrl adds the group as a second key: among the two a rows, row 3 (x) now comes before row 1
    // (y). A second Ctrl click turns only that key round.
    ClickHeader(1, Qt::ControlModifier);
    EXPECT_EQ(Shown(), (std::vector<int>{3, 1, 0, 2})) << "A ascending, ties in B ascending";
    ClickHeader(1, Qt::ControlModifier);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 3, 0, 2})) << "ties in B descending, A still ascending";
    EXPECT_EQ(V.SortKeys(), (std::vector<TSortKey>{{0, false}, {1, true}}));
    // A plain click drops the other keys. Column 0 was already the ascending first key, so it
    // turns to descending and row 2 (c) leads.
    ClickHeader(0);
    EXPECT_EQ(V.SortKeys(), (std::vector<TSortKey>{{0, true}}));
    EXPECT_EQ(Shown().front(), 2);
    // There is no column 7, so the view ends up unsorted instead of keeping a key it could not
    // read.
    V.SetSortBy(7);
    EXPECT_TRUE(V.SortKeys().empty());
}

TEST_F(Grid, DraggingAHeaderReordersTheDisplayOnly)
{
    std::set<int> Asked;
    V.OnGetData = [&](TDView&, QString& Text, int Column, int Row, const QRect&) {
        Asked.insert(Column);
        Text = Data[Row][Column];
    };
    // Press, move and release are sent apart because only a move to another header makes a drag.
    // Column 0 lands behind 1 and 2, giving the order 1, 2, 0.
    QTest::mousePress(&V, Qt::LeftButton, {}, Header(0));
    QTest::mouseMove(&V, Header(2));
    QTest::mouseRelease(&V, Qt::LeftButton, {}, Header(2));
    EXPECT_EQ(V.ColumnOrder(), (std::vector<int>{1, 2, 0}));
    V.repaint();
    // The callback still gets the columns' own numbers, so an owner need not know the display
    // order.
    EXPECT_EQ(Asked, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(V.SortKeys().empty()) << "a drag is no click";
}

TEST_F(Grid, SelectionWithShiftAndCtrl)
{
    QTest::mouseClick(&V, Qt::LeftButton, {}, Cell(0));
    // Each Shift+Down extends the range from the clicked row 0 by one row, so three of them reach
    // row 3.
    for (int I = 0; I < 3; ++I)
        QTest::keyClick(&V, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
    QTest::mouseClick(&V, Qt::LeftButton, Qt::ControlModifier, Cell(1));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 3}));
    QTest::mouseClick(&V, Qt::LeftButton, {}, Cell(2));
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    EXPECT_EQ(V.ActualRow(), 2);
    QTest::keyClick(&V, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(V.SelCount(), 4);
    // Home also moves the anchor of the range to row 0. Had it stayed at row 2 from the earlier
    // click, Shift+End would select two rows and not four.
    QTest::keyClick(&V, Qt::Key_Home);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    QTest::keyClick(&V, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(V.SelCount(), 4);
}

TEST_F(Grid, TypingJumpsToTheNextMatchingRow)
{
    QTest::mouseClick(&V, Qt::LeftButton, {}, Cell(0));
    QTest::keyClicks(&V, "c");
    EXPECT_EQ(V.ActualRow(), 2);
    QTest::keyClicks(&V, "a");
    EXPECT_EQ(V.ActualRow(), 2) << "no row starts with \"ca\": the search text shrinks to \"a\"";
    QTest::keyClicks(&V, "a");
    EXPECT_EQ(V.ActualRow(), 3) << "the same letter again moves to the next row with it";
    QTest::keyClicks(&V, "a");
    EXPECT_EQ(V.ActualRow(), 1) << "wrapping round";
    // Escape clears the collected search text, so the b starts a new search. Without it the text
    // would be "ab", which no name starts with.
    QTest::keyClick(&V, Qt::Key_Escape);
    QTest::keyClicks(&V, "b");
    EXPECT_EQ(V.ActualRow(), 0);
}

TEST_F(Grid, StaleShiftAnchorStaysInsideTheShownRows)
{
    QTest::mouseClick(&V, Qt::LeftButton, {}, Cell(3));
    // Moves the current row but leaves the shift anchor at row 3, which no longer exists once Rows
    // is 2. The anchor is then taken as the last shown row, 1; an anchor at 0 would select row 0
    // alone.
    V.SetActualRow(0);
    Rows = 2;
    V.DataChanged();
    QTest::mouseClick(&V, Qt::LeftButton, Qt::ShiftModifier, Cell(0));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
}

TEST_F(Grid, CopiesTheSelectionInShownOrder)
{
    // Sorting by value shows the rows as 1, 0, 2, 3, which differs from the data order, so the
    // copied text proves which order is used. Cells are parted by tabs, and each row, the last
    // included, ends in CR LF.
    V.SetSortBy(2);
    V.SelectAll();
    QTest::keyClick(&V, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "a\ty\t1\r\nb\tx\t2\r\nc\tx\t3\r\na\tx\t4\r\n");
    V.DeselectAll();
    EXPECT_TRUE(V.SelectionText().isEmpty());
}

TEST_F(Grid, RowCountIsAskedOncePerPaint)
{
    // SetUp has already made the view ask for the count, so the counter starts again here.
    RowCountAsked = 0;
    V.Invalidate();
    V.repaint();
    EXPECT_EQ(RowCountAsked, 1);
    Rows = 2;
    // Invalidate alone is enough for a changed count: the next paint asks for it and adjusts both
    // the full and the filtered number of rows.
    V.Invalidate();
    V.repaint();
    EXPECT_EQ(V.RowCount(), 2);
    EXPECT_EQ(V.FilteredRowCount(), 2);
}

TEST_F(Grid, DataFailureIsReportedOnceAfterPainting)
{
    std::vector<QString> Reported;
    SetReportHandler([&](TMessageLevel, const QString& Text) { Reported.push_back(Text); });
    // Qt does not support exceptions leaving an event handler, so the view has to catch this one
    // during the paint and keep its text for later.
    V.OnGetData = [](TDView&, QString& Text, int Column, int Row, const QRect&) {
        if (Row == 1)
            throw std::runtime_error("row 1 is gone");
        Text = Data[Row][Column];
    };
    V.Invalidate();
    V.repaint();
    EXPECT_TRUE(Reported.empty()) << "nothing is shown from inside the paint";
    // The report waits in the event queue and arrives only when events are processed.
    QCoreApplication::processEvents();
    SetReportHandler({});
    EXPECT_EQ(Reported, (std::vector<QString>{"row 1 is gone"}));
}

TEST_F(Grid, ColumnClickHandlerThatBreaksTheOrderIsUndone)
{
    std::vector<QString> Reported;
    SetReportHandler([&](TMessageLevel, const QString& Text) { Reported.push_back(Text); });
    V.OnColumnClick = [](TDView& Sender, const TColumn&) {
        // Four zeros are no longer a permutation of the rows: row 0 would show four times and the
        // others not at all. The view puts the former order back and reports the failure once.
        std::fill(Sender.RowOrder().begin(), Sender.RowOrder().end(), 0);
    };
    ClickHeader(0);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    QCoreApplication::processEvents();
    EXPECT_EQ(Reported.size(), 1u);
    V.OnColumnClick = [](TDView& Sender, const TColumn&) {
        // A correct owner sort: by value, descending numbers written ascending by text.
        std::stable_sort(Sender.RowOrder().begin(), Sender.RowOrder().begin() + Sender.FilteredRowCount(),
                         [](int A, int B) { return Data[A][2] < Data[B][2]; });
    };
    V.SetSortBy(2);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 2, 3}));
    SetReportHandler({});
}

TEST_F(Grid, SettingsRoundTripAndHostileValues)
{
    TMemorySettings Settings;
    // The keys are stored as a count, then SortBy for the first and SortBy1 for the second, so
    // SortBy1 holds column 0.
    V.SetSortKeys({{1, false}, {0, true}});
    QTest::mousePress(&V, Qt::LeftButton, {}, Header(0));
    QTest::mouseRelease(&V, Qt::LeftButton, {}, Header(2));
    V.Serialize(Settings, true);
    const QString Section = "ViewTest";
    EXPECT_EQ(Settings.ReadRaw(Section, "SortByCount"), "2");
    EXPECT_EQ(Settings.ReadRaw(Section, "SortBy1"), "0");

    TDView Loaded;
    // The object name is the settings section, so both views need the same one to share their
    // values.
    Loaded.setObjectName("ViewTest");
    for (int I = 0; I < 3; ++I)
        Loaded.AddColumn("C", 10);
    Loaded.Serialize(Settings, false);
    EXPECT_EQ(Loaded.SortKeys(), V.SortKeys());
    EXPECT_EQ(Loaded.ColumnOrder(), V.ColumnOrder());
    EXPECT_EQ(Loaded.Columns()[0].Width, 60);

    // In order: a count far above the keys stored, two columns that do not exist, the same column
    // at two places, a negative width and a huge one.
    int Bad[] = {99, 7, -1, 2, 2, -40, 1000000};
    Settings.RWNum(Section, "SortByCount", Bad[0], true);
    Settings.RWNum(Section, "SortBy", Bad[1], true);
    Settings.RWNum(Section, "SortBy1", Bad[2], true);
    Settings.RWNum(Section, "Order0", Bad[3], true);
    Settings.RWNum(Section, "Order1", Bad[4], true);
    Settings.RWNum(Section, "Width0", Bad[5], true);
    Settings.RWNum(Section, "Width1", Bad[6], true);
    Loaded.Serialize(Settings, false);
    EXPECT_TRUE(Loaded.SortKeys().size() <= 1u) << "keys of missing columns are dropped";
    for (const TSortKey& K : Loaded.SortKeys())
        EXPECT_TRUE(K.Column >= 0 && K.Column < 3);
    // Sorting a copy checks that every column appears exactly once without fixing which order the
    // repair picks.
    std::vector<int> Order = Loaded.ColumnOrder();
    std::sort(Order.begin(), Order.end());
    EXPECT_EQ(Order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Loaded.Columns()[0].Width, 0);
    EXPECT_LE(Loaded.Columns()[1].Width, 32767);
}

TEST_F(Grid, UnderScrollLockTheNavigationKeysScroll)
{
    bool Locked = true;
    SetScrollLockReader([&] { return Locked; });
    // Takes the reader out on every way out of the test, also when ASSERT_GT returns early. It is
    // declared after Locked and so destroyed first, before the reader's reference goes stale.
    struct TRestore {
        ~TRestore() { SetScrollLockReader({}); }
    } Restore;
    Rows = 100;
    V.OnGetData = [](TDView&, QString& Text, int, int Row, const QRect&) { Text = QString::number(Row); };
    V.DataChanged();
    V.repaint();
    QTest::mouseClick(&V, Qt::LeftButton, {}, Cell(0));
    const int RH = V.RowHeight();
    // A page is the number of whole rows below the header, rounded down by the integer division.
    // With a height of 100 and rows of 16 it would be 84 / 16 = 5 rows, or 80 pixels.
    const int Page = (V.NowMaxHeight() - RH) / RH * RH;
    const int End = V.Layout().MaxOfsY;
    // Without this much room the page steps would run into an end and the expected offsets would
    // no longer tell the keys apart.
    ASSERT_GT(End, 2 * Page);
    const struct {
        const char* Name;
        Qt::Key Key;
        int Offset;
    } Cases[] = {
        {"Page Down", Qt::Key_PageDown, Page}, {"Down", Qt::Key_Down, Page + RH}, {"Up", Qt::Key_Up, Page},
        {"End", Qt::Key_End, End}, {"Page Up", Qt::Key_PageUp, End - Page}, {"Home", Qt::Key_Home, 0},
    };
    // The cases build on each other: each key starts from the offset the one before it left, so
    // their order matters. Shift is held to show that not even the selection grows.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QTest::keyClick(&V, C.Key, Qt::ShiftModifier);
        EXPECT_EQ(V.GetImageOffset().y(), C.Offset);
        EXPECT_EQ(V.ActualRow(), 0) << "the current row stays";
        EXPECT_EQ(Selected(), (std::vector<int>{0}));
    }
    Locked = false;
    QTest::keyClick(&V, Qt::Key_Down);
    EXPECT_EQ(V.ActualRow(), 1);
}

TEST(GridHeight, IdealHeightShowsEveryRowBeforeAndAfterThePaint)
{
    TDView V;
    V.AddColumn("Name", 60);
    V.OnGetData = [](TDView&, QString& Text, int, int Row, const QRect&) { Text = QString::number(Row); };
    V.SetRowCount(6);
    const int Before = V.IdealHeight();
    // Seven row heights are the header and six rows; the rest is room for a scroll bar and 2 more
    // pixels.
    EXPECT_EQ(Before, 7 * V.RowHeight() + V.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &V) + 2);
    V.resize(200, Before);
    V.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&V));
    V.repaint();
    EXPECT_EQ(V.IdealHeight(), Before);
    EXPECT_EQ(V.Layout().VType, 0) << "no vertical bar: every row fits";
    EXPECT_LE(V.Layout().MaxOfsY, 0);
}

TEST_F(Grid, DoubleClickOrEnterOnARowRaisesOnDblClick)
{
    std::vector<int> Raised;  // the current row at each event
    V.OnDblClick = [&](QObject*) { Raised.push_back(V.ActualRow()); };
    QTest::mouseDClick(&V, Qt::LeftButton, {}, Cell(2));
    EXPECT_EQ(Raised, (std::vector<int>{2}));
    QTest::keyClick(&V, Qt::Key_Return);
    EXPECT_EQ(Raised, (std::vector<int>{2, 2}));
    QTest::mouseDClick(&V, Qt::LeftButton, {}, Header(1));
    // Position 6 lies below the four rows, so there is no row to raise the event for.
    QTest::mouseDClick(&V, Qt::LeftButton, {}, Cell(6));
    QTest::mouseDClick(&V, Qt::RightButton, {}, Cell(1));
    EXPECT_EQ(Raised.size(), 2u) << "headers, empty space and the right button raise nothing";
}

TEST_F(Grid, AnOwnerCanStrikeOutOneCellsText)
{
    Rows = 4;
    V.OnGetData = [](TDView& Sender, QString& Text, int, int Row, const QRect&) {
        Text = QStringLiteral("mmmm");
        // The callback runs before the cell's text is drawn, so a change to CellDrawFont here
        // applies to the cell being asked for.
        Sender.CellDrawFont().setStrikeOut(Row == 1);
    };
    V.clearFocus();
    V.Invalidate();
    V.repaint();
    // Rows 1 and 3 share the zebra colour; only row 1 is struck out.
    const auto CellPixels = [&](int Position) {
        std::vector<TColor> Pixels;
        // The sample stays inside the 60-pixel first column and clear of the cell's edges, so only
        // background and text are compared.
        for (int Y = 1; Y < V.RowHeight() - 2; ++Y)
            for (int X = 3; X < 57; ++X)
                Pixels.push_back(PixelColor(V.Bitmap(), X, V.RowHeight() * (Position + 1) + Y));
        return Pixels;
    };
    EXPECT_NE(CellPixels(1), CellPixels(3));
    V.OnGetData = [](TDView&, QString& Text, int, int, const QRect&) { Text = QStringLiteral("mmmm"); };
    V.Invalidate();
    V.repaint();
    EXPECT_EQ(CellPixels(1), CellPixels(3)) << "the next paint starts every cell in the grid's font";
}

TEST_F(Grid, EmptyViewPaintsHeaderAndWorkspace)
{
    Rows = 0;
    V.DataChanged();
    V.repaint();
    const TColor Work = ColorToRGB(clAppWorkSpace);
    EXPECT_EQ(PixelColor(V.Bitmap(), 30, V.RowHeight() + 10), Work);
    // 220 lies beyond the 180 pixels of the columns, and y = 2 is at header height: the header
    // does not stretch to the right edge.
    EXPECT_EQ(PixelColor(V.Bitmap(), 220, 2), Work) << "right of the last column";
    EXPECT_NE(PixelColor(V.Bitmap(), 30, V.RowHeight() / 2), Work);
}

TEST_F(Grid, SelectedRowsWithoutFocusAreButtonFace)
{
    V.SelectRow(0);
    V.clearFocus();
    V.Invalidate();
    V.repaint();
    ASSERT_FALSE(V.IsFocused());
    // x = 50 is inside the first cell but right of its single letter, so the pixel shows the
    // background and not the text.
    EXPECT_EQ(PixelColor(V.Bitmap(), 50, V.RowHeight() + 2), ColorToRGB(clBtnFace));
}

// A filter that accepts texts containing its pattern, standing in for the find dialog's.
class TContainsFilter : public TRowFilter {
public:
    QString Pattern;
    bool IsEmpty() const override { return Pattern.isEmpty(); }
    bool Accept(const QString& Text) const override { return Text.contains(Pattern); }
};

TEST_F(Grid, CtrlFFiltersThroughOneDialogPerView)
{
    // Only observes the filter: the unique_ptr handed to the view owns it, so Made must not be
    // used once that view is gone.
    TContainsFilter* Made = nullptr;
    int Dialogs = 0;
    SetFindHook({[&] {
                     auto Filter = std::make_unique<TContainsFilter>();
                     Made = Filter.get();
                     return Filter;
                 },
                 [&](TRowFilter&, QWidget* Owner) -> QWidget* {
                     ++Dialogs;
                     auto* Dialog = new QWidget(Owner, Qt::Tool);
                     Dialog->show();
                     return Dialog;
                 }});
    QPointer<QWidget> Dialog;
    {
        TDView Other;
        Other.AddColumn("Name", 60);
        Other.OnGetData = [](TDView&, QString& Text, int Column, int Row, const QRect&) { Text = Data[Row][Column]; };
        Other.SetRowCount(4);
        QTest::keyClick(&Other, Qt::Key_F, Qt::ControlModifier);
        // The second Ctrl+F finds the dialog still open and must not make another.
        QTest::keyClick(&Other, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(Dialogs, 1);
        ASSERT_NE(Made, nullptr);
        Made->Pattern = "a";
        // Changing the pattern does nothing by itself; OnUpdate tells the view to filter again.
        // The names of rows 1 and 3 contain an a, so two rows remain.
        Made->OnUpdate();
        EXPECT_EQ(Other.FilteredRowCount(), 2);
        Dialog = Other.FindDialog();
        EXPECT_TRUE(Dialog);
    }
    // A QPointer turns null when its widget is destroyed, so this check does not touch a dead
    // dialog.
    EXPECT_FALSE(Dialog) << "the dialog is closed with its view";
    // The hook's functions hold references to this test's locals and must not outlive them.
    SetFindHook({});
}

} // namespace
