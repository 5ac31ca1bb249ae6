/*
 * Shows the two limits as text and turns the outcome of reading them into marks on the boxes.
 * Keystrokes go out through OnTyped with both texts; problems come back through Mark, which
 * ShowChoices calls after setting the texts and reading them again. A box's tool tip is also where
 * its problem is kept, and Problem reads it from there.
 */
#include "uMain_RangeBoxes.h"

#include "uDAccessible.h"
#include "uDEdit.h"
#include "uTranslateHook.h"

#include <QFormLayout>

#include <cmath>
#include <utility>

namespace {

// An empty Problem clears the mark, the accessible text and the tool tip together.
void MarkBox(TDEdit* Box, const QString& Problem)
{
    MarkEditError(Box, !Problem.isEmpty());
    SetAccessibleProblem(Box, Problem);
    Box->setToolTip(Problem);
}

void ShowText(TDEdit* Box, const QString& Text)
{
    // setText moves the cursor to the end and drops the undo history, which would disturb someone
    // typing.
    if (Box->text() != Text)
        Box->setText(Text);
}

// The problems of the minimum's box and of the maximum's, in this order.
std::pair<QString, QString> ProblemsOf(const TTypedRange& T, bool Logarithmic)
{
    QString Min = T.MinimumError, Max = T.MaximumError;
    const QString Needed = TranslateText(QStringLiteral("A number is needed"));
    // A reading error is kept in preference to this message. In a logarithmic range only two empty
    // boxes pass: with 1 as the minimum and nothing as the maximum, the maximum is marked.
    if (!Logarithmic || !T.Empty()) {
        if (!T.HasMinimum && Min.isEmpty())
            Min = Needed;
        if (!T.HasMaximum && Max.isEmpty())
            Max = Needed;
    }
    switch (T.Problem) {
    case rpNone: break;
    case rpNotFinite: {
        const QString Finite = TranslateText(QStringLiteral("The limit must be a finite number"));
        (std::isfinite(T.Minimum) ? Max : Min) = Finite;
        break;
    }
    case rpNotBelow: Min = Max = TranslateText(QStringLiteral("The minimum must be below the maximum")); break;
    case rpNotPositive: Min = TranslateText(QStringLiteral("A logarithmic range needs a minimum above zero")); break;
    }
    return {Min, Max};
}

} // namespace

TRangeBoxes::TRangeBoxes(QWidget* Parent) : QWidget(Parent, Qt::Tool)
{
    setObjectName(QStringLiteral("RangeBoxes"));
    setWindowTitle(TranslateText(QStringLiteral("Colour Range")));
    EditMin = new TDEdit(this);
    EditMin->setObjectName(QStringLiteral("EditRangeMin"));
    EditMax = new TDEdit(this);
    EditMax->setObjectName(QStringLiteral("EditRangeMax"));
    auto* Layout = new QFormLayout(this);
    Layout->addRow(TranslateText(QStringLiteral("Minimum")), EditMin);
    Layout->addRow(TranslateText(QStringLiteral("Maximum")), EditMax);
    for (TDEdit* Box : {EditMin, EditMax})
        connect(Box, &QLineEdit::textEdited, this, [this] {
            if (OnTyped)
                OnTyped(EditMin->text(), EditMax->text());
        });
}

void TRangeBoxes::SetTexts(const QString& Minimum, const QString& Maximum)
{
    ShowText(EditMin, Minimum);
    ShowText(EditMax, Maximum);
}

void TRangeBoxes::Mark(const TTypedRange& Typed, bool Logarithmic)
{
    const auto [Min, Max] = ProblemsOf(Typed, Logarithmic);
    MarkBox(EditMin, Min);
    MarkBox(EditMax, Max);
}

void TRangeBoxes::ShowChoices(const TViewChoices& Choices)
{
    const bool Decades = Choices.ColorRange == crLogarithmic;
    SetTexts(Choices.RangeMin, Choices.RangeMax);
    Mark(ReadTypedRange(Choices.RangeMin, Choices.RangeMax, Decades), Decades);
}

QString TRangeBoxes::Problem(bool Maximum) const
{
    return (Maximum ? EditMax : EditMin)->toolTip();
}
