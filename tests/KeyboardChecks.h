// Keyboard checks of a window: Tab and Shift+Tab visit every control a keyboard user must reach
// and come back, with no box that keeps the focus; Alt and a letter act on their control.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace KeyboardChecks {

// Shows Window as the active one, as a keyboard user finds it.
inline void Activate(QWidget& Window)
{
    Window.show();
    Window.activateWindow();
    QApplication::setActiveWindow(&Window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
}

// A control Tab must stop on: shown, enabled and taking the focus by Tab. A control that hands
// its focus to another is reached through that one.
inline bool TabStop(const QWidget& Control, const QWidget& Window)
{
    return Control.window() == &Window && Control.isVisibleTo(&Window) && Control.isEnabled() &&
           (Control.focusPolicy() & Qt::TabFocus) && !Control.focusProxy();
}

inline QWidget* Focused()
{
    return QApplication::focusWidget();
}

// The focus is on Control or on a part of it, as an editable list box's text field.
inline bool HasFocus(const QWidget* Control)
{
    const QWidget* Focus = Focused();
    return Focus && (Focus == Control || Control->isAncestorOf(Focus));
}

// The focus on the first tab stop when the window has given it to none of its controls.
inline void FocusSomewhere(QWidget& Window)
{
    if (Focused() && Focused()->window() == &Window)
        return;
    for (QWidget* Next = Window.nextInFocusChain(); Next != &Window; Next = Next->nextInFocusChain())
        if (TabStop(*Next, Window)) {
            Next->setFocus(Qt::TabFocusReason);
            return;
        }
}

// Presses Key (Tab or Backtab) until the focus is back where it began; the controls on the way.
inline std::vector<QWidget*> Round(Qt::Key Key, int Limit)
{
    std::vector<QWidget*> Visited;
    QWidget* const First = Focused();
    for (int I = 0; I < Limit && First; ++I) {
        QTest::keyClick(Focused(), Key, Key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        if (Focused() == First)
            return Visited;
        Visited.push_back(Focused());
    }
    ADD_FAILURE() << "the focus did not come back to where it began";
    return Visited;
}

// Both ways round, every tab stop of Window is visited once, and Shift+Tab walks Tab's way back.
inline void ExpectTabReachesEveryControl(QWidget& Window)
{
    std::set<QWidget*> Stops;
    for (QWidget* Control : Window.findChildren<QWidget*>())
        if (TabStop(*Control, Window))
            Stops.insert(Control);
    ASSERT_NE(Focused(), nullptr);
    ASSERT_EQ(Focused()->window(), &Window);
    const int Limit = 2 * int(Stops.size()) + 2;
    std::vector<QWidget*> Forward = Round(Qt::Key_Tab, Limit);
    Forward.push_back(Focused());
    const std::set<QWidget*> Reached(Forward.begin(), Forward.end());
    EXPECT_EQ(Reached.size(), Forward.size()) << "a control was visited twice";
    for (QWidget* Stop : Stops)
        EXPECT_TRUE(Reached.count(Stop)) << "Tab never reaches " << qPrintable(Stop->objectName()) << " ("
                                         << Stop->metaObject()->className() << ")";
    std::vector<QWidget*> Backward = Round(Qt::Key_Backtab, Limit);
    Backward.push_back(Focused());
    EXPECT_EQ(std::vector<QWidget*>(Forward.rbegin() + 1, Forward.rend()),
              std::vector<QWidget*>(Backward.begin(), Backward.end() - 1));
}

// Alt and Letter, pressed where the focus is.
inline void PressAlt(Qt::Key Letter)
{
    QTest::keyClick(Focused(), Letter, Qt::AltModifier);
}

} // namespace KeyboardChecks
