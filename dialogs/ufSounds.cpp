// The "Sounds" window: the grid of events, its menu, the toggles, Apply and its kept layout.
#include "ufSounds.h"

#include "uDButton.h"
#include "uDView.h"
#include "uGetInt.h"
#include "uOutputFormat.h"
#include "uRWForms.h"
#include "uSoundPlayer.h"
#include "uSounds.h"
#include "uTranslateHook.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace {

// ".Default", what an event without a file plays.
constexpr int DefaultWinSound = 3;

// Takes no geometry, as resizeEvent places the buttons of this window.
TDButton* MakeButton(QWidget* Parent, const char* Name, const QString& Caption)
{
    auto* Button = new TDButton(Parent);
    Button->setObjectName(QLatin1String(Name));
    Button->SetCaption(Caption);
    return Button;
}

// Never returns null: an empty name or a missing file gives a TWave into which nothing was read.
// Preview relies on this when it dereferences the result, and a null Wave in a copy can therefore
// only mean "not loaded yet".
std::unique_ptr<TWave> ReadWave(const QString& FileName)
{
    auto Wave = std::make_unique<TWave>();
    const QString Path = ExpandSoundFileName(FileName);
    if (!FileName.isEmpty() && QFileInfo::exists(Path))
        Wave->ReadFromFile(Path);
    return Wave;
}

} // namespace

TfSounds::TfSounds(QWidget* Parent) : TDForm(Parent)
{
    setObjectName(QStringLiteral("fSounds"));
    setWindowFlags(Qt::Dialog);
    SetCaption(QStringLiteral("Sounds"));
    setMinimumSize(Designed(QSize(458, 160)));
    // The window is still hidden, so Qt holds the resize event back until it is shown; by then the
    // list and the buttons that resizeEvent uses exist.
    resize(Designed(QSize(458, 260)));
    SetBackground(baGradient);
    ListView = new TDView(this);
    ListView->setObjectName(QStringLiteral("ListView1"));
    ListView->setGeometry(Designed(QRect(8, 8, 442, 200)));
    // 234 is the sum of the other three widths, 114 + 56 + 64, so the file name column gets 208
    // and the four together fill the list's 442 units.
    ListView->AddColumns({{QStringLiteral("Event"), DesignedX(114), taLeftJustify},
                          {QStringLiteral("Enabled"), DesignedX(56), taLeftJustify},
                          {QStringLiteral("File Name"), DesignedX(442 - 234), taLeftJustify},
                          {QStringLiteral("Length"), DesignedX(64), taLeftJustify}});
    // The grid stores no texts; it asks for the row count and each cell through these callbacks,
    // so a change in FCopies shows up after DataChanged.
    ListView->OnGetRowCount = [this](TDView&) { return int(FCopies.size()); };
    ListView->OnGetData = [this](TDView& Sender, QString& Data, int Column, int Row, const QRect&) {
        Data = CellText(Column, Row);
        // Set for every cell, on or off, so a plain cell does not depend on what the font was left
        // at.
        Sender.CellDrawFont().setStrikeOut(CellStruckOut(Column, Row));
    };
    ListView->OnDblClick = [this](QObject*) { Preview(); };
    ButtonSounds = MakeButton(this, "ButtonSounds", QStringLiteral("&Sounds"));
    ButtonMusic = MakeButton(this, "ButtonMusic", QStringLiteral("&Music"));
    ButtonSounds->SetAutoChange(true);
    ButtonMusic->SetAutoChange(true);
    ButtonOk = MakeButton(this, "ButtonOk", QStringLiteral("&OK"));
    ButtonOk->SetDefault(true);
    ButtonCancel = MakeButton(this, "ButtonCancel", QStringLiteral("&Cancel"));
    ButtonCancel->SetCancel(true);
    ButtonApply = MakeButton(this, "ButtonApply", QStringLiteral("&Apply"));
    ButtonOk->OnClick = [this](QObject*) {
        Apply();
        SetModalResult(mrOk);
    };
    ButtonCancel->OnClick = [this](QObject*) { SetModalResult(mrCancel); };
    ButtonApply->OnClick = [this](QObject*) { Apply(); };
    CreateMenu();
    LoadEvents();
    TranslateWindow(this);
    // Comes last, so that a stored position and column layout override the defaults set above.
    RWLayout(false);
}

TfSounds::~TfSounds()
{
    // Runs however the window was closed, so the layout is kept after Cancel too. The list still
    // exists here, because Qt deletes child widgets only after this body.
    RWLayout(true);
}

void TfSounds::RWLayout(bool Save)
{
    // One routine for both directions keeps reading and writing in the same order. Without
    // settings the window just uses its defaults.
    if (TRWSettings* Settings = SoundSettings()) {
        RWFormPos(*Settings, *this, Save);
        ListView->Serialize(*Settings, Save);
    }
}

void TfSounds::CreateMenu()
{
    PopupMenu = new QMenu(this);
    const auto Add = [this](const char* Name, const QString& Caption, auto Handler) {
        QAction* Item = PopupMenu->addAction(Caption);
        Item->setObjectName(QLatin1String(Name));
        connect(Item, &QAction::triggered, this, Handler);
        return Item;
    };
    Preview1 = Add("Preview1", QStringLiteral("Preview"), [this] { Preview(); });
    // Bold marks Preview as the main action, the one a double click on the grid also runs.
    QFont Bold = Preview1->font();
    Bold.setBold(true);
    Preview1->setFont(Bold);
    Enable1 = Add("Enable1", QStringLiteral("Enable"), [this] { SetEnabled(true); });
    Disable1 = Add("Disable1", QStringLiteral("Disable"), [this] { SetEnabled(false); });
    // A click flips the item's own check mark, whatever the row's flag; UpdateMenu sets both marks
    // again before the next popup.
    Enable1->setCheckable(true);
    Disable1->setCheckable(true);
    Select1 = Add("Select1", QStringLiteral("Select..."), [this] {
        const QString File = QFileDialog::getOpenFileName(this, QStringLiteral("Select"), {},
                                                          QStringLiteral("Wave files (*.wav);;All files (*)"));
        // A cancelled file dialog returns an empty name, which SelectFile would otherwise store,
        // wiping the files of the selected rows.
        if (!File.isEmpty())
            SelectFile(File);
    });
    SetDefault1 = Add("SetDefault1", QStringLiteral("Set Default"), [this] { SetDefault(); });
    SetBeep1 = Add("SetBeep1", QStringLiteral("Set Beep"), [this] { SetBeep(); });
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        UpdateMenu();
        PopupMenu->popup(ListView->mapToGlobal(Pos));
    });
}

// The marks follow the current row alone, although the commands work on all selected rows. Current
// is tested before each index, so with no valid row both items are off and unchecked.
void TfSounds::UpdateMenu()
{
    const int Row = ListView->ActualRow();
    const bool Current = Row >= 0 && Row < int(FCopies.size());
    Enable1->setEnabled(Current);
    Disable1->setEnabled(Current);
    Enable1->setChecked(Current && FCopies[std::size_t(Row)].Enabled);
    Disable1->setChecked(Current && !FCopies[std::size_t(Row)].Enabled);
}

// Works from the bottom up: the three right buttons are placed first, the toggles copy the height
// and size of OK, and the list takes what remains. In a 458 x 260 window at unit scale the buttons
// sit at y = 228 and the list is 442 wide and 228 - 8 - 8 = 212 high.
void TfSounds::resizeEvent(QResizeEvent* Event)
{
    TDForm::resizeEvent(Event);
    const int W = width(), H = height();
    AlignDialogButtons({ButtonOk, ButtonCancel, ButtonApply}, W, H, DesignScale());
    const int Row = ButtonOk->y();
    ButtonSounds->setGeometry(DesignedX(8), Row, ButtonOk->width(), ButtonOk->height());
    // QRect's right() is the last pixel inside, hence the + 1: the first toggle covers 8 to 83, so
    // the second starts at 84 + 8 = 92.
    ButtonMusic->setGeometry(ButtonSounds->geometry().right() + 1 + DesignedX(8), Row, ButtonOk->width(),
                             ButtonOk->height());
    const int Top = DesignedY(8);
    ListView->setGeometry(ListView->x(), Top, W - DesignedX(8) - ListView->x(), Row - DesignedY(8) - Top);
}

// Copies keep the order of Sounds(), so a row number indexes both lists. Wave stays null until a
// preview or Apply needs it, which spares loading all the files when the window opens.
void TfSounds::LoadEvents()
{
    FCopies.clear();
    for (const TSound& Sound : Sounds()) {
        TDSound Copy;
        Copy.Enabled = Sound.Enabled;
        Copy.FileName = Sound.FileName;
        Refresh(Copy);
        FCopies.push_back(std::move(Copy));
    }
    ButtonSounds->SetDown(SoundsEnabled);
    ButtonMusic->SetDown(MusicEnabled);
    ListView->SetRowCount(int(FCopies.size()));
    ListView->DataChanged();
}

// Derives Exists and Length from FileName, so it has to be called after every change of the name.
// An empty name counts as not existing and has length 0.
void TfSounds::Refresh(TDSound& Copy)
{
    const QString Path = ExpandSoundFileName(Copy.FileName);
    Copy.Exists = !Copy.FileName.isEmpty() && QFileInfo::exists(Path);
    Copy.Length = Copy.Exists ? TWave::WaveLength(Path) : 0;
}

QString TfSounds::CellText(int Column, int Row) const
{
    // Both lists are checked because the name comes from the event itself and the other columns
    // from its copy.
    if (Row < 0 || Row >= int(FCopies.size()) || Row >= int(Sounds().size()))
        return {};
    const TDSound& Copy = FCopies[std::size_t(Row)];
    switch (Column) {
    case 0: return Sounds()[std::size_t(Row)].Name;
    case 1: return TranslateText(Copy.Enabled ? QStringLiteral("Yes") : QStringLiteral("No"));
    case 2: return Copy.FileName;
    case 3: return DurationToText(0, 3, false, Copy.Length, ofDisplay);
    default: return {};
    }
}

bool TfSounds::CellStruckOut(int Column, int Row) const
{
    if (Row < 0 || Row >= int(FCopies.size()))
        return false;
    const TDSound& Copy = FCopies[std::size_t(Row)];
    // An empty name is not struck out, as it stands for the default sound and not for a lost file.
    return (Column == 0 && !Copy.Enabled) || (Column == 2 && !Copy.Exists && !Copy.FileName.isEmpty());
}

// Row numbers in ascending order. When no row is flagged the current one stands in, so the
// commands also work without a selection: flags on 1 and 3 give {1, 3}, no flags with row 2
// current give {2}. With neither, the result is empty and the commands change no copy.
std::vector<int> TfSounds::SelectedEvents() const
{
    std::vector<int> Rows;
    const std::vector<char>& Selected = ListView->SelectedRows();
    for (int Row = 0; Row < int(FCopies.size()); ++Row)
        if (Row < int(Selected.size()) && Selected[std::size_t(Row)])
            Rows.push_back(Row);
    if (Rows.empty() && ListView->ActualRow() >= 0 && ListView->ActualRow() < int(FCopies.size()))
        Rows.push_back(ListView->ActualRow());
    return Rows;
}

void TfSounds::Changed()
{
    MarkSoundEventsChanged();
    ListView->DataChanged();
}

void TfSounds::Preview()
{
    for (int Row : SelectedEvents()) {
        TDSound& Copy = FCopies[std::size_t(Row)];
        if (Copy.FileName.isEmpty()) {
            PlayWinSound(DefaultWinSound);
            continue;
        }
        // The loaded wave stays in the copy, so a second preview does not read the file again and
        // Apply can hand it over.
        if (!Copy.Wave)
            Copy.Wave = ReadWave(Copy.FileName);
        SoundPlayer().Play(*Copy.Wave);
    }
}

void TfSounds::SetEnabled(bool Enabled)
{
    for (int Row : SelectedEvents())
        FCopies[std::size_t(Row)].Enabled = Enabled;
    Changed();
}

void TfSounds::SelectFile(const QString& FileName)
{
    for (int Row : SelectedEvents()) {
        TDSound& Copy = FCopies[std::size_t(Row)];
        Copy.FileName = FileName;
        // Replaces the old wave at once. Preview loads only when Wave is null, so a wave left from
        // the former file would go on playing under the new name. Each row reads its own, since a
        // copy owns its wave alone.
        Copy.Wave = ReadWave(FileName);
        Refresh(Copy);
    }
    Changed();
}

void TfSounds::SetDefault()
{
    for (int Row : SelectedEvents()) {
        TDSound& Copy = FCopies[std::size_t(Row)];
        Copy.FileName = Sounds()[std::size_t(Row)].DefaultFileName;
        // Dropping the wave makes the next Preview or Apply load the default file.
        Copy.Wave.reset();
        Refresh(Copy);
    }
    Changed();
}

void TfSounds::SetBeep()
{
    for (int Row : SelectedEvents()) {
        TDSound& Copy = FCopies[std::size_t(Row)];
        // An empty name is what makes Preview play the system's default sound for the row.
        Copy.FileName.clear();
        Copy.Wave.reset();
        Refresh(Copy);
    }
    Changed();
}

// Writes the copies into the live events and stops at the shorter list. Moving the wave leaves the
// copy's pointer null; the window may stay open after the Apply button, and a later Preview or
// Apply then reads the file again.
void TfSounds::Apply()
{
    SoundsEnabled = ButtonSounds->Down();
    MusicEnabled = ButtonMusic->Down();
    std::vector<TSound>& Events = Sounds();
    for (std::size_t I = 0; I < Events.size() && I < FCopies.size(); ++I) {
        TDSound& Copy = FCopies[I];
        Events[I].FileName = Copy.FileName;
        Events[I].Enabled = Copy.Enabled;
        // The event takes the copy's wave; a file without a loaded copy is loaded now.
        Events[I].Wave = Copy.Wave ? std::move(Copy.Wave) : ReadWave(Copy.FileName);
    }
}

void ShowSoundsWindow()
{
    RegisterSoundOptions();
    TfSounds* Form = new TfSounds(MainForm());
    // The result is not needed, because OK has already run Apply before closing. Freeing the
    // window afterwards runs the destructor, which saves the layout.
    Form->ShowModal();
    FreeForm(Form);
}
