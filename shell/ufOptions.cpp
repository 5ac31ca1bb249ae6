// The options dialog built from an option table.
#include "ufOptions.h"

#include "uDButton.h"
#include "uDEdit.h"
#include "uDIniFile.h"
#include "uGColor.h"
#include "uGetInt.h"
#include "uInputFormat.h"
#include "uOutputFormat.h"
#include "uParserMsg.h"
#include "uRWForms.h"
#include "uStrings.h"
#include "uTranslateHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int FirstRowTop = 40;
constexpr int ButtonHeight = 24;
constexpr int SmallButton = 20;
// With a browse button the editor stops at 254 and the 20 wide button fills up to 274, where an
// editor without one ends. The reset button then starts at 274 + 8 = 282 in both cases, so these
// buttons line up down a column.
constexpr int EditorEnd = 274;
constexpr int EditorEndBrowse = 254;

bool HasBrowse(TVisualStyle Typ)
{
    return Typ == vsSpin || Typ == vsFloat || Typ == vsString || Typ == vsFilename ||
           Typ == vsDirectory || Typ == vsStrings || Typ == vsTime || Typ == vsColor;
}

// Letters, digits and underscores stay, the rest is dropped: "Tab width" gives "Tabwidth". Names
// that differ only in dropped characters give the same object name.
QString IdentifierName(const QString& Name)
{
    QString Result;
    for (QChar C : Name)
        if (C.isLetterOrNumber() || C == u'_')
            Result += C;
    return Result;
}

TDButton* MakeButton(QWidget* Parent, const QString& Name, const QString& Caption)
{
    auto* Button = new TDButton(Parent);
    Button->setObjectName(Name);
    Button->SetCaption(Caption);
    return Button;
}

QString DurationText(std::int32_t Ms)
{
    return DurationToText(2, -3, false, Ms, ofDisplay);
}

// One parameter serves the float and the integer kinds, since a long double holds each 32-bit
// integer exactly; the casts back lose nothing for them.
QString NumberText(TVisualStyle Typ, long double Value)
{
    switch (Typ) {
    case vsFloat: return FloatToStr(Value, ofDisplay);
    case vsTime: return DurationText(std::int32_t(Value));
    default: return IntToText(std::int32_t(Value), ofDisplay);
    }
}

// The text of a value chosen in the kind's own dialog; false when the dialog was cancelled.
bool AskText(QWidget* Parent, const QString& Caption, QString& Text, bool MultiLine)
{
    // FIXME: a plain Qt input box stands in for the program's own text and time dialogs.
    bool Ok = false;
    const QString Result = MultiLine ? QInputDialog::getMultiLineText(Parent, Caption, Caption, Text, &Ok)
                                     : QInputDialog::getText(Parent, Caption, Caption, QLineEdit::Normal, Text, &Ok);
    if (Ok)
        Text = Result;
    return Ok;
}

bool AskPath(QWidget* Parent, const QString& Caption, bool Folder, QString& Text)
{
    const QString Path = Folder ? QFileDialog::getExistingDirectory(Parent, Caption, Text)
                                : QFileDialog::getOpenFileName(Parent, Caption, Text);
    // Qt's file dialogs report a cancel as an empty path, so Text keeps its old value then.
    if (!Path.isEmpty())
        Text = Path;
    return !Path.isEmpty();
}

// The answer comes back as display text rather than as a value, so that it goes through the editor
// and is parsed like typed input. Number and colour dialogs start from Value, the others from
// Text; on false Text is unchanged.
bool AskValue(QWidget* Parent, const TOption& Option, const QString& Caption, const TParam& Value, QString& Text)
{
    switch (Option.Typ) {
    case vsSpin: {
        qint32 Number = Value.Num;
        if (!GetNumber(Caption, Number, Option.Minimum, Option.Default, Option.Maximum))
            return false;
        Text = IntToText(Number, ofDisplay);
        return true;
    }
    case vsColor: {
        TColor Color = TColor(Value.Num);
        if (!GetColor(Caption, Color, TColor(Option.Default)))
            return false;
        Text = ColorEditText(std::int32_t(Color));
        return true;
    }
    case vsFilename:
    case vsDirectory: return AskPath(Parent, Caption, Option.Typ == vsDirectory, Text);
    case vsString:
    case vsTime: return AskText(Parent, Caption, Text, false);
    default: return false;  // the float kind has no editor dialog
    }
}

} // namespace

// Rows are the count divided by the columns, rounded up. For 40 options that is 40 / 16 + 1 = 3
// columns and 42 / 3 = 14 rows; if only 12 rows fit and 5 columns do, a fourth column brings it to
// 43 / 4 = 10 rows. The starting columns are not cut down to ColumnsFit, and the loop ends with
// too many rows when no further column fits. No options give one column and no rows.
TOptionsGrid OptionsGrid(int Count, int ColumnsFit, int RowsFit)
{
    TOptionsGrid Grid;
    Grid.Columns = Count / 16 + 1;
    const auto RowsFor = [Count](int Columns) { return (Count + Columns - 1) / Columns; };
    Grid.Rows = RowsFor(Grid.Columns);
    while (Grid.Rows > RowsFit && Grid.Columns < ColumnsFit) {
        ++Grid.Columns;
        Grid.Rows = RowsFor(Grid.Columns);
    }
    return Grid;
}

QString ColorEditText(std::int32_t Value)
{
    const QString Readable = ColorReadableName(TColor(Value));
    return Readable.isEmpty() ? ColorToText(TColor(Value)) : TranslateText(Readable);
}

// A colour is known by the name the editor shows, by that name in English and by the toolkit's
// name ("clBtnFace"), in any letter case.
bool ColorFromText(const QString& Text, std::int32_t& Value, QString& Message)
{
    const QString Trimmed = Text.trimmed();
    // Names are tried before numbers, and the first colour in the list wins where two share a
    // name.
    for (TColor C : NamedColors())
        for (const QString& Name : {ColorEditText(std::int32_t(C)), ColorReadableName(C), ColorToText(C)})
            if (Name.compare(Trimmed, Qt::CaseInsensitive) == 0) {
                Value = std::int32_t(C);
                return true;
            }
    TParserMessages Messages;
    // The range spans both the signed and the unsigned 32-bit numbers, so a colour may be written
    // either way: 4294967295 and -1 end up as the same Value, -1. On failure Value stays as the
    // caller set it, which ReadEditor relies on for its fallback.
    const qint64 Number = TextToScaledInt64(Trimmed, ifDisplay, &Messages, INT32_MIN, Value, UINT32_MAX, 1);
    if (Messages.Count() > 0 || Trimmed.isEmpty()) {
        Message = Trimmed.isEmpty() ? TranslateText(QStringLiteral("No color given.")) : Messages.ToString();
        return false;
    }
    Value = std::int32_t(std::uint32_t(Number));
    return true;
}

// Options and Params are only viewed, so the caller's arrays have to outlive the dialog, and
// Params needs an entry for each option, buttons included, because both are indexed alike. The
// order of the steps matters: LayOutRows sets the grid that SizeToGrid measures, SizeToGrid places
// buttons that must exist by then, and FillEditors ends in RefreshState, which needs ButtonApply
// and each row's controls.
TfOptions::TfOptions(const QString& Caption, std::span<const TOption> Options,
                     std::vector<TOptionTemplate> Templates, TOptionChanged OptionChanged,
                     std::span<TParam> Params, QWidget* Parent)
    : TDForm(Parent), FOptions(Options), FTemplates(std::move(Templates)),
      FOptionChanged(std::move(OptionChanged)), FParams(Params)
{
    setObjectName(QStringLiteral("fOptions"));
    setWindowFlags(Qt::Dialog);
    SetCaption(Caption);
    SetBackground(baGradient);
    CreateTemplateLine();
    CreateRows();
    CreateButtons();
    // Translated before the layout, which follows the labels' translated widths, and before
    // the editors and hints get texts that are already in the user's language.
    TranslateWindow(this);
    LayOutRows();
    SizeToGrid();
    // Without MainIni the window's position is neither read here nor written by the destructor.
    if (MainIni)
        RWFormPos(*MainIni, *this, false);
    FillEditors(FParams);
}

TfOptions::~TfOptions()
{
    if (MainIni)
        RWFormPos(*MainIni, *this, true);
}

void TfOptions::CreateTemplateLine()
{
    ComboBoxTemplate = new QComboBox(this);
    ComboBoxTemplate->setObjectName(QStringLiteral("ComboBoxTemplate"));
    // These two items hold indexes 0 and 1, so the templates start at 2; SelectTemplate counts on
    // that order.
    ComboBoxTemplate->addItem(QStringLiteral("Previous"));
    ComboBoxTemplate->addItem(QStringLiteral("Default"));
    for (const TOptionTemplate& Template : FTemplates)
        ComboBoxTemplate->addItem(Template.Name);
    ComboBoxTemplate->setGeometry(Designed(QRect(8, 8, 150, 22)));
    // The activated signal comes only from a choice by the user, and also when the same item is
    // chosen again, so "Previous" can be picked repeatedly to drop later edits.
    connect(ComboBoxTemplate, &QComboBox::activated, this, [this](int Index) { SelectTemplate(Index); });
}

void TfOptions::CreateRows()
{
    const int Count = int(FOptions.size());
    // Sized once before the rows are made, as CreateRow keeps a reference into the list while it
    // works. The click handlers hold the row's index instead of such a reference.
    FRows.resize(Count);
    for (int I = 0; I < Count; ++I)
        CreateRow(I);
}

void TfOptions::CreateRow(int Index)
{
    const TOption& Option = FOptions[Index];
    TOptionRow& Row = FRows[Index];
    // A button carries its own caption and has no value, so its row gets neither a label nor a
    // reset button.
    if (Option.Typ != vsButton) {
        Row.Label = new QLabel(SplitCamelCase(Option.Name), this);
        // A buddy answers only to the label's shortcut key; mouse clicks on the label are passed
        // on by eventFilter.
        Row.Label->installEventFilter(this);
    }
    Row.Editor = CreateEditor(Index);
    Row.Editor->setObjectName(IdentifierName(Option.Name));
    if (Row.Label) {
        Row.Label->setBuddy(Row.Editor);
        Row.Editor->setAccessibleName(Row.Label->text());
    }
    // The colour editor is made by CreateEditor's default branch, which makes the cast valid. The
    // icon is empty until ReadEditor paints it.
    if (Option.Typ == vsColor)
        Row.Swatch = static_cast<QLineEdit*>(Row.Editor)->addAction(QIcon(), QLineEdit::LeadingPosition);
    if (HasBrowse(Option.Typ)) {
        Row.Browse = MakeButton(this, QStringLiteral("Browse") + QString::number(Index), QStringLiteral("..."));
        Row.Browse->OnClick = [this, Index](QObject*) { Browse(Index); };
        Row.Browse->setAccessibleName(QStringLiteral("Browse..."));
    }
    if (Option.Typ != vsButton) {
        Row.Default = MakeButton(this, QStringLiteral("Default") + QString::number(Index), QStringLiteral("<<"));
        Row.Default->OnClick = [this, Index](QObject*) { ResetToDefault(Index); };
        Row.Default->setAccessibleName(QStringLiteral("Default Value"));
    }
}

void TfOptions::LayOutRows()
{
    const QRect Work = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QSize Frame = frameGeometry().size() - size();
    const QSize Cell = Designed(QSize(OptionColumnWidth, OptionRowHeight));
    // At scale one and without a frame, a work area of 1920 by 1040 fits (1920 - 8) / 318 = 6
    // columns and (1040 - 88) / 32 = 29 rows. The 88 are the same additions that SizeToGrid makes
    // to the height, so the two have to change together. The lower limit of 1 keeps the grid
    // usable on a tiny screen.
    const int ColumnsFit = std::max(1, (Work.width() - Frame.width() - DesignedX(8)) / Cell.width());
    const int RowsFit =
        std::max(1, (Work.height() - Frame.height() - DesignedY(ButtonHeight + FirstRowTop + 24)) / Cell.height());
    const int Count = int(FRows.size());
    FGrid = OptionsGrid(Count, ColumnsFit, RowsFit);
    for (int I = 0; I < Count; ++I) {
        // Options run down a column before the next one starts: with 10 rows, option 23 lands in
        // column 2, row 3, both counted from 0.
        const int Column = FGrid.Rows > 0 ? I / FGrid.Rows : 0;
        const int Row = FGrid.Rows > 0 ? I % FGrid.Rows : 0;
        LayOutRow(I, DesignedX(8) + Cell.width() * Column, DesignedY(FirstRowTop) + Cell.height() * Row);
    }
}

void TfOptions::LayOutRow(int Index, int Left, int Top)
{
    const TOption& Option = FOptions[Index];
    TOptionRow& Row = FRows[Index];
    // Design units from here: the labels' widths are measured in the font in use already.
    const int RowHeight = DesignedY(OptionRowHeight), Gap = DesignedX(8);
    const QSize Small = Designed(QSize(SmallButton, SmallButton));
    int EditorLeft = Left;
    if (Row.Label) {
        Row.Label->adjustSize();
        Row.Label->move(Left, Top + (RowHeight - Row.Label->height()) / 2);
        EditorLeft = Left + Row.Label->width() + Gap;
    }
    // A text memo's own size hint is several lines tall and would cover the rows below, so it gets
    // a fixed height of one row.
    const int Height = Option.Typ == vsStrings ? DesignedY(32) : Row.Editor->sizeHint().height();
    const int Right = Left + DesignedX(Row.Browse ? EditorEndBrowse : EditorEnd);
    // The right edge is fixed and the left one follows the translated label, so a long label
    // shortens the editor. When the label leaves no room, the editor keeps the width of one gap
    // instead of a negative one.
    Row.Editor->setGeometry(EditorLeft, Top + (RowHeight - Height) / 2, std::max(Gap, Right - EditorLeft), Height);
    const int SmallTop = Top + (RowHeight - Small.height()) / 2;
    int Next = Right + Gap;
    if (Row.Browse) {
        Row.Browse->setGeometry(QRect(QPoint(Right, SmallTop), Small));
        Next = Right + Small.width() + Gap;
    }
    if (Row.Default)
        Row.Default->setGeometry(QRect(QPoint(Next, SmallTop), Small));
}

QWidget* TfOptions::CreateEditor(int Index)
{
    const TOption& Option = FOptions[Index];
    // Kinds from vsUnknown on are refused before a control is made; the exception leaves through
    // the dialog's constructor.
    if (Option.Typ >= vsUnknown)
        throw EOptionError("Invalid option type.");
    QWidget* Editor = nullptr;
    switch (Option.Typ) {
    case vsCheck: Editor = new QCheckBox(QStringLiteral(" "), this); break;
    case vsCombo: {
        auto* Box = new QComboBox(this);
        Box->setMaxVisibleItems(16);
        Box->addItems(ComboItems(Option));
        // A combo value counts from Minimum while its items count from 0: Minimum 5 and Default 7
        // select item 2. FillEditor subtracts Minimum in the same way and ReadEditor adds it back.
        Box->setCurrentIndex(Option.Default - Option.Minimum);
        Editor = Box;
        break;
    }
    case vsButton: {
        TDButton* Button = MakeButton(this, QString(), SplitCamelCase(Option.Name));
        // A click reaches the handler at once, without Apply, so edits still waiting in other rows
        // are not in the current values at that moment.
        Button->OnClick = [this, Index](QObject*) {
            if (FOptionChanged)
                FOptionChanged(Index);
        };
        // Returns ahead of ConnectChange, as a button has no value whose change could matter.
        return Button;
    }
    case vsStrings: {
        auto* Memo = new QPlainTextEdit(this);
        Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Editor = Memo;
        break;
    }
    // The remaining kinds share this line editor, and the other methods reach it as a QLineEdit.
    default: Editor = new TDEdit(this); break;
    }
    ConnectChange(Editor);
    return Editor;
}

void TfOptions::ConnectChange(QWidget* Editor)
{
    // Setting an editor from code raises the same signals as typing does. The flag holds them back
    // while rows are being filled; otherwise each filled row would make RefreshState read all
    // rows, some still holding old values.
    const auto Changed = [this] {
        if (!FFilling)
            RefreshState();
    };
    if (auto* Check = qobject_cast<QCheckBox*>(Editor))
        connect(Check, &QCheckBox::toggled, this, Changed);
    else if (auto* Box = qobject_cast<QComboBox*>(Editor))
        connect(Box, &QComboBox::currentIndexChanged, this, Changed);
    else if (auto* Memo = qobject_cast<QPlainTextEdit*>(Editor))
        connect(Memo, &QPlainTextEdit::textChanged, this, Changed);
    else if (auto* Edit = qobject_cast<QLineEdit*>(Editor))
        connect(Edit, &QLineEdit::textChanged, this, Changed);
}

void TfOptions::SizeToGrid()
{
    const int Width = std::max(DesignedX(8) + DesignedX(OptionColumnWidth) * FGrid.Columns, DesignedX(3 * 84 + 32));
    const int Height = FGrid.Rows * DesignedY(OptionRowHeight) + DesignedY(ButtonHeight + FirstRowTop + 24);
    setFixedSize(Width, Height);
    // The upper line lies 4 units above the first row and the lower one 40 above the bottom edge.
    // With 10 rows the height is 320 + 88 = 408, the rows end at 360 and the lower line is at 368.
    for (int Top : {DesignedY(FirstRowTop - 4), Height - DesignedY(ButtonHeight + 16)}) {
        auto* Line = new QFrame(this);
        Line->setFrameShape(QFrame::HLine);
        Line->setFrameShadow(QFrame::Sunken);
        Line->setGeometry(DesignedX(8), Top, Width - DesignedX(16), 2);
    }
    AlignDialogButtons({ButtonOk, ButtonCancel, ButtonApply}, Width, Height, DesignScale());
}

void TfOptions::CreateButtons()
{
    ButtonOk = MakeButton(this, QStringLiteral("ButtonOk"), QStringLiteral("&OK"));
    ButtonOk->SetDefault(true);
    ButtonCancel = MakeButton(this, QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"));
    ButtonCancel->SetCancel(true);
    ButtonApply = MakeButton(this, QStringLiteral("ButtonApply"), QStringLiteral("&Apply"));
    ButtonOk->OnClick = [this](QObject*) {
        // RefreshState enables Apply only while an editor differs from the current values, so OK
        // without a change writes nothing and calls no handler. With a change, the handlers have
        // run before the modal result is set.
        if (ButtonApply->isEnabled())
            Apply();
        SetModalResult(mrOk);
    };
    ButtonCancel->OnClick = [this](QObject*) { SetModalResult(mrCancel); };
    ButtonApply->OnClick = [this](QObject*) { Apply(); };
}

// Works for the current values, the defaults and templates alike, and touches editors only: the
// current values stay as they are until Apply. Rows beyond the end of Values keep what they show.
// The single RefreshState at the end replaces the ones held back during the loop.
void TfOptions::FillEditors(std::span<const TParam> Values)
{
    FFilling = true;
    for (int I = 0; I < FRows.size() && I < int(Values.size()); ++I)
        FillEditor(I, Values[I]);
    FFilling = false;
    RefreshState();
}

void TfOptions::FillEditor(int Index, const TParam& Value)
{
    const TOption& Option = FOptions[Index];
    QWidget* Editor = FRows[Index].Editor;
    switch (Option.Typ) {
    // Any value but 0 checks the box; ReadEditor gives -1 back for a checked one.
    case vsCheck: static_cast<QCheckBox*>(Editor)->setChecked(Value.Bool != 0); break;
    case vsCombo: static_cast<QComboBox*>(Editor)->setCurrentIndex(Value.Num - Option.Minimum); break;
    case vsButton: break;
    case vsStrings: static_cast<QPlainTextEdit*>(Editor)->setPlainText(Value.Str); break;
    case vsString:
    case vsFilename:
    case vsDirectory: static_cast<QLineEdit*>(Editor)->setText(Value.Str); break;
    case vsColor:
        // A long colour name shows its start, where the name begins.
        static_cast<QLineEdit*>(Editor)->setText(ColorEditText(Value.Num));
        static_cast<QLineEdit*>(Editor)->setCursorPosition(0);
        break;
    // The float kind keeps its value in Float, the kinds of the default branch in Num, so it needs
    // a case of its own.
    case vsFloat: static_cast<QLineEdit*>(Editor)->setText(NumberText(vsFloat, Value.Float)); break;
    default: static_cast<QLineEdit*>(Editor)->setText(NumberText(Option.Typ, Value.Num)); break;
    }
}

QString TfOptions::DefaultText(int Index) const
{
    const TOption& Option = FOptions[Index];
    switch (Option.Typ) {
    case vsCheck: return TranslateText(Option.Default != 0 ? QStringLiteral("true") : QStringLiteral("false"));
    // An index outside the items gives an empty text here, not a failure.
    case vsCombo: return TranslateText(ComboItems(Option).value(Option.Default - Option.Minimum));
    case vsColor: return ColorEditText(Option.Default);
    case vsSpin:
    case vsFloat:
    case vsTime:
        // A spin option with default 8 and range 1 to 32 reads "8 [1..32]".
        return NumberText(Option.Typ, Option.Default) + QStringLiteral(" [") + NumberText(Option.Typ, Option.Minimum) +
               QStringLiteral("..") + NumberText(Option.Typ, Option.Maximum) + u']';
    default: return Option.DefaultStr;
    }
}

void TfOptions::SetHint(int Index, const QString& Hint)
{
    const TOptionRow& Row = FRows[Index];
    // The casts give the list's elements one type. Label and Default are null for a button, Browse
    // for kinds without a dialog.
    for (QWidget* W : {static_cast<QWidget*>(Row.Label), Row.Editor, static_cast<QWidget*>(Row.Browse),
                       static_cast<QWidget*>(Row.Default)})
        if (W)
            W->setToolTip(Hint);
}

TParam TfOptions::ReadNumber(int Index, const QString& Text)
{
    const TOption& Option = FOptions[Index];
    TParserMessages Messages;
    TParam Value;
    // TextToMs takes unsigned limits. A negative one is raised to 0 first, as a plain conversion
    // would turn -1 into 4294967295.
    if (Option.Typ == vsFloat)
        Value.Float = double(TextToReal(Text, ifDisplay, &Messages, Option.Minimum, Option.Default, Option.Maximum));
    else if (Option.Typ == vsTime)
        Value.Num = std::int32_t(TextToMs(Text, quint32(std::max(0, Option.Minimum)), quint32(std::max(0, Option.Default)),
                                          quint32(std::max(0, Option.Maximum)), ifDisplay, &Messages));
    else
        Value.Num = TextToScaledInt(Text, ifDisplay, Option.Minimum, Option.Default, Option.Maximum, 1, &Messages);
    // A parser message shows only in the mark and the hint; the parser's result is returned either
    // way, and RefreshState and Apply use it like any other value.
    MarkEditError(FRows[Index].Editor, Messages.Count() > 0);
    SetHint(Index, Messages.Count() > 0 ? Messages.ToString()
                                        : TranslateText(QStringLiteral("Default: ")) + DefaultText(Index));
    return Value;
}

// More than a getter: each call also renews the row's error mark, hint and swatch where its kind
// has them. RefreshState leans on this to keep the display in step with the text.
TParam TfOptions::ReadEditor(int Index)
{
    const TOption& Option = FOptions[Index];
    QWidget* Editor = FRows[Index].Editor;
    const QString DefaultHint = TranslateText(QStringLiteral("Default: ")) + DefaultText(Index);
    TParam Value;
    switch (Option.Typ) {
    case vsCheck: Value.Bool = static_cast<QCheckBox*>(Editor)->isChecked() ? -1 : 0; break;
    case vsCombo: Value.Num = static_cast<QComboBox*>(Editor)->currentIndex() + Option.Minimum; break;
    case vsButton: return Value;
    case vsStrings: Value.Str = static_cast<QPlainTextEdit*>(Editor)->toPlainText(); break;
    case vsString: Value.Str = static_cast<QLineEdit*>(Editor)->text(); break;
    case vsFilename:
    case vsDirectory: {
        Value.Str = static_cast<QLineEdit*>(Editor)->text();
        const QFileInfo Info(Value.Str);
        // A path that does not exist, or a folder where a file is wanted, is marked but still
        // returned as the value. An empty path is marked too.
        MarkEditError(Editor, !(Option.Typ == vsFilename ? Info.isFile() : Info.isDir()));
        break;
    }
    case vsColor: {
        // Stands as the result when the text is no colour, since ColorFromText leaves Value alone
        // on failure.
        Value.Num = Option.Default;
        QString Message;
        const bool Valid = ColorFromText(static_cast<QLineEdit*>(Editor)->text(), Value.Num, Message);
        MarkEditError(Editor, !Valid);
        SetHint(Index, Valid ? DefaultHint : Message);
        FRows[Index].Swatch->setIcon(Valid ? QIcon(ColorSwatch(TColor(Value.Num))) : QIcon());
        // The swatch is a button of its own to a screen reader: it says the colour it shows.
        FRows[Index].Swatch->setText(Valid ? ColorEditText(Value.Num) : Message);
        // Returns here because the common SetHint below would replace the error message with the
        // default hint. ReadNumber sets its own hint for the same reason.
        return Value;
    }
    default: return ReadNumber(Index, static_cast<QLineEdit*>(Editor)->text());
    }
    SetHint(Index, DefaultHint);
    return Value;
}

void TfOptions::RefreshState()
{
    bool Changed = false;
    for (int I = 0; I < FRows.size(); ++I) {
        // Skipped because a button row has no reset button: its Default pointer is null.
        if (FOptions[I].Typ == vsButton)
            continue;
        // Read for each row even once a change is found, because reading renews the marks and
        // hints. The short circuit below saves only the comparison.
        const TParam Value = ReadEditor(I);
        // The reset button is visible only while the editor's value differs from the option's
        // default, which is a separate question from whether it differs from the current value.
        FRows[I].Default->setVisible(!IsDefault(FOptions[I], Value));
        Changed = Changed || ParamDiffers(FOptions[I], Value, FParams[I]);
    }
    ButtonApply->setEnabled(Changed);
}

void TfOptions::Apply()
{
    QList<int> Changed;
    for (int I = 0; I < FRows.size(); ++I) {
        if (FOptions[I].Typ == vsButton)
            continue;
        const TParam Value = ReadEditor(I);
        // Compared before the assignment below, which overwrites the old value.
        if (ParamDiffers(FOptions[I], Value, FParams[I]))
            Changed << I;
        FParams[I] = Value;
    }
    // Handlers run only after all values are stored, so one that looks at several options sees the
    // complete new set. They are called in the order of the table, once for each changed option.
    if (FOptionChanged)
        for (int I : Changed)
            FOptionChanged(I);
    // The editors are now compared with the values just stored, or with what a handler made of
    // them, which normally turns Apply off again.
    RefreshState();
}

void TfOptions::SelectTemplate(int Index)
{
    if (Index == 0) {
        // "Previous" means the values of the last Apply, or those the dialog was opened with when
        // there was none, because Apply overwrites FParams.
        FillEditors(FParams);
    } else if (Index == 1) {
        TOptionParams Defaults(FOptions.size());
        DefaultParams(FOptions, Defaults);
        FillEditors(Defaults);
    } else if (Index - 2 < int(FTemplates.size())) {
        // Template items follow the two fixed ones: index 3 shows FTemplates[1].
        FillEditors(FTemplates[std::size_t(Index - 2)].Values);
    }
}

void TfOptions::ResetToDefault(int Index)
{
    TParam Default;
    DefaultParam(FOptions[Index], Default);
    // FillEditor does not raise the flag itself, so it is set around the call and one RefreshState
    // follows.
    FFilling = true;
    FillEditor(Index, Default);
    FFilling = false;
    RefreshState();
}

void TfOptions::Browse(int Index)
{
    const TOption& Option = FOptions[Index];
    const QString Caption = TranslateText(SplitCamelCase(Option.Name));
    QWidget* Editor = FRows[Index].Editor;
    // The memo is the only editor with a browse button that is no QLineEdit, so it is dealt with
    // first and the cast below finds a line editor for the other kinds.
    if (auto* Memo = qobject_cast<QPlainTextEdit*>(Editor)) {
        QString Text = Memo->toPlainText();
        if (AskText(this, Caption, Text, true))
            Memo->setPlainText(Text);
        return;
    }
    auto* Edit = qobject_cast<QLineEdit*>(Editor);
    QString Text = Edit->text();
    // Gives the number and colour dialogs the parsed value to start from, while Text keeps what
    // the user typed for the others.
    const TParam Value = ReadEditor(Index);
    // The new text raises textChanged, which checks it and updates the buttons, so no refresh is
    // needed here.
    if (AskValue(this, Option, Caption, Value, Text))
        Edit->setText(Text);
}

bool TfOptions::eventFilter(QObject* Watched, QEvent* Event)
{
    // Handles presses on a row's label by moving the focus to its editor, and consumes them. Other
    // events go on to the base class.
    if (Event->type() == QEvent::MouseButtonPress)
        for (const TOptionRow& Row : FRows)
            if (Row.Label == Watched) {
                Row.Editor->setFocus(Qt::MouseFocusReason);
                return true;
            }
    return TDForm::eventFilter(Watched, Event);
}

bool ShowOptions(const QString& Caption, std::span<const TOption> Options,
                 std::vector<TOptionTemplate> Templates, TOptionChanged OptionChanged,
                 std::span<TParam> Params)
{
    // Lives on the stack for the length of the modal loop, so the views of the caller's arrays
    // stay valid, and its destructor stores the window's position on return.
    TfOptions Dialog(Caption, Options, std::move(Templates), std::move(OptionChanged), Params, MainForm());
    // False does not mean that Params are unchanged: values taken over by Apply stay when the
    // dialog is then cancelled.
    return Dialog.ShowModal() == mrOk;
}
