// Designed coordinates scaled by the font's metrics, and blocks that flow into bands.
#include "uDesignScale.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Letters of every width and digits, as the captions and the boxes' numbers hold them.
const QString ScaleSample = QStringLiteral("Alpha Epsilon Tau Wire Zoom View 0123456789 [C/m] WMmw");

int ScaleEdge(int Edge, double Factor)
{
    return int(std::lround(Edge * Factor));
}

}  // namespace

QFont DesignFont()
{
    QFont Font(QStringLiteral("Liberation Sans"));
    Font.setPixelSize(11);
    return Font;
}

TDesignScale DesignScaleOf(const QFont& Actual)
{
    const QFontMetricsF Design(DesignFont());
    const QFontMetricsF Used(Actual);
    return {std::max(1.0, Used.horizontalAdvance(ScaleSample) / Design.horizontalAdvance(ScaleSample)),
            std::max(1.0, Used.height() / Design.height())};
}

QRect ScaleDesignRect(const QRect& Design, TDesignScale Scale)
{
    const int Left = ScaleEdge(Design.left(), Scale.X);
    const int Top = ScaleEdge(Design.top(), Scale.Y);
    return {Left, Top, ScaleEdge(Design.left() + Design.width(), Scale.X) - Left,
            ScaleEdge(Design.top() + Design.height(), Scale.Y) - Top};
}

QSize ScaleDesignSize(QSize Design, TDesignScale Scale)
{
    return ScaleDesignRect(QRect(QPoint(0, 0), Design), Scale).size();
}

std::vector<TFlowPlace> FlowBlocks(const std::vector<int>& Widths, int Left, int Right, int Gap)
{
    std::vector<TFlowPlace> Places;
    int X = Left;
    int Band = 0;
    for (const int Width : Widths) {
        // A block wider than the whole band still gets one of its own.
        if (X > Left && X + Width > Right) {
            X = Left;
            ++Band;
        }
        Places.push_back({X, Band});
        X += Width + Gap;
    }
    return Places;
}
