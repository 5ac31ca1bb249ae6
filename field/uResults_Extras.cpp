#include "uResults_Extras.h"

#include "uDEdit.h"
#include "uDLabel.h"
#include "uMain_Extras.h"
#include "uOutputFormat.h"
#include "uTranslateHook.h"

#include <QLabel>

#include <cmath>

TDEdit* AddResultsEdit(QWidget* Parent, const char* Name, int X, int Y)
{
    auto* Edit = new TDEdit(Parent);
    Edit->setObjectName(QString::fromLatin1(Name));
    Edit->setGeometry(X, Y, 145, 21);
    Edit->setReadOnly(true);
    QPalette Palette = Edit->palette();
    Palette.setColor(QPalette::Base, Parent->palette().color(QPalette::Button));
    Edit->setPalette(Palette);
    return Edit;
}

void AddResultsLabel(QWidget* Parent, const char* Name, QRect Place, const char* Caption)
{
    auto* Label = new TDLabel(Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setGeometry(Place);
    Label->Displ().SetFormat(QStringLiteral("88"));
    Label->SetBevelOuter(bvLowered);
    Label->SetCaption(QString::fromLatin1(Caption));
}

// The rows continue the window's columns: A at 120, AB at 280, B at 440.
TResultsExtras::TResultsExtras(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("GroupExtras"));
    AddResultsLabel(this, "LabelEnergy", {16, 0, 97, 21}, "W' [J/m]");
    AddResultsLabel(this, "LabelCapacitance", {16, 24, 97, 21}, "Cij [F/m]");
    AddResultsLabel(this, "LabelInduced", {16, 48, 97, 21}, "Q ind. [C/m]");
    EditEnergy = AddResultsEdit(this, "EditEnergy", 120, 0);
    EditC11 = AddResultsEdit(this, "EditC11", 120, 24);
    EditC12 = AddResultsEdit(this, "EditC12", 280, 24);
    EditC22 = AddResultsEdit(this, "EditC22", 440, 24);
    EditQInducedA = AddResultsEdit(this, "EditQInducedA", 120, 48);
    EditQInducedB = AddResultsEdit(this, "EditQInducedB", 440, 48);
    FNotice = new QLabel(this);
    FNotice->setObjectName(QStringLiteral("LabelExtrasNotice"));
    FNotice->setGeometry(8, 74, 580, 15);
}

void TResultsExtras::Fill(const TFieldModel& Model)
{
    const TFieldExtras X = ComputeExtras(Model);
    const std::pair<TDEdit*, long double> Fields[] = {
        {EditEnergy, X.Energy}, {EditC11, X.C.C11}, {EditC12, X.C.C12}, {EditC22, X.C.C22},
        {EditQInducedA, X.Induced.QInduced[0]}, {EditQInducedB, X.Induced.QInduced[1]},
    };
    for (const auto& [Edit, Value] : Fields)
        Edit->setText(std::isnan(Value) ? QString() : FloatToStr(Value, ofDisplay));
    QString Notice;
    if (X.Induced.Problem == ipOpen)
        Notice = TranslateText(QStringLiteral("The image charges do not add up to zero: the induced charge is unbounded."));
    else if (std::isnan(X.C.C11) && !Model.WiresCoincide())
        Notice = TranslateText(QStringLiteral("A wire on a grounded side: the capacitance matrix is undefined."));
    FNotice->setText(Notice);
}
