// Window placement, combo boxes, check boxes and menu items through the settings interface.
#include "uRWForms.h"
#include "uRWForms_Screen.h"

#include "uDForm.h"
#include "uRWSettings.h"
#include "uStrings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>

namespace {

const QStringList WindowStateNames = {"wsNormal", "wsMinimized", "wsMaximized"};
enum { wsNormal, wsMinimized, wsMaximized };

int StateOf(const QWidget& Form)
{
    // A minimized window is stored as normal so that the next start shows it.
    return Form.isMaximized() ? wsMaximized : wsNormal;
}

void ApplyState(QWidget& Form, int State)
{
    Form.setWindowState(State == wsMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

bool IsSizeable(const QWidget& Form)
{
    return Form.minimumSize() != Form.maximumSize();
}

QPoint DefaultPosition(const QWidget& Form)
{
    if (const auto* DForm = dynamic_cast<const TDForm*>(&Form))
        return DForm->CenterPoint();
    return Form.pos();
}

// Any number may stand in a damaged settings file. Sizes up to the largest a widget takes and
// corners as far out again on either side keep every sum of a corner, a size and a frame well
// inside int; where on the desktop the window goes is for KeepOnDesktop to say.
QRect BoundedPlace(int Left, int Top, int Width, int Height)
{
    const auto Corner = [](int V) { return std::clamp(V, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
    const auto Side = [](int V) { return std::clamp(V, 0, QWIDGETSIZE_MAX); };
    return QRect(Corner(Left), Corner(Top), Side(Width), Side(Height));
}

// A damaged or stale placement (absurd numbers, a screen that is gone) must not put the window
// out of reach: with its frame it is no larger than the desktop of all screens, and its top-left
// corner, where the user takes hold of it, lies on that desktop.
void KeepOnDesktop(QWidget& Form)
{
    const QScreen* Screen = Form.screen();
    const QRect Desktop = Screen ? Screen->availableVirtualGeometry() : QRect();
    if (Desktop.isEmpty())
        return;
    const QSize Frame = Form.frameGeometry().size() - Form.size();
    Form.resize(Form.size().boundedTo(Desktop.size() - Frame));
    if (!Desktop.adjusted(-63, -31, 0, 0).contains(Form.frameGeometry().topLeft()))
        Form.move(KeepInArea(Form.frameGeometry(), Desktop));
}

} // namespace

void RWFormPos(TRWSettings& Settings, QWidget& Form, bool Save)
{
    const QString Section = Form.objectName();
    const bool Sizeable = IsSizeable(Form);
    int State = StateOf(Form);
    if (Sizeable)
        Settings.RWEnum(Section, QStringLiteral("WindowState"), WindowStateNames, State, Save);
    if (!(Save && Form.isMaximized())) {
        // The place of the client area: a shown window's pos() includes the frame, while move()
        // on a window not yet shown places its client area, so a place stored as pos() and
        // read back with move() would creep by the frame at every start.
        const QPoint Position = Save ? Form.geometry().topLeft() : DefaultPosition(Form);
        int Left = Position.x(), Top = Position.y();
        int Width = Form.width(), Height = Form.height();
        if (Sizeable) {
            Settings.RWNum(Section, QStringLiteral("Width"), Width, Save);
            Settings.RWNum(Section, QStringLiteral("Height"), Height, Save);
        }
        Settings.RWNum(Section, QStringLiteral("Left"), Left, Save);
        Settings.RWNum(Section, QStringLiteral("Top"), Top, Save);
        if (!Save) {
            Form.setGeometry(BoundedPlace(Left, Top, Width, Height));
            KeepOnDesktop(Form);
            KeepOnScreen(Form);
        }
    }
    if (!Save && Sizeable)
        ApplyState(Form, State);
}

void RWComboBox(TRWSettings& Settings, const QString& Section, QComboBox& Box, bool Save)
{
    const QSignalBlocker Blocker(Box);
    const QString Key = ControlNameToKey(Box.objectName());
    if (!Box.isEditable()) {
        const int Index = Settings.RWSGF(Section, Key, Box.currentIndex(), Box.currentIndex(), Save);
        if (Index >= -1 && Index < Box.count())
            Box.setCurrentIndex(Index);
    } else {
        Box.setEditText(Settings.RWStringF(Section, Key, Box.currentText(), Box.currentText(), Save));
    }
}

void RWCheckBox(TRWSettings& Settings, const QString& Section, QCheckBox& Box, bool Save)
{
    const QSignalBlocker Blocker(Box);
    const QString Key = ControlNameToKey(Box.objectName());
    Box.setChecked(Settings.RWBGF(Section, Key, Box.isChecked(), Box.isChecked(), Save));
}

void RWMenuItem(TRWSettings& Settings, const QString& Section, QAction& Item, bool Save)
{
    Item.setChecked(Settings.RWBGF(Section, DelTrailingDigits(Item.objectName()), Item.isChecked(),
                                   Item.isChecked(), Save));
}
