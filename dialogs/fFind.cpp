// The find dialog and its installation as the grid views' Ctrl+F.
#include "fFind.h"

#include "uDButton.h"
#include "uFindHook.h"
#include "uGetInt.h"
#include "uRWForms.h"
#include "uTextFilter.h"
#include "uTranslateHook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>

namespace {

const QString OptionsSection = QStringLiteral("Options");

} // namespace

// Filter is kept by reference and used until the dialog closes, so it must outlive the dialog.
// Settings may be null, and then nothing is read or stored.
TfFindDialog::TfFindDialog(TTextFilter& Filter, TRWSettings* Settings, QWidget* Parent)
    : TDForm(Parent), FTextFilter(Filter), FSettings(Settings)
{
    // RWFormPos uses this name as the settings section of the window's place, so changing it loses
    // the stored place.
    setObjectName(QStringLiteral("fFindDialog"));
    setWindowFlags(Qt::Tool);
    SetCaption(QStringLiteral("Find Text"));
    resize(244, 196);
    CreateControls();
    // The size is still the designed 244 by 196 here, as the layout is scaled only in the next
    // step.
    AlignDialogButtons({ButtonOk, ButtonCancel}, width(), height());
    ScaleDesignedLayout();
    // Before the earlier patterns are read: they are the user's own texts.
    TranslateWindow(this);
    // The stored values are applied with the boxes' signals blocked, so the filter learns of them
    // only from TakeOptions when the dialog is shown.
    RWOptions(false);
}

void TfFindDialog::CreateControls()
{
    cbPattern = new QComboBox(this);
    cbPattern->setObjectName(QStringLiteral("cbPattern"));
    cbPattern->setEditable(true);
    // Pressing Enter in the edit field adds nothing to the list; OkClick adds the pattern itself.
    cbPattern->setInsertPolicy(QComboBox::NoInsert);
    cbPattern->setGeometry(8, 24, 228, 22);
    auto* Label = new QLabel(QStringLiteral("&Text to find:"), this);
    Label->setBuddy(cbPattern);
    Label->setGeometry(8, 6, 228, 16);
    cbIgnoreCaseSensitive = MakeCheckBox("cbIgnoreCaseSensitive", QStringLiteral("Ignore &Case Sensitive"), 54, true);
    cbIgnoreDiacriticMarks = MakeCheckBox("cbIgnoreDiacriticMarks", QStringLiteral("Ignore &Diacritic Marks"), 76, true);
    cbWholeWordsOnly = MakeCheckBox("cbWholeWordsOnly", QStringLiteral("&Whole Words Only"), 98, false);
    cbWholeWordsOnly->setEnabled(false);
    cbInteligentMode = MakeCheckBox("cbInteligentMode", QStringLiteral("&Intelligent Mode"), 120, true);
    cbInteligentMode->setToolTip(QStringLiteral("\"this is my pen\" can be found with pattern \"t i m p\""));
    ButtonOk = new TDButton(this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->SetCaption(QStringLiteral("&OK"));
    ButtonOk->SetDefault(true);
    ButtonOk->OnClick = [this](QObject*) { OkClick(); };
    ButtonCancel = new TDButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->SetCaption(QStringLiteral("&Cancel"));
    ButtonCancel->SetCancel(true);
    ButtonCancel->OnClick = [this](QObject*) { close(); };
    // Connected after the boxes have their initial checks, so building the dialog does not touch
    // the filter. From here on each edit or click by the user reaches the filter at once, without
    // waiting for OK.
    connect(cbPattern, &QComboBox::editTextChanged, this, [this](const QString& Text) { FTextFilter.SetPattern(Text); });
    connect(cbIgnoreCaseSensitive, &QCheckBox::toggled, this, [this](bool On) { FTextFilter.SetIgnoreCaseSensitive(On); });
    connect(cbIgnoreDiacriticMarks, &QCheckBox::toggled, this, [this](bool On) { FTextFilter.SetIgnoreDiacriticMarks(On); });
    connect(cbWholeWordsOnly, &QCheckBox::toggled, this, [this](bool On) { FTextFilter.SetWholeWords(On); });
    connect(cbInteligentMode, &QCheckBox::toggled, this, [this](bool On) { FTextFilter.SetIntelligentMode(On); });
}

// Name also yields the key under which RWCheckBox stores the mark, and Checked is the value that
// stays when nothing is stored.
QCheckBox* TfFindDialog::MakeCheckBox(const char* Name, const QString& Caption, int Top, bool Checked)
{
    auto* Box = new QCheckBox(Caption, this);
    Box->setObjectName(QLatin1String(Name));
    Box->setChecked(Checked);
    Box->setGeometry(8, Top, 228, 20);
    return Box;
}

// One routine reads and writes, so both directions use the same keys. For the pattern only the
// current text is kept, not the list of earlier ones.
void TfFindDialog::RWOptions(bool Save)
{
    if (!FSettings)
        return;
    RWComboBox(*FSettings, OptionsSection, *cbPattern, Save);
    for (QCheckBox* Box : {cbIgnoreCaseSensitive, cbIgnoreDiacriticMarks, cbWholeWordsOnly, cbInteligentMode})
        RWCheckBox(*FSettings, OptionsSection, *Box, Save);
    RWFormPos(*FSettings, *this, Save);
}

// The filter takes the dialog's pattern and options; its owner filters once per change.
void TfFindDialog::TakeOptions()
{
    FTextFilter.SetIgnoreCaseSensitive(cbIgnoreCaseSensitive->isChecked());
    FTextFilter.SetIgnoreDiacriticMarks(cbIgnoreDiacriticMarks->isChecked());
    FTextFilter.SetWholeWords(cbWholeWordsOnly->isChecked());
    FTextFilter.SetIntelligentMode(cbInteligentMode->isChecked());
    // The pattern goes last, so the options are already in place when the text arrives.
    FTextFilter.SetPattern(cbPattern->currentText());
}

// Brings the filter in line with the boxes: the stored values were loaded silently, and closeEvent
// clears the filter, so a dialog shown again has to hand its pattern over anew.
void TfFindDialog::showEvent(QShowEvent* Event)
{
    TDForm::showEvent(Event);
    TakeOptions();
    cbPattern->setFocus();
}

// The filter already follows the edit field, so OK only puts the pattern at the top of the list
// and closes, which clears the filter as Cancel does. findText matches whole texts and case by
// default, so "Pen" and "pen" become two entries.
void TfFindDialog::OkClick()
{
    const QString Pattern = FTextFilter.Pattern();
    if (!Pattern.isEmpty() && cbPattern->findText(Pattern) < 0)
        cbPattern->insertItem(0, Pattern);
    close();
}

// Both buttons and the window's own close button end here, so the options are stored and the
// filter is cleared whichever way the dialog is closed.
void TfFindDialog::closeEvent(QCloseEvent* Event)
{
    RWOptions(true);
    FTextFilter.Clear();
    TDForm::closeEvent(Event);
}

void TfFindDialog::resizeEvent(QResizeEvent* Event)
{
    TDForm::resizeEvent(Event);
    // Keeps the right margin equal to the designed 8, scaled: at scale 1 a width of 244 gives 244
    // - 8 - 8 = 228, the designed width. Qt holds back the resize event of a hidden widget until
    // it is shown, so the constructor's early resize does not get here before cbPattern exists.
    cbPattern->resize(width() - cbPattern->x() - DesignedX(8), cbPattern->height());
}

// The dialog is not modal: the call returns while it is open. Owner becomes its parent and deletes
// it along with itself unless it is deleted earlier.
TfFindDialog* ShowFindDialog(TTextFilter& Filter, TRWSettings* Settings, QWidget* Owner)
{
    auto* Dialog = new TfFindDialog(Filter, Settings, Owner);
    Dialog->show();
    return Dialog;
}

// The hook keeps the bare Settings pointer, which must stay valid as long as a grid can open the
// dialog.
void InstallFindDialog(TRWSettings* Settings)
{
    TFindHook Hook;
    Hook.CreateFilter = [] { return std::make_unique<TTextFilter>(); };
    Hook.ShowFindDialog = [Settings](TRowFilter& Filter, QWidget* Owner) -> QWidget* {
        // The hook's interface knows only TRowFilter, while the dialog needs the pattern and
        // options of TTextFilter. Filters from CreateFilter pass this cast; another kind opens no
        // dialog and returns null.
        auto* Text = dynamic_cast<TTextFilter*>(&Filter);
        return Text ? ShowFindDialog(*Text, Settings, Owner) : nullptr;
    };
    SetFindHook(std::move(Hook));
}
