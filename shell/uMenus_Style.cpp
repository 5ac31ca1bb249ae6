// The style that measures and draws every menu item through the program's own item drawing.
#include "uMenus.h"

#include "uDBitmap.h"
#include "uDForm.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// The toolkit puts no room around menu-bar items; the system that the item sizes were made for
// leaves this much on each side of the caption.
constexpr int BarItemPadding = 6;
// That system also widens every drop-down item by the width of its check mark, which the text
// column after the 20-pixel picture column relies on.
constexpr int DropDownItemPadding = 16;

// Where the item of Rect stands among the visible items of its menu.
void ItemPosition(const QWidget* Widget, const QRect& Rect, int& Index, int& Count)
{
    Index = 0;
    Count = 0;
    const auto* Menu = qobject_cast<const QMenu*>(Widget);
    if (!Menu)
        return;
    const QAction* Item = Menu->actionAt(Rect.center());
    for (QAction* Action : Menu->actions()) {
        if (!Action->isVisible())
            continue;
        if (Action == Item)
            Index = Count;
        ++Count;
    }
}

TMenuItemLook LookOf(const QStyleOptionMenuItem& Option, const QWidget* Widget, bool Bar)
{
    TMenuItemLook Item;
    const qsizetype Tab = Option.text.indexOf('\t');
    Item.Caption = Option.text.left(Tab);
    if (Tab >= 0)
        Item.ShortCut = Option.text.mid(Tab + 1);
    Item.Bar = Bar;
    Item.Separator = Option.menuItemType == QStyleOptionMenuItem::Separator;
    Item.Selected = Option.state & QStyle::State_Selected;
    Item.Enabled = Option.state & QStyle::State_Enabled;
    Item.Default = Option.menuItemType == QStyleOptionMenuItem::DefaultItem;
    Item.SubItems = Option.menuItemType == QStyleOptionMenuItem::SubMenu;
    Item.Checkable = Option.checkType != QStyleOptionMenuItem::NotCheckable;
    Item.Checked = Item.Checkable && Option.checked;
    Item.Radio = Option.checkType == QStyleOptionMenuItem::Exclusive;
    if (!Bar && !Option.icon.isNull())
        Item.Picture = Option.icon.pixmap(16, 16).toImage();
    Item.Texture = FormBackgroundOptions().Texture;
    ItemPosition(Widget, Option.rect, Item.Index, Item.Count);
    return Item;
}

void PaintItem(QPainter& Painter, const QRect& Rect, const TMenuItemLook& Item, const QFont& Font)
{
    TDBitmap Work;
    if (Rect.isEmpty() || !Work.SetSize(Rect.width(), Rect.height(), clMenu))
        return;
    DrawMenuItem(Work, Item, Font);
    Work.DrawToDC(Painter, Rect.left(), Rect.top());
}

class TMenuStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override
    {
        switch (Metric) {
        case PM_MenuPanelWidth:
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuBarPanelWidth:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarHMargin:
        case PM_MenuBarVMargin:
            // The items lie edge to edge, so the gradient runs on down the whole menu.
            return 0;
        default:
            return QProxyStyle::pixelMetric(Metric, Option, Widget);
        }
    }

    QSize sizeFromContents(ContentsType Type, const QStyleOption* Option, const QSize& Size,
                           const QWidget* Widget) const override
    {
        const auto* Item = qstyleoption_cast<const QStyleOptionMenuItem*>(Option);
        if (!Item || (Type != CT_MenuItem && Type != CT_MenuBarItem))
            return QProxyStyle::sizeFromContents(Type, Option, Size, Widget);
        const bool Bar = Type == CT_MenuBarItem;
        QSize Measured = MeasureMenuItem(LookOf(*Item, Widget, Bar), Item->font);
        Measured.rwidth() += Bar ? 2 * BarItemPadding : DropDownItemPadding;
        return Measured;
    }

    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override
    {
        const auto* Item = qstyleoption_cast<const QStyleOptionMenuItem*>(Option);
        switch (Element) {
        case CE_MenuItem:
            if (Item)
                return PaintItem(*Painter, Option->rect, LookOf(*Item, Widget, false), Item->font);
            break;
        case CE_MenuBarItem:
            if (Item)
                return PaintItem(*Painter, Option->rect, LookOf(*Item, Widget, true), Item->font);
            break;
        case CE_MenuBarEmptyArea: {
            TMenuItemLook Empty;
            Empty.Bar = true;
            Empty.Texture = FormBackgroundOptions().Texture;
            return PaintItem(*Painter, Option->rect, Empty, Widget ? Widget->font() : QFont());
        }
        case CE_MenuEmptyArea:
            return Painter->fillRect(Option->rect, ColorToQColor(clMenu));
        default:
            break;
        }
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
    }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override
    {
        if (Element == PE_PanelMenu || Element == PE_PanelMenuBar) {
            Painter->fillRect(Option->rect, ColorToQColor(clMenu));
            return;
        }
        if (Element == PE_FrameMenu)
            return;
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    }
};

} // namespace

QStyle* MenuStyle()
{
    // The application owns the style; a later application makes a new one.
    static QPointer<QStyle> Style;
    if (!Style) {
        Style = new TMenuStyle;
        Style->setParent(qApp);
    }
    return Style;
}
