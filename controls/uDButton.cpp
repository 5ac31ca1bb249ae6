// The owner-drawn push button: shape, picture, caption, frames, highlight and sounds.
#include "uDButton.h"

#include "uDCanvas.h"
#include "uDForm.h"
#include "uEventSound.h"
#include "uFiles.h"
#include "uMultiLineText.h"
#include "uReport.h"
#include "uStrings.h"

#include <QBitmap>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// The button's two sound events, registered disabled when the program starts.
[[maybe_unused]] const bool SoundsRegistered = [] {
    // The order of the names counts, because PlaySound picks an event by its position in this
    // list.
    RegisterEventSounds({QStringLiteral("BDown"), QStringLiteral("BUp")}, true);
    return true;
}();

// Shifts the rectangle right and down without changing its size; a pressed face draws its content
// one pixel off this way.
void Move(TRect& R, int By)
{
    R.Left += By;
    R.Top += By;
    R.Right += By;
    R.Bottom += By;
}

// Captions that are exactly one of four words stand for an arrow. The marks are removed first
// because showEvent has usually put "&" in front.
TArrowOrient ArrowOfCaption(const QString& Caption, bool& IsArrow)
{
    static const QString Names[] = {QStringLiteral("Up"), QStringLiteral("Left"), QStringLiteral("Down"),
                                    QStringLiteral("Right")};
    const QString Plain = RemoveAccelerators(Caption);
    for (int I = 0; I < 4; ++I)
        if (Plain == Names[I]) {
            IsArrow = true;
            // The position in Names becomes the enum value, so the list must stay in the order of
            // TArrowOrient.
            return TArrowOrient(I);
        }
    IsArrow = false;
    return aoUp;
}

// Factors of ScaleColor in 1/65536.
constexpr std::uint32_t FaceLight = 81920, FaceDark = 49152, HotAdd = 21504;

} // namespace

TButtonFrameColors ButtonFrameColors(TColor Face, TColor ActiveBorder, TColor InactiveBorder)
{
    // If any two of the three colors coincide, a frame would vanish into the face or two frames
    // would look alike, so fixed green, red and yellow are taken instead.
    if (Face == ActiveBorder || Face == InactiveBorder || ActiveBorder == InactiveBorder)
        return {RGB(0, 255, 0), RGB(255, 0, 0), clYellow};
    return {ActiveBorder, InactiveBorder, MixColors(ActiveBorder, InactiveBorder)};
}

TButtonFrameColors ButtonFrameColors()
{
    // System colors are resolved first, so that the comparison is between real color values.
    return ButtonFrameColors(ColorToRGB(clBtnFace), ColorToRGB(clActiveBorder), ColorToRGB(clInactiveBorder));
}

bool IsSmallButton(int Width, int Height)
{
    return Width <= 22 && Height <= 22;
}

int ButtonEllipseSize(int Width, int Height)
{
    // The result is the corner's diameter, not its radius: 75 by 25 gives 25 / 2 = 12, drawn with
    // a radius of 6. Small buttons stay square.
    return IsSmallButton(Width, Height) ? 0 : std::min(Width, Height) / 2;
}

QSize ButtonGlyphSize(QSize Picture, int Height)
{
    // Leaves 6 pixels of the height free. At height 25 there is room for 19, so a picture of 40 by
    // 38 becomes 20 by 19. Smaller pictures are not enlarged, and an empty size means that no
    // picture can be shown.
    const int Room = Height - 6;
    if (Picture.width() < 1 || Picture.height() < 1)
        return {};
    if (Picture.height() <= Room)
        return Picture;
    if (Room < 1)
        return {};
    // Multiplied in 64 bits, since width times room could overflow an int for a huge picture.
    const qint64 Width = RoundDiv<qint64>(qint64(Picture.width()) * Room, Picture.height());
    // A very narrow picture can shrink to nothing: 1 by 100 in a room of 19 rounds to width 0 and
    // is not shown.
    return Width < 1 ? QSize() : QSize(int(Width), Room);
}

TGlyphPlace PlaceButtonGlyph(TButtonLayout Layout, QSize Client, QSize Glyph, bool HasCaption,
                             int Margin, int Spacing, TRect R)
{
    const int W = Client.width(), H = Client.height(), GW = Glyph.width(), GH = Glyph.height();
    const bool Across = Layout == blGlyphLeft || Layout == blGlyphRight;
    // Centers the picture across the layout's direction, with an odd pixel going to the left or
    // top: W = 75 and GW = 20 give 28. The other coordinate is set below.
    QPoint Pos(Across ? 0 : (W - GW + 1) / 2, Across ? (H - GH + 1) / 2 : 0);
    if (!HasCaption) {
        // Without a caption the picture is centered both ways, and margin and spacing have no
        // effect.
        Pos.setX((W - GW + 1) / 2);
        if (!Across)
            Pos.setY((H - GH + 1) / 2);
        return {Pos, R};
    }
    switch (Layout) {
    case blGlyphLeft:
        Pos.setX(Margin);
        // With margin 6, spacing 2 and a picture 19 wide, the picture starts at 6 and a text
        // rectangle that began at 2 now begins at 29.
        R.Left += Margin + GW + Spacing;
        break;
    case blGlyphRight:
        Pos.setX(W - Margin - GW);
        R.Right -= GW + Spacing;
        break;
    case blGlyphTop:
        Pos.setY(Margin);
        R.Top += Margin + GH + Spacing;
        break;
    case blGlyphBottom:
        Pos.setY(H - Margin - GH);
        R.Bottom -= GH + Spacing;
        break;
    }
    return {Pos, R};
}

namespace {

// Whether the caption marks a letter of its own with "&" ("&&" is a plain ampersand).
bool HasAccelerator(const QString& Caption)
{
    // Stops before the last character, so a lone "&" at the end marks nothing. In "A &&&B" the
    // first pair is skipped as a plain ampersand and the third one marks B.
    for (qsizetype I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != u'&')
            continue;
        if (Caption[I + 1] != u'&')
            return true;
        ++I;
    }
    return false;
}

} // namespace

QString PrepareButtonCaption(const QString& Caption, const QString& Name)
{
    QString Result = Caption;
    // A leading slash stands for the control's name: it is replaced by the words made from the
    // object name, and the rest of the caption follows.
    if (Result.startsWith(u'/'))
        Result = SplitCamelCase(ControlNameToKey(Name)) + Result.mid(1);
    // A second mark would make the first letter the accelerator: "C&ur" would answer to Alt+C,
    // which is Cancel's, and "M&ax" to Alt+M, which is Min's.
    if (!Result.isEmpty() && !HasAccelerator(Result))
        Result.prepend(u'&');
    return Result;
}

TDButton::TDButton(QWidget* Parent) : QAbstractButton(Parent)
{
    resize(75, 25);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent copies a bitmap of the button's full size, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover);
    // Clicks that Qt detects arrive here. The Enter key and assistive technology call Click()
    // directly, so work that must run for all of them belongs in OnClick and not on this signal.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
    // Repaint on every change between pressed and released, for the sound and the face.
    connect(this, &QAbstractButton::pressed, this, [this] { update(); });
    connect(this, &QAbstractButton::released, this, [this] { update(); });
}

TDButton::~TDButton() = default;

void TDButton::SetCaption(const QString& Value)
{
    setText(Value);
    update();
}

void TDButton::Change(bool& Field, bool Value)
{
    if (Field == Value)
        return;
    Field = Value;
    update();
}

void TDButton::SetAutoChange(bool Value)
{
    Change(FAutoChange, Value);
}

void TDButton::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

void TDButton::SetFontColor(TColor Value)
{
    if (Value == FFontColor)
        return;
    FFontColor = Value;
    update();
}

void TDButton::SetDown(bool Value)
{
    // Recorded before the repaint, so PlaySound finds no change and a state set from code or by a
    // toggle is drawn silently.
    FLastDown = Value;
    Change(FDown, Value);
}

void TDButton::SetEnabled(bool Value)
{
    Change(FEnabled, Value);
}

void TDButton::SetLayout(TButtonLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    update();
}

void TDButton::SetMargin(int Value)
{
    if (Value < -1 || Value == FMargin)
        return;
    FMargin = Value;
    update();
}

void TDButton::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    update();
}

void TDButton::SetDefault(bool Value)
{
    Change(FDefault, Value);
}

void TDButton::SetCancel(bool Value)
{
    Change(FCancel, Value);
}

void TDButton::Click()
{
    // Needed because direct callers bypass Qt's own enabled test.
    if (!FEnabled)
        return;
    // Toggled before OnClick, so the handler already sees the new Down state.
    if (FAutoChange)
        SetDown(!FDown);
    if (OnClick)
        OnClick(this);
    // Read after the handler, which can therefore still change the result; it must also leave the
    // button alive. In a window that is not a TDForm the result has no effect.
    if (FModalResult != mrNone)
        if (auto* Form = dynamic_cast<TDForm*>(window()))
            Form->SetModalResult(FModalResult);
}

void TDButton::SetGlyph(const QImage& Picture)
{
    FGlyph.reset();
    // Scaled for the present height, and resizeEvent does not scale again, so the button needs its
    // final height before this call.
    const QSize Size = ButtonGlyphSize(Picture.size(), height());
    if (Size.isEmpty())
        return;
    auto Glyph = std::make_unique<TDBitmap>();
    Glyph->FromBitmap(Picture);
    if (Size != Picture.size() && !Glyph->Resize(Size.width(), Size.height()))
        return;
    FGlyph = std::move(Glyph);
    // Overwrites margin and spacing, so values of the owner's own have to be set after the
    // picture.
    FMargin = 6;
    FSpacing = 2;
    update();
}

// The picture is looked up once, when the button is first shown, so that no file is read and
// no message raised from inside a paint.
void TDButton::LoadGlyph()
{
    const QString Key = ControlNameToKey(objectName());
    if (Key.isEmpty())
        return;
    const QString File = GraphDir() + QStringLiteral("Images/") + Key + QStringLiteral(".png");
    // The picture is optional: a missing file is passed over silently, and only one that exists
    // but cannot be decoded is reported.
    if (!QFileInfo::exists(File))
        return;
    const QImage Picture(File);
    if (Picture.isNull()) {
        // Reported after the show has finished, outside any paint.
        QTimer::singleShot(0, [File] {
            // File is captured by copy, since this runs after LoadGlyph has returned and perhaps
            // after the button is gone.
            ReportMessage(mlWarning, QStringLiteral("The button picture %1 cannot be read.").arg(File));
        });
        return;
    }
    SetGlyph(Picture);
}

void TDButton::showEvent(QShowEvent* Event)
{
    // Done at the first show only, when the object name, caption and size have been set by the
    // owner. A caption set later is shown as given.
    if (!FPrepared) {
        FPrepared = true;
        setText(PrepareButtonCaption(text(), objectName()));
        LoadGlyph();
    }
    QAbstractButton::showEvent(Event);
}

void TDButton::resizeEvent(QResizeEvent* Event)
{
    QAbstractButton::resizeEvent(Event);
    UpdateShape();
}

// Cuts the rounded corners out of the widget, so that they neither paint nor take the mouse. It
// follows each resize, and the frames use the corner size stored here.
void TDButton::UpdateShape()
{
    FSmall = IsSmallButton(width(), height());
    if (FSmall) {
        FEllipseSize = 0;
        // A button that has shrunk to the small size may still carry the mask of its larger shape.
        clearMask();
        return;
    }
    FEllipseSize = ButtonEllipseSize(width(), height());
    QBitmap Mask(width(), height());
    Mask.fill(Qt::color0);
    QPainter Painter(&Mask);
    Painter.setPen(Qt::NoPen);
    // Pixels of color1 stay visible; those left at color0 are cut away.
    Painter.setBrush(Qt::color1);
    const double Radius = FEllipseSize / 2.0;
    Painter.drawRoundedRect(QRectF(0, 0, width() + 1, height() + 1), Radius, Radius);
    Painter.end();
    setMask(Mask);
}

void TDButton::changeEvent(QEvent* Event)
{
    QAbstractButton::changeEvent(Event);
    // Qt's state is copied into the button's own flag, so disabling a parent also grays the face
    // and blocks Click(). The copy goes one way: SetEnabled leaves the widget's state alone.
    if (Event->type() == QEvent::EnabledChange)
        SetEnabled(isEnabled());
    else if (Event->type() == QEvent::FontChange || Event->type() == QEvent::PaletteChange)
        update();
}

void TDButton::enterEvent(QEnterEvent* Event)
{
    QAbstractButton::enterEvent(Event);
    Change(FHighNow, true);
}

void TDButton::leaveEvent(QEvent* Event)
{
    QAbstractButton::leaveEvent(Event);
    Change(FHighNow, false);
}

void TDButton::keyPressEvent(QKeyEvent* Event)
{
    // Enter on a focused button clicks that button, not the form's default one.
    if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && Event->modifiers() == Qt::NoModifier) {
        Click();
        // Accepted so that the key does not travel on to the parent.
        Event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(Event);
}

void TDButton::focusInEvent(QFocusEvent* Event)
{
    QAbstractButton::focusInEvent(Event);
    update();
}

void TDButton::focusOutEvent(QFocusEvent* Event)
{
    QAbstractButton::focusOutEvent(Event);
    update();
}

void TDButton::paintEvent(QPaintEvent*)
{
    bool Pressed = isDown();
    // Holding a button that is already down shows it raised, so the drawn state is the mouse state
    // reversed by FDown.
    if (FDown)
        Pressed = !Pressed;
    // A toggle does not show the pressed state between press and release.
    const bool Transient = FAutoChange && Pressed != FDown && Pressed != FLastDown;
    // While a toggle that is up is held, Pressed is true but FDown and FLastDown are false, so the
    // old bitmap is shown and no sound plays. After the release SetDown makes all three agree and
    // the face is drawn anew. A changed size forces drawing in any case.
    if (!Transient || FBitmap.Width() != width() || FBitmap.Height() != height())
        DrawFace(Pressed);
    QPainter Painter(this);
    FBitmap.DrawToDC(Painter, 0, 0);
}

void TDButton::PlaySound(bool Pressed)
{
    // Compares with the last drawn state, so repaints for hover, focus or color stay silent.
    if (Pressed == FLastDown)
        return;
    FLastDown = Pressed;
    const QScreen* Screen = screen();
    const QRect Work = Screen ? Screen->availableGeometry() : QRect();
    // The button's middle, measured from the left edge of its screen's work area: a middle at 2400
    // on a screen starting at 1920 gives 480.
    const int X = mapToGlobal(QPoint(width() / 2, 0)).x() - Work.left();
    // The event index is the drawn state itself: pressing plays event 1 ("BUp"), releasing
    // event 0 ("BDown").
    PlayControlEventSound(Pressed ? 1 : 0, X, Work.width() - 1);
}

// Builds the face from back to front: background, then picture and caption, then the frames, which
// must come last to lie on top.
void TDButton::DrawFace(bool Pressed)
{
    const int W = width(), H = height();
    FBitmap.SetSize(W, H, clBtnFace);
    FBitmap.Bar(clBtnFace, ef16);
    PlaySound(Pressed);
    if (FBitmap.Empty())
        return;
    // The bounds are inclusive and leave two pixels on each side for the edge lines: at width 75
    // the face covers 2 to 72.
    TRect R{2, 2, W - 3, H - 3};
    PaintBackground(R, Pressed);
    if (Pressed)
        Move(R, 1);
    PaintContent(R);
    PaintFrames(Pressed);
}

void TDButton::PaintBackground(const TRect& R, bool Pressed)
{
    if (!FSmall && FormBackgroundOptions().Texture) {
        // The factors are 1.25 and 0.75, so a channel of 100 runs between 125 and 75. This
        // textured fill is the same for both states; only the plain one lightens when pressed.
        const TColor Light = ScaleColor(FColor, FaceLight), Dark = ScaleColor(FColor, FaceDark);
        FBitmap.GenerateRGBEx(R.Left, R.Top, R.Right, R.Bottom, gfFade2x, {Light, Dark, Light, Dark}, ef16);
    } else {
        FBitmap.Bar(R, Pressed ? LighterColor(FColor) : FColor, ef16);
    }
}

void TDButton::PaintContent(TRect R)
{
    bool IsArrow = false;
    // An arrow takes the place of both picture and caption.
    const TArrowOrient Orient = ArrowOfCaption(text(), IsArrow);
    if (IsArrow) {
        FBitmap.DrawArrow(R.Left - 1, R.Top - 1, R.Right, R.Bottom, FDown, FHighNow && FEnabled, Orient, ef16);
        return;
    }
    if (FGlyph) {
        const TGlyphPlace Place = PlaceButtonGlyph(FLayout, size(), QSize(FGlyph->Width(), FGlyph->Height()),
                                                   !text().isEmpty(), FMargin, FSpacing, R);
        FBitmap.Bmp(Place.Pos.x(), Place.Pos.y(), FGlyph.get(), FEnabled ? ef16 : ef04);
        // The caption gets only the room that the picture leaves.
        R = Place.TextRect;
    }
    PaintCaption(R);
}

void TDButton::PaintCaption(const TRect& R)
{
    if (text().isEmpty())
        return;
    bool Shortened = false;
    {
        TDCanvas Canvas(FBitmap, coUpright);
        QPainter& P = Canvas.Painter();
        QFont Font = font();
        if (FAutoChange) {
            // A toggle shows its state in the caption: underlined while down, struck out while up.
            Font.setUnderline(FDown);
            Font.setStrikeOut(!FDown);
        }
        P.setFont(Font);
        P.setPen(ColorToQColor(FEnabled ? FFontColor : clBtnShadow));
        P.setBackgroundMode(Qt::TransparentMode);
        TTextOptions Options;
        Options.Alignment = taCenter;
        Options.Layout = tlCenter;
        Options.WordWrap = true;
        // pixelSize() is -1 for a font given in points, so the measured height stands in for it.
        const int FontHeight = Font.pixelSize() > 0 ? Font.pixelSize() : P.fontMetrics().height();
        // One pixel of shadow for each 20 of font height: 40 gives 2.
        Options.Shadow = std::abs(RoundDiv(FontHeight, 20));
        Shortened = DrawMultiLineText(P, text(), TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1}, Options);
    }
    // Set at each caption paint, so it replaces any tooltip the owner gave; the full text is
    // offered only when the caption did not fit.
    setToolTip(Shortened ? RemoveAccelerators(text()) : QString());
}

void TDButton::PaintFrames(bool Pressed)
{
    const int W = width(), H = height(), E = FEllipseSize;
    if (FDefault || FCancel) {
        const TButtonFrameColors Frames = ButtonFrameColors();
        // Spans 2 to W - 3, directly inside the two edge lines drawn at the end.
        PaintRoundRect(2, 2, W - 2, H - 2, E, FDefault && FCancel ? Frames.Both : FDefault ? Frames.Default : Frames.Cancel);
    }
    // A button without caption and picture does not light up under the mouse.
    const bool HasContent = !text().isEmpty() || FGlyph;
    if (FHighNow && FEnabled && HasContent) {
        if (FormBackgroundOptions().Texture) {
            const TColor Hot = ScaleColor(FColor, HotAdd);
            FBitmap.GenerateRGBEx(0, 0, W - 1, H - 1, gfFade2x, {Hot, clBlack, Hot, clBlack}, efAdd);
        } else {
            FBitmap.Bar(ScaleColor(FColor, HotAdd), efAdd);
        }
    }
    if (hasFocus())
        FBitmap.Bar(2, 2, W - 3, H - 3, clHighlight, ef08);
    // Swapping light and shadow makes the pressed button look sunken. A small one has edges in its
    // own face color and so looks flat until pressed.
    const TColor Outer = Pressed ? clBtnShadow : FSmall ? FColor : clBtnHighlight;
    const TColor Inner = Pressed ? clBtnHighlight : FSmall ? FColor : clBtnShadow;
    // The outer line lies one pixel further out, so its corner is two wider to stay concentric: 14
    // against 12 at 75 by 25, or radius 7 against 6.
    PaintRoundRect(0, 0, W, H, FSmall ? 0 : E + 2, Outer);
    PaintRoundRect(1, 1, W - 1, H - 1, FSmall ? 0 : E, Inner);
}

// The outline of the rectangle from (X1, Y1) to (X2 - 1, Y2 - 1) with rounded corners of
// Corner pixels across; 0 draws a plain rectangle.
void TDButton::PaintRoundRect(int X1, int Y1, int X2, int Y2, int Corner, TColor C)
{
    if (Corner <= 0) {
        FBitmap.Rec(X1, Y1, X2 - 1, Y2 - 1, C, ef16);
        return;
    }
    TDCanvas Canvas(FBitmap, coUpright);
    QPainter& P = Canvas.Painter();
    P.setPen(QPen(ColorToQColor(C), 1));
    P.setBrush(Qt::NoBrush);
    const double Radius = Corner / 2.0;
    // The one-pixel pen draws on the far edge too, hence the extra -1: from 0 to 75 the width is
    // 74 and the last line falls on pixel 74.
    P.drawRoundedRect(QRectF(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1), Radius, Radius);
}

TDButton* FindDialogButton(QWidget& Form, TButtonRole Role)
{
    // The button has no meta-object of its own: find its base and check the real type.
    for (QAbstractButton* Child : Form.findChildren<QAbstractButton*>()) {
        auto* Button = dynamic_cast<TDButton*>(Child);
        if (!Button)
            continue;
        const bool Has = Role == brDefault ? Button->Default() : Button->Cancel();
        // Buttons on hidden pages are skipped, as are those in another window that is a child of
        // this form. The enabled state is not tested; Click() on a disabled button does nothing.
        // The first match wins, and null means there is none.
        if (Has && Button->isVisible() && Button->window() == Form.window())
            return Button;
    }
    return nullptr;
}
