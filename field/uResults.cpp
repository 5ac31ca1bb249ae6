// The Results window: headings, read-only fields, and their refill from the model.
#include "uResults.h"
#include "uResults_Extras.h"

#include "uDEdit.h"
#include "uDForm.h"
#include "uDLabel.h"
#include "uMain_ExactSwitch.h"
#include "uMain_Model.h"
#include "uOutputFormat.h"
#include "uRWForms.h"
#include "uRWSettings.h"
#include "uStrings.h"
#include "uTranslateHook.h"

#include <QAction>
#include <QApplication>
#include <QHideEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <array>
#include <cmath>
#include <limits>

namespace {

// A stored "Left" is any number; this one marks its absence.
constexpr int NotStored = std::numeric_limits<int>::min();
// The room between the owner's frame and the window.
constexpr int BesideGap = 8;

} // namespace

TfResults::TfResults(const TFieldModel& Model, QAction& ViewResults, TRWSettings& Settings, QWidget* Owner)
    : TDForm(Owner), FModel(Model), FViewResults(ViewResults), FSettings(Settings)
{
    // A tool window of its owner: the window manager keeps it above the main window, also a
    // maximised one, and hides it with a minimised one.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("fResults"));
    SetCaption(QStringLiteral("Results"));
    setFont(SystemMessageFont());
    setFixedSize(595, 302 + TResultsExtras::GroupHeight);
    SetBackground(baGradient);
    CreateLabels();
    CreateEdits();
    Extras = new TResultsExtras(this);
    Extras->setGeometry(0, 296, 595, TResultsExtras::GroupHeight - 10);
    FNotice = new QLabel(this);
    FNotice->setObjectName(QStringLiteral("LabelNotice"));
    FNotice->setGeometry(8, 286 + TResultsExtras::GroupHeight, 580, 15);
    FNotice->hide();
    ScaleDesignedLayout();
    FSwitch = new TExactSwitch(*FNotice);
    TranslateWindow(this);
    const bool Placed = FSettings.RWSGF(objectName(), QStringLiteral("Left"), 0, NotStored, false) != NotStored;
    NameEdits();
    RWFormPos(FSettings, *this, false);
    if (Owner) {
        if (!Placed)
            PlaceBeside(*Owner);
        Owner->installEventFilter(this);
    }
}

// Without a stored place the window opens beside its owner rather than over the picture; where
// the screen has no room there, it stays on the screen.
void TfResults::PlaceBeside(const QWidget& Owner)
{
    const QRect OwnerFrame = Owner.frameGeometry();
    const QRect Wanted(QPoint(OwnerFrame.right() + 1 + BesideGap, OwnerFrame.top()), frameGeometry().size());
    const QScreen* Screen = Owner.screen();
    move(Screen ? KeepInArea(Wanted, Screen->availableGeometry()) : Wanted.topLeft());
}

// Where no window manager keeps the stacking, the window is raised whenever its owner comes up;
// after the owner's own request is out, so that it is not covered at once again. A modal window
// waiting for an answer stays on top: raised over it, this window would hide it and take its clicks.
bool TfResults::eventFilter(QObject* Watched, QEvent* Event)
{
    const QEvent::Type Type = Event->type();
    if (Watched == parent() && (Type == QEvent::Show || Type == QEvent::WindowActivate || Type == QEvent::WindowStateChange))
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && !QApplication::activeModalWidget())
                raise();
        });
    return TDForm::eventFilter(Watched, Event);
}

TfResults::~TfResults()
{
    if (isVisible())
        RWFormPos(FSettings, *this, true);
}

// Each heading has its designed size: the row headings end where the next label or field of
// their row begins, the column headings are as wide as their column.
void TfResults::CreateLabels()
{
    const struct { const char* Name; int X, Y, Width; const char* Caption; } Labels[] = {
        {"LabelA", 120, 8, 145, "A [x1, y1]"},  {"LabelAB", 280, 8, 145, "AB"},   {"LabeB", 448, 8, 137, "B [x2, y2]"},
        {"DLabel8", 16, 32, 56, "Fi [V]"},      {"DLabel9", 16, 56, 56, "C [F/m]"}, {"DLabel10", 16, 88, 56, "EAB [V/m]"},
        {"LabelX0", 72, 88, 41, "X"},           {"LabelY0", 72, 112, 41, "Y"},    {"LabelAbs0", 72, 136, 41, "Abs"},
        {"LabelF", 16, 168, 56, "F [N/m]"},     {"LabelX", 72, 168, 41, "X"},     {"LabelY", 72, 192, 41, "Y"},
        {"LabelAbs", 72, 216, 41, "Abs"},       {"LabelX1", 120, 240, 145, "[x1; 0]"},
        {"LabelX12", 280, 240, 145, "[(x1 + x2) / 2; 0]"}, {"LabelX2", 440, 240, 145, "[x2; 0]"},
        {"LabelSig", 16, 264, 97, "Sig [C/m^2]"},
    };
    for (const auto& L : Labels)
        AddResultsLabel(this, L.Name, {L.X, L.Y, L.Width, 21}, L.Caption);
}

TDEdit* TfResults::AddEdit(const char* Name, int X, int Y)
{
    return AddResultsEdit(this, Name, X, Y);
}

void TfResults::CreateEdits()
{
    // Left edges of the three field columns. With a width of 145, A ends at 265, AB at 425 and B
    // at 585, inside the window's 595. The force rows have no field in the middle column.
    constexpr int A = 120, AB = 280, B = 440;
    EditFiA = AddEdit("EditFiA", A, 32);     EditFiAB = AddEdit("EditFiAB", AB, 32);   EditFiB = AddEdit("EditFiB", B, 32);
    EditCA0 = AddEdit("EditCA0", A, 56);     EditCAB = AddEdit("EditCAB", AB, 56);     EditCB0 = AddEdit("EditCB0", B, 56);
    EditEAX = AddEdit("EditEAX", A, 88);     EditEABX = AddEdit("EditEABX", AB, 88);   EditEBX = AddEdit("EditEBX", B, 88);
    EditEAY = AddEdit("EditEAY", A, 112);    EditEABY = AddEdit("EditEABY", AB, 112);  EditEBY = AddEdit("EditEBY", B, 112);
    EditEA = AddEdit("EditEA", A, 136);      EditEAB = AddEdit("EditEAB", AB, 136);    EditEB = AddEdit("EditEB", B, 136);
    EditFAX = AddEdit("EditFAX", A, 168);    EditFBX = AddEdit("EditFBX", B, 168);
    EditFAY = AddEdit("EditFAY", A, 192);    EditFBY = AddEdit("EditFBY", B, 192);
    EditFA = AddEdit("EditFA", A, 216);      EditFB = AddEdit("EditFB", B, 216);
    EditSigX1 = AddEdit("EditSigX1", A, 264); EditSigX12 = AddEdit("EditSigX12", AB, 264);
    EditSigX2 = AddEdit("EditSigX2", B, 264);
}

// Each field is named for screen readers by its row's and its column's headings, as shown.
void TfResults::NameEdits()
{
    const auto Caption = [this](const char* Label) {
        const auto* Found = findChild<TDLabel*>(QString::fromLatin1(Label), Qt::FindDirectChildrenOnly);
        return Found ? RemoveAccelerators(Found->Caption()) : QString();
    };
    const struct {
        const char* Heading;
        const char* Component;
        std::array<TDEdit*, 3> Edits;
    } Rows[] = {
        {"DLabel8", nullptr, {EditFiA, EditFiAB, EditFiB}},      {"DLabel9", nullptr, {EditCA0, EditCAB, EditCB0}},
        {"DLabel10", "LabelX0", {EditEAX, EditEABX, EditEBX}},   {"DLabel10", "LabelY0", {EditEAY, EditEABY, EditEBY}},
        {"DLabel10", "LabelAbs0", {EditEA, EditEAB, EditEB}},    {"LabelF", "LabelX", {EditFAX, nullptr, EditFBX}},
        {"LabelF", "LabelY", {EditFAY, nullptr, EditFBY}},       {"LabelF", "LabelAbs", {EditFA, nullptr, EditFB}},
        {"LabelSig", nullptr, {EditSigX1, EditSigX12, EditSigX2}},
    };
    for (const auto& Row : Rows) {
        const bool Sig = Row.Edits[0] == EditSigX1;
        const char* const Columns[] = {Sig ? "LabelX1" : "LabelA", Sig ? "LabelX12" : "LabelAB", Sig ? "LabelX2" : "LabeB"};
        QString Name = Caption(Row.Heading);
        if (Row.Component)
            Name += u' ' + Caption(Row.Component);
        for (std::size_t I = 0; I < Row.Edits.size(); ++I)
            if (Row.Edits[I])
                Row.Edits[I]->setAccessibleName(Name + QStringLiteral(", ") + Caption(Columns[I]));
    }
    Extras->NameEdits();
}

void TfResults::FillEdits()
{
    const TFieldResults R = FModel.ComputeResults();
    const std::pair<TDEdit*, long double> Fields[] = {
        {EditFiA, R.FiA},     {EditFiAB, R.FiAB},   {EditFiB, R.FiB},     {EditCA0, R.CA0},
        {EditCAB, R.CAB},     {EditCB0, R.CB0},     {EditEA, R.EA.Abs},   {EditEAX, R.EA.X},
        {EditEAY, R.EA.Y},    {EditEAB, R.EAB.Abs}, {EditEABX, R.EAB.X},  {EditEABY, R.EAB.Y},
        {EditEB, R.EB.Abs},   {EditEBX, R.EB.X},    {EditEBY, R.EB.Y},    {EditSigX1, R.SigX1},
        {EditSigX12, R.SigX12}, {EditSigX2, R.SigX2}, {EditFAX, R.FA.X},  {EditFAY, R.FA.Y},
        {EditFA, R.FA.Abs},   {EditFBX, R.FB.X},    {EditFBY, R.FB.Y},    {EditFB, R.FB.Abs},
    };
    // An undefined quantity stays empty; the notice says why.
    for (const auto& [Edit, Value] : Fields)
        Edit->setText(std::isnan(Value) ? QString() : FloatToStr(Value, ofDisplay));
    Extras->FillLater(FModel);
}

void TfResults::ShowNotice(const QString& Text, QAction* SwitchToExact)
{
    FNotice->setText(Text);
    FNotice->setToolTip(Text);
    FNotice->setVisible(!Text.isEmpty());
    FSwitch->Offer(SwitchToExact);
}

// Minimising and restoring (the window's own or its owner's) come as spontaneous events; the
// window stays visible then, and so does the check mark.
void TfResults::showEvent(QShowEvent* Event)
{
    TDForm::showEvent(Event);
    // When the menu item is already checked, setting it again changes nothing and emits no toggled
    // signal.
    if (!Event->spontaneous())
        FViewResults.setChecked(true);
}

void TfResults::hideEvent(QHideEvent* Event)
{
    TDForm::hideEvent(Event);
    // Leaving here also keeps RWFormPos from being called with true for a minimised window.
    if (Event->spontaneous())
        return;
    FViewResults.setChecked(false);
    RWFormPos(FSettings, *this, true);
}
