// Lists, menu items, edits and check boxes through the settings interface.
#include "uDIniFile_Controls.h"

#include "uDIniFile.h"
#include "uRWForms.h"
#include "uStrings.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeView>

namespace {

// The key is the object name as DelTrailingDigits returns it, so renaming a menu item changes the
// key its setting is stored under.
QString MenuKey(const QAction& MenuItem)
{
    return DelTrailingDigits(MenuItem.objectName());
}

// Index counts all actions of the submenu, separators included. An item without a submenu, or an
// index outside it, is passed over. No other sub-item is unchecked here.
void CheckSubItem(QAction& MenuItem, int Index)
{
    const QMenu* Sub = MenuItem.menu();
    if (Sub && Index >= 0 && Index < Sub->actions().size())
        Sub->actions()[Index]->setChecked(true);
}

} // namespace

void RWFormPosV(TRWSettings& Settings, QWidget& Form, bool Save)
{
    RWFormPos(Settings, Form, Save);
    // Visibility is applied after RWFormPos, so the placement has been handled before the form
    // shows. On saving, isVisible is also false while a parent is hidden.
    Form.setVisible(Settings.RWBGF(Form.objectName(), QStringLiteral("Visible"), Form.isVisible(), true, Save));
}

void RWListView(TRWSettings& Settings, QTreeView& ListView, bool Save)
{
    const QString Section = ListView.objectName();
    QHeaderView& Header = *ListView.header();
    for (int I = 0; I < Header.count(); ++I) {
        const int Width = ListView.columnWidth(I);
        ListView.setColumnWidth(I, Settings.RWSGF(Section, QStringLiteral("Width%1").arg(I), Width, Width, Save));
    }
    if (!Header.sectionsMovable())
        return;
    // Places are filled from left to right, and each move starts from where the column stands by
    // then. With 2, 0, 1 stored, column 2 moves from place 2 to 0 and pushes the others right,
    // which already puts 0 and 1 where they belong.
    for (int Position = 0; Position < Header.count(); ++Position) {
        const int Column = Settings.RWSGF(Section, QStringLiteral("Index%1").arg(Position),
                                          Header.logicalIndex(Position), Position, Save);
        // A damaged file can name a column that does not exist, for which visualIndex would give
        // -1.
        if (!Save && Column >= 0 && Column < Header.count())
            Header.moveSection(Header.visualIndex(Column), Position);
    }
}

void RWListBox(TRWSettings& Settings, QListWidget& ListBox, bool Save)
{
    const QString Section = ListBox.objectName();
    for (int I = 0; I < ListBox.count(); ++I) {
        QListWidgetItem& Item = *ListBox.item(I);
        const bool Selected = Item.isSelected();
        Item.setSelected(Settings.RWBGF(Section, QStringLiteral("Index%1").arg(I), Selected, Selected, Save));
    }
}

void RWBoolM(TRWSettings& Settings, const QString& Section, QAction& MenuItem, bool Save)
{
    bool Checked = MenuItem.isChecked();
    Settings.RWBool(Section, MenuKey(MenuItem), Checked, Save);
    MenuItem.setChecked(Checked);
}

void RWBoolM(TRWSettings& Settings, const QString& Section, QAction& MenuItem, bool& Value, bool Save)
{
    // The check mark is what gets saved and also the default for reading; the Value passed in is
    // ignored.
    Value = MenuItem.isChecked();
    Settings.RWBool(Section, MenuKey(MenuItem), Value, Save);
    if (!Save)
        MenuItem.setChecked(Value);
}

void RWNumM(TRWSettings& Settings, const QString& Section, QAction& MenuItem, int& Value, bool Save, bool SubMenu)
{
    Settings.RWNum(Section, MenuKey(MenuItem), Value, Save);
    if (!Save && SubMenu)
        CheckSubItem(MenuItem, Value);
}

// The key comes from the type and not from the menu item, so two items for the same type in one
// section share a setting. The submenu must list its actions in the order of ValueNames.
void RWEnumM(TRWSettings& Settings, const QString& Section, QAction& MenuItem, const TEnumInfo& Type, int& Value,
             bool Save)
{
    Settings.RWEnum(Section, EnumKey(Type), Type.ValueNames, Value, Save);
    if (!Save)
        CheckSubItem(MenuItem, Value);
}

void RWEdit(TRWSettings& Settings, const QString& Section, QLineEdit& Edit, bool Save)
{
    const QSignalBlocker Blocker(Edit);
    Edit.setText(Settings.RWStringF(Section, ControlNameToKey(Edit.objectName()), Edit.text(), Edit.text(), Save));
}

void RWCheckBox(TRWSettings& Settings, const QString& Section, QCheckBox& CheckBox, bool Save)
{
    // Signals are not blocked here, unlike in RWEdit, so reading a different state notifies the
    // connected slots.
    const bool Checked = CheckBox.isChecked();
    CheckBox.setChecked(Settings.RWBGF(Section, ControlNameToKey(CheckBox.objectName()), Checked, Checked, Save));
}
