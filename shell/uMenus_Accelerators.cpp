// Accelerator letters on every menu bar and drop-down menu, chosen when the menu is shown, so
// that they hold in every language and for items added or renamed later.
#include "uMenus.h"

#include "uAccelerators.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

class TAcceleratorFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show && (qobject_cast<QMenu*>(Watched) || qobject_cast<QMenuBar*>(Watched)))
            SetMenuAccelerators(*static_cast<QWidget*>(Watched));
        return false;
    }
};

} // namespace

void SetMenuAccelerators(QWidget& Menu)
{
    QList<QAction*> Items;
    QStringList Captions;
    for (QAction* Item : Menu.actions())
        if (!Item->isSeparator() && Item->isVisible()) {
            Items.append(Item);
            Captions.append(Item->text());
        }
    const QStringList Marked = AddAccelerators(Captions);
    for (qsizetype I = 0; I < Items.size(); ++I)
        if (Marked[I] != Captions[I])
            Items[I]->setText(Marked[I]);
}

void InstallMenuAccelerators()
{
    static TAcceleratorFilter* Filter = nullptr;
    if (Filter || !qApp)
        return;
    Filter = new TAcceleratorFilter(qApp);
    qApp->installEventFilter(Filter);
}
