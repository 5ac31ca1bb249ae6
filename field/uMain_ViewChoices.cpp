/*
 * Keeps the picture's choices in the check marks of menu items: Choices() gathers the marks into
 * one value and SetChoices() spreads a value over them. The user range's two texts have no item
 * and are carried beside them. RW() passes the settings through the same pair, one key at a time.
 * Clicks are reported through OnChanged, while marks set from code are not.
 */
#include "uMain_ViewChoices.h"

#include "uInputFormat.h"
#include "uRWSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

QAction* AddItem(QMenu& Menu, const char* Name, const char* Caption)
{
    QAction* Item = Menu.addAction(QString::fromUtf8(Caption));
    Item->setObjectName(QLatin1String(Name));
    Item->setCheckable(true);
    return Item;
}

} // namespace

TViewChoiceMenu::TViewChoiceMenu(QMenu& Menu)
{
    Menu.addSeparator();
    Legend1 = AddItem(Menu, "Legend1", "Legend");
    Rulers1 = AddItem(Menu, "Rulers1", "Rulers");
    ColorRange1 = Menu.addMenu(QStringLiteral("Colour Range"));
    ColorRange1->setObjectName(QStringLiteral("ColorRange1"));
    ColorRangeFixed1 = AddItem(*ColorRange1, "ColorRangeFixed1", "Fixed");
    ColorRangeAutomatic1 = AddItem(*ColorRange1, "ColorRangeAutomatic1", "Automatic");
    ColorRangeUser1 = AddItem(*ColorRange1, "ColorRangeUser1", "User...");
    ColorRangeLogarithmic1 = AddItem(*ColorRange1, "ColorRangeLogarithmic1", "Logarithmic");
    // An action group is exclusive by default, so checking one range unchecks the others.
    auto* Ranges = new QActionGroup(ColorRange1);
    for (QAction* Item : {ColorRangeFixed1, ColorRangeAutomatic1, ColorRangeUser1, ColorRangeLogarithmic1})
        Ranges->addAction(Item);
    Menu.addSeparator();
    ShowConductor1 = AddItem(Menu, "ShowConductor1", "Show Conductor");
    ShowImageCharges1 = AddItem(Menu, "ShowImageCharges1", "Show Image Charges");
    FieldArrows1 = AddItem(Menu, "FieldArrows1", "Field Arrows");
    // The defaults are set before any click; this also checks one range item, which the group then
    // keeps checked.
    SetChoices(TViewChoices());
    // triggered fires on clicks but not on setChecked(), so SetChoices() causes no callback. A
    // click on the range that is already checked reports too. The handlers hold this object, so it
    // must stay in place as long as the menu can be clicked.
    for (QAction* Item : {Legend1, Rulers1, ColorRangeFixed1, ColorRangeAutomatic1, ColorRangeUser1,
                          ColorRangeLogarithmic1, ShowConductor1, ShowImageCharges1, FieldArrows1})
        QObject::connect(Item, &QAction::triggered, &Menu, [this, Item] {
            if (OnChanged)
                OnChanged(Item->text().remove(u'&'));
        });
}

QAction* TViewChoiceMenu::RangeItem(TColorRange Range) const
{
    switch (Range) {
    case crAutomatic: return ColorRangeAutomatic1;
    case crUser: return ColorRangeUser1;
    case crLogarithmic: return ColorRangeLogarithmic1;
    case crFixed: break;
    }
    // Fixed also serves any value that has no item of its own, so the result is never null.
    return ColorRangeFixed1;
}

TViewChoices TViewChoiceMenu::Choices() const
{
    TViewChoices C;
    C.Legend = Legend1->isChecked();
    C.Rulers = Rulers1->isChecked();
    for (const TColorRange Range : {crFixed, crAutomatic, crUser, crLogarithmic})
        if (RangeItem(Range)->isChecked())
            C.ColorRange = Range;
    C.RangeMin = FRangeMin;
    C.RangeMax = FRangeMax;
    C.ShowConductor = ShowConductor1->isChecked();
    C.ShowImageCharges = ShowImageCharges1->isChecked();
    C.FieldArrows = FieldArrows1->isChecked();
    return C;
}

void TViewChoiceMenu::SetChoices(const TViewChoices& C)
{
    Legend1->setChecked(C.Legend);
    Rulers1->setChecked(C.Rulers);
    RangeItem(C.ColorRange)->setChecked(true);
    FRangeMin = C.RangeMin;
    FRangeMax = C.RangeMax;
    ShowConductor1->setChecked(C.ShowConductor);
    ShowImageCharges1->setChecked(C.ShowImageCharges);
    FieldArrows1->setChecked(C.FieldArrows);
}

void TViewChoiceMenu::RW(TRWSettings& Settings, const QString& Section, bool Save)
{
    // Starting from the present choices makes each of them the default of its own key.
    TViewChoices C = Choices();
    for (const QString& Key : ViewChoiceKeys()) {
        const QString Text = ViewChoiceText(C, Key);
        const QString Read = Settings.RWStringF(Section, Key, Text, Text, Save);
        if (Save)
            continue;
        try {
            // A text that SetViewChoice rejects by throwing is passed over, and the loop goes on
            // with the next key.
            SetViewChoice(C, Key, Read);
        } catch (const EConvertError&) {
        }
    }
    if (!Save)
        SetChoices(C);
}
