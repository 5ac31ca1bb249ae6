// The dictionary's language menu and the translation of menus, controls and whole windows.
#include "uDictionary.h"

#include "uDAccessible.h"
#include "uDButton.h"
#include "uDForm.h"
#include "uDLabel.h"
#include "uDView.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <typeinfo>

namespace {

// Set on a window once it is translated: a second pass would translate translated texts.
const char* const TranslatedProperty = "TranslatedByDictionary";

} // namespace

void TDictionary::CreateLanguageMenu(QMenu* Menu)
{
    if (!Menu || AvailableLanguageCount == 0)
        return;
    FMenuContext = std::make_unique<QObject>();
    LanguageMenuItem = Menu->addMenu(QStringLiteral("Language"));
    LanguageMenuItem->setObjectName(QStringLiteral("Language1"));
    auto* Group = new QActionGroup(LanguageMenuItem);
    for (int I = -1; I < AvailableLanguageCount; ++I) {
        QString Caption = LanguageName(I);
        if (I == DefaultLanguageIndex)
            Caption += QStringLiteral(" (") + ::Translate(QStringLiteral("Default")) + u')';
        QAction* Item = LanguageMenuItem->addAction(Caption);
        Item->setData(I);
        Item->setCheckable(true);
        Group->addAction(Item);
        QObject::connect(Item, &QAction::triggered, FMenuContext.get(), [this, I] {
            LanguageIndex = I;
            CheckLanguageItem();
        });
    }
    // The dictionary may outlive a menu that its window takes away.
    QObject::connect(LanguageMenuItem, &QObject::destroyed, FMenuContext.get(), [this] { LanguageMenuItem = nullptr; });
    CheckLanguageItem();
}

void TDictionary::CheckLanguageItem()
{
    if (!LanguageMenuItem)
        return;
    for (QAction* Item : LanguageMenuItem->actions())
        Item->setChecked(Item->data().toInt() == LanguageIndex);
}

void TDictionary::TranslateAction(QAction* Action)
{
    if (Action->isSeparator())
        return;
    Action->setText(Translate(Action->text()));
    if (QMenu* Sub = Action->menu())
        TranslateMenu(Sub);
}

void TDictionary::TranslateMenu(QMenu* Src)
{
    if (!ValidLanguage() || !Src)
        return;
    for (QAction* Item : Src->actions())
        TranslateAction(Item);
}

namespace {

void TranslateComboItems(TDictionary& D, QComboBox& Box)
{
    const int Index = Box.currentIndex();
    const QString EditText = Box.isEditable() ? Box.currentText() : QString();
    for (int I = 0; I < Box.count(); ++I)
        Box.setItemText(I, D.Translate(Box.itemText(I)));
    Box.setCurrentIndex(Index);
    // An editable box shows what was typed, never a translated item.
    if (Box.isEditable())
        Box.setEditText(EditText);
}

// A box's line edit is not the window's, yet readers speak the box by it.
void TranslateAccessibleName(TDictionary& D, QWidget& Control)
{
    for (QWidget* Target : SpokenWidgets(&Control))
        if (!Target->accessibleName().isEmpty())
            Target->setAccessibleName(D.Translate(Target->accessibleName()));
}

void TranslateColumns(TDictionary& D, TDView& View)
{
    for (int I = 0; I < View.ColumnCount(); ++I) {
        const TColumn C = View.Columns()[std::size_t(I)];
        View.SetColumn(I, D.Translate(C.Caption), C.Width, C.Alignment, C.Click, C.OwnDraw);
    }
}

} // namespace

void TDictionary::TranslateComponent(QObject* Component)
{
    if (!ValidLanguage() || !Component)
        return;
    auto* Control = qobject_cast<QWidget*>(Component);
    if (Control && !Control->toolTip().isEmpty())
        Control->setToolTip(Translate(Control->toolTip()));
    if (Control)
        TranslateAccessibleName(*this, *Control);
    if (auto* L = dynamic_cast<TDLabel*>(Component))
        L->SetCaption(Translate(L->Caption()));
    else if (auto* Label = qobject_cast<QLabel*>(Component))
        Label->setText(Translate(Label->text()));
    else if (auto* Group = qobject_cast<QGroupBox*>(Component))
        Group->setTitle(Translate(Group->title()));
    else if (auto* Bar = qobject_cast<QMenuBar*>(Component))
        for (QAction* Item : Bar->actions())
            TranslateAction(Item);
    else if (auto* Menu = qobject_cast<QMenu*>(Component))
        TranslateMenu(Menu);
    else if (auto* Form = dynamic_cast<TDForm*>(Component))
        TranslateForm(Form);
    else if (auto* Button = dynamic_cast<TDButton*>(Component))
        Button->SetCaption(Translate(Button->Caption()));
    else if (auto* Other = qobject_cast<QAbstractButton*>(Component))
        Other->setText(Translate(Other->text()));
    else if (auto* Box = qobject_cast<QComboBox*>(Component))
        TranslateComboItems(*this, *Box);
    else if (auto* View = dynamic_cast<TDView*>(Component))
        TranslateColumns(*this, *View);
}

namespace {

// The window owns the controls on its panels and group boxes; what a control makes for
// itself, such as a view's pop-up menu, is the control's, and it translates that itself.
// The exact type is asked, as the program's own controls share their Qt base's meta-object.
bool IsPanel(const QObject* Object)
{
    const std::type_info& Kind = typeid(*Object);
    return Kind == typeid(QWidget) || Kind == typeid(QFrame) || Kind == typeid(QGroupBox);
}

} // namespace

void TDictionary::TranslateOwned(QObject* Owner)
{
    for (QObject* Child : Owner->children()) {
        TranslateComponent(Child);
        if (IsPanel(Child))
            TranslateOwned(Child);
    }
}

void TDictionary::TranslateForm(QWidget* Form)
{
    if (!ValidLanguage() || !Form || Form->property(TranslatedProperty).toBool())
        return;
    Form->setProperty(TranslatedProperty, true);
    if (Form->objectName() != QStringLiteral("fMain")) {
        if (auto* D = dynamic_cast<TDForm*>(Form))
            D->SetCaption(Translate(D->Caption()));
        else
            Form->setWindowTitle(Translate(Form->windowTitle()));
    }
    TranslateOwned(Form);
}
