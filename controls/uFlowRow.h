// A row of blocks of controls on a panel that wraps into further bands below when the panel is
// narrower than the row, the panel's height following the bands. The panel spans the width of
// its parent, whose resizing it follows before the parent's layout does, so that the layout
// places the rest under the panel's new height at once.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <vector>

class QWidget;

class TFlowRow : public QObject {
public:
    // Margin: the space left of the first block, right of the last and above the first band;
    // Gap: between blocks side by side and between bands. The panel's height now is its height
    // with one band.
    TFlowRow(QWidget& Panel, int Margin, int Gap);

    // Places the blocks for the parent's width and gives the panel the height of its bands.
    void Arrange();

    // A block of controls already placed on the panel as they stand in one band; blocks are
    // added left to right. The panel is never narrower than its widest block.
    void AddBlock(const std::vector<QWidget*>& Controls);
    // The narrowest panel that shows every block whole: the widest block between the margins.
    int MinimumWidth() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TBlock {
        std::vector<std::pair<QWidget*, QPoint>> Controls;  // each with its place in the block
        QRect Bounds;  // the block in one band
    };

    QWidget& FPanel;
    int FMargin;
    int FGap;
    int FOneBandHeight;
    std::vector<TBlock> FBlocks;
};
