// The library's memo: the platform's multi-line edit with Ctrl+A selecting all text.
#pragma once

#include <QPlainTextEdit>

class TDMemo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};
