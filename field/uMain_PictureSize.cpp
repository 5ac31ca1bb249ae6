// The picture size: its arithmetic, its settings and its controls.
#include "uMain_PictureSize.h"

#include "uRWSettings.h"
#include "uTranslateHook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

void TPictureSize::RW(TRWSettings& Settings, const QString& Section, bool Save)
{
    // The settings work on a plain int; K starts as the current Kind, which is what a save writes.
    int K = Kind;
    Settings.RWNum(Section, QStringLiteral("PictureSize"), K, Save);
    Settings.RWNum(Section, QStringLiteral("PictureWidth"), Width, Save);
    Settings.RWNum(Section, QStringLiteral("PictureHeight"), Height, Save);
    // Limited before the cast, so that a stored number outside the enum, such as 7, becomes
    // pkCustom.
    Kind = TPictureSizeKind(std::clamp(K, int(pkVisible), int(pkCustom)));
    Width = std::clamp(Width, 1, MaxExportSide);
    Height = std::clamp(Height, 1, MaxExportSide);
}

TFieldFrame ScaledFrame(const TFieldFrame& Frame, int ViewWidth, int ViewHeight, int Width, int Height)
{
    // The smaller ratio lets the whole view fit: 800 x 600 drawn at 1920 x 1080 gives min(2.4,
    // 1.8) = 1.8. The lower limit of 1 avoids dividing by an empty view's side.
    const long double Factor = std::min((long double)Width / std::max(ViewWidth, 1),
                                        (long double)Height / std::max(ViewHeight, 1));
    TFieldFrame Scaled = Frame;
    Scaled.Scale = Frame.Scale * Factor;
    // Scales the view's centre and steps back half the new width. In that example, with OfsX = 0,
    // this is 400 * 1.8 - 960 = -240, so 240 more pixels of the plane show on each side.
    Scaled.OfsX = int(std::nearbyint((Frame.OfsX + ViewWidth / 2.0L) * Factor - Width / 2.0L));
    Scaled.OfsY = int(std::nearbyint((Frame.OfsY + ViewHeight / 2.0L) * Factor - Height / 2.0L));
    return Scaled;
}

namespace {

QSpinBox* SideBox(int Value, QWidget* Parent)
{
    auto* Box = new QSpinBox(Parent);
    // Must precede setValue, as a new spin box stops at 99 and would cut the value.
    Box->setRange(1, MaxExportSide);
    Box->setValue(Value);
    return Box;
}

} // namespace

TPictureSizeBox::TPictureSizeBox(const TPictureSize& Size, QSize ViewSize, QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("PictureSizeBox"));
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->addWidget(new QLabel(TranslateText(QStringLiteral("Size:")), this));
    FVisible = new QRadioButton(TranslateText(QStringLiteral("Visible Area (%1 x %2)")).arg(ViewSize.width()).arg(ViewSize.height()), this);
    FWhole = new QRadioButton(TranslateText(QStringLiteral("Whole Model at the Current Zoom")), this);
    FCustom = new QRadioButton(TranslateText(QStringLiteral("Width x Height:")), this);
    FWidth = SideBox(Size.Width, this);
    FHeight = SideBox(Size.Height, this);
    for (QWidget* W : std::initializer_list<QWidget*>{FVisible, FWhole, FCustom, FWidth})
        Row->addWidget(W);
    Row->addWidget(new QLabel(QStringLiteral("x"), this));
    Row->addWidget(FHeight);
    Row->addStretch(1);
    (Size.Kind == pkWhole ? FWhole : Size.Kind == pkCustom ? FCustom : FVisible)->setChecked(true);
}

// The sides are returned whichever button is checked, so typed numbers outlast a switch to another
// choice.
TPictureSize TPictureSizeBox::Value() const
{
    return {FWhole->isChecked() ? pkWhole : FCustom->isChecked() ? pkCustom : pkVisible, FWidth->value(), FHeight->value()};
}
