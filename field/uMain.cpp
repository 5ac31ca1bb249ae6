// The main window: its controls, the reading of the parameters, the zoom box and the view
// following each other, the fill of the field picture and the window's settings.
#include "uMain.h"

#include "uApplication.h"
#include "uClock.h"
#include "uDImage.h"
#include "uDLabel.h"
#include "uFloatToStr.h"
#include "uInputFormat.h"
#include "uOutputFormat.h"
#include "uRWForms.h"
#include "uRWSettings.h"
#include "uResults.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString OptionsSection = QStringLiteral("Options");

// A starting text written with "." in the user's decimal separator, so that the first start
// reads the intended values in every locale.
QString LocalNumber(const char* Text)
{
    QString S = QString::fromLatin1(Text);
    return S.replace(QLatin1Char('.'), DisplayDecimalSeparator);
}

QChar DecimalSeparator()
{
    return DisplayDecimalSeparator.isEmpty() ? QLatin1Char('.') : DisplayDecimalSeparator.at(0);
}

int RoundToInt(long double V)
{
    return int(std::clamp<long double>(std::nearbyint(V), -2147483647.0L, 2147483647.0L));
}

// Milliseconds of the program clock since T0, rounded half away from zero.
qint64 ElapsedMs(std::int64_t T0)
{
    return RoundDiv<qint64>(PerformanceCounter() - T0, PerformanceFrequency / 1000);
}

} // namespace

TfMain::TfMain(TRWSettings& Settings, QWidget* Parent) : TDForm(Parent), FSettings(Settings)
{
    setObjectName(QStringLiteral("fMain"));
    SetCaption(QStringLiteral("Corvane"));
    setFont(SystemMessageFont());
    setMinimumSize(256, 256);
    resize(906, 648);
    CreateInputRow();
    CreatePicture();
    CreateMenu();
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->setMenuBar(MainMenu1);
    Layout->addWidget(PanelInput);
    Layout->addWidget(PanelM, 1);

    FModel.OnBuilt = [this] {
        if (fResults && fResults->isVisible())
            fResults->FillEdits();
    };
    SetBackground(baNone);
    RWOptions(false);
    ScrollImageMZoomChange();
    // Texts stored by an earlier run may no longer convert; the window still opens.
    RunGuarded([this] { ComboBoxChange(); });
    ConnectHandlers();
    if (Results1->isChecked())
        Results1Click();
}

TfMain::~TfMain()
{
    if (!FSaved)
        RWOptions(true);
}

void TfMain::closeEvent(QCloseEvent* Event)
{
    TDForm::closeEvent(Event);
    if (!Event->isAccepted())
        return;
    RWOptions(true);
    FSaved = true;
}

TDLabel* TfMain::AddLabel(const char* Name, QRect Place, const QString& Caption)
{
    auto* Label = new TDLabel(PanelInput);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setGeometry(Place);
    Label->Displ().SetFormat(QStringLiteral("88"));
    Label->SetBevelOuter(bvLowered);
    Label->SetCaption(Caption);
    return Label;
}

QComboBox* TfMain::AddListBox(const char* Name, QRect Place, const QStringList& Items, int Index)
{
    auto* Box = new QComboBox(PanelInput);
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setGeometry(Place);
    Box->addItems(Items);
    Box->setCurrentIndex(Index);
    return Box;
}

QComboBox* TfMain::AddComboBox(const char* Name, QRect Place, const QString& Text, const QStringList& Items)
{
    QComboBox* Box = AddListBox(Name, Place, Items, -1);
    Box->setEditable(true);
    Box->setInsertPolicy(QComboBox::NoInsert);
    Box->setEditText(Text);
    return Box;
}

void TfMain::CreateInputRow()
{
    PanelInput = new QFrame(this);
    PanelInput->setObjectName(QStringLiteral("PanelInput"));
    PanelInput->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelInput->setFixedHeight(65);

    LabelAlpha = AddLabel("LabelAlpha", {8, 8, 56, 21}, QStringLiteral("Alpha [°]"));
    ComboBoxAlpha = AddComboBox("ComboBoxAlpha", {64, 8, 81, 21}, QStringLiteral("30"), {"30", "45", "60", "90"});
    LabelEpsilon = AddLabel("LabelEpsilon", {8, 32, 56, 21}, QStringLiteral("Epsilon r"));
    ComboBoxEpsilonR = AddComboBox("ComboBoxEpsilonR", {64, 32, 81, 21}, LocalNumber("47.2"));
    LabelA = AddLabel("LabelA", {152, 8, 56, 21}, QStringLiteral("A"));
    ComboBoxXA = AddComboBox("ComboBoxXA", {208, 8, 73, 21}, LocalNumber("15.628"));
    ComboBoxYA = AddComboBox("ComboBoxYA", {288, 8, 73, 21}, LocalNumber("3.1900"));
    LabelB = AddLabel("LabelB", {152, 32, 56, 21}, QStringLiteral("B"));
    ComboBoxXB = AddComboBox("ComboBoxXB", {208, 32, 73, 21}, LocalNumber("25.8450"));
    ComboBoxYB = AddComboBox("ComboBoxYB", {288, 32, 73, 21}, LocalNumber("10.9576"));
    LabelTau = AddLabel("LabelTau", {368, 8, 56, 21}, QStringLiteral("Tau [C/m]"));
    ComboBoxTau = AddComboBox("ComboBoxTau", {424, 8, 105, 21}, LocalNumber("0.0017607981"));
    LabelWire = AddLabel("LabelWire", {368, 32, 56, 21}, QStringLiteral("Wire r [m]"));
    ComboBoxWireR = AddComboBox("ComboBoxWireR", {424, 32, 105, 21}, LocalNumber("0.007440"));
    LabelZoom = AddLabel("LabelZoom", {536, 8, 56, 21}, QStringLiteral("Zoom"));
    ComboBoxZoom = AddComboBox("ComboBoxZoom", {592, 8, 65, 21}, QStringLiteral("4"),
                               {"1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1024"});
    ComboBoxZoom->setMaxVisibleItems(16);
    ViewLabel = AddLabel("ViewLabel", {536, 32, 56, 21}, QStringLiteral("View"));
    ComboBoxView = AddListBox("ComboBoxView", {592, 32, 65, 21}, {"Standard", "Fi", "E"}, vmE);
    LabelTim = AddLabel("LabelTim", {664, 8, 57, 21}, QString());
    ComboBoxShow = AddListBox("ComboBoxShow", {664, 32, 89, 21},
                              {"Spectrum", "Spectrum 2", "White", "White 2", "Fire", "Fire 2", "RB"}, csRB);
}

void TfMain::CreatePicture()
{
    PanelM = new QFrame(this);
    PanelM->setObjectName(QStringLiteral("PanelM"));
    PanelM->setFrameStyle(QFrame::Box | QFrame::Plain);
    ScrollImageM = new TDImage(PanelM);
    ScrollImageM->setObjectName(QStringLiteral("ScrollImageM"));
    ScrollImageM->SetZoom(1);
    ScrollImageM->SetEnableZoom(true);
    ScrollImageM->SetDisplayMode(dmCustom);
    ScrollImageM->SetHandScroll(true);
    ScrollImageM->CreateZoom();
    ScrollImageM->setFocusPolicy(Qt::ClickFocus);
    ScrollImageM->OnFill = [this](QObject*) { ScrollImageMFill(); };
    ScrollImageM->OnZoomChange = [this](QObject*) { ScrollImageMZoomChange(); };
    auto* Layout = new QVBoxLayout(PanelM);
    Layout->setContentsMargins(1, 1, 1, 1);
    Layout->addWidget(ScrollImageM);
}

void TfMain::CreateMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("File"));
    File1->setObjectName(QStringLiteral("File1"));
    Options1 = MainMenu1->addMenu(QStringLiteral("Options"));
    Options1->setObjectName(QStringLiteral("Options1"));
    Results1 = Options1->addAction(QStringLiteral("View Results"));
    Results1->setObjectName(QStringLiteral("Results1"));
    Results1->setCheckable(true);
    Results1->setChecked(true);
    Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
}

// Handlers run inside the guard: a faulty box is shown in the error box and typing goes on.
void TfMain::ConnectHandlers()
{
    const auto Change = [this] { RunGuarded([this] { ComboBoxChange(); }); };
    for (QComboBox* Box : {ComboBoxAlpha, ComboBoxEpsilonR, ComboBoxXA, ComboBoxYA, ComboBoxXB, ComboBoxYB,
                           ComboBoxTau, ComboBoxWireR})
        connect(Box, &QComboBox::editTextChanged, this, Change);
    for (QComboBox* Box : {ComboBoxView, ComboBoxShow})
        connect(Box, &QComboBox::currentIndexChanged, this, Change);
    connect(ComboBoxZoom, &QComboBox::editTextChanged, this, [this] { RunGuarded([this] { ComboBoxZoomChange(); }); });
    connect(Results1, &QAction::triggered, this, [this] { Results1Click(); });
}

void TfMain::ReadInputs()
{
    const auto Read = [](const QComboBox* Box, long double Min, long double Default, long double Max) {
        return TextToReal(Box->currentText(), ifDisplay, nullptr, Min, Default, Max);
    };
    const long double EpsilonR = Read(ComboBoxEpsilonR, 1, 52.5L, 1000);
    const long double Alpha = Read(ComboBoxAlpha, 1, 30, 180);
    const long double WireR = Read(ComboBoxWireR, 1e-6L, 0.00977L, 1000);
    const long double XA = Read(ComboBoxXA, 0, 12.7577L, 1000);
    const long double YA = Read(ComboBoxYA, 0, 3.71L, 1000);
    const long double XB = Read(ComboBoxXB, 0, 23.3282L, 1000);
    const long double YB = Read(ComboBoxYB, 0, 5.2657L, 1000);
    const long double Tau = Read(ComboBoxTau, 1e-6L, 0.0006337798L, 1000);
    FModel.Epsilon = EpsilonR * VacuumPermittivity;
    FModel.Alpha = Alpha / 180 * Pi;
    FModel.WireR = WireR;
    FModel.Wires[0] = {{XA, YA}, Tau};
    FModel.Wires[1] = {{XB, YB}, -Tau};
}

void TfMain::ComboBoxChange()
{
    ReadInputs();
    FModel.BuildCharges();
    ShowCapNotice();
    ScrollImageM->Invalidate();
}

void TfMain::ShowCapNotice()
{
    const QString Notice = FModel.CapReached
        ? QStringLiteral("Image charges stop at %1 per wire for this angle: the wedge sides are only "
                         "approximately at 0 V.").arg(TFieldModel::MaxGroupSize)
        : QString();
    LabelTim->setToolTip(Notice);
    if (fResults)
        fResults->ShowNotice(Notice);
}

void TfMain::ComboBoxZoomChange()
{
    const quint32 Zoom = TextToScaledCardinal(ComboBoxZoom->currentText(), ifDisplay, 1, 512, 2048, 1, nullptr);
    ScrollImageM->SetZoom(Zoom);
}

void TfMain::ScrollImageMZoomChange()
{
    const QSignalBlocker Blocker(ComboBoxZoom);
    ComboBoxZoom->setEditText(FloatToStr(ScrollImageM->Zoom(), DecimalSeparator()));
}

void TfMain::Results1Click()
{
    if (!fResults) {
        fResults = new TfResults(FModel, *Results1, FSettings, this);
        fResults->ShowNotice(LabelTim->toolTip());
    }
    fResults->FillEdits();
    fResults->setVisible(!fResults->isVisible());
}

void TfMain::ScrollImageMFill()
{
    const std::int64_t T0 = PerformanceCounter();
    ScrollImageM->SetUserArea(QRect(QPoint(RoundToInt(FModel.MinX), RoundToInt(FModel.MinY)),
                                    QPoint(RoundToInt(FModel.MaxX), RoundToInt(FModel.MaxY))));
    TFieldFrame Frame;
    Frame.Scale = ScrollImageM->Zoom();
    Frame.OfsX = ScrollImageM->OfsX();
    Frame.OfsY = ScrollImageM->OfsY();
    Frame.ViewMode = TViewMode(std::clamp(ComboBoxView->currentIndex(), int(vmStandard), int(vmE)));
    Frame.ColorScale = TColorScale(std::clamp(ComboBoxShow->currentIndex(), int(csSpectrum), int(csRB)));
    PaintField(ScrollImageM->Bitmap(), FModel, Frame);
    LabelTim->SetCaption(QString::number(ElapsedMs(T0)) + QStringLiteral("ms"));
}

void TfMain::RWOptions(bool Save)
{
    RWFormPos(FSettings, *this, Save);
    ScrollImageM->Serialize(FSettings, Save);
    const std::pair<QComboBox*, const char*> Texts[] = {
        {ComboBoxEpsilonR, "EpsilonR"}, {ComboBoxAlpha, "Alpha"}, {ComboBoxWireR, "WireR"}, {ComboBoxXA, "XA"},
        {ComboBoxYA, "YA"}, {ComboBoxXB, "XB"}, {ComboBoxYB, "YB"}, {ComboBoxTau, "Tau"}};
    for (const auto& [Box, Key] : Texts) {
        const QSignalBlocker Blocker(Box);
        const QString Text = Box->currentText();
        Box->setEditText(FSettings.RWStringF(OptionsSection, QString::fromLatin1(Key), Text, Text, Save));
    }
    RWComboBox(FSettings, OptionsSection, *ComboBoxView, Save);
    RWComboBox(FSettings, OptionsSection, *ComboBoxShow, Save);
    RWMenuItem(FSettings, OptionsSection, *Results1, Save);
}
