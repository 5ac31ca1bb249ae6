// The program's own menu look: gradient item backgrounds, 16 x 16 item pictures found by the
// item's name, embossed disabled text and its own check and radio marks; and copying, mirroring
// and turning menus into tool buttons.
#pragma once

#include "uColor.h"

#include <QFont>
#include <QImage>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QStyle;
class QWidget;
class TDBitmap;

// The file of an item's picture in Folder ("Exit1" finds "Exit.png"), or empty. The name loses
// its trailing digits (and one "_" before them); then it is cut before its last upper-case letter
// while no file is found.
QString FindItemPicture(const QString& Name, const QString& Folder);
// The same in the "Images" folder of the program's graphics folder.
QString FindItemPicture(const QString& Name);
// Reads a picture file as a 16 x 16 item picture (pixels of the transparent colour clear);
// a null image when the file gives no picture.
QImage LoadItemPicture(const QString& FileName);

// What the drawing of one item needs to know.
struct TMenuItemLook {
    QString Caption = {};   // with its "&" marks
    QString ShortCut = {};  // the short-cut text, or empty
    bool Bar = false;  // an item of the main menu bar
    bool Separator = false;
    bool Selected = false;
    bool Enabled = true;
    bool Default = false;
    bool SubItems = false;
    bool Checkable = false;
    bool Checked = false;
    bool Radio = false;
    int Index = 0;  // position among the Count items of its menu
    int Count = 0;
    QImage Picture = {};  // 16 x 16 or null
    bool Texture = true;  // the window background texture option
};

// The measured size of an item in Font.
QSize MeasureMenuItem(const TMenuItemLook& Item, const QFont& Font);
// Draws the item over the whole of Work, which has the item's size.
void DrawMenuItem(TDBitmap& Work, const TMenuItemLook& Item, const QFont& Font);

// The colour pairs of item texts; Shadow clNone draws no shadow.
struct TMenuTextColors {
    TColor Main;
    TColor Shadow;
};
TMenuTextColors MenuTextColors(const TMenuItemLook& Item);
// The menu colour scaled by Factor / 64 for the background of a drop-down item: C0 … C3.
void DropDownGradient(int Index, int Count, int& Top64, int& Bottom64);

// The one style that draws every menu of the program; owned by the application.
QStyle* MenuStyle();
// Makes the menu and every sub-menu, at every depth, drawn by MenuStyle; items without a
// picture get the one FindItemPicture finds. A menu bar stays inside its window.
void SetMenuPictures(QMenuBar* Menu);
void SetMenuPictures(QMenu* Menu);
// Appends to Dest a copy of every item of Src, recursively.
void CopyMenu(const QMenu* Src, QMenu* Dest);
// Copies caption, check mark, enabled and visible state from Src to Dest, walking both item
// lists from their last items backwards, recursively.
void SyncMenu(const QMenu* Src, QMenu* Dest);
// Builds 22 x 22 tool buttons for the menu's commands into Panel.
void MenuToToolButtons(const QMenuBar* Menu, QWidget* Panel);
// Installs the look for the menus of the controls (the image view's zoom menu).
void InstallMenuLook();
// Gives each visible item of a menu bar or drop-down menu an accelerator letter of its own.
void SetMenuAccelerators(QWidget& Menu);
// Every menu bar and drop-down menu of the application gets its letters when it is shown.
void InstallMenuAccelerators();
