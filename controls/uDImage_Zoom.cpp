// The image view's zoom popup menu, its mirror under a main-menu item, and the live zoom and
// grate-colour dialogs it opens.
#include "uDImage.h"

#include "uMenuHook.h"
#include "uTranslateHook.h"
#include "uZoomHook.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

#include <cmath>

namespace {

// One row of the menu table. Text is the untranslated wording; CreateZoom derives both the
// translated caption and the object name from it.
struct TZoomItemText {
    const char* Text;
    QKeySequence Shortcut;
};

const TZoomItemText ZoomItemTexts[ziCount] = {
    {"Zoom In", QKeySequence(Qt::CTRL | Qt::Key_I)},
    {"Zoom Out", QKeySequence(Qt::CTRL | Qt::Key_U)},
    {"1:2", {}},
    // Ctrl+Q quits, as everywhere on the desktop.
    {"1:1", QKeySequence(Qt::CTRL | Qt::Key_0)},
    {"2:1", {}},
    {"Fit Image", {}},
    {"Fit Width", {}},
    {"Fit Height", {}},
    {"Zoom To...", {}},
    {"Center", {}},
    {"Grate", {}},
    {"Grate Color...", {}},
    {"Copy", {}},
};

// Bounds for enabling Zoom In and Zoom Out, compared with the zoom before the step. Doubling from
// 1 reaches 256 after eight steps, and Zoom In is then disabled.
constexpr double MaxMenuZoom = 256;
constexpr double MinMenuZoom = 1.0 / 256;

// The live dialogs act on the view whose menu was used last; a view that is gone is left alone.
QPointer<TDImage> LastZoomView;

// The item's name: the letters and digits of its text ("Fit Image" gives "FitImage"), with the
// two names that would read as verbs turned round.
QString ZoomItemName(const QString& Text)
{
    // Built from the untranslated text, so the name is the same in every language; "1:2" becomes
    // "12" and "Zoom To..." becomes "ZoomTo".
    QString Name;
    for (QChar C : Text)
        if (C.isLetterOrNumber())
            Name += C;
    if (Name == QLatin1String("ZoomIn"))
        return QStringLiteral("InZoom");
    if (Name == QLatin1String("ZoomOut"))
        return QStringLiteral("OutZoom");
    return Name;
}

// The exact comparison works because 0.5, 1 and 2 are exact doubles and halving or doubling keeps
// them so. A zoom merely close to the step leaves the item enabled and unchecked.
void SetZoomStep(QAction* Item, double Zoom, double Step)
{
    const bool At = Zoom == Step;
    Item->setEnabled(!At);
    Item->setChecked(At);
}

} // namespace

void TDImage::CreateZoom(QMenu* Zoom1)
{
    FPopupMenu = new QMenu(this);
    ZoomMenu = Zoom1;
    for (int Tag = 0; Tag < ziCount; ++Tag) {
        if (Tag == zi1To2 || Tag == ziCenter)
            FPopupMenu->addSeparator();
        const QString Text = QLatin1String(ZoomItemTexts[Tag].Text);
        QAction* Item = FPopupMenu->addAction(TranslateText(Text));
        Item->setObjectName(ZoomItemName(Text));
        Item->setData(Tag);
        Item->setShortcut(ZoomItemTexts[Tag].Shortcut);
        Item->setCheckable(Tag != ziZoomIn && Tag != ziZoomOut && Tag != ziZoomTo && Tag != ziGrateColor && Tag != ziCopy);
        connect(Item, &QAction::triggered, this, [this, Tag] { ZoomMenuClick(Tag); });
        M[Tag] = Item;
    }
    // The shortcuts work while the view has the focus, menu open or not, and never take an
    // edit box's own keys.
    addActions(FPopupMenu->actions());
    for (QAction* Item : FPopupMenu->actions())
        Item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (ZoomMenu)
        MirrorZoomMenu();
    ApplyMenuLook(*FPopupMenu);
    FEnableZoom = true;
    UpdateZoomMenu();
}

// Needs both menus to exist. Separators are copied as well, since UpdateZoomMenu pairs the two
// menus by position.
void TDImage::MirrorZoomMenu()
{
    for (QAction* Item : FPopupMenu->actions()) {
        if (Item->isSeparator()) {
            ZoomMenu->addSeparator();
            continue;
        }
        QAction* Copy = ZoomMenu->addAction(Item->text());
        Copy->setObjectName(Item->objectName() + '1');
        Copy->setData(Item->data());
        Copy->setShortcut(Item->shortcut());
        Copy->setToolTip(Item->toolTip());
        Copy->setCheckable(Item->isCheckable());
        const int Tag = Item->data().toInt();
        // These actions belong to the main menu and may outlive the view; the context object keeps
        // a later click from reaching a destroyed one.
        connect(Copy, &QAction::triggered, this, [this, Tag] { ZoomMenuClick(Tag); });
    }
}

// Derives the states from the view's fields, overwriting the check mark Qt toggles on a click.
// setChecked does not emit triggered, so this cannot re-enter ZoomMenuClick.
void TDImage::UpdateZoomMenu()
{
    if (!FPopupMenu)
        return;
    M[ziCenter]->setChecked(FCenter);
    M[ziGrate]->setChecked(FGrate);
    M[ziZoomIn]->setEnabled(TargetZoom < MaxMenuZoom);
    M[ziZoomOut]->setEnabled(TargetZoom > MinMenuZoom);
    SetZoomStep(M[zi1To2], TargetZoom, 0.5);
    SetZoomStep(M[zi1To1], TargetZoom, 1);
    SetZoomStep(M[zi2To1], TargetZoom, 2);
    M[ziFitImage]->setChecked(FDisplayMode == dmFitImage);
    M[ziFitWidth]->setChecked(FDisplayMode == dmFitWidth);
    M[ziFitHeight]->setChecked(FDisplayMode == dmFitHeight);
    if (!ZoomMenu)
        return;
    const QList<QAction*> Source = FPopupMenu->actions();
    // Pairing runs backwards from both ends: with 3 items already in the main menu and 15 mirrored
    // entries, source index 14 meets mirror index 17. Anything appended after the mirror would
    // shift the pairs.
    const QList<QAction*> Mirror = ZoomMenu->actions();
    // The mirror's items are the last ones of its menu.
    for (qsizetype I = Source.size() - 1, J = Mirror.size() - 1; I >= 0 && J >= 0; --I, --J) {
        Mirror[J]->setText(Source[I]->text());
        Mirror[J]->setChecked(Source[I]->isChecked());
        Mirror[J]->setEnabled(Source[I]->isEnabled());
        Mirror[J]->setVisible(Source[I]->isVisible());
    }
}

void TDImage::ZoomMenuClick(int Tag)
{
    // Set before the switch, because the dialogs' callbacks find their view through it.
    LastZoomView = this;
    // The comparison relies on the five direct zoom items having the lowest tags. Leaving the fit
    // mode comes first, so the new zoom counts as a custom one.
    if (Tag <= zi2To1 || Tag == ziZoomTo)
        FDisplayMode = dmCustom;
    switch (Tag) {
    case ziZoomIn: ZoomAroundCenter(TargetZoom * 2); break;
    case ziZoomOut: ZoomAroundCenter(TargetZoom / 2); break;
    case zi1To2: ZoomAroundCenter(0.5); break;
    case zi1To1: ZoomAroundCenter(1); break;
    case zi2To1: ZoomAroundCenter(2); break;
    case ziFitImage:
        FDisplayMode = dmFitImage;
        ApplyDisplayMode();
        break;
    case ziFitWidth:
    case ziFitHeight:
        FDisplayMode = Tag == ziFitWidth ? dmFitWidth : dmFitHeight;
        // Without a user bitmap the fill applies the mode with the owner's area.
        if (FUserBitmap)
            ApplyDisplayMode();
        break;
    case ziZoomTo: ZoomToDialog(); break;
    // The field is flipped rather than read from the action, so a click in either menu has the
    // same effect; UpdateZoomMenu then sets both check marks.
    case ziCenter: FCenter = !FCenter; break;
    case ziGrate: FGrate = !FGrate; break;
    case ziGrateColor: GrateColorDialog(); break;
    case ziCopy: ToClipboard(); break;
    }
    UpdateZoomMenu();
    Invalidate();
}

void TDImage::ZoomToDialog()
{
    if (!ZoomHook().GetNumberLive)
        return;
    // A wheel can take the zoom beyond the dialog's range; the dialog clamps it.
    const double Scaled = std::clamp(std::round(TargetZoom * 1000), 1.0, 256000.0);
    // The dialog's value is in whole thousandths, so a zoom of 1/256 (3.90625 thousandths) is
    // passed as 4.
    ZoomHook().GetNumberLive(TranslateText(QStringLiteral("Zoom To (×1000)")), qint64(Scaled), 1, 1000, 256000,
                             [](qint64 Value) {
                                 // Nothing is captured: the view is looked up at each call, so
                                 // using another view's menu redirects a dialog that is still
                                 // open, and a destroyed view reads as null.
                                 if (!LastZoomView)
                                     return;
                                 LastZoomView->ZoomAroundCenter(double(Value) / 1000);
                                 LastZoomView->Invalidate();
                             });
}

void TDImage::GrateColorDialog()
{
    if (!ZoomHook().GetColorLive)
        return;
    ZoomHook().GetColorLive(TranslateText(QStringLiteral("Grate Color")), FGrateColor, clWhite, [](TColor Color) {
        if (LastZoomView)
            LastZoomView->SetGrateColor(Color);
    });
}

// Until CreateZoom has run there is no popup, and the base class handles the event.
void TDImage::contextMenuEvent(QContextMenuEvent* Event)
{
    if (!FPopupMenu) {
        TDWinControl::contextMenuEvent(Event);
        return;
    }
    FPopupMenu->popup(Event->globalPos());
}
