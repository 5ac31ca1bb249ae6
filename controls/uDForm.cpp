// The window base: background modes, icon, placement, centring, full screen, form functions.
#include "uDForm.h"

#include "uDButton.h"
#include "uFiles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

namespace {

// A QPointer clears itself when the form is destroyed, so MainForm and ReferenceForm then return
// null instead of a dangling pointer.
QPointer<QWidget> TheMainForm;

QRect WorkAreaOf(const QWidget* Widget)
{
    const QScreen* Screen = Widget->screen();
    return Screen ? Screen->availableGeometry() : QRect();
}

}  // namespace

namespace {

// Kept inside a function so that it is built on first use: a source can be installed or asked for
// during static initialisation, whatever the order of the units.
std::function<TFormBackgroundOptions()>& FormBackgroundSource()
{
    static std::function<TFormBackgroundOptions()> Source;
    return Source;
}

} // namespace

TFormBackgroundOptions FormBackgroundOptions()
{
    // The source is asked anew on each call and nothing is cached. A form copies the colour once,
    // in its constructor, so a later change of the option reaches an open form through SetColor.
    return FormBackgroundSource() ? FormBackgroundSource()() : TFormBackgroundOptions{};
}

void SetFormBackgroundSource(std::function<TFormBackgroundOptions()> Source)
{
    FormBackgroundSource() = std::move(Source);
}

QFont SystemMessageFont()
{
    return QApplication::font();
}

TDForm::TDForm(QWidget* Parent) : QWidget(Parent, Qt::Window)
{
    FColor = FormBackgroundOptions().Color;
    FLastColor = FColor;
    setFont(SystemMessageFont());
    // The attribute tells Qt not to erase the window before painting, which holds only while the
    // bitmap covers all of it. SetBackground therefore sets it again for each new mode.
    setAttribute(Qt::WA_OpaquePaintEvent, PaintsBackBitmap());
    // The icon is named after the form, whose name the derived window sets after this.
    connect(this, &QObject::objectNameChanged, this, [this] { LoadIcon(); });
}

namespace {

bool PlacedByLayout(const QWidget& Control)
{
    const QWidget* Parent = Control.parentWidget();
    return Parent && Parent->layout() && Parent->layout()->indexOf(&Control) >= 0;
}

// A child's edges are scaled where they lie in the window, not in their holder: a child that
// ends where its holder ends still does, whatever the rounding. The origins are the holder's
// top-left corner in the window as designed and as scaled.
void ScaleChildren(QWidget& Parent, TDesignScale Scale, QPoint DesignOrigin, QPoint ScaledOrigin)
{
    // Direct children only: the recursion reaches the deeper ones, and a search through all levels
    // would scale them several times.
    for (QWidget* Child : Parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Child->isWindow())
            continue;
        if (PlacedByLayout(*Child)) {
            // Its place is the layout's; what it holds is scaled from its own corner.
            ScaleChildren(*Child, Scale, {}, {});
            continue;
        }
        // At a scale of 1.5, a holder at x 10 goes to 15. Its child at x 6 lies at 16 in the
        // window, goes to 24 there, and gets 24 - 15 = 9 as its new place in the holder.
        const QRect Design = Child->geometry().translated(DesignOrigin);
        const QRect Scaled = ScaleDesignRect(Design, Scale);
        Child->setGeometry(Scaled.translated(-ScaledOrigin));
        ScaleChildren(*Child, Scale, Design.topLeft(), Scaled.topLeft());
    }
}

} // namespace

// The present geometry is taken as the designed one, so a second call would scale again: at 1.5 a
// width of 100 becomes 150, then 225.
void TDForm::ScaleDesignedLayout()
{
    const TDesignScale Scale = DesignScale();
    if (Scale.X == 1 && Scale.Y == 1)
        return;
    ScaleChildren(*this, Scale, {}, {});
    // Read before the minimum changes, since afterwards the two sizes would differ and a fixed
    // form would be taken for a resizable one.
    const bool Fixed = minimumSize() == maximumSize();
    // Computed before setMinimumSize, which may enlarge the window at once; a size read after that
    // could be scaled twice.
    const QSize Size = ScaleDesignSize(size(), Scale);
    setMinimumSize(ScaleDesignSize(minimumSize(), Scale));
    if (Fixed)
        setMaximumSize(minimumSize());
    resize(Size);
}

void TDForm::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    setWindowTitle(Value);
}

void TDForm::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

void TDForm::SetBackground(TBackground Value)
{
    if (Value == FBackground)
        return;
    FBackground = Value;
    setAttribute(Qt::WA_OpaquePaintEvent, PaintsBackBitmap());
    // Forced because a change of mode alone, such as baStandard to baGradient, leaves size and
    // colour equal and would pass for up to date.
    UpdateBackBitmap(true);
    update();
}

bool TDForm::PaintsBackBitmap() const
{
    return FBackground == baUser || FBackground == baStandard || FBackground == baGradient;
}

void TDForm::UpdateBackBitmap(bool Force)
{
    if (!PaintsBackBitmap()) {
        FBitmapB.FreeImage();
        return;
    }
    const QSize Client = size();
    // This compares the colour value as set. A system colour keeps its value when the palette
    // changes, and the Texture option is not compared at all, so either change needs Force to
    // show.
    if (!Force && FBitmapB.Width() == Client.width() && FBitmapB.Height() == Client.height() && FColor == FLastColor)
        return;
    FBitmapB.FreeImage();
    FBitmapB.SetSize(Client.width(), Client.height(), FColor);
    FLastColor = FColor;
    if (FBackground == baGradient && FormBackgroundOptions().Texture && !FBitmapB.Empty())
        FBitmapB.FormBitmap(FColor);
}

void TDForm::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    // With baUser the handler runs first, because DrawToDC then covers the canvas: what it put
    // into BackBitmap appears, what it drew with Painter lies underneath. In the other modes it
    // runs last and draws on top.
    if (FBackground == baUser && OnPaint)
        OnPaint(*this, Painter);
    if (PaintsBackBitmap()) {
        UpdateBackBitmap(false);
        FBitmapB.DrawToDC(Painter, 0, 0);
    }
    if (FBackground != baUser && OnPaint)
        OnPaint(*this, Painter);
}

void TDForm::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // A minimised window keeps its background at the last real size.
    if (!isVisible() || width() == 0 || height() == 0)
        return;
    UpdateBackBitmap(false);
    update();
}

void TDForm::showEvent(QShowEvent* Event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; placing the form again then would move it away from where the user left it.
    if (!Event->spontaneous()) {
        // A dialog that nothing has placed, neither a stored position nor a window manager,
        // would open in the corner of the screen: it opens centred on the window it serves.
        if (windowType() == Qt::Dialog && !testAttribute(Qt::WA_Moved))
            Center();
        // Follows Center, because a form centred over a window near the screen's edge may reach
        // beyond the work area.
        KeepInWorkArea();
        // resizeEvent ignores a form that is not visible, so the bitmap catches up with the size
        // here.
        ResendSize();
    }
    QWidget::showEvent(Event);
}

void TDForm::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    // System colours changed: the form colour may be one of them.
    if (Event->type() == QEvent::PaletteChange && FBackground != baUser)
        UpdateBackBitmap(true);
}

int TDForm::ShowModal()
{
    // Cleared before show, so that a result left from an earlier run is not taken for an answer,
    // while one set by a handler during show is kept.
    FModalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop Loop;
    FModalLoop = &Loop;
    // A result set while showing (a handler answering at once) needs no loop.
    if (FModalResult == mrNone)
        Loop.exec(QEventLoop::DialogExec);
    // Loop is a local, so the pointer must go before the function ends. With it cleared, the hide
    // below is no longer taken for a cancellation.
    FModalLoop = nullptr;
    // Hidden before the modality is reset, because Qt applies a change of modality to a hidden
    // window; a later plain show is then not modal.
    hide();
    setWindowModality(Qt::NonModal);
    return FModalResult;
}

void TDForm::SetModalResult(int Value)
{
    FModalResult = Value;
    // quit only asks the loop to end: the caller's code still runs to its end before ShowModal
    // continues.
    if (Value != mrNone && FModalLoop)
        FModalLoop->quit();
}

void TDForm::keyPressEvent(QKeyEvent* Event)
{
    const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    const bool Escape = Event->key() == Qt::Key_Escape;
    TDButton* Button = nullptr;
    // The keypad's Enter carries KeypadModifier and counts as plain. With Ctrl, Shift or Alt held,
    // the key goes on to QWidget.
    if (Event->modifiers() == Qt::NoModifier || Event->modifiers() == Qt::KeypadModifier)
        Button = Enter ? FindDialogButton(*this, brDefault) : Escape ? FindDialogButton(*this, brCancel) : nullptr;
    if (!Button) {
        QWidget::keyPressEvent(Event);
        return;
    }
    // A button that is not Enabled ignores the click, yet the key is still accepted and goes no
    // further.
    Button->Click();
    Event->accept();
}

void TDForm::closeEvent(QCloseEvent* Event)
{
    // A result already given stays: after mrOk, closing or hiding the form does not turn it into
    // mrCancel. hideEvent makes the same test because a form can be hidden without a close event.
    if (FModalLoop && FModalResult == mrNone)
        SetModalResult(mrCancel);
    QWidget::closeEvent(Event);
}

void TDForm::hideEvent(QHideEvent* Event)
{
    // Hidden by other means than a result: the modal wait ends as cancelled.
    if (FModalLoop && FModalResult == mrNone)
        SetModalResult(mrCancel);
    QWidget::hideEvent(Event);
}

void TDForm::ResendSize()
{
    UpdateBackBitmap(false);
    update();
}

void TDForm::LoadIcon()
{
    const QString File = FormIconFile(objectName(), QStringLiteral(CORVANE_INTERNAL_NAME), GraphDir());
    // Without such a file the window keeps the icon it has.
    if (QFileInfo::exists(File))
        setWindowIcon(QIcon(File));
}

void TDForm::SetFullScreen(bool Value)
{
    if (Value == FFullScreen)
        return;
    FFullScreen = Value;
    // Qt's full-screen state gives the window the whole monitor without frame or caption.
    if (Value) {
        // Must come before showFullScreen, or the full-screen geometry would be stored as the one
        // to return to.
        StoreWindow();
        showFullScreen();
    } else {
        showNormal();
        RestoreWindow();
    }
    ResendSize();
}

void TDForm::SetOnRWOptions(TRWOptionsEvent Value)
{
    FOnRWOptions = std::move(Value);
    if (FOnRWOptions)
        FOnRWOptions(*this, false);
}

void TDForm::StoreWindow()
{
    FWindowPlacement = saveGeometry();
    FWindowState = windowState();
    FStoreWindow = !FWindowPlacement.isEmpty();
}

void TDForm::RestoreWindow()
{
    if (!FStoreWindow)
        return;
    restoreGeometry(FWindowPlacement);
    setWindowState(FWindowState);
    FStoreWindow = false;
}

QPoint TDForm::CenterPoint() const
{
    const QWidget* Reference = ReferenceForm();
    // A form that is itself the active window would be centred over itself and stay put, so it
    // uses the work area instead.
    if (Reference && Reference != this)
        return CenterOver(frameGeometry().size(), Reference->frameGeometry());
    return CenterOver(frameGeometry().size(), WorkAreaOf(this));
}

void TDForm::Center()
{
    move(CenterPoint());
}

void TDForm::KeepInWorkArea()
{
    const QRect Work = WorkAreaOf(this);
    if (!Work.isEmpty())
        move(KeepInArea(frameGeometry(), Work));
}

void TDForm::AlignControlRight(QWidget* AControl) const
{
    // In a form 400 wide a control at x 100 gets the width 292 and ends at 392. x() counts from
    // the control's parent, so the control must be a direct child of the form.
    AControl->resize(width() - AControl->x() - 8, AControl->height());
}

void TDForm::AlignControlBottom(QWidget* AControl, bool KeepSize) const
{
    if (KeepSize)
        AControl->move(AControl->x(), height() - AControl->height() - 8);
    else
        AControl->resize(AControl->width(), height() - AControl->y() - 8);
}

void TDForm::AlignControl(QWidget*, Qt::Edges) const
{
}

QPoint KeepInArea(const QRect& Form, const QRect& Work)
{
    int Left = Form.left();
    int Top = Form.top();
    // Right and bottom are corrected first, left and top last, so that the top-left corner wins.
    // In an area from 0 to 1920, a form 300 wide at 1800 moves to 1620; one 2000 wide goes to -80
    // and then back to 0. Left plus width is used because QRect::right() is one less.
    if (Left + Form.width() > Work.left() + Work.width())
        Left = Work.left() + Work.width() - Form.width();
    if (Top + Form.height() > Work.top() + Work.height())
        Top = Work.top() + Work.height() - Form.height();
    Left = std::max(Left, Work.left());
    Top = std::max(Top, Work.top());
    return {Left, Top};
}

QPoint CenterOver(QSize Size, const QRect& Reference)
{
    return {Reference.left() + (Reference.width() - Size.width()) / 2,
            Reference.top() + (Reference.height() - Size.height()) / 2};
}

QString FormIconFile(const QString& FormName, const QString& InternalName, const QString& GraphDir)
{
    // "fOptions" gives "Options.ico" and "fMain" the program's own icon. Any leading lower-case
    // "f" is cut, so "files" would give "iles.ico". GraphDir is joined as it is and must end with
    // a separator.
    QString Name = FormName.startsWith('f') ? FormName.mid(1) : FormName;
    if (Name == QLatin1String("Main"))
        Name = InternalName;
    return GraphDir + Name + QStringLiteral(".ico");
}

void SetMainForm(QWidget* Form)
{
    TheMainForm = Form;
}

QWidget* MainForm()
{
    return TheMainForm;
}

QWidget* ReferenceForm()
{
    // Null while no window of the application is active; the main form then stands in, and it may
    // be null too, so callers check.
    if (QWidget* Active = QApplication::activeWindow())
        return Active;
    return TheMainForm;
}

bool FormVisible(const QWidget* Form)
{
    return Form && Form->isVisible();
}

void BringFormToFront(QWidget* Form)
{
    if (!Form)
        return;
    if (!Form->isVisible()) {
        Form->show();
        return;
    }
    // raise alone does not bring back a minimised window. Only that one bit is cleared, so a
    // maximised window comes back maximised.
    Form->setWindowState(Form->windowState() & ~Qt::WindowMinimized);
    Form->raise();
    Form->activateWindow();
}
