/*
 * Shows the energy, capacitances, induced charges and voltmeter readings in a group of read-only
 * fields, and supplies the helpers that create such labels and fields. The model's quantities
 * reach the fields through Show, either directly from Fill or later, when the computation started
 * by FillLater delivers. The probe readings take a separate path: FillProbes reads them at once in
 * both cases. An undefined quantity arrives as NaN and leaves its field empty.
 */
#include "uResults_Extras.h"

#include "uDEdit.h"
#include "uDLabel.h"
#include "uMain_Voltmeter.h"
#include "uOutputFormat.h"
#include "uTranslateHook.h"

#include <QLabel>

#include <cmath>

// The parent owns the field. Its base colour is taken from the parent's button colour, so that it
// does not look like a place for input.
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

QString InducedProblemText(TInducedProblem Problem)
{
    switch (Problem) {
    // No problem means no text, so a caller can pass the result straight to a notice line.
    case ipNone: break;
    case ipCoincide:
        return TranslateText(QStringLiteral("Wires A and B coincide: their charges cancel and the capacitances are undefined."));
    case ipOpen:
        return TranslateText(QStringLiteral("The image charges do not add up to zero: the induced charge is unbounded."));
    case ipNoConvergence:
        return TranslateText(QStringLiteral("The induced charge does not converge for this scene."));
    }
    return QString();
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
    AddResultsLabel(this, "LabelVoltmeter", {16, 72, 97, 21}, "Fi1, U, Fi2 [V]");
    EditEnergy = AddResultsEdit(this, "EditEnergy", 120, 0);
    EditC11 = AddResultsEdit(this, "EditC11", 120, 24);
    EditC12 = AddResultsEdit(this, "EditC12", 280, 24);
    EditC22 = AddResultsEdit(this, "EditC22", 440, 24);
    EditQInducedA = AddResultsEdit(this, "EditQInducedA", 120, 48);
    EditQInducedB = AddResultsEdit(this, "EditQInducedB", 440, 48);
    EditProbe1 = AddResultsEdit(this, "EditProbe1", 120, 72);
    EditVoltage = AddResultsEdit(this, "EditVoltage", 280, 72);
    EditProbe2 = AddResultsEdit(this, "EditProbe2", 440, 72);
    FNotice = new QLabel(this);
    FNotice->setObjectName(QStringLiteral("LabelExtrasNotice"));
    // The last row ends at 72 + 21 = 93, so the notice at 98 lies just below it.
    FNotice->setGeometry(8, 98, 580, 15);
}

void TResultsExtras::Fill(const TFieldModel& Model)
{
    // The pending computation is cancelled first, as its result belongs to an earlier request and
    // would go to the same fields.
    FLater.Cancel();
    Show({ComputeExtras(Model), Model.WiresCoincide()});
    FillProbes(Model);
}

void TResultsExtras::FillLater(const TFieldModel& Model)
{
    // Emptied at once, so that figures of the previous model do not stand beside the new ones
    // while the computation runs.
    for (TDEdit* Edit : {EditEnergy, EditC11, EditC12, EditC22, EditQInducedA, EditQInducedB})
        Edit->clear();
    FNotice->clear();
    FillProbes(Model);
    // The first function works only on the model it is given and touches no widget; the fields are
    // written by the second. Whether the wires coincide is determined together with the figures,
    // so that both describe the same state of the model.
    FLater.Start(
        Model, [](const TFieldModel& M) { return TShown{ComputeExtras(M), M.WiresCoincide()}; },
        [this](const TShown& Shown) { Show(Shown); });
}

void TResultsExtras::Show(const TShown& Shown)
{
    const TFieldExtras& X = Shown.X;
    const std::pair<TDEdit*, long double> Fields[] = {
        {EditEnergy, X.Energy}, {EditC11, X.C.C11}, {EditC12, X.C.C12}, {EditC22, X.C.C22},
        {EditQInducedA, X.Induced.QInduced[0]}, {EditQInducedB, X.Induced.QInduced[1]},
    };
    for (const auto& [Edit, Value] : Fields)
        Edit->setText(std::isnan(Value) ? QString() : FloatToStr(Value, ofDisplay));
    QString Notice;
    // A problem with the induced charge goes before the one with the capacitances. An undefined
    // C11 is put down to a grounded side only if the wires do not coincide; when they do, the
    // notice here stays empty.
    if (X.Induced.Problem == ipOpen || X.Induced.Problem == ipNoConvergence)
        Notice = InducedProblemText(X.Induced.Problem);
    else if (std::isnan(X.C.C11) && !Shown.WiresCoincide)
        Notice = TranslateText(QStringLiteral("A wire on a grounded side: the capacitance matrix is undefined."));
    FNotice->setText(Notice);
}

void TResultsExtras::FillProbes(const TFieldModel& Model)
{
    // Cleared before the test below, so that switching the voltmeter off or removing a probe
    // leaves no old reading behind.
    for (TDEdit* Edit : {EditProbe1, EditVoltage, EditProbe2})
        Edit->clear();
    // The pointer may be null, so it is tested first. Nothing is read until both probes are
    // placed.
    if (!Voltmeter || !Voltmeter->Active() || Voltmeter->Probes().Placed < 2)
        return;
    const TProbeReading R = ReadProbes(Model, Voltmeter->Probes());
    if (R.Valid[0])
        EditProbe1->setText(FloatToStr(R.Fi[0], ofDisplay));
    if (R.Valid[1])
        EditProbe2->setText(FloatToStr(R.Fi[1], ofDisplay));
    // The voltage needs both potentials. If only the first probe is valid, its own field is filled
    // and the other two stay empty.
    if (R.Valid[0] && R.Valid[1])
        EditVoltage->setText(FloatToStr(R.U, ofDisplay));
}

void TResultsExtras::NameEdits()
{
    // The caption is read from the label as it stands, so this has to run after the window is
    // translated. A label that is not found gives an empty text.
    const auto Caption = [this](const char* Label) {
        const auto* Found = findChild<TDLabel*>(QString::fromLatin1(Label), Qt::FindDirectChildrenOnly);
        return Found ? Found->Caption() : QString();
    };
    const struct {
        TDEdit* Edit;
        const char* Heading;
        const char* Column;
    } Fields[] = {
        {EditEnergy, "LabelEnergy", nullptr},     {EditC11, "LabelCapacitance", "11"},
        {EditC12, "LabelCapacitance", "12"},      {EditC22, "LabelCapacitance", "22"},
        {EditQInducedA, "LabelInduced", "A"},     {EditQInducedB, "LabelInduced", "B"},
        {EditProbe1, "LabelVoltmeter", "Fi1"},    {EditVoltage, "LabelVoltmeter", "U"},
        {EditProbe2, "LabelVoltmeter", "Fi2"},
    };
    for (const auto& F : Fields) {
        const QString Heading = Caption(F.Heading);
        // EditC12, for example, is named "Cij [F/m], 12" when the caption is untranslated. The
        // energy has no column, so its heading alone is the name.
        F.Edit->setAccessibleName(F.Column ? Heading + QStringLiteral(", ") + QLatin1String(F.Column) : Heading);
    }
}
