// What the main window tells assistive technology: a name for every box and what the picture
// shows; and the picture's keys, whose keyboard cursor drives the read-out as the mouse does.
#include "uMain.h"
#include "uMain_ReadOut.h"

#include "uDAccessible.h"
#include "uDImage.h"
#include "uDLabel.h"

#include <QComboBox>
#include <QLabel>

#include <utility>

// The coordinate boxes are named before "A" and "B" become their labels, so that the labels
// keep the names and only move the focus.
void TfMain::CreateAccessibility()
{
    const std::pair<QComboBox*, const char*> Named[] = {
        {ComboBoxXA, "x of wire A [m]"}, {ComboBoxYA, "y of wire A [m]"}, {ComboBoxXB, "x of wire B [m]"},
        {ComboBoxYB, "y of wire B [m]"}, {ComboBoxShow, "Colour scale"}};
    for (const auto& [Box, Name] : Named)
        for (QWidget* Spoken : SpokenWidgets(Box))
            Spoken->setAccessibleName(QString::fromUtf8(Name));
    const std::pair<TDLabel*, QComboBox*> Labelled[] = {
        {LabelAlpha, ComboBoxAlpha}, {LabelEpsilon, ComboBoxEpsilonR}, {LabelA, ComboBoxXA}, {LabelB, ComboBoxXB},
        {LabelTau, ComboBoxTau},     {LabelWire, ComboBoxWireR},       {LabelZoom, ComboBoxZoom}, {ViewLabel, ComboBoxView}};
    for (const auto& [Label, Box] : Labelled)
        Label->SetFocusControl(Box);
    ScrollImageM->setAccessibleName(QStringLiteral("Field picture"));
    ScrollImageM->OnDescribe = [this] { return PictureDescriptionText(FModel, CurrentFrame().ViewMode); };
    ScrollImageM->OnReadOut = [this] { return LabelReadOut->text(); };
    ScrollImageM->SetPictureKeys(true);
    ScrollImageM->OnKeyCursorMove = [this](QObject*) { ShowReadOut(*ScrollImageM->KeyCursor()); };
}
