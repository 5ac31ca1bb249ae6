// Ctrl+A in the edit, and the error look of an input field.
#include "uDEdit.h"

#include "uColor.h"

#include <QKeyEvent>

bool IsSelectAllKey(const QKeyEvent* Event)
{
    // Masking the keypad flag and then comparing for equality rules out further modifiers, so
    // Ctrl+Shift+A still goes to QLineEdit.
    return Event->key() == Qt::Key_A && (Event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

void TDEdit::keyPressEvent(QKeyEvent* Event)
{
    if (IsSelectAllKey(Event))
        selectAll();
    else
        QLineEdit::keyPressEvent(Event);
}

void MarkEditError(QWidget* Control, bool Error)
{
    const TColor Text = Error ? clGrayText : clWindowText;
    const TColor Back = Error ? ContrastColor(clGrayText) : clWindow;
    QPalette Palette = Control->palette();
    // Edits draw with Text on Base, labels and plain widgets with WindowText on Window; setting
    // both pairs covers either kind.
    for (QPalette::ColorRole Role : {QPalette::Text, QPalette::WindowText})
        Palette.setColor(Role, ColorToQColor(Text));
    for (QPalette::ColorRole Role : {QPalette::Base, QPalette::Window})
        Palette.setColor(Role, ColorToQColor(Back));
    Control->setPalette(Palette);
}
