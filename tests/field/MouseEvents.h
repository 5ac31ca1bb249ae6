// The mouse as the main window's picture meets it, for the window tests.
#pragma once

#include "uDImage.h"
#include "uMain.h"

#include <QApplication>
#include <QMouseEvent>

// The mouse moved to the picture's pixel At, no button held.
inline void MoveMouse(TfMain& W, QPoint At)
{
    QMouseEvent Move(QEvent::MouseMove, QPointF(At), W.ScrollImageM->mapToGlobal(QPointF(At)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W.ScrollImageM, &Move);
}
