// Read-or-write helpers for windows, lists, menu items and edit controls beyond those of
// uRWForms: the keys come from the object names, the values go through the settings interface.
#pragma once

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QString;
class QTreeView;
class QWidget;
class TRWSettings;
struct TEnumInfo;

// The placement of RWFormPos and the form's visibility under "Visible" (shown by default).
void RWFormPosV(TRWSettings& Settings, QWidget& Form, bool Save);
// Column widths "Width0", "Width1", … and, when the headers can be dragged, the column shown
// at each position as "Index0", "Index1", …; the section is the view's name.
void RWListView(TRWSettings& Settings, QTreeView& ListView, bool Save);
// Whether each item is selected, as "Index0", "Index1", …; the section is the box's name.
void RWListBox(TRWSettings& Settings, QListWidget& ListBox, bool Save);
// The check mark of a menu item, and a value that follows it.
void RWBoolM(TRWSettings& Settings, const QString& Section, QAction& MenuItem, bool Save);
void RWBoolM(TRWSettings& Settings, const QString& Section, QAction& MenuItem, bool& Value, bool Save);
// A number kept under the menu item's key; with SubMenu, reading checks the sub-item it indexes.
void RWNumM(TRWSettings& Settings, const QString& Section, QAction& MenuItem, int& Value, bool Save,
            bool SubMenu);
// An enumeration by name under its type's key; reading checks the sub-item of its value.
void RWEnumM(TRWSettings& Settings, const QString& Section, QAction& MenuItem, const TEnumInfo& Type,
             int& Value, bool Save);
// The edit's text under its name without the kind prefix; no change signal while it is applied.
void RWEdit(TRWSettings& Settings, const QString& Section, QLineEdit& Edit, bool Save);
// The check box's state under its name without the kind prefix.
void RWCheckBox(TRWSettings& Settings, const QString& Section, QCheckBox& CheckBox, bool Save);
