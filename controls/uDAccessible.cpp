// The accessibility interfaces of the painted controls and the factory that hands them out.
#include "uDAccessible.h"

#include "uDAccessible_Picture.h"
#include "uDAccessible_Table.h"
#include "uDButton.h"
#include "uDForm.h"
#include "uDImage.h"
#include "uDLabel.h"
#include "uDView.h"
#include "uStrings.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// A label reads its caption and names the control its accelerator focuses.
class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(TDLabel* Label) : QAccessibleWidget(Label, QAccessible::StaticText) {}

    QString text(QAccessible::Text T) const override
    {
        // An accessible name set by the owner wins; the caption, without its accelerator marks,
        // fills in only while that name is empty.
        if (T == QAccessible::Name && widget()->accessibleName().isEmpty())
            return RemoveAccelerators(Label()->Caption());
        return QAccessibleWidget::text(T);
    }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation Match) const override
    {
        // The base relations are kept, and one more is added when the mask asks for it and the
        // focused control has an interface to point at.
        auto Result = QAccessibleWidget::relations(Match);
        if ((Match & QAccessible::Labelled) && Label()->FocusControl())
            if (QAccessibleInterface* Target = QAccessible::queryAccessibleInterface(Label()->FocusControl()))
                Result.append({Target, QAccessible::Labelled});
        return Result;
    }

private:
    TDLabel* Label() const { return static_cast<TDLabel*>(widget()); }
};

// The painted button: its shown caption, its own enabled and toggle states, and "Press".
class TButtonAccessible : public QAccessibleWidget {
public:
    explicit TButtonAccessible(TDButton* Button) : QAccessibleWidget(Button, QAccessible::PushButton)
    {
        // Makes the base class report objects connected to this signal as controlled by the
        // button.
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QString text(QAccessible::Text T) const override
    {
        // Before the first show text() still holds the raw caption, so the preparation done by
        // TDButton::showEvent is repeated here. A caption that has its mark and no leading slash
        // passes through unchanged.
        if (T == QAccessible::Name && widget()->accessibleName().isEmpty())
            return RemoveAccelerators(PrepareButtonCaption(Button()->Caption(), Button()->objectName())).trimmed();
        return QAccessibleWidget::text(T);
    }

    QAccessible::Role role() const override
    {
        // Asked anew each time, because AutoChange can be switched after the interface was made;
        // the role given to the constructor is only the starting one.
        return Button()->AutoChange() ? QAccessible::CheckBox : QAccessible::PushButton;
    }

    QAccessible::State state() const override
    {
        QAccessible::State State = QAccessibleWidget::state();
        // SetEnabled changes the button's own flag without disabling the Qt widget, so either of
        // the two is enough to report it as disabled.
        State.disabled = State.disabled || !Button()->Enabled();
        State.checkable = Button()->AutoChange();
        State.checked = Button()->AutoChange() && Button()->Down();
        State.defaultButton = Button()->Default();
        return State;
    }

    QStringList actionNames() const override
    {
        QStringList Names = QAccessibleWidget::actionNames();
        // A disabled button offers no press, in line with Click(), which returns at once for it.
        if (Button()->Enabled())
            Names.prepend(pressAction());
        return Names;
    }

    void doAction(const QString& Action) override
    {
        // Runs the button's own click path: the toggle, OnClick and the modal result. Qt's clicked
        // signal is not emitted on this way.
        if (Action == pressAction())
            Button()->Click();
        else
            QAccessibleWidget::doAction(Action);
    }

    QStringList keyBindingsForAction(const QString& Action) const override
    {
        // The sequence is empty when the text marks no letter; "&Save" gives Alt+S.
        const QKeySequence Key = QKeySequence::mnemonic(Button()->text());
        if (Action == pressAction() && !Key.isEmpty())
            return {Key.toString(QKeySequence::NativeText)};
        return {};
    }

private:
    TDButton* Button() const { return static_cast<TDButton*>(widget()); }
};

// A form is a window, or a dialog while it is modal; its name is its title.
class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(TDForm* Form) : QAccessibleWidget(Form, QAccessible::Window) {}

    QAccessible::Role role() const override
    {
        return widget()->isModal() ? QAccessible::Dialog : QAccessible::Window;
    }
};

// The painted controls carry no meta-object of their own, so they are told apart by their type.
QAccessibleInterface* ControlAccessible(const QString& ClassName, QObject* Object)
{
    // Qt asks with the class names of the object's meta-object chain. A null answer, here or at
    // the end, leaves the object to the other factories.
    if (ClassName != QLatin1String("QWidget") && ClassName != QLatin1String("QAbstractButton"))
        return nullptr;
    if (auto* Button = dynamic_cast<TDButton*>(Object))
        return new TButtonAccessible(Button);
    if (auto* Label = dynamic_cast<TDLabel*>(Object))
        return new TLabelAccessible(Label);
    if (auto* View = dynamic_cast<TDView*>(Object))
        return NewTableAccessible(View);
    if (auto* Image = dynamic_cast<TDImage*>(Object))
        return NewPictureAccessible(Image);
    if (auto* Form = dynamic_cast<TDForm*>(Object))
        return new TFormAccessible(Form);
    return nullptr;
}

} // namespace

void InstallControlAccessibility()
{
    // The initializer of a local static runs once, so a second call cannot install the factory
    // twice.
    static const bool Installed = [] {
        QAccessible::installFactory(ControlAccessible);
        return true;
    }();
    (void)Installed;
}

QList<QWidget*> SpokenWidgets(QWidget* Control)
{
    QList<QWidget*> Widgets{Control};
    // lineEdit() is null for a combo box that is not editable, which then stands alone in the
    // list.
    if (auto* Box = qobject_cast<QComboBox*>(Control); Box && Box->lineEdit())
        Widgets.append(Box->lineEdit());
    return Widgets;
}

void SetAccessibleProblem(QWidget* Control, const QString& Problem)
{
    for (QWidget* Target : SpokenWidgets(Control)) {
        // Unchanged text raises no event, so checking the same faulty input repeatedly does not
        // make a reader repeat itself.
        if (Target->accessibleDescription() == Problem)
            continue;
        // Set before the event is sent, since a reader may fetch the description while handling
        // it.
        Target->setAccessibleDescription(Problem);
        QAccessibleEvent Event(Target, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&Event);
    }
}
