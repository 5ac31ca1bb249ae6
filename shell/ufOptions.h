// The options dialog: built from an option table, a label and an editor per option, a reset
// button per option, a template selector and OK, Cancel and Apply.
#pragma once

#include "uColor.h"
#include "uDForm.h"
#include "uOptions.h"

#include <QList>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class TDButton;

// Told the index of each option whose value the dialog changed.
using TOptionChanged = std::function<void(int OptionIndex)>;

// A named value set the template selector offers: one value per option.
struct TOptionTemplate {
    QString Name;
    TOptionParams Values;
};

// Cells of the option grid, in design units: the window scales them by its font.
inline constexpr int OptionColumnWidth = 318;
inline constexpr int OptionRowHeight = 32;

struct TOptionsGrid {
    int Columns = 1;
    int Rows = 0;
};
// Count options in columns: Count div 16 + 1 columns to start with, more while the rows do not
// fit and more columns do.
TOptionsGrid OptionsGrid(int Count, int ColumnsFit, int RowsFit);

// A colour as the colour editor shows it, its readable name in the user's language or its
// number, and back; false with a message when the text is neither a colour's name nor a number.
QString ColorEditText(std::int32_t Value);
bool ColorFromText(const QString& Text, std::int32_t& Value, QString& Message);

class TfOptions : public TDForm {
public:
    // Params are the caller's current values; they change only through Apply or OK.
    TfOptions(const QString& Caption, std::span<const TOption> Options,
              std::vector<TOptionTemplate> Templates, TOptionChanged OptionChanged,
              std::span<TParam> Params, QWidget* Parent = nullptr);
    ~TfOptions() override;

    QComboBox* ComboBoxTemplate;
    TDButton* ButtonOk;
    TDButton* ButtonCancel;
    TDButton* ButtonApply;

    // The controls of option Index; null where the kind has none.
    QWidget* Editor(int Index) const { return FRows[Index].Editor; }
    QLabel* Label(int Index) const { return FRows[Index].Label; }
    TDButton* BrowseButton(int Index) const { return FRows[Index].Browse; }
    TDButton* DefaultButton(int Index) const { return FRows[Index].Default; }
    const TOptionsGrid& Grid() const { return FGrid; }

    // The value an editor holds now; marks the editor and sets its hint on the way.
    TParam ReadEditor(int Index);
    // Reads every editor into the current values and tells the handler of each change.
    void Apply();
    // Shows the "<<" buttons and enables Apply as the editors differ.
    void RefreshState();
    // "Previous", "Default" or a template.
    void SelectTemplate(int Index);

private:
    struct TOptionRow {
        QLabel* Label = nullptr;
        QWidget* Editor = nullptr;
        TDButton* Browse = nullptr;
        TDButton* Default = nullptr;
        QAction* Swatch = nullptr;  // the colour editor's picture of its colour
    };

    void CreateTemplateLine();
    void CreateRows();
    void CreateRow(int Index);
    void LayOutRows();
    void LayOutRow(int Index, int Left, int Top);
    QWidget* CreateEditor(int Index);
    void ConnectChange(QWidget* Editor);
    void CreateButtons();
    void SizeToGrid();
    void FillEditors(std::span<const TParam> Values);
    void FillEditor(int Index, const TParam& Value);
    void SetHint(int Index, const QString& Hint);
    QString DefaultText(int Index) const;
    void Browse(int Index);
    void ResetToDefault(int Index);
    TParam ReadNumber(int Index, const QString& Text);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    std::span<const TOption> FOptions;
    std::vector<TOptionTemplate> FTemplates;
    TOptionChanged FOptionChanged;
    std::span<TParam> FParams;
    QList<TOptionRow> FRows;
    TOptionsGrid FGrid;
    bool FFilling = false;
};

// Builds the dialog over the main window, shows it modally and frees it; true when closed with
// OK.
bool ShowOptions(const QString& Caption, std::span<const TOption> Options,
                 std::vector<TOptionTemplate> Templates, TOptionChanged OptionChanged,
                 std::span<TParam> Params);
