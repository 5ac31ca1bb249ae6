// The "System Info" window: its edits, the memory table, the buffer size of the speed loop.
#include "ufSysInfo.h"

#include "uDButton.h"
#include "uGetInt.h"
#include "uOutputFormat.h"
#include "uTranslateHook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

// The functions below share this one window. The QPointer turns null by itself when Qt destroys
// the window, for instance together with its owner, so the null checks stay valid and no dangling
// pointer is used.
QPointer<TfSysInfo> TheForm;

// Item 14 of the sizes, 64 KiB, is what the loop uses until the user picks another.
constexpr int DefaultSizeIndex = 14;

QString ByteSize(std::uint64_t Value)
{
    // The cap comes before the cast: a value above INT64_MAX would otherwise turn negative as a
    // signed number.
    return ByteSizeToText(std::int64_t(std::min<std::uint64_t>(Value, INT64_MAX)), ofDisplay);
}

QString Hertz(std::int64_t Value)
{
    return Int64ToText(Value, ofDisplay) + QStringLiteral(" Hz");
}

} // namespace

// Item n stands for 2^(n+2) bytes, so item 14 is 2^16 = 65536 bytes, and DefaultSizeIndex depends
// on the loop starting at 2. With 64 bytes available the limit is 32 and the list holds 4, 8 and
// 16; below 10 bytes it is empty.
QStringList SpeedBufferSizes(std::uint64_t Available)
{
    QStringList Sizes;
    for (int J = 2; J < 30 && (std::uint64_t(1) << J) < Available / 2; ++J)
        Sizes << ByteSizeToText(std::int64_t(1) << J, ofDisplay);
    return Sizes;
}

TfSysInfo::TfSysInfo(QWidget* Parent) : TDForm(Parent)
{
    setObjectName(QStringLiteral("fSysInfo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    setFixedSize(304, 297);
    SetCaption(QStringLiteral("System Info"));
    EditOS = AddRow("EditOS", QStringLiteral("OS Id"), 8);
    EditCPU = AddRow("EditCPU", QStringLiteral("CPU Id"), 34);
    EditCPUUsage = AddRow("EditCPUUsage", QStringLiteral("CPU Usage"), 60);
    EditCPUFrequency = AddRow("EditCPUFrequency", QStringLiteral("CPU Frequency"), 86);
    // The narrower edit ends at 120 + 92 = 212 and leaves room for the combo box from 216 to 296,
    // where the full-width edits end too.
    EditDuron = AddRow("EditDuron", QStringLiteral("AMD Duron Cmp"), 112, 92);
    ComboBoxSize = new QComboBox(this);
    ComboBoxSize->setObjectName(QStringLiteral("ComboBoxSize"));
    ComboBoxSize->setGeometry(216, 112, 80, 21);
    EditCounter = AddRow("EditCounter", QStringLiteral("M-Board Counter"), 138);
    CreateMemoryTable();
    ButtonOk = new TDButton(this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->SetCaption(QStringLiteral("&OK"));
    ButtonOk->SetDefault(true);
    ButtonOk->SetCancel(true);
    ButtonOk->OnClick = [this](QObject*) { close(); };
    AlignDialogButtons({ButtonOk}, width(), height());
    ScaleDesignedLayout();
    SetBackground(baGradient);
    // The box is still empty here, so the first Fill also reaches this handler and passes its
    // default on. What is passed is the item's index, not a byte count; -1 means no item is
    // selected.
    connect(ComboBoxSize, &QComboBox::currentIndexChanged, this, [](int Index) {
        if (Index >= 0)
            SetSpeedBufferSize(Index);
    });
    TranslateWindow(this);
}

QLineEdit* TfSysInfo::AddRow(const char* Name, const QString& Caption, int Top, int Width)
{
    auto* Label = new QLabel(Caption, this);
    Label->setGeometry(8, Top + 2, 110, 17);
    auto* Edit = new QLineEdit(this);
    Edit->setObjectName(QLatin1String(Name));
    Edit->setReadOnly(true);
    Edit->setGeometry(120, Top, Width, 21);
    Label->setBuddy(Edit);
    return Edit;
}

QLineEdit* TfSysInfo::AddCell(const char* Name, int Left, int Top)
{
    auto* Edit = new QLineEdit(this);
    Edit->setObjectName(QLatin1String(Name));
    Edit->setReadOnly(true);
    Edit->setAlignment(Qt::AlignRight);
    Edit->setGeometry(Left, Top, 58, 21);
    return Edit;
}

void TfSysInfo::CreateMemoryTable()
{
    const char* Columns[] = {"Used", "Free", "Total"};
    // The headers stand at 120, 180 and 240, the same left edges the cells below are given by
    // hand; change both together.
    for (int I = 0; I < 3; ++I) {
        auto* Header = new QLabel(QLatin1String(Columns[I]), this);
        Header->setAlignment(Qt::AlignCenter);
        Header->setGeometry(120 + I * 60, 168, 58, 17);
    }
    (new QLabel(QStringLiteral("Physical Memory"), this))->setGeometry(8, 188, 110, 17);
    (new QLabel(QStringLiteral("Commit Charge"), this))->setGeometry(8, 214, 110, 17);
    edMU = AddCell("edMU", 120, 186);
    edMF = AddCell("edMF", 180, 186);
    edMT = AddCell("edMT", 240, 186);
    edFU = AddCell("edFU", 120, 212);
    edFF = AddCell("edFF", 180, 212);
    edFT = AddCell("edFT", 240, 212);
}

void TfSysInfo::Fill(const TSysInfo& Info)
{
    // The list is made once, from the memory free at that time. Later fills leave it alone, which
    // keeps the user's choice; an empty list is tried again at the next fill.
    if (ComboBoxSize->count() == 0) {
        ComboBoxSize->addItems(SpeedBufferSizes(Info.MS.AvailPhys));
        // With only three sizes this selects item 2, the largest; with none it gives -1, no
        // selection.
        ComboBoxSize->setCurrentIndex(std::min(DefaultSizeIndex, ComboBoxSize->count() - 1));
    }
    EditOS->setText(OSNameText(Info));
    EditCPU->setText(CPUNameText(Info));
    EditCPUUsage->setText(Int64ToText(Info.CPUUsage, 2, ofDisplay) + QLatin1Char('%'));
    EditCPUFrequency->setText(Hertz(Info.CPUFrequency));
    EditDuron->setText(Hertz(Info.CPUPower));
    EditCounter->setText(Hertz(Info.PerformanceFrequency));
    const TMemoryStatus& MS = Info.MS;
    // The kernel's figures are not taken at one instant: a used figure never goes below 0.
    edMU->setText(ByteSize(MS.TotalPhys - std::min(MS.AvailPhys, MS.TotalPhys)));
    edMF->setText(ByteSize(MS.AvailPhys));
    edMT->setText(ByteSize(MS.TotalPhys));
    // If 120 were available of a total of 100, min gives 100 and the used figure is 0.
    edFU->setText(ByteSize(MS.TotalPageFile - std::min(MS.AvailPageFile, MS.TotalPageFile)));
    edFF->setText(ByteSize(MS.AvailPageFile));
    edFT->setText(ByteSize(MS.TotalPageFile));
}

void ShowSysInfo(const TSysInfo& Info, QWidget* Owner)
{
    // Owner counts only when the window is made; a later call reuses the existing window with its
    // first owner.
    if (!TheForm)
        TheForm = new TfSysInfo(Owner);
    TheForm->Fill(Info);
    TheForm->ShowModal();
}

void UpdateSysInfoWindow(const TSysInfo& Info)
{
    // A hidden window can be skipped, as ShowSysInfo refills it before showing it.
    if (TheForm && TheForm->isVisible())
        TheForm->Fill(Info);
}

TfSysInfo* SysInfoForm()
{
    return TheForm;
}

void FreeSysInfoForm()
{
    // FreeForm gets a copy of the pointer; TheForm becomes null through its QPointer once the
    // window is destroyed, and the next ShowSysInfo then makes a new one.
    TfSysInfo* Form = TheForm;
    FreeForm(Form);
}
