// Holding a window's place inside a screen's available area.
#include "uRWForms_Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Where Length starts along an axis so that [Start, Start + Length) lies inside [Low, High); a
// length too large starts at Low.
int Within(int Start, int Length, int Low, int High)
{
    // The upper limit is applied first and Low last, so Low wins when both cannot hold. In 0 to
    // 1000, a length of 300 at 900 moves to 700, while a length of 1200 gives -200 and then 0.
    return std::max(Low, std::min(Start, High - Length));
}

// Picks the screen with the largest common area; on a tie the earlier one in Qt's list stays.
const QScreen* ScreenShowing(const QRect& Frame)
{
    const QScreen* Best = nullptr;
    qint64 BestArea = 0;
    for (const QScreen* Screen : QGuiApplication::screens()) {
        const QRect Common = Screen->availableGeometry().intersected(Frame);
        // Multiplied in 64 bits, since the product of two int sides can overflow int.
        const qint64 Area = qint64(Common.width()) * Common.height();
        if (!Common.isEmpty() && Area > BestArea) {
            Best = Screen;
            BestArea = Area;
        }
    }
    return Best ? Best : QGuiApplication::primaryScreen();
}

// QRect's right() and bottom() lie one short of the true edge, but on both rectangles alike, so
// the differences are exact.
QMargins FrameMargins(const QWidget& Form)
{
    const QRect Frame = Form.frameGeometry(), Client = Form.geometry();
    return {Client.left() - Frame.left(), Client.top() - Frame.top(), Frame.right() - Client.right(),
            Frame.bottom() - Client.bottom()};
}

} // namespace

QRect FitFrameInto(const QRect& Client, const QMargins& Margins, const QRect& Available, QSize MinimumSize)
{
    const QSize Room = Available.marginsRemoved(Margins).size();
    // The minimum is applied last, so it wins over the room and the result can be larger than
    // Available.
    const QSize Size = Client.size().boundedTo(Room).expandedTo(MinimumSize);
    const QRect Frame = QRect(Client.topLeft(), Size).marginsAdded(Margins);
    // The end is left plus width because right() would be one pixel less.
    const int Left = Within(Frame.left(), Frame.width(), Available.left(), Available.left() + Available.width());
    const int Top = Within(Frame.top(), Frame.height(), Available.top(), Available.top() + Available.height());
    // Within placed the frame's corner; adding the margins turns it back into the client's, which
    // setGeometry expects.
    return {QPoint(Left + Margins.left(), Top + Margins.top()), Size};
}

void KeepOnScreen(QWidget& Form)
{
    const QMargins Margins = FrameMargins(Form);
    const QScreen* Screen = ScreenShowing(Form.geometry().marginsAdded(Margins));
    if (!Screen || Screen->availableGeometry().isEmpty())
        return;
    const QRect Fitted = FitFrameInto(Form.geometry(), Margins, Screen->availableGeometry(), Form.minimumSize());
    if (Fitted != Form.geometry())
        Form.setGeometry(Fitted);
}
