// What the painted controls tell assistive technology (screen readers, braille displays): their
// role, name, value, state and actions.
#pragma once

#include <QList>
#include <QString>

class QWidget;

// Makes every painted control describe itself through the platform's accessibility bridge;
// called once after the application object exists, a second call adds nothing.
void InstallControlAccessibility();

// The control and, for an editable combo box, its line edit: readers speak the box by the edit,
// so a name or a problem goes on both.
QList<QWidget*> SpokenWidgets(QWidget* Control);

// Tells assistive technology that Control's input is faulty, with Problem as its description;
// an empty Problem clears it.
void SetAccessibleProblem(QWidget* Control, const QString& Problem);
