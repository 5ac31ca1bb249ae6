// The colour dialog: controls, the colour state, strips, edits, swatches and the modal and live use.
#include "uGColor.h"

#include "uDButton.h"
#include "uGetInt.h"
#include "uInputFormat.h"
#include "uOutputFormat.h"
#include "uRWForms.h"
#include "uRWSettings.h"
#include "uTranslateHook.h"
#include "uZoomHook.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>

namespace {

// Keeps one current colour in three forms, the whole TColor (which may name a system colour or
// none), its plain RGB and its HLS, and drives the dialog's controls from them. Strip clicks,
// typed text, swatches, buttons and the popup each set that state through SetColor, SetRGB or
// SetHLS; a refresh then redraws the panels and strips and rewrites the edits, and a live dialog's
// callback is told. Whether a callback was given to Start decides if OK and Cancel end a modal
// loop or just close a live window. A single window is shared by all uses, so Start must run
// before each showing.
QPointer<TfGColor> TheForm;
// Borrowed, not owned: it is read when the window is built and written when it closes, so the
// object must live until then or be replaced through SetGColorSettings.
TRWSettings* FormSettings = nullptr;

const QString SettingsSection = QStringLiteral("ColorDialog");

// The position in this table is the system colour's number: CreatePopup joins it to clSystemColor,
// so BtnFace, entry 15, becomes clSystemColor | 15. Entries must not be reordered or dropped.
const char* const SystemColorNames[] = {
    "ScrollBar", "Background", "ActiveCaption", "InactiveCaption", "Menu", "Window", "WindowFrame",
    "MenuText", "WindowText", "CaptionText", "ActiveBorder", "InactiveBorder", "AppWorkSpace",
    "Highlight", "HighlightText", "BtnFace", "BtnShadow", "GrayText", "BtnText",
    "InactiveCaptionText", "BtnHighlight", "3DDkShadow", "3DLight", "InfoText", "InfoBk"};

// The order matters to NearestStandardColor, where a later entry wins a tie.
const TColor StandardColors[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                                   clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};

// Channel 0 is red in the lowest byte, 1 green and 2 blue, the same numbers as ckRed, ckGreen and
// ckBlue.
int ByteOf(TColor C, int Channel)
{
    return int((C >> (8 * Channel)) & 0xFF);
}

TColor WithByte(TColor C, int Channel, int Value)
{
    const int Shift = 8 * Channel;
    // The other bytes stay as they are, a high byte included, so callers pass a plain RGB when
    // they want one back.
    return (C & ~(TColor(0xFF) << Shift)) | (TColor(Value & 0xFF) << Shift);
}

// Keeps the top KeptBits of each channel and stretches them over 0..255 again, so that full
// brightness stays full. With 5 bits, 200 becomes 25 and then 25 * 255 / 31 = 205, while 255
// becomes 31 and then 255.
TColor ReduceChannels(TColor RGB, int KeptBits)
{
    const int Max = (1 << KeptBits) - 1;
    TColor Result = 0;
    for (int Channel = 0; Channel < 3; ++Channel) {
        const int V = ByteOf(RGB, Channel) >> (8 - KeptBits);
        Result = WithByte(Result, Channel, V * 255 / Max);
    }
    return Result;
}

// Distance is the sum of the three channel differences. RGB(64, 0, 0) is 64 from both black and
// maroon, and maroon, coming later, is the answer.
TColor NearestStandardColor(TColor RGB)
{
    TColor Best = clBlack;
    int BestDistance = INT_MAX;
    for (TColor C : StandardColors) {
        int Distance = 0;
        for (int Channel = 0; Channel < 3; ++Channel)
            Distance += std::abs(ByteOf(RGB, Channel) - ByteOf(C, Channel));
        // On a tie the later colour wins.
        if (Distance <= BestDistance) {
            Best = C;
            BestDistance = Distance;
        }
    }
    return Best;
}

TColor ResolvedRGB(TColor C)
{
    // The mask drops the high byte, so channel and HLS arithmetic works on three channels even for
    // a system colour.
    return ColorToRGB(C) & 0xFFFFFF;
}

QLabel* MakeLabel(QWidget* Parent, const QString& Caption, QRect Geometry)
{
    auto* Label = new QLabel(Caption, Parent);
    Label->setGeometry(Geometry);
    return Label;
}

TDButton* MakeButton(QWidget* Parent, const char* Name, const QString& Caption, QRect Geometry)
{
    auto* Button = new TDButton(Parent);
    Button->setObjectName(QLatin1String(Name));
    Button->SetCaption(Caption);
    Button->setGeometry(Geometry);
    return Button;
}

} // namespace

QPixmap ColorSwatch(TColor C)
{
    QPixmap Picture(16, 16);
    Picture.fill(ColorToQColor(C));
    QPainter P(&Picture);
    P.setPen(ColorToQColor(ContrastColor(C)));
    // A one-pixel outline covers one pixel more than the size given, so 15 reaches the last row
    // and column of the 16-pixel picture.
    P.drawRect(0, 0, 15, 15);
    return Picture;
}

// Indexes 0..11 are full hues, 12..23 the same hues at half strength, 24..31 black to white and
// 32..35 the tints. An index outside the range gives black.
TColor BasicColor(int Index)
{
    static constexpr TColor Tints[4] = {0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0};
    if (Index < 0 || Index >= BasicColorCount)
        return clBlack;
    if (Index < 24) {
        const int J = Index % 12;
        // Steps through the spectrum by 127.5 positions, rounding the halves alternately up and
        // down: J = 1 gives 128, J = 2 gives 255, J = 3 gives 382 and J = 5 gives 638.
        const TColor C = SpectrumColor((J * 255 + 1 - (J / 2) % 2) / 2);
        if (Index < 12)
            return C;
        TColor Half = 0;
        for (int Channel = 0; Channel < 3; ++Channel)
            Half = WithByte(Half, Channel, (ByteOf(C, Channel) + 1) / 2);
        return Half;
    }
    if (Index < 32) {
        // Levels rise by 32: index 25 gives 64 and index 30 gives 224. Index 31 would give 256 and
        // is held at 255 for white; index 24 would give 32 and is made black below.
        const int Level = std::min(((Index - 23) * 256) / 8, 255);
        return Index == 24 ? clBlack : RGB(Level, Level, Level);
    }
    return Tints[Index - 32];
}

QPoint BasicColorPos(int Index)
{
    if (Index < 24)
        return {(Index % 12) * 20 + 8, (Index / 12) * 20 + 8};
    // Continues the 20-pixel grid in a third row: index 24 lands at x = 8 and index 35 at x = 228.
    return {Index * 20 - 472, 56};
}

TColor ReduceColor(TColor RGB, int Bits)
{
    switch (Bits) {
    case 1:
        // One call gives the opposite of the colour, so a second call is needed to come back to
        // the colour's own side.
        return ContrastColor(ContrastColor(RGB));
    case 4:
        return NearestStandardColor(RGB);
    case 15:
        return ReduceChannels(RGB, 5);
    case 18:
        return ReduceChannels(RGB, 6);
    case 24:
        return RGB & 0xFFFFFF;
    default:
        return RGB;
    }
}

QString ColorNumberText(qint64 Value, bool Hexadecimal)
{
    if (!Hexadecimal)
        return Int64ToText(Value, ofDisplay);
    // The sign goes before the "$", so the hue -1 of a grey reads "-$1".
    const QString Digits = QStringLiteral("$") + QString::number(quint64(Value < 0 ? -Value : Value), 16).toUpper();
    return Value < 0 ? QStringLiteral("-") + Digits : Digits;
}

TColor StripColumnColor(TColorStripKind Kind, int X, int Width, TColor RGB, THLSColor HLS)
{
    // Keeps the divisions below from dividing by zero on a strip one column wide or less.
    const int Last = std::max(Width - 1, 1);
    // Spreads 0..255 so that the first column shows 0 and the last one 255, whatever the width.
    const int A = RoundDiv(X * 255, Last);
    switch (Kind) {
    case ckRed:
    case ckGreen:
    case ckBlue:
        return WithByte(RGB, int(Kind), A);
    case ckHue:
        // Without saturation there is no hue to show, so -1 paints the whole strip in the same
        // grey. Otherwise the columns run from 0 to 1529.
        HLS.H = std::int16_t(HLS.S == 0 ? -1 : RoundDiv(X * 1529, Last));
        return HLSToRGB(HLS);
    case ckLightness:
        HLS.L = std::uint8_t(A);
        return HLSToRGB(HLS);
    case ckSaturation:
        HLS.S = std::uint8_t(A);
        return HLSToRGB(HLS);
    }
    return RGB;
}

namespace {

// The column of a 0..255 strip that paints Value: a strip of 256 columns has one per value, a
// wider one, as the font makes it, spreads them.
int ByteColumn(int Value, int Width)
{
    return RoundDiv(Value * (Width - 1), 255);
}

} // namespace

int StripMarkerColumn(TColorStripKind Kind, int Width, TColor RGB, THLSColor HLS)
{
    switch (Kind) {
    case ckRed:
    case ckGreen:
    case ckBlue:
        return ByteColumn(ByteOf(RGB, int(Kind)), Width);
    case ckHue:
        // Reverses the scale of StripPicked: on 306 columns, column 100 picks hue 500 and hue 500
        // marks column 100. Hue 1529 rounds to 306, one past the end, so the painter limits the
        // result.
        return HLS.H < 0 ? -1 : RoundDiv(HLS.H * Width, 1530);
    case ckLightness:
        return ByteColumn(HLS.L, Width);
    case ckSaturation:
        return ByteColumn(HLS.S, Width);
    }
    return -1;
}

TColorStrip::TColorStrip(TColorStripKind Kind, QWidget* Parent) : TDImage(Parent), FKind(Kind)
{
    // A click on a strip leaves the keyboard focus in the edit that has it.
    setFocusPolicy(Qt::NoFocus);
}

void TColorStrip::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton && OnPick)
        OnPick(Event->position().toPoint().x());
}

void TColorStrip::mouseMoveEvent(QMouseEvent* Event)
{
    // A move event carries no button of its own, so the held buttons are tested. A drag can leave
    // the strip and report a column outside it, which StripPicked limits.
    if ((Event->buttons() & Qt::LeftButton) && OnPick)
        OnPick(Event->position().toPoint().x());
}

// The steps depend on their order: the popup attaches to panels and combos made before it, scaling
// needs all the controls in place, and loading the options can change a combo and so run Changed,
// which touches strips, panels and swatches.
TfGColor::TfGColor(QWidget* Parent) : TDForm(Parent)
{
    setObjectName(QStringLiteral("fGColor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(489, 314);
    SetCaption(QStringLiteral("Enter color"));
    CreateChannelRows();
    CreateColorButtons();
    CreateBasicColors();
    CreateDialogButtons();
    CreatePopup();
    ScaleDesignedLayout();
    SetBackground(baGradient);
    if (FormSettings)
        RWOptions(*FormSettings, false);
    TranslateWindow(this);
}

// Builds one label and edit, and a strip when Kind is not negative. The strip is stored in Strips
// under its kind, which is how the refresh finds it.
QLineEdit* TfGColor::MakeRow(const QString& Caption, int Top, TColorStripKind Kind, int StripWidth, TColor Tint)
{
    QLabel* Label = MakeLabel(this, Caption, {8, Top + 2, 60, 16});
    if (Tint != clNone) {
        const TColor Back = MixColors(clBtnFace, Tint);
        Label->setAutoFillBackground(true);
        QPalette Palette = Label->palette();
        Palette.setColor(QPalette::Window, ColorToQColor(Back));
        Palette.setColor(QPalette::WindowText, ColorToQColor(ContrastColor(Back)));
        Label->setPalette(Palette);
    }
    auto* Edit = new QLineEdit(this);
    Edit->setGeometry(72, Top, 56, 20);
    Label->setBuddy(Edit);
    // textEdited reports the user's typing but not setText, so the rewriting done by RefreshEdits
    // does not come back here as input.
    connect(Edit, &QLineEdit::textEdited, this, [this, Edit] { EditChanged(Edit); });
    if (Kind < 0)
        return Edit;
    auto* Strip = new TColorStrip(Kind, this);
    Strip->setGeometry(136, Top + 2, StripWidth, 16);
    // Reads the colour state at the time of painting, so after a change the strip just has to be
    // invalidated.
    Strip->OnFill = [this, Strip](QObject*) {
        TDBitmap& B = Strip->Bitmap();
        const int W = B.Width();
        for (int X = 0; X < W; ++X)
            B.Bar(X, 0, X, 15, StripColumnColor(Strip->Kind(), X, W, NowRGB_, FNowHLS), ef16);
        const int Marker = StripMarkerColumn(Strip->Kind(), W, NowRGB_, FNowHLS);
        // A marker of -1 is not drawn. The limit catches a hue marker rounded to W.
        if (Marker >= 0)
            B.Bar(std::min(Marker, W - 1), 0, std::min(Marker, W - 1), 15, ContrastColor(FNowColor), ef16);
    };
    Strip->OnPick = [this, Strip](int X) { StripPicked(Strip->Kind(), X, Strip->width()); };
    Strips[Kind] = Strip;
    return Edit;
}

void TfGColor::CreateChannelRows()
{
    EditR = MakeRow(QStringLiteral("&Red"), 8, ckRed, 256, clRed);
    EditG = MakeRow(QStringLiteral("&Green"), 30, ckGreen, 256, clLime);
    EditB = MakeRow(QStringLiteral("&Blue"), 52, ckBlue, 256, clBlue);
    // The row for the whole number has no strip, which the kind -1 tells MakeRow.
    EditRGBA = MakeRow(QStringLiteral("RGB"), 74, TColorStripKind(-1), 0, clNone);
    // Widened because the number can take ten decimal digits, as 4294967295 does.
    EditRGBA->setGeometry(72, 74, 120, 20);
    EditH = MakeRow(QStringLiteral("&Hue"), 96, ckHue, 306, clNone);
    EditL = MakeRow(QStringLiteral("&Lightness"), 118, ckLightness, 256, clNone);
    EditS = MakeRow(QStringLiteral("&Saturation"), 140, ckSaturation, 256, clNone);
    const char* Names[] = {"EditR", "EditG", "EditB", "EditRGBA", "EditH", "EditL", "EditS"};
    const char* StripNames[] = {"ImageR", "ImageG", "ImageB", "ImageH", "ImageL", "ImageS"};
    QLineEdit* Edits[] = {EditR, EditG, EditB, EditRGBA, EditH, EditL, EditS};
    for (int I = 0; I < 7; ++I)
        Edits[I]->setObjectName(QLatin1String(Names[I]));
    // Strips is indexed by TColorStripKind, so StripNames must follow the order of that enum.
    for (int I = 0; I < 6; ++I)
        Strips[I]->setObjectName(QLatin1String(StripNames[I]));
    ButtonR = MakeButton(this, "ButtonR", QStringLiteral("&Invert"), {400, 8, 80, 20});
    ButtonG = MakeButton(this, "ButtonG", QStringLiteral("&Invert"), {400, 30, 80, 20});
    ButtonB = MakeButton(this, "ButtonB", QStringLiteral("&Invert"), {400, 52, 80, 20});
    ButtonR->OnClick = [this](QObject*) { Invert(0); };
    ButtonG->OnClick = [this](QObject*) { Invert(1); };
    ButtonB->OnClick = [this](QObject*) { Invert(2); };
}

void TfGColor::CreateColorButtons()
{
    PanelDefaultColor = MakeButton(this, "PanelDefaultColor", {}, {8, 182, 90, 32});
    PanelPrevious = MakeButton(this, "PanelPrevious", {}, {104, 182, 90, 32});
    PanelCurrent = MakeButton(this, "PanelCurrent", {}, {200, 182, 90, 32});
    PanelNowBitColor = MakeButton(this, "PanelNowBitColor", {}, {296, 204, 90, 28});
    ComboBoxBitDepth = new QComboBox(this);
    ComboBoxBitDepth->setObjectName(QStringLiteral("ComboBoxBitDepth"));
    ComboBoxBitDepth->setGeometry(296, 180, 90, 22);
    for (int Bits : ColorBitDepths)
        ComboBoxBitDepth->addItem(QString::number(Bits) + QStringLiteral(" bit"));
    // Starts at 32 bits, where the reduced colour equals the current one, until stored options say
    // otherwise.
    ComboBoxBitDepth->setCurrentIndex(int(ColorBitDepths.size()) - 1);
    ComboBoxNF = new QComboBox(this);
    ComboBoxNF->setObjectName(QStringLiteral("ComboBoxNF"));
    ComboBoxNF->setGeometry(392, 180, 89, 22);
    ComboBoxNF->addItems({QStringLiteral("Decadic"), QStringLiteral("Hexadecimal")});
    // A label's accelerator mark shows as an underline only when the label has a buddy.
    MakeLabel(this, QStringLiteral("&Default"), {8, 164, 90, 16})->setBuddy(PanelDefaultColor);
    MakeLabel(this, QStringLiteral("&Previous"), {104, 164, 90, 16})->setBuddy(PanelPrevious);
    MakeLabel(this, QStringLiteral("C&urrent"), {200, 164, 90, 16})->setBuddy(PanelCurrent);
    MakeLabel(this, QStringLiteral("R&educed"), {296, 164, 90, 16})->setBuddy(ComboBoxBitDepth);
    MakeLabel(this, QStringLiteral("&Format"), {392, 164, 89, 16})->setBuddy(ComboBoxNF);
    PanelDefaultColor->OnClick = [this](QObject*) { Pick(DefColor); };
    PanelPrevious->OnClick = [this](QObject*) { Pick(CurColor); };
    PanelNowBitColor->OnClick = [this](QObject*) { Pick(ReduceColor(NowRGB_, BitDepth())); };
    // Connected after the combos are filled, since filling them changes the index and Changed
    // would then reach swatches that are not made yet. A new bit depth also calls the live
    // callback, with the colour unchanged.
    connect(ComboBoxBitDepth, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    connect(ComboBoxNF, &QComboBox::currentIndexChanged, this, [this] { RefreshEdits(nullptr); });
}

void TfGColor::CreateBasicColors()
{
    auto* Bevel = new QFrame(this);
    Bevel->setFrameShape(QFrame::Panel);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(8, 232, 256, 80);
    // Made before the swatches and so stacked beneath them: its edge shows around a swatch without
    // covering it or taking its clicks.
    ShapeBorder = new QLabel(Bevel);
    ShapeBorder->setObjectName(QStringLiteral("ShapeBorder"));
    ShapeBorder->setFrameShape(QFrame::Box);
    ShapeBorder->setLineWidth(2);
    ShapeBorder->resize(20, 20);
    ShapeBorder->hide();
    for (int I = 0; I < BasicColorCount; ++I) {
        auto* Swatch = new QLabel(Bevel);
        Swatch->setObjectName(QStringLiteral("PanelColor%1").arg(I));
        Swatch->setFrameShape(QFrame::Box);
        Swatch->setAutoFillBackground(true);
        QPalette Palette = Swatch->palette();
        Palette.setColor(QPalette::Window, ColorToQColor(BasicColor(I)));
        Swatch->setPalette(Palette);
        Swatch->setGeometry(QRect(BasicColorPos(I), QSize(16, 16)));
        // A QLabel has no click signal, so the form watches the presses itself in eventFilter.
        Swatch->installEventFilter(this);
        PanelColor[I] = Swatch;
    }
}

void TfGColor::CreatePopup()
{
    FPopup = new QMenu(this);
    const auto AddItem = [this](const QString& Caption, int Tag) {
        // Tag -1 stands for the "None" item, which picks clNone and gets no icon.
        const TColor C = Tag < 0 ? clNone : clSystemColor | TColor(Tag);
        QAction* Item = FPopup->addAction(Caption);
        if (Tag >= 0)
            Item->setIcon(ColorSwatch(C));
        Item->setData(Tag);
        connect(Item, &QAction::triggered, this, [this, C] { Pick(C); });
    };
    int Tag = 0;
    for (const char* Name : SystemColorNames)
        AddItem(QLatin1String(Name), Tag++);
    AddItem(QStringLiteral("None"), -1);
    // The edits are not in this list and so keep their own editing menu.
    for (QWidget* W : std::initializer_list<QWidget*>{this, PanelDefaultColor, PanelPrevious, PanelCurrent,
                                                      PanelNowBitColor, ComboBoxBitDepth, ComboBoxNF}) {
        W->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(W, &QWidget::customContextMenuRequested, this,
                [this, W](const QPoint& Pos) { FPopup->popup(W->mapToGlobal(Pos)); });
    }
}

void TfGColor::CreateDialogButtons()
{
    ButtonOk = MakeButton(this, "ButtonOk", QStringLiteral("&OK"), {});
    ButtonOk->SetDefault(true);
    ButtonCancel = MakeButton(this, "ButtonCancel", QStringLiteral("&Cancel"), {});
    ButtonCancel->SetCancel(true);
    ButtonApply = MakeButton(this, "ButtonApply", QStringLiteral("&Apply"), {});
    ButtonApply->setVisible(false);
    // Places the buttons, made with empty rectangles, by the unscaled window size; it therefore
    // has to come before ScaleDesignedLayout.
    AlignDialogButtons({ButtonOk, ButtonCancel, ButtonApply}, width(), height());
    ButtonOk->OnClick = [this](QObject*) { OkClick(); };
    ButtonCancel->OnClick = [this](QObject*) { CancelClick(); };
}

void TfGColor::RWOptions(TRWSettings& Settings, bool Save)
{
    RWComboBox(Settings, SettingsSection, *ComboBoxBitDepth, Save);
    RWComboBox(Settings, SettingsSection, *ComboBoxNF, Save);
}

void TfGColor::Start(const QString& Caption, TColor Color, TColor Default, TOnApplyColor OnApply)
{
    // Set before Changed below, so the starting colour goes to the new callback and not to that of
    // an earlier use. An empty one marks the dialog as modal.
    FOnApply = std::move(OnApply);
    ButtonApply->SetEnabled(bool(FOnApply));
    CurColor = Color;
    DefColor = Default;
    SetCaption(TranslateText(Caption));
    SetColor(Color);
    ShowColor(PanelPrevious, CurColor);
    ShowColor(PanelDefaultColor, DefColor);
    Changed();
}

// Takes any TColor: FNowColor keeps it whole, while the RGB and HLS values are worked out from its
// resolved colour.
void TfGColor::SetColor(TColor C)
{
    FNowColor = C;
    NowRGB_ = ResolvedRGB(C);
    FNowHLS = RGBToHLS(NowRGB_);
}

bool TfGColor::SetRGB(TColor V)
{
    // Equal channels are not enough: when the current colour is a system colour, the same RGB
    // still counts as a change, because it replaces the name by a plain number.
    if (V == NowRGB_ && NowRGB_ == FNowColor)
        return false;
    NowRGB_ = V;
    FNowColor = V;
    FNowHLS = RGBToHLS(V);
    return true;
}

bool TfGColor::SetHLS(THLSColor V)
{
    if (V == FNowHLS)
        return false;
    // Kept as given instead of being worked out again from the RGB, which cannot hold the hue of a
    // grey. Dragging saturation to 0 and back therefore returns to the same hue.
    FNowHLS = V;
    NowRGB_ = HLSToRGB(V);
    FNowColor = NowRGB_;
    return true;
}

// Used where no edit is being typed in: every edit is rewritten. EditChanged does the same steps
// itself in order to spare its own edit.
void TfGColor::Changed()
{
    RefreshView();
    RefreshEdits(nullptr);
    if (FOnApply)
        FOnApply(FNowColor);
}

void TfGColor::RefreshView()
{
    ShowColor(PanelCurrent, FNowColor);
    ShowColor(PanelNowBitColor, ReduceColor(NowRGB_, BitDepth()));
    for (TColorStrip* Strip : Strips)
        Strip->Invalidate();
    MoveShapeBorder();
}

void TfGColor::RefreshEdits(const QLineEdit* Source)
{
    const bool Hex = Hexadecimal();
    const auto Put = [Source, Hex](QLineEdit* Edit, qint64 Value) {
        // The edit being typed in is left alone, or its text and cursor would change under the
        // user.
        if (Edit == Source)
            return;
        const QSignalBlocker Blocker(Edit);
        Edit->setText(ColorNumberText(Value, Hex));
    };
    Put(EditR, ByteOf(NowRGB_, 0));
    Put(EditG, ByteOf(NowRGB_, 1));
    Put(EditB, ByteOf(NowRGB_, 2));
    // Shows the whole colour, not its RGB. Going through quint32 keeps a value with the top bit
    // set from appearing negative.
    Put(EditRGBA, qint64(quint32(FNowColor)));
    Put(EditH, FNowHLS.H);
    Put(EditL, FNowHLS.L);
    Put(EditS, FNowHLS.S);
}

void TfGColor::ShowColor(TDButton* Button, TColor C)
{
    Button->SetCaption(ColorToText(C));
    // No colour cannot be painted, so the button goes back to the normal button colours.
    if (C == clNone) {
        Button->SetColor(clBtnFace);
        Button->SetFontColor(clWindowText);
        return;
    }
    Button->SetColor(C);
    Button->SetFontColor(ContrastColor(C));
}

void TfGColor::MoveShapeBorder()
{
    for (int I = 0; I < BasicColorCount; ++I) {
        // Compares the whole colour, so a system colour gets no frame even when it looks like a
        // swatch. The first match is taken.
        if (BasicColor(I) != FNowColor)
            continue;
        // Around the swatch where the window's scale has put it.
        ShapeBorder->setGeometry(PanelColor[I]->geometry().adjusted(-2, -2, 2, 2));
        ShapeBorder->show();
        return;
    }
    ShapeBorder->hide();
}

void TfGColor::StripPicked(TColorStripKind Kind, int X, int Width)
{
    // Without a column the limits below would be reversed and the scaling would divide by zero.
    if (Width < 1)
        return;
    X = std::clamp(X, 0, Width - 1);
    // On 256 columns the value equals the column; on 320 columns, column 160 gives 128 and column
    // 319 gives 255.
    const int V = std::clamp(RoundDiv(X * 256, Width), 0, 255);
    bool Change = false;
    THLSColor HLS = FNowHLS;
    switch (Kind) {
    case ckRed:
    case ckGreen:
    case ckBlue:
        Change = SetRGB(WithByte(NowRGB_, int(Kind), V));
        break;
    case ckHue:
        HLS.H = std::int16_t(RoundDiv(X * 1530, Width));
        Change = SetHLS(HLS);
        break;
    case ckLightness:
        HLS.L = std::uint8_t(V);
        Change = SetHLS(HLS);
        break;
    case ckSaturation:
        HLS.S = std::uint8_t(V);
        Change = SetHLS(HLS);
        break;
    }
    // A drag that stays on the same value causes no redraw and no callback.
    if (Change)
        Changed();
}

// Runs on each keystroke, changes the part of the colour that belongs to the edit, and then
// refreshes everything but that edit.
void TfGColor::EditChanged(QLineEdit* Edit)
{
    const QString Text = Edit->text();
    bool Change = false;
    THLSColor HLS = FNowHLS;
    if (Edit == EditR || Edit == EditG || Edit == EditB) {
        const int Channel = Edit == EditR ? 0 : Edit == EditG ? 1 : 2;
        const quint8 V = TextToByte(Text, ifDisplay, quint8(ByteOf(NowRGB_, Channel)), &Messages);
        Change = SetRGB(WithByte(NowRGB_, Channel, V));
    } else if (Edit == EditH) {
        HLS.H = std::int16_t(TextToScaledInt(Text, ifDisplay, -1, HLS.H, 1529, 1, &Messages));
        Change = SetHLS(HLS);
    } else if (Edit == EditL || Edit == EditS) {
        // The reference points into the local HLS copy, so one parse serves both edits and SetHLS
        // can still compare with the old state.
        quint8& Field = Edit == EditL ? HLS.L : HLS.S;
        Field = TextToByte(Text, ifDisplay, Field, &Messages);
        Change = SetHLS(HLS);
    } else if (Edit == EditRGBA) {
        // The limits admit both the signed and the unsigned spelling of 32 bits: -1 and 4294967295
        // both end as 0xFFFFFFFF.
        const qint64 Typed = TextToScaledInt64(Text, ifDisplay, &Messages, -2147483648LL, NowRGB_, 4294967295LL, 1);
        const TColor V = TColor(quint32(quint64(Typed)));
        // A number with a high byte names a system colour or no colour: it is taken whole
        // rather than read as three channels.
        if (V & 0xFF000000) {
            // Compared first, because SetColor overwrites FNowColor.
            Change = V != FNowColor;
            SetColor(V);
        } else {
            Change = SetRGB(V);
        }
    }
    // The tooltip carries the messages of this keystroke; clearing them afterwards keeps them from
    // adding up, and a text without messages removes the tooltip.
    Edit->setToolTip(Messages.ToString());
    Messages.Clear();
    if (!Change)
        return;
    RefreshView();
    RefreshEdits(Edit);
    if (FOnApply)
        FOnApply(FNowColor);
}

void TfGColor::Invert(int Channel)
{
    // 200 becomes 55, and a second click brings 200 back. A system colour turns into a plain RGB
    // here.
    if (SetRGB(WithByte(NowRGB_, Channel, 255 - ByteOf(NowRGB_, Channel))))
        Changed();
}

// Makes no comparison, so picking the colour already shown calls the live callback again.
void TfGColor::Pick(TColor C)
{
    SetColor(C);
    Changed();
}

bool TfGColor::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonPress) {
        const auto It = std::find(PanelColor.begin(), PanelColor.end(), Watched);
        if (It != PanelColor.end()) {
            // The place in PanelColor is the index of the basic colour, so both must keep the same
            // order.
            Pick(BasicColor(int(It - PanelColor.begin())));
            return true;
        }
    }
    return TDForm::eventFilter(Watched, Event);
}

void TfGColor::OkClick()
{
    if (!FOnApply) {
        SetModalResult(mrOk);
        return;
    }
    // Sends the final colour once more before closing, even if the last change already did.
    FOnApply(FNowColor);
    close();
}

void TfGColor::CancelClick()
{
    if (!FOnApply) {
        SetModalResult(mrCancel);
        return;
    }
    // A live dialog has already applied its changes, so cancelling sends the starting colour
    // again, unless it is still the current one.
    if (FNowColor != CurColor)
        FOnApply(CurColor);
    close();
}

void TfGColor::closeEvent(QCloseEvent* Event)
{
    if (FormSettings)
        RWOptions(*FormSettings, true);
    TDForm::closeEvent(Event);
}

bool TfGColor::Hexadecimal() const
{
    return ComboBoxNF->currentIndex() == 1;
}

int TfGColor::BitDepth() const
{
    const int Index = ComboBoxBitDepth->currentIndex();
    // With nothing selected the index is -1, and 32 means no reduction.
    return Index >= 0 && Index < int(ColorBitDepths.size()) ? ColorBitDepths[Index] : 32;
}

TfGColor* GColorForm()
{
    // A QPointer turns null when its window is destroyed, also when the main window takes it
    // along, so a fresh window is made here instead of a dead one being used.
    if (!TheForm)
        TheForm = new TfGColor(MainForm());
    return TheForm;
}

void FreeGColorForm()
{
    TfGColor* Form = TheForm;
    FreeForm(Form);
}

// Has to be called before the window is first made for stored options to be loaded, since just the
// constructor reads them; saving uses whatever is set at closing.
void SetGColorSettings(TRWSettings* Settings)
{
    FormSettings = Settings;
}

bool GetColor(const QString& Caption, TColor& Color, TColor Default, TOnApplyColor OnApply)
{
    TfGColor* Form = GColorForm();
    // Taken before OnApply is moved from, after which it can no longer be tested.
    const bool Live = bool(OnApply);
    // The shared window may still be open from a live use. Start then replaces that use's callback
    // and colours without telling it.
    Form->hide();
    Form->setWindowFlag(Qt::WindowStaysOnTopHint, Live);
    Form->Start(Caption, Color, Default, std::move(OnApply));
    if (Live) {
        Form->show();
        Form->activateWindow();
        return true;
    }
    if (Form->ShowModal() != mrOk)
        return false;
    Color = Form->NowColor();
    return true;
}

void InstallZoomDialogs()
{
    TZoomHook Hook;
    Hook.GetNumberLive = [](const QString& Caption, qint64 Value, qint64 MinVal, qint64 DefVal, qint64 MaxVal,
                            std::function<void(qint64)> Apply) {
        GetNumber64(Caption, Value, MinVal, DefVal, MaxVal, std::move(Apply));
    };
    // The dialog's answer arrives through Apply; Color is the lambda's own copy. Apply must not be
    // empty, or GetColor would run modally and its result would be lost.
    Hook.GetColorLive = [](const QString& Caption, TColor Color, TColor Default, std::function<void(TColor)> Apply) {
        GetColor(Caption, Color, Default, std::move(Apply));
    };
    SetZoomHook(std::move(Hook));
}
