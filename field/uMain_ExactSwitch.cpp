// The notice line's switch to the exact solution.
#include "uMain_ExactSwitch.h"

#include "uTranslateHook.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>

TExactSwitch::TExactSwitch(QLabel& Notice) : QToolButton(&Notice)
{
    setObjectName(QStringLiteral("ButtonExact"));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // Inside the label, so that neither window's layout changes for it.
    auto* Layout = new QHBoxLayout(&Notice);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addStretch(1);
    Layout->addWidget(this);
    hide();
    connect(this, &QToolButton::clicked, this, [this] {
        if (FExact)
            FExact->trigger();
    });
}

void TExactSwitch::Offer(QAction* Exact)
{
    FExact = Exact;
    if (Exact) {
        setText(TranslateText(QStringLiteral("Switch to Exact (conformal)")));
        setMaximumHeight(parentWidget()->height());
    }
    setVisible(Exact != nullptr);
}
