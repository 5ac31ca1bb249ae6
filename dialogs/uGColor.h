// The colour dialog: one colour chosen by its channels, hue, lightness and saturation, its
// number, colour strips, basic colours, system colours or the starting and default colours,
// with the colour reduced to a bit depth beside it; modal, or live with every change applied.
#pragma once

#include "uColor.h"
#include "uDForm.h"
#include "uDImage.h"
#include "uParserMsg.h"

#include <QPixmap>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class TDButton;
class TRWSettings;

// Told every new colour of the live dialog.
using TOnApplyColor = std::function<void(TColor Color)>;

// A 16 x 16 picture of the colour, framed in its contrast colour, for menus and editors.
QPixmap ColorSwatch(TColor C);

// The 36 basic colours: two rows of spectrum hues (full and half bright), black, six greys and
// white, and four soft tints.
inline constexpr int BasicColorCount = 36;
TColor BasicColor(int Index);
// Where a basic colour's swatch sits inside its bevel.
QPoint BasicColorPos(int Index);

// RGB reduced to what Bits bits per pixel show (1, 4, 15, 18, 24 or 32).
TColor ReduceColor(TColor RGB, int Bits);
inline constexpr std::array<int, 6> ColorBitDepths{1, 4, 15, 18, 24, 32};

// A number as the edits show it: "$" and upper-case hexadecimal digits, or decimal in the
// display format. The base is passed to the formatting, never switched for the process.
QString ColorNumberText(qint64 Value, bool Hexadecimal);

// The quantity a colour strip shows.
enum TColorStripKind : int { ckRed, ckGreen, ckBlue, ckHue, ckLightness, ckSaturation };
// The colour of column X of a strip Width columns wide, for the colour RGB and its HLS value.
TColor StripColumnColor(TColorStripKind Kind, int X, int Width, TColor RGB, THLSColor HLS);
// The column of the strip's marker; -1 for none (the hue of grey).
int StripMarkerColumn(TColorStripKind Kind, int Width, TColor RGB, THLSColor HLS);

// A colour strip: paints its quantity across its width and reports clicks and drags.
class TColorStrip : public TDImage {
public:
    TColorStrip(TColorStripKind Kind, QWidget* Parent);
    TColorStripKind Kind() const { return FKind; }
    // Told the column under the mouse on a press and on moves with the button held.
    std::function<void(int X)> OnPick;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    TColorStripKind FKind;
};

class TfGColor : public TDForm {
public:
    explicit TfGColor(QWidget* Parent = nullptr);

    // Starts the dialog on Color; see GetColor.
    void Start(const QString& Caption, TColor Color, TColor Default, TOnApplyColor OnApply);
    TColor NowColor() const { return FNowColor; }
    TColor NowRGB() const { return NowRGB_; }
    THLSColor NowHLS() const { return FNowHLS; }
    // The system-colour popup; its last item is "None".
    QMenu* PopupMenu() const { return FPopup; }
    // Reads (Save false) or writes the two combo selections.
    void RWOptions(TRWSettings& Settings, bool Save);

    QLineEdit* EditR;
    QLineEdit* EditG;
    QLineEdit* EditB;
    QLineEdit* EditRGBA;
    QLineEdit* EditH;
    QLineEdit* EditL;
    QLineEdit* EditS;
    std::array<TColorStrip*, 6> Strips{};
    TDButton* ButtonR;
    TDButton* ButtonG;
    TDButton* ButtonB;
    TDButton* PanelDefaultColor;
    TDButton* PanelPrevious;
    TDButton* PanelCurrent;
    TDButton* PanelNowBitColor;
    QComboBox* ComboBoxBitDepth;
    QComboBox* ComboBoxNF;
    std::array<QLabel*, BasicColorCount> PanelColor{};
    QLabel* ShapeBorder;
    TDButton* ButtonOk;
    TDButton* ButtonCancel;
    TDButton* ButtonApply;

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateChannelRows();
    QLineEdit* MakeRow(const QString& Caption, int Top, TColorStripKind Kind, int StripWidth, TColor Tint);
    void CreateColorButtons();
    void CreateBasicColors();
    void CreatePopup();
    void CreateDialogButtons();

    void SetColor(TColor C);
    bool SetRGB(TColor V);
    bool SetHLS(THLSColor V);
    void Changed();
    void RefreshView();
    void RefreshEdits(const QLineEdit* Source);
    void ShowColor(TDButton* Button, TColor C);
    void MoveShapeBorder();
    void StripPicked(TColorStripKind Kind, int X, int Width);
    void EditChanged(QLineEdit* Edit);
    void Invert(int Channel);
    void Pick(TColor C);
    void OkClick();
    void CancelClick();
    bool Hexadecimal() const;
    int BitDepth() const;

    TParserMessages Messages;
    TColor CurColor = clBlack;
    TColor DefColor = clBlack;
    TOnApplyColor FOnApply;
    TColor FNowColor = clBlack;
    TColor NowRGB_ = clBlack;
    THLSColor FNowHLS;
    QMenu* FPopup = nullptr;
};

// Asks for a colour. Without OnApply the dialog is modal: true and Color := the colour when
// closed with OK, false and Color unchanged otherwise. With OnApply the dialog stays open on
// top, calls OnApply with the starting colour and on every change, and returns true at once
// without writing Color.
bool GetColor(const QString& Caption, TColor& Color, TColor Default, TOnApplyColor OnApply = {});

// The one dialog window, made on first use with the main window as its owner.
TfGColor* GColorForm();
// Frees the window; the next use makes a new one.
void FreeGColorForm();
// Where the dialog keeps its bit depth and number format (section "ColorDialog"); none: not kept.
void SetGColorSettings(TRWSettings* Settings);

// Lets the image views' zoom menus open the live integer and colour dialogs.
void InstallZoomDialogs();
