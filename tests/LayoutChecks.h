// Layout checks of a window at the desktop's font and scale: every caption, button text and list
// entry is shown whole, and every control lies inside the control that holds it.
#pragma once

#include "uDButton.h"
#include "uDLabel.h"
#include "uMultiLineText.h"
#include "uStrings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace LayoutChecks {

// The application's font at a point size, in the family the windows are designed for.
class TFontSize {
public:
    explicit TFontSize(int Points)
    {
        QFont Font = QApplication::font();
        if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
            Font.setFamilies({QStringLiteral("Liberation Sans")});
        Font.setPointSize(Points);
        QApplication::setFont(Font);
    }
    ~TFontSize() { QApplication::setFont(FSaved); }
    TFontSize(const TFontSize&) = delete;
    TFontSize& operator=(const TFontSize&) = delete;

private:
    const QFont FSaved = QApplication::font();
};

inline QString Shown(const QString& Caption)
{
    return RemoveAccelerators(Caption);
}

// Text on one line of a box of Width x Height.
inline void ExpectFits(const QFontMetrics& Metrics, const QString& Text, int Width, int Height)
{
    EXPECT_LE(Metrics.horizontalAdvance(Text), Width) << qPrintable(Text);
    EXPECT_LE(Metrics.height(), Height) << qPrintable(Text);
}

inline void ExpectLabelFits(const QLabel& Label)
{
    if (Label.text().isEmpty() || Label.wordWrap())
        return;
    ExpectFits(Label.fontMetrics(), Label.textFormat() == Qt::PlainText ? Label.text() : Shown(Label.text()),
               Label.contentsRect().width(), Label.contentsRect().height());
}

// The painted label's caption in its cell: the label less its bevel and one pixel of margin.
inline void ExpectPaintedLabelFits(const TDLabel& Label)
{
    const QFontMetrics Metrics(Label.font());
    const TTextMeasure Measure{[&](const QString& S) { return Metrics.horizontalAdvance(S); }, Metrics.height()};
    const TRect Cell{0, 0, Label.width() - 4, Label.height() - 4};
    for (const TTextLine& Line : LayoutMultiLineText(Label.Caption(), Cell, TTextOptions{}, Measure))
        EXPECT_EQ(Line.Text, Label.Caption());
}

// The painted button draws its caption inside its two-pixel frame.
inline void ExpectPaintedButtonFits(const TDButton& Button)
{
    if (!Button.Caption().isEmpty() && !Button.Glyph())
        ExpectFits(Button.fontMetrics(), Shown(Button.Caption()), Button.width() - 4, Button.height() - 4);
}

inline void ExpectButtonFits(const QAbstractButton& Button)
{
    // A tool button shows its icon or arrow only.
    if (Button.text().isEmpty() || Button.inherits("QToolButton"))
        return;
    if (qobject_cast<const QCheckBox*>(&Button) || qobject_cast<const QRadioButton*>(&Button)) {
        // The style's own size for the box and its caption.
        EXPECT_LE(Button.sizeHint().width(), Button.width()) << qPrintable(Button.text());
        EXPECT_LE(Button.fontMetrics().height(), Button.height()) << qPrintable(Button.text());
        return;
    }
    // A push button's frame and margins take three pixels on each side.
    ExpectFits(Button.fontMetrics(), Shown(Button.text()), Button.width() - 6, Button.height() - 4);
}

// Every entry of a list box fits the field that shows the chosen one.
inline void ExpectComboFits(const QComboBox& Box)
{
    QStyleOptionComboBox Option;
    Option.initFrom(&Box);
    Option.editable = Box.isEditable();
    const QRect Field = Box.style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, &Box);
    for (int I = 0; I < Box.count(); ++I)
        ExpectFits(Box.fontMetrics(), Box.itemText(I), Field.width(), Field.height() + 2);
}

inline void ExpectGroupTitleFits(const QGroupBox& Group)
{
    // The title sits on the frame, kept in from its ends.
    ExpectFits(Group.fontMetrics(), Shown(Group.title()), Group.width() - 16, Group.height());
}

// Every shown control of Window, its caption whole and its place inside its holder.
inline void ExpectNothingCut(const QWidget& Window)
{
    for (const QWidget* Control : Window.findChildren<QWidget*>()) {
        if (Control->window() != &Window || !Control->isVisibleTo(&Window))
            continue;
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 (%2)").arg(Control->objectName(), Control->metaObject()->className())));
        if (!Control->parentWidget()->inherits("QAbstractScrollArea") && !Control->inherits("QScrollBar")) {
            EXPECT_TRUE(Control->parentWidget()->rect().contains(Control->geometry()));
        }
        if (const auto* Label = dynamic_cast<const TDLabel*>(Control))
            ExpectPaintedLabelFits(*Label);
        else if (const auto* Painted = dynamic_cast<const TDButton*>(Control))
            ExpectPaintedButtonFits(*Painted);
        else if (const auto* Label = qobject_cast<const QLabel*>(Control))
            ExpectLabelFits(*Label);
        else if (const auto* Button = qobject_cast<const QAbstractButton*>(Control))
            ExpectButtonFits(*Button);
        else if (const auto* Box = qobject_cast<const QComboBox*>(Control))
            ExpectComboFits(*Box);
        else if (const auto* Group = qobject_cast<const QGroupBox*>(Control))
            ExpectGroupTitleFits(*Group);
    }
}

// A window of the table below, made by its function.
using TWindowMaker = std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>;

// Each window made, shown (so that the windows that lay out on resizing have done so), checked
// and hidden again.
inline void ExpectNothingCutInAny(std::initializer_list<TWindowMaker> Windows)
{
    for (const auto& [Name, Make] : Windows) {
        SCOPED_TRACE(Name);
        const std::unique_ptr<QWidget> Window = Make();
        Window->show();
        ExpectNothingCut(*Window);
        Window->hide();
    }
}

// The test name's part for a point size.
inline std::string PointsName(const ::testing::TestParamInfo<int>& Info)
{
    return std::to_string(Info.param) + "pt";
}

} // namespace LayoutChecks
