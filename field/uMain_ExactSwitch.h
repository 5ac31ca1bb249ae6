// A small button at the right end of a notice line that switches the model to its exact
// solution, shown while the notice says the image charges do not solve the wedge.
#pragma once

#include <QToolButton>

class QAction;
class QLabel;

class TExactSwitch : public QToolButton {
public:
    // Lays itself over the right end of Notice; hidden until offered.
    explicit TExactSwitch(QLabel& Notice);
    // Shows the button, which triggers Exact; nullptr hides it.
    void Offer(QAction* Exact);

private:
    QAction* FExact = nullptr;
};
