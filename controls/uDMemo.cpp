// Ctrl+A in the memo.
#include "uDMemo.h"

#include "uDEdit.h"

void TDMemo::keyPressEvent(QKeyEvent* Event)
{
    if (IsSelectAllKey(Event))
        selectAll();
    else
        QPlainTextEdit::keyPressEvent(Event);
}
