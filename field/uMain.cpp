// The main window: its controls, the reading of the parameters, the zoom box and the view
// following each other, the fill of the field picture and the window's settings.
#include "uMain.h"

#include "uApplication.h"
#include "uDAccessible.h"
#include "uDEdit.h"
#include "uClock.h"
#include "uDImage.h"
#include "uDLabel.h"
#include "uFlowRow.h"
#include "uInputFormat.h"
#include "uMain_Drag.h"
#include "uMain_ExactSwitch.h"
#include "uMain_ViewChoices.h"
#include "uMain_ImageCheck.h"
#include "uMain_Keys.h"
#include "uMain_Strips.h"
#include "uMain_Views.h"
#include "uMain_Voltmeter.h"
#include "uOutputFormat.h"
#include "uRWForms.h"
#include "uRWSettings.h"
#include "uResults.h"
#include "uResults_Extras.h"
#include "uTranslateHook.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString OptionsSection = QStringLiteral("Options");

// What the figures of the scene should be read with, one sentence per finding, in the user's
// language.
QStringList SceneNotices(const TFieldModel& M, const TImageCheck& Check)
{
    QStringList Notices;
    const bool OutsideA = M.WireOutsideWedge(0), OutsideB = M.WireOutsideWedge(1);
    if (OutsideA || OutsideB)
        Notices << (OutsideA && OutsideB ? TranslateText(QStringLiteral("Wires A and B lie outside the wedge:"))
                                         : TranslateText(QStringLiteral("Wire %1 lies outside the wedge:"))
                                               .arg(QLatin1Char(OutsideA ? 'A' : 'B')))
                       + u' ' + TranslateText(QStringLiteral("the figures do not describe a wire between grounded sides."));
    if (M.WiresCoincide())
        Notices << TranslateText(QStringLiteral("Wires A and B coincide: their charges cancel and the capacitances are undefined."));
    else if (M.WiresTouch())
        Notices << TranslateText(QStringLiteral("Wires A and B touch: the figures hold only for wires apart from each other."));
    if (M.CapReached)
        Notices << TranslateText(QStringLiteral("Image charges stop at %1 per wire for this angle: the wedge sides are only "
                                                "approximately at 0 V.")).arg(TFieldModel::MaxGroupSize);
    if (!Check.Exact)
        Notices << TranslateText(QStringLiteral("The image charges do not solve this wedge exactly (%1 images inside it): "
                                                "the sides keep up to %2 % of |FiA|."))
                       .arg(Check.ImagesInside)
                       .arg(QString::number(double(Check.SideShare * 100), 'g', 2));
    return Notices;
}

// Nanoseconds of the program clock since T0.
qint64 ElapsedNs(std::int64_t T0)
{
    // Ticks are multiplied by the length of one tick: at 10,000,000 ticks per second that is 100
    // ns, so 25 ticks give 2500.
    return (PerformanceCounter() - T0) * (1000000000 / PerformanceFrequency);
}

} // namespace

// A finished set of lines is shown with the next frame.
TfMain::TfMain(TRWSettings& Settings, QWidget* Parent)
    : TDForm(Parent), FSettings(Settings),
      FLineWorker([this] { QMetaObject::invokeMethod(this, [this] { ScrollImageM->Invalidate(); }, Qt::QueuedConnection); })
{
    setObjectName(QStringLiteral("fMain"));
    SetCaption(QStringLiteral("Corvane"));
    setFont(SystemMessageFont());
    // Only the designed size grows with the font: a stored size is the user's, read later.
    resize(Designed(QSize(906, 648)));
    CreateInputRow();
    CreatePicture();
    CreateNoticeLine();
    CreateReadOutLine();
    CreateMenu();
    CreateAccessibility();
    FViews = std::make_unique<TViewWindows>(*this, *FDrag, FSettings);
    ScrollImageM->SetDragOwner(&FViews->DragOwner());
    FViews->Voltmeter().OnChanged = [this] { ProbesChanged(); };
    FViewChoices = std::make_unique<TViewChoiceMenu>(*FViews->View1);
    FViewChoices->OnChanged = [this](const QString& Caption) { ChangeScene(Scene(), Caption); };
    connect(FViewChoices->ColorRangeUser1, &QAction::triggered, this, [this] { ShowRangeBoxes(); });
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->setMenuBar(MainMenu1);
    Layout->addWidget(PanelInput);
    Layout->addWidget(PanelM, 1);
    Layout->addWidget(LabelNotice);
    Layout->addWidget(LabelReadOut);
    // The window's smallest size follows its parts: every box of the input row stays in reach,
    // the row wrapping into as many bands as it needs, and the picture keeps some room.
    Layout->setSizeConstraint(QLayout::SetMinimumSize);
    PanelM->setMinimumSize(256, 128);
    // A long notice or read-out is cut at the window's edge rather than widening the window.
    for (QLabel* Line : {LabelNotice, LabelReadOut})
        Line->setSizePolicy(QSizePolicy::Ignored, Line->sizePolicy().verticalPolicy());

    // The fit modes size the picture to the model's area, which must be known before the first
    // fill: a view restored in "Fit Image" would fit the empty area of an unbuilt model.
    FModel.OnBuilt = [this] {
        FBuiltFrom.reset();
        ++FGeneration;
        ScrollImageM->SetUserArea(PictureUserArea(FModel));
        if (fResults && fResults->isVisible())
            fResults->FillEdits();
        FViews->ModelBuilt();
    };
    // The refining thread asks for a fill; the fill shows the frame only if it is still current.
    FFine.SetOnRefined([this] { QMetaObject::invokeMethod(this, [this] { ScrollImageM->Invalidate(); }, Qt::QueuedConnection); });
    SetBackground(baNone);
    RWOptions(false);
    FModel.Exact = Exact1->isChecked();
    ScrollImageMZoomChange();
    // Texts stored by an earlier run may no longer convert; the window opens with them marked.
    TypedIntoBox();
    FScene = FSavedScene = Scene();
    UpdateSceneCommands();
    ConnectHandlers();
    if (Results1->isChecked())
        Results1Click();
    FViews->OpenWanted();
}

TfMain::~TfMain()
{
    // FDrag is a member and is destroyed before Qt deletes the child widgets, so the picture must
    // forget it first.
    ScrollImageM->SetDragOwner(nullptr);
    // Covers a window destroyed without an accepted close; after one, the settings are already
    // written.
    if (!FSaved)
        RWOptions(true);
}

void TfMain::closeEvent(QCloseEvent* Event)
{
    if (!MayLeaveScene()) {
        Event->ignore();
        return;
    }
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
    Label->setGeometry(Designed(Place));
    Label->Displ().SetFormat(QStringLiteral("88"));
    Label->SetBevelOuter(bvLowered);
    Label->SetCaption(Caption);
    return Label;
}

QComboBox* TfMain::AddListBox(const char* Name, QRect Place, const QStringList& Items, int Index)
{
    auto* Box = new QComboBox(PanelInput);
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setGeometry(Designed(Place));
    Box->addItems(Items);
    Box->setCurrentIndex(Index);
    return Box;
}

// The index of -1 leaves no list entry chosen, and the starting text is set separately because it
// need not be in the list, such as the 47.2 of Epsilon. NoInsert keeps Enter from adding typed
// texts to the list.
QComboBox* TfMain::AddComboBox(const char* Name, QRect Place, const QString& Text, const QStringList& Items)
{
    QComboBox* Box = AddListBox(Name, Place, Items, -1);
    Box->setEditable(true);
    Box->setInsertPolicy(QComboBox::NoInsert);
    // Numbers are not completed from the list: "4" typed into Alpha must stay 4, not 45.
    Box->setCompleter(nullptr);
    Box->setEditText(Text);
    return Box;
}

void TfMain::CreateInputRow()
{
    PanelInput = new QFrame(this);
    PanelInput->setObjectName(QStringLiteral("PanelInput"));
    PanelInput->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelInput->setFixedHeight(DesignedY(65));
    const TScene Start = DefaultScene();

    LabelAlpha = AddLabel("LabelAlpha", {8, 8, 56, 21}, QStringLiteral("Alpha [°]"));
    ComboBoxAlpha = AddComboBox("ComboBoxAlpha", {64, 8, 81, 21}, Start.Texts[spAlpha], {"30", "45", "60", "90"});
    LabelEpsilon = AddLabel("LabelEpsilon", {8, 32, 56, 21}, QStringLiteral("Epsilon r"));
    ComboBoxEpsilonR = AddComboBox("ComboBoxEpsilonR", {64, 32, 81, 21}, Start.Texts[spEpsilonR]);
    LabelA = AddLabel("LabelA", {152, 8, 56, 21}, QStringLiteral("A"));
    ComboBoxXA = AddComboBox("ComboBoxXA", {208, 8, 73, 21}, Start.Texts[spXA]);
    ComboBoxYA = AddComboBox("ComboBoxYA", {288, 8, 73, 21}, Start.Texts[spYA]);
    LabelB = AddLabel("LabelB", {152, 32, 56, 21}, QStringLiteral("B"));
    ComboBoxXB = AddComboBox("ComboBoxXB", {208, 32, 73, 21}, Start.Texts[spXB]);
    ComboBoxYB = AddComboBox("ComboBoxYB", {288, 32, 73, 21}, Start.Texts[spYB]);
    LabelTau = AddLabel("LabelTau", {368, 8, 56, 21}, QStringLiteral("Tau [C/m]"));
    ComboBoxTau = AddComboBox("ComboBoxTau", {424, 8, 105, 21}, Start.Texts[spTau]);
    LabelWire = AddLabel("LabelWire", {368, 32, 56, 21}, QStringLiteral("Wire r [m]"));
    ComboBoxWireR = AddComboBox("ComboBoxWireR", {424, 32, 105, 21}, Start.Texts[spWireR]);
    LabelZoom = AddLabel("LabelZoom", {536, 8, 56, 21}, QStringLiteral("Zoom"));
    ComboBoxZoom = AddComboBox("ComboBoxZoom", {592, 8, 65, 21}, QStringLiteral("4"),
                               {"1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1024"});
    ComboBoxZoom->setMaxVisibleItems(16);
    ViewLabel = AddLabel("ViewLabel", {536, 32, 56, 21}, QStringLiteral("View"));
    ComboBoxView = AddListBox("ComboBoxView", {592, 32, 65, 21}, {"Standard", "Fi", "E"}, vmE);
    LabelTim = AddLabel("LabelTim", {664, 8, 57, 21}, QString());
    ComboBoxShow = AddListBox("ComboBoxShow", {664, 32, 89, 21},
                              {"Spectrum", "Spectrum 2", "White", "White 2", "Fire", "Fire 2", "RB"}, csRB);
    // The row's columns wrap as blocks into a second band on a narrow window.
    FInputFlow = new TFlowRow(*PanelInput, DesignedX(8), DesignedX(7));
    FInputFlow->AddBlock({LabelAlpha, ComboBoxAlpha, LabelEpsilon, ComboBoxEpsilonR});
    FInputFlow->AddBlock({LabelA, ComboBoxXA, ComboBoxYA, LabelB, ComboBoxXB, ComboBoxYB});
    FInputFlow->AddBlock({LabelTau, ComboBoxTau, LabelWire, ComboBoxWireR});
    FInputFlow->AddBlock({LabelZoom, ComboBoxZoom, ViewLabel, ComboBoxView});
    FInputFlow->AddBlock({LabelTim, ComboBoxShow});
    const std::array<QComboBox*, spCount> Boxes = {ComboBoxEpsilonR, ComboBoxAlpha, ComboBoxWireR, ComboBoxXA,
                                                   ComboBoxYA,       ComboBoxXB,    ComboBoxYB,    ComboBoxTau};
    for (int I = 0; I < spCount; ++I)
        FParameters[I] = {Boxes[I], &SceneParameters[std::size_t(I)]};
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
    ScrollImageM->setFocusPolicy(Qt::StrongFocus);
    ScrollImageM->OnFill = [this](QObject*) { ScrollImageMFill(); };
    ScrollImageM->OnPainted = [this](QObject*) { ShowFrameTime(); };
    ScrollImageM->OnZoomChange = [this](QObject*) { ScrollImageMZoomChange(); };
    FDrag = std::make_unique<TFieldDrag>(*this);
    ScrollImageM->SetDragOwner(FDrag.get());
    FStrips = std::make_unique<TPictureStrips>(*PanelM, 1, *ScrollImageM, FModel, [this] { return CurrentFrame(); });
}

void TfMain::CreateNoticeLine()
{
    LabelNotice = new QLabel(this);
    LabelNotice->setObjectName(QStringLiteral("LabelNotice"));
    LabelNotice->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Always there, so that a notice appearing while typing does not resize the picture.
    LabelNotice->setFixedHeight(19);
    LabelNotice->setTextFormat(Qt::PlainText);
    ButtonExact = new TExactSwitch(*LabelNotice);
}

namespace {

QAction* AddMenuItem(QMenu& Menu, const char* Name, const char* Caption, bool Checkable)
{
    QAction* Item = Menu.addAction(QString::fromUtf8(Caption));
    Item->setObjectName(QLatin1String(Name));
    Item->setCheckable(Checkable);
    return Item;
}

} // namespace

void TfMain::CreateMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("File"));
    File1->setObjectName(QStringLiteral("File1"));
    Edit1 = MainMenu1->addMenu(QStringLiteral("Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CreateSceneMenus();
    // The presets before the options, so that the view menu follows the options.
    CreatePresetsMenu();
    Options1 = MainMenu1->addMenu(QStringLiteral("Options"));
    Options1->setObjectName(QStringLiteral("Options1"));
    Results1 = AddMenuItem(*Options1, "Results1", "View Results", true);
    Results1->setChecked(true);
    Exact1 = AddMenuItem(*Options1, "Exact1", "Exact (conformal)", true);
    EquipotentialLines1 = AddMenuItem(*Options1, "EquipotentialLines1", "Equipotential Lines", true);
    FieldLines1 = AddMenuItem(*Options1, "FieldLines1", "Field Lines", true);
    FinePicture1 = AddMenuItem(*Options1, "FinePicture1", "Fine Picture", true);
    SavePicture1 = AddMenuItem(*File1, "SavePicture1", "Save Picture...", false);
    SaveResults1 = AddMenuItem(*File1, "SaveResults1", "Save Results...", false);
    SaveValues1 = AddMenuItem(*File1, "SaveValues1", "Save Values...", false);
    Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
}

// Typing never opens a window: a faulty box is marked and the picture keeps the last valid
// values, so no typed key is lost to a modal box. Enter confirms a box and shows its problem.
void TfMain::ConnectHandlers()
{
    for (const TParameterBox& P : FParameters) {
        const QString Key = QString::fromLatin1(P.Parameter->Key);
        connect(P.Box, &QComboBox::editTextChanged, this, [this, Key] {
            if (!FApplying)
                ChangeScene(Scene(), Key, Key);
        });
        P.Box->installEventFilter(this);
    }
    connect(ComboBoxView, &QComboBox::currentIndexChanged, this, [this] {
        if (!FApplying)
            ChangeScene(Scene(), TranslateText(QStringLiteral("View")));
    });
    connect(ComboBoxShow, &QComboBox::currentIndexChanged, this, [this] {
        if (!FApplying)
            ChangeScene(Scene(), TranslateText(QStringLiteral("Colour Scale")));
    });
    connect(ComboBoxZoom, &QComboBox::editTextChanged, this, [this] { TypedIntoZoom(); });
    ComboBoxZoom->installEventFilter(this);
    connect(Results1, &QAction::triggered, this, [this] { Results1Click(); });
    connect(Exact1, &QAction::triggered, this, [this] { Exact1Click(); });
    connect(EquipotentialLines1, &QAction::triggered, this,
            [this] { ChangeScene(Scene(), TranslateText(QStringLiteral("Equipotential Lines"))); });
    connect(FieldLines1, &QAction::triggered, this, [this] { ChangeScene(Scene(), TranslateText(QStringLiteral("Field Lines"))); });
    connect(FinePicture1, &QAction::triggered, this, [this] { FinePicture1Click(); });
    connect(SavePicture1, &QAction::triggered, this, [this] { SavePicture1Click(); });
    connect(SaveResults1, &QAction::triggered, this, [this] { SaveResults1Click(); });
    connect(SaveValues1, &QAction::triggered, this, [this] { SaveValues1Click(); });
}

long double TfMain::ReadBox(const TParameterBox& P)
{
    return TextToReal(P.Box->currentText(), ifDisplay, nullptr, P.Parameter->Min, P.Parameter->Default, P.Parameter->Max);
}

void TfMain::ReadInputs()
{
    std::array<long double, std::tuple_size_v<decltype(FParameters)>> Values{};
    QString FirstProblem;
    for (size_t I = 0; I < FParameters.size(); ++I) {
        QString Problem;
        try {
            Values[I] = ReadBox(FParameters[I]);
        } catch (const EConvertError& E) {
            Problem = E.Message();
        }
        MarkBox(FParameters[I].Box, Problem);
        if (FirstProblem.isEmpty())
            FirstProblem = Problem;
    }
    if (!FirstProblem.isEmpty())
        throw EConvertError(FirstProblem);
    SetModelInputs(FModel, Values);
    FInputs = Values;
}

void TfMain::ComboBoxChange()
{
    const std::int64_t T0 = PerformanceCounter();
    try {
        ReadInputs();
    } catch (const EConvertError&) {
        UpdateNotices();
        throw;
    }
    // Boxes that read as the values the model was built from (a trailing zero typed, another
    // view or colour scale chosen) leave the model, its check and its notices as they are, and
    // the fine picture's values stay valid for the frame.
    const std::pair<TFieldInputs, bool> From{FInputs, FModel.Exact};
    if (FBuiltFrom != From) {
        FModel.BuildCharges();
        FBuiltFrom = From;
        const TImageCheck Check = CheckImages(FModel, [this](int Count, const std::function<void(int)>& Work) {
            FPainter.Workers().Run(Count, [&Work](int I, int) { Work(I); });
        });
        FSceneNotice = SceneNotices(FModel, Check).join(QLatin1Char(' '));
        FOfferExact = !Check.Exact;
        if (fResults)
            fResults->ShowNotice(FSceneNotice, FOfferExact ? Exact1 : nullptr);
    }
    UpdateNotices();
    StartWaiting(T0);
    ScrollImageM->Invalidate();
}

void TfMain::StartWaiting(std::int64_t T0)
{
    if (!FWaitStart)
        FWaitStart = T0;
}

void TfMain::TypedIntoBox()
{
    try {
        ComboBoxChange();
    } catch (const EConvertError&) {
        // The box is marked; the picture keeps the last valid values.
    }
}

// The zoom is handled apart from the parameters: it changes the view only, so no charges are
// built. Problem stays empty on success, which clears an earlier mark.
void TfMain::TypedIntoZoom()
{
    QString Problem;
    try {
        ComboBoxZoomChange();
    } catch (const EConvertError& E) {
        Problem = E.Message();
    }
    MarkBox(ComboBoxZoom, Problem);
    UpdateNotices();
}

// Enter is watched at the box, which holds the keyboard focus and hands its keys to its edit
// directly (the edit's own filters never see them, and its returnPressed would come twice).
// Leaving a box or pressing Enter ends the history step of its typing.
bool TfMain::eventFilter(QObject* Watched, QEvent* Event)
{
    FollowMouse(Watched, Event);
    if (Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            FHistory.EndJoining();
            ConfirmBox(Watched);
        }
    } else if (Event->type() == QEvent::FocusOut) {
        FHistory.EndJoining();
    } else if (Event->type() == QEvent::ShortcutOverride && !BoxOwnsShortcut(Watched, Event)) {
        Event->ignore();
        return true;
    }
    return TDForm::eventFilter(Watched, Event);
}

// The error box names the box it is about, as the notice line does.
void TfMain::ConfirmBox(QObject* Box)
{
    const auto Named = [this](QComboBox* Box, const auto& Read) {
        RunGuarded([&] {
            try {
                Read();
            } catch (const EConvertError& E) {
                throw EConvertError(BoxName(Box) + QStringLiteral(": ") + E.Message());
            }
        });
    };
    if (Box == ComboBoxZoom)
        Named(ComboBoxZoom, [this] { ComboBoxZoomChange(); });
    for (const TParameterBox& P : FParameters)
        if (Box == P.Box)
            Named(P.Box, [&P] { ReadBox(P); });
}

QString TfMain::BoxName(const QComboBox* Box) const
{
    for (const TParameterBox& P : FParameters)
        if (Box == P.Box)
            return QString::fromLatin1(P.Parameter->Key);
    return TranslateText(QStringLiteral("Zoom"));
}

void TfMain::MarkBox(QComboBox* Box, const QString& Problem)
{
    MarkEditError(Box->lineEdit(), !Problem.isEmpty());
    SetAccessibleProblem(Box, Problem);
    Box->setToolTip(Problem);
}

// A box's problem comes first, named by its key; otherwise the scene's notice.
void TfMain::UpdateNotices()
{
    std::vector<QComboBox*> Boxes;
    for (const TParameterBox& P : FParameters)
        Boxes.push_back(P.Box);
    Boxes.push_back(ComboBoxZoom);
    for (QComboBox* Box : Boxes)
        if (!Box->toolTip().isEmpty()) {
            LabelNotice->setText(BoxName(Box) + QStringLiteral(": ") + Box->toolTip().section(QStringLiteral("\r\n"), 0, 0));
            LabelNotice->setToolTip(Box->toolTip());
            ButtonExact->Offer(nullptr);
            return;
        }
    LabelNotice->setText(FSceneNotice);
    LabelNotice->setToolTip(FSceneNotice);
    ButtonExact->Offer(FOfferExact ? Exact1 : nullptr);
}

// A text that does not convert throws before SetZoom, so the picture keeps its zoom.
void TfMain::ComboBoxZoomChange()
{
    const quint32 Zoom = TextToScaledCardinal(ComboBoxZoom->currentText(), ifDisplay, 1, 512, 2048, 1, nullptr);
    ScrollImageM->SetZoom(Zoom);
}

void TfMain::ScrollImageMZoomChange()
{
    // Without the blocker the new text would count as typed: TypedIntoZoom would read it back and
    // set the zoom again, from a number rounded to 15 digits.
    const QSignalBlocker Blocker(ComboBoxZoom);
    ComboBoxZoom->setEditText(FloatToStr(ScrollImageM->Zoom(), ofDisplay));
    // A long zoom such as 1.18920711500272 shows its start, not its tail.
    ComboBoxZoom->lineEdit()->setCursorPosition(0);
    // The text now comes from the picture, so a mark left by a faulty typed zoom no longer
    // applies.
    MarkBox(ComboBoxZoom, QString());
    UpdateNotices();
}

void TfMain::Results1Click()
{
    if (!fResults) {
        fResults = new TfResults(FModel, *Results1, FSettings, this);
        fResults->Extras->Voltmeter = &FViews->Voltmeter();
        fResults->ShowNotice(FSceneNotice, FOfferExact ? Exact1 : nullptr);
    }
    fResults->FillEdits();
    fResults->setVisible(!fResults->isVisible());
}

void TfMain::ProbesChanged()
{
    ScrollImageM->Invalidate();
    if (FReadOutPixel)
        ShowReadOut(*FReadOutPixel);
    else
        ClearReadOut();
    if (fResults && fResults->isVisible())
        fResults->FillEdits();
}

TFieldFrame TfMain::CurrentFrame() const
{
    TFieldFrame Frame;
    Frame.Scale = ScrollImageM->Zoom();
    Frame.OfsX = ScrollImageM->OfsX();
    Frame.OfsY = ScrollImageM->OfsY();
    FDrag->HoldPlane(Frame);
    Frame.ViewMode = TViewMode(std::clamp(ComboBoxView->currentIndex(), int(vmStandard), int(vmE)));
    Frame.ColorScale = TColorScale(std::clamp(ComboBoxShow->currentIndex(), int(csSpectrum), int(csRB)));
    const TDBitmap& Bitmap = ScrollImageM->Bitmap();
    // The strips lay out the picture while the window is built, before the View menu exists.
    const TViewChoices Choices = FViewChoices ? FViewChoices->Choices() : TViewChoices();
    Frame.Mapping = FRangeChoice.MappingFor(Choices, FModel, Frame, Bitmap.Width(), Bitmap.Height());
    Frame.Layers = PictureLayers(Choices);
    return Frame;
}

// With a faulty box the model keeps its last valid values; it takes the new mode all the same.
void TfMain::Exact1Click()
{
    ChangeScene(Scene(), TranslateText(QStringLiteral("Exact (conformal)")));
}

void TfMain::ScrollImageMFill()
{
    StartWaiting(PerformanceCounter());
    ScrollImageM->SetUserArea(PictureUserArea(FModel));
    const TFieldFrame Frame = CurrentFrame();
    bool Finished = true;
    if (FinePicture1->isChecked())
        Finished = FFine.Paint(ScrollImageM->Bitmap(), FModel, Frame, FPainter) || !FFine.Refining();
    else
        FPainter.Paint(ScrollImageM->Bitmap(), FModel, Frame);
    PaintLines(Frame);
    FViews->Paint(ScrollImageM->Bitmap(), Frame);
    // The tiles shown while the fine picture is refined are not yet the frame asked for.
    FFrameFinished = Finished;
    const TViewChoices Choices = FViewChoices->Choices();
    FStrips->Follow(Choices.Legend, Choices.Rulers);
    if (FReadOutPixel)
        ShowReadOut(*FReadOutPixel);
}

// The time the user waited: from the change to the finished frame copied to the window.
void TfMain::ShowFrameTime()
{
    if (!FFrameFinished || !FWaitStart)
        return;
    LabelTim->SetCaption(FrameTimeCaption(ElapsedNs(*FWaitStart)));
    FWaitStart.reset();
    FFrameFinished = false;
}

// Lines of an earlier model are not shown; lines of an earlier view of the same model are, until
// the new view's lines are ready.
void TfMain::PaintLines(const TFieldFrame& Frame)
{
    TDBitmap& Bitmap = ScrollImageM->Bitmap();
    const TLineRequest Request = FrameLineRequest(FModel, Frame, Bitmap.Width(), Bitmap.Height(),
                                                  EquipotentialLines1->isChecked(), FieldLines1->isChecked(),
                                                  FViewChoices->Choices().ShowConductor);
    if (!Request.Equipotentials && !Request.FieldLines)
        return;
    FLineWorker.Start(FModel, FGeneration, Request);
    quint64 Generation;
    TFieldLines Lines = FLineWorker.Lines(&Generation);
    if (Generation != FGeneration)
        return;
    if (!Request.Equipotentials) {
        Lines.Equipotentials.clear();
        Lines.Labels.clear();
    }
    if (!Request.FieldLines)
        Lines.FieldLines.clear();
    PaintFieldLines(Bitmap, FModel, Frame, Lines);
}

void TfMain::RWOptions(bool Save)
{
    RWFormPos(FSettings, *this, Save);
    ScrollImageM->Serialize(FSettings, Save);
    for (const TParameterBox& P : FParameters) {
        const QSignalBlocker Blocker(P.Box);
        const QString Text = P.Box->currentText();
        P.Box->setEditText(FSettings.RWStringF(OptionsSection, QString::fromLatin1(P.Parameter->Key), Text, Text, Save));
    }
    RWComboBox(FSettings, OptionsSection, *ComboBoxView, Save);
    RWComboBox(FSettings, OptionsSection, *ComboBoxShow, Save);
    RWMenuItem(FSettings, OptionsSection, *Results1, Save);
    RWMenuItem(FSettings, OptionsSection, *Exact1, Save);
    RWMenuItem(FSettings, OptionsSection, *EquipotentialLines1, Save);
    RWMenuItem(FSettings, OptionsSection, *FieldLines1, Save);
    RWMenuItem(FSettings, OptionsSection, *FinePicture1, Save);
    FViews->RWOptions(Save);
    FViewChoices->RW(FSettings, OptionsSection, Save);
    FPictureSize.RW(FSettings, OptionsSection, Save);
    RWScenes(Save);
}
