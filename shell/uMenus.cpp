// Item pictures by name, and copying, mirroring and tool buttons of menus.
#include "uMenus.h"

#include "uDBitmap.h"
#include "uDButton.h"
#include "uFiles.h"
#include "uMenuHook.h"
#include "uTranslateHook.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

constexpr int PictureSize = 16;
constexpr int ToolButtonSize = 22;

// The name without its trailing digits and one "_" before them.
QString StripItemNumber(QString Name)
{
    // Only one underscore goes, and only if digits followed it: "Open_12" gives "Open", "Open1_2"
    // gives "Open1", and "Open_" stays whole. A name of digits alone becomes empty, for which no
    // picture is found.
    qsizetype End = Name.size();
    while (End > 0 && Name[End - 1].isDigit())
        --End;
    if (End < Name.size() && End > 0 && Name[End - 1] == '_')
        --End;
    Name.truncate(End);
    return Name;
}

qsizetype LastUpperCase(const QString& Name)
{
    for (qsizetype I = Name.size() - 1; I >= 0; --I)
        if (Name[I] >= 'A' && Name[I] <= 'Z')
            return I;
    return -1;
}

// A picture with its transparent colour as clear pixels.
QImage ToItemPicture(const TDBitmap& Bitmap)
{
    // The conversion to 32 bits per pixel comes first because the loop below reads each scan line
    // as an array of QRgb.
    QImage Picture;
    Bitmap.ToBitmap(Picture);
    Picture = Picture.convertToFormat(QImage::Format_ARGB32);
    if (!Bitmap.Transparent)
        return Picture;
    // The key colour has to be in the same channel order as the converted pixels, so red and blue
    // are swapped when the bitmap has ChangeRB set. The comparison masks out alpha, and a match
    // becomes 0, which is fully clear.
    const TColor Key = ColorToRGB(Bitmap.ChangeRB ? ExchangeRB(Bitmap.TransparentColor) : Bitmap.TransparentColor);
    const QRgb Clear = qRgb(GetRValue(Key), GetGValue(Key), GetBValue(Key));
    for (int Y = 0; Y < Picture.height(); ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
        for (int X = 0; X < Picture.width(); ++X)
            if ((Row[X] & 0xFFFFFF) == (Clear & 0xFFFFFF))
                Row[X] = 0;
    }
    return Picture;
}

// The item's name; a sub-menu's item takes the name of its menu.
QString ItemName(const QAction* Item)
{
    if (!Item->objectName().isEmpty() || !Item->menu())
        return Item->objectName();
    return Item->menu()->objectName();
}

// An icon that is already there is kept, so repeated passes over a menu load nothing for such
// items. Without a usable picture the item stays as it is.
void GivePicture(QAction* Item)
{
    if (Item->isSeparator() || !Item->icon().isNull())
        return;
    const QString File = FindItemPicture(ItemName(Item));
    if (File.isEmpty())
        return;
    const QImage Picture = LoadItemPicture(File);
    if (!Picture.isNull())
        Item->setIcon(QIcon(QPixmap::fromImage(Picture)));
}

// The copy stands in for the original: triggering it triggers Item, whose own handlers do the
// work. Checked, enabled and visible states are not taken over here; SyncMenu carries them.
QAction* CopyItem(const QAction* Item, QMenu* Dest, QHash<QActionGroup*, QActionGroup*>& Groups)
{
    QAction* Copy = nullptr;
    if (Item->menu()) {
        QMenu* Sub = Dest->addMenu(Item->text());
        // The added digit keeps the names apart without losing the picture: "Open1" becomes
        // "Open11", and StripItemNumber reduces both to "Open".
        if (!Item->menu()->objectName().isEmpty())
            Sub->setObjectName(Item->menu()->objectName() + '1');
        CopyMenu(Item->menu(), Sub);
        Copy = Sub->menuAction();
    } else
        Copy = Dest->addAction(Item->text());
    if (!Item->objectName().isEmpty())
        Copy->setObjectName(Item->objectName() + '1');
    Copy->setCheckable(Item->isCheckable());
    Copy->setData(Item->data());
    Copy->setShortcut(Item->shortcut());
    Copy->setToolTip(Item->toolTip());
    Copy->setStatusTip(Item->statusTip());
    if (QActionGroup* Group = Item->actionGroup()) {
        // Copies need a group of their own, since adding them to the source group would move the
        // check mark between originals and copies. The first member met creates the mirror, and
        // later members of the same group find it in the hash.
        QActionGroup*& Mirror = Groups[Group];
        if (!Mirror) {
            Mirror = new QActionGroup(Dest);
            Mirror->setExclusive(Group->isExclusive());
        }
        Mirror->addAction(Copy);
    }
    // A sub-menu's items were already connected one by one through CopyMenu. With Item as the
    // receiver, the connection ends when the original is destroyed.
    if (!Item->menu())
        QObject::connect(Copy, &QAction::triggered, Item, &QAction::trigger);
    return Copy;
}

bool ExcludedFromToolButtons(const QString& Name)
{
    static const QStringList Excluded = {"Exit1", "Register1", "Unregister1", "DeleteFile1", "ShowSplashScreen1",
                                         "PrinterSetup1", "FileExtensions1", "Sounds1", "RegisterStartup1"};
    return Excluded.contains(Name) || Name.startsWith(QLatin1String("View"));
}

QString ToolButtonHint(const QAction* Item)
{
    // The text is translated with its "&" still in it, and the marks are removed afterwards. An
    // untranslated "&Open" with Ctrl+O gives "Open (Ctrl+O)".
    QString Hint = TranslateText(Item->text()).remove('&');
    if (!Item->shortcut().isEmpty())
        Hint += QStringLiteral(" (") + Item->shortcut().toString(QKeySequence::NativeText) + ')';
    return Hint;
}

class TToolButtonBuilder {
public:
    explicit TToolButtonBuilder(QWidget* Panel) : FPanel(Panel) {}

    // Depth first, with FLeft running on through all levels. For a menu with item A, a sub-menu
    // holding B, then item C, the buttons stand at 0, 22 and 51: the sub-menu's bevel takes 44 to
    // 50, and the outer one follows at 73. A menu without buttons of its own gets no bevel.
    void Level(const QList<QAction*>& Items, const QString& MenuName)
    {
        bool Added = false;
        for (QAction* Item : Items) {
            if (Item->menu()) {
                if (Item->menu()->objectName() != QLatin1String("Help1"))
                    Level(Item->menu()->actions(), Item->menu()->objectName());
            } else if (Wanted(Item)) {
                Button(Item);
                Added = true;
            }
        }
        if (Added)
            Bevel(MenuName);
    }

private:
    // Items without an icon are passed over, so SetMenuPictures has to run before the buttons are
    // built. Visibility counts only at that moment.
    static bool Wanted(const QAction* Item)
    {
        // Every command item acts through its triggered signal, so each counts as handled.
        return !Item->isSeparator() && !Item->objectName().isEmpty() && Item->isVisible() &&
               !Item->icon().isNull() && !ExcludedFromToolButtons(Item->objectName());
    }

    void Button(QAction* Item)
    {
        auto* Button = new TDButton(FPanel);
        Button->setObjectName(Item->objectName() + 'I');
        Button->SetCaption(QString());
        Button->setGeometry(FLeft, 0, ToolButtonSize, ToolButtonSize);
        Button->SetColor(ParentColorOf(FPanel));
        Button->setProperty("Tag", Item->data());
        Button->SetGlyph(Item->icon().pixmap(PictureSize, PictureSize).toImage());
        Button->setToolTip(ToolButtonHint(Item));
        // The button belongs to the panel and may outlive the menu item; the guarded pointer then
        // turns a click into nothing.
        Button->OnClick = [Item = QPointer<QAction>(Item)](QObject*) {
            if (Item)
                Item->trigger();
        };
        FLeft += ToolButtonSize;
    }

    void Bevel(const QString& MenuName)
    {
        auto* Line = new QFrame(FPanel);
        Line->setObjectName(MenuName + QStringLiteral("Bevel"));
        Line->setFrameShape(QFrame::VLine);
        Line->setFrameShadow(QFrame::Sunken);
        Line->setGeometry(FLeft, 0, 7, ToolButtonSize);
        FLeft += 7;
    }

    QWidget* FPanel;
    int FLeft = 0;
};

} // namespace

// Tries ever shorter names, cutting at the last capital: "FileSaveAs1" looks for "FileSaveAs",
// "FileSave" and "File" in turn. Folder must end with "/", as the name is appended directly.
QString FindItemPicture(const QString& Name, const QString& Folder)
{
    QString Stem = StripItemNumber(Name);
    while (!Stem.isEmpty()) {
        const QString File = Folder + Stem + QStringLiteral(".png");
        if (QFileInfo(File).isFile())
            return File;
        const qsizetype Cut = LastUpperCase(Stem);
        if (Cut < 0)
            break;
        // The capital itself is cut off too, so the stem shrinks on each pass and the loop ends.
        Stem.truncate(Cut);
    }
    return {};
}

QString FindItemPicture(const QString& Name)
{
    return FindItemPicture(Name, GraphDir() + QStringLiteral("Images/"));
}

// Returns a null image when loading or resizing fails, which GivePicture tests for.
QImage LoadItemPicture(const QString& FileName)
{
    TDBitmap Bitmap;
    if (!Bitmap.LoadFromFile(FileName) || Bitmap.Empty())
        return {};
    // Few colours look flat beside the shaded pictures: give them a light sheen.
    if (Bitmap.ColorCount(16) < 16)
        Bitmap.GenerateRGB(gfFade2x, {clWhite, clBlack, clWhite, clBlack}, ef06);
    if ((Bitmap.Width() != PictureSize || Bitmap.Height() != PictureSize) &&
        !Bitmap.Resize(PictureSize, PictureSize))
        return {};
    return ToItemPicture(Bitmap);
}

void SetMenuPictures(QMenu* Menu)
{
    if (!Menu)
        return;
    // Qt does not take ownership of a style set this way, so it has to outlive the menu.
    Menu->setStyle(MenuStyle());
    for (QAction* Item : Menu->actions()) {
        GivePicture(Item);
        if (Item->menu())
            SetMenuPictures(Item->menu());
    }
}

void SetMenuPictures(QMenuBar* Menu)
{
    if (!Menu)
        return;
    // A global menu bar of the desktop would draw the items itself.
    Menu->setNativeMenuBar(false);
    Menu->setStyle(MenuStyle());
    // An item on the bar without a menu passes null, which the overload for QMenu ignores.
    for (QAction* Item : Menu->actions())
        SetMenuPictures(Item->menu());
}

// Appends to whatever Dest already holds. Separators are copied as well, which keeps the positions
// that SyncMenu pairs up.
void CopyMenu(const QMenu* Src, QMenu* Dest)
{
    QHash<QActionGroup*, QActionGroup*> Groups;
    for (QAction* Item : Src->actions()) {
        if (Item->isSeparator()) {
            Dest->addSeparator();
            continue;
        }
        QAction* Copy = CopyItem(Item, Dest, Groups);
        if (Src->defaultAction() == Item)
            Dest->setDefaultAction(Copy);
    }
}

void SyncMenu(const QMenu* Src, QMenu* Dest)
{
    const QList<QAction*> From = Src->actions();
    const QList<QAction*> To = Dest->actions();
    // Pairs items from the end, so Dest may have extra items at its top. With 3 items in Src and 5
    // in Dest, the last three are matched and the first two stay untouched.
    for (qsizetype I = From.size() - 1, J = To.size() - 1; I >= 0 && J >= 0; --I, --J) {
        To[J]->setText(From[I]->text());
        // Setting the check mark from code does not emit triggered, so the original command is not
        // run.
        To[J]->setChecked(From[I]->isChecked());
        To[J]->setEnabled(From[I]->isEnabled());
        To[J]->setVisible(From[I]->isVisible());
        if (From[I]->menu() && To[J]->menu())
            SyncMenu(From[I]->menu(), To[J]->menu());
    }
}

void MenuToToolButtons(const QMenuBar* Menu, QWidget* Panel)
{
    if (!Menu || !Panel)
        return;
    // The builder is only needed during this call; the panel owns the buttons and bevels.
    // Placement starts at the left edge and removes nothing, so the panel should be empty.
    TToolButtonBuilder(Panel).Level(Menu->actions(), Menu->objectName());
}

void InstallMenuLook()
{
    // A global menu bar of the desktop would bypass the look.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    SetMenuLookHook([](QMenu& Menu) { SetMenuPictures(&Menu); });
}
