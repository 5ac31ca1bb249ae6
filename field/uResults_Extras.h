// The Results window's group under its own fields: field energy, capacitance matrix and the
// charge each wire induces on the grounded sides.
#pragma once

#include <QWidget>

class QLabel;
class TDEdit;
class TFieldModel;

class TResultsExtras : public QWidget {
public:
    static constexpr int GroupHeight = 96;

    explicit TResultsExtras(QWidget* Parent);
    void Fill(const TFieldModel& Model);

    TDEdit *EditEnergy, *EditC11, *EditC12, *EditC22, *EditQInducedA, *EditQInducedB;

private:
    QLabel* FNotice;
};

// A read-only field of the Results window: button-face background, the given name and place.
TDEdit* AddResultsEdit(QWidget* Parent, const char* Name, int X, int Y);
// A row or column heading of the Results window.
void AddResultsLabel(QWidget* Parent, const char* Name, QRect Place, const char* Caption);
