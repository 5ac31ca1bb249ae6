// Blocks of controls that flow into bands with the panel's width.
#include "uFlowRow.h"

#include "uDesignScale.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <algorithm>

TFlowRow::TFlowRow(QWidget& Panel, int Margin, int Gap) : QObject(&Panel), FPanel(Panel), FMargin(Margin), FGap(Gap),
      FOneBandHeight(Panel.height())
{
    Panel.parentWidget()->installEventFilter(this);
}

void TFlowRow::AddBlock(const std::vector<QWidget*>& Controls)
{
    TBlock Block;
    for (QWidget* Control : Controls)
        Block.Bounds |= Control->geometry();
    for (QWidget* Control : Controls)
        Block.Controls.emplace_back(Control, Control->pos() - Block.Bounds.topLeft());
    FBlocks.push_back(std::move(Block));
    FPanel.setMinimumWidth(MinimumWidth());
    Arrange();
}

int TFlowRow::MinimumWidth() const
{
    int Widest = 0;
    for (const TBlock& Block : FBlocks)
        Widest = std::max(Widest, Block.Bounds.width());
    return Widest + 2 * FMargin;
}

void TFlowRow::Arrange()
{
    if (FBlocks.empty())
        return;
    std::vector<int> Widths;
    int BandHeight = 0;
    for (const TBlock& Block : FBlocks) {
        Widths.push_back(Block.Bounds.width());
        BandHeight = std::max(BandHeight, Block.Bounds.height());
    }
    const std::vector<TFlowPlace> Places = FlowBlocks(Widths, FMargin, FPanel.parentWidget()->width() - FMargin, FGap);
    for (std::size_t I = 0; I < FBlocks.size(); ++I) {
        const QPoint Corner(Places[I].Left, FMargin + Places[I].Band * (BandHeight + FGap));
        for (const auto& [Control, Offset] : FBlocks[I].Controls)
            Control->move(Corner + Offset);
    }
    const int Bands = Places.back().Band + 1;
    const int Height = FOneBandHeight + (Bands - 1) * (BandHeight + FGap);
    if (Height == FPanel.height())
        return;
    FPanel.setFixedHeight(Height);
    // The rest of the window moves now, not with the next pass of the event loop: what a window
    // shown this moment paints, and where a click lands, already use the new bands.
    if (QLayout* Layout = FPanel.parentWidget()->layout())
        Layout->activate();
}

bool TFlowRow::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FPanel.parentWidget() && Event->type() == QEvent::Resize)
        Arrange();
    return QObject::eventFilter(Watched, Event);
}
