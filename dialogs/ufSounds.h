// The "Sounds" window: the sound events in a grid, each with its file, flag and length, edited
// on copies through the grid's menu, previewed, and made current by Apply or OK.
#pragma once

#include "uDForm.h"
#include "uWave.h"

#include <QString>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class TDButton;
class TDView;

// The editing copy of one event.
struct TDSound {
    std::unique_ptr<TWave> Wave;
    bool Enabled = true;
    bool Exists = false;
    std::int64_t Length = 0;  // milliseconds
    QString FileName;
};

class TfSounds : public TDForm {
public:
    explicit TfSounds(QWidget* Parent = nullptr);
    // Keeps the window's position and the grid's layout in the sound settings.
    ~TfSounds() override;

    // Fills the editing copies from the events.
    void LoadEvents();
    // Makes the copies and the two toggles current.
    void Apply();
    // The cell text of an event's column (0 event, 1 enabled, 2 file name, 3 length).
    QString CellText(int Column, int Row) const;
    // A disabled event's name and a file that does not exist are struck out.
    bool CellStruckOut(int Column, int Row) const;
    const std::vector<TDSound>& Copies() const { return FCopies; }

    // What the grid's menu does to every selected row.
    void Preview();
    void SetEnabled(bool Enabled);
    void SelectFile(const QString& FileName);
    void SetDefault();
    void SetBeep();

    TDView* ListView;
    TDButton* ButtonSounds;
    TDButton* ButtonMusic;
    TDButton* ButtonOk;
    TDButton* ButtonCancel;
    TDButton* ButtonApply;
    QMenu* PopupMenu;
    QAction* Preview1;
    QAction* Enable1;
    QAction* Disable1;
    QAction* Select1;
    QAction* SetDefault1;
    QAction* SetBeep1;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void CreateMenu();
    void UpdateMenu();
    std::vector<int> SelectedEvents() const;
    void Refresh(TDSound& Copy);
    void Changed();
    void RWLayout(bool Save);

    std::vector<TDSound> FCopies;
};

// Shows the window modally and frees it.
void ShowSoundsWindow();
