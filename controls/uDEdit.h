// The library's edit: the platform's line edit with Ctrl+A selecting all text, and the look of
// a field with an input error.
#pragma once

#include <QKeyEvent>
#include <QLineEdit>

// Ctrl and nothing else (the keypad flag aside) with "A".
bool IsSelectAllKey(const QKeyEvent* Event);

class TDEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

// Grey text on its contrast colour with Error set; the normal window colours otherwise.
void MarkEditError(QWidget* Control, bool Error);
