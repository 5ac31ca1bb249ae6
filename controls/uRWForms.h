// Read-or-write operations on windows, combo boxes, check boxes and menu items: the keys come from the
// object names, the values go through the settings interface.
#pragma once

class QAction;
class QCheckBox;
class QComboBox;
class QString;
class QWidget;
class TRWSettings;

// Window state, position and size in the section named after the form. A form without a
// stored position is centred over the reference form.
void RWFormPos(TRWSettings& Settings, QWidget& Form, bool Save);
// A list-only combo box keeps its item index, an editable one its text; the key is the box's
// name without its kind prefix. No change signal is emitted while the value is applied.
void RWComboBox(TRWSettings& Settings, const QString& Section, QComboBox& Box, bool Save);
// The check mark of a check box under its name without trailing digits; no change signal is
// emitted while the value is applied.
void RWCheckBox(TRWSettings& Settings, const QString& Section, QCheckBox& Box, bool Save);
// The check mark of a menu item; the key is the item's name without its trailing digits.
void RWMenuItem(TRWSettings& Settings, const QString& Section, QAction& Item, bool Save);
