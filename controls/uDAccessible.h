// What the painted controls tell assistive technology (screen readers, braille displays): their
// role, name, value, state and actions.
#pragma once

#include <QString>

class QWidget;

// Makes every painted control describe itself through the platform's accessibility bridge;
// called once after the application object exists, a second call adds nothing.
void InstallControlAccessibility();

// Tells assistive technology that Control's input is faulty, with Problem as its description;
// an empty Problem clears it. A combo box's line edit gets it too, since readers speak the edit.
void SetAccessibleProblem(QWidget* Control, const QString& Problem);
