// The colour steps of every tile of a frame from the exact solution: the conformal map's
// formulas once per tile in double precision, each value with a bound on its distance from
// the extended-precision model; a tile whose colour the bound leaves open is computed by the
// model itself.
#pragma once

#include "uMain_Exact.h"
#include "uMain_Tiles.h"

class TExactTiles : public TTileGrid {
public:
    // Fills the values of Columns x Rows tiles of the Fi or E view of a model in exact mode, as
    // TFieldTiles does for the image charges.
    void Compute(const TFieldModel& Model, const TFieldFrame& Frame, int Columns, int Rows,
                 TRowWorkers& Workers, int Cell = TileSize, const std::atomic<bool>* Cancel = nullptr);

private:
    void PrepareLanes();
    // The row through the vector kernel where there is one; the cells it leaves open (and every
    // cell without it) through the plain loop. Open is the thread's room for their columns.
    void ComputeRow(int Row, std::vector<int>& Open);
    void ComputeTile(int Column, int Row);
    // False when the tile's centre lies where the double formulas need not hold: at the apex,
    // on the cut of the arguments or within a wire's radius.
    bool Regular(const TExactView<double>& V) const;

    const TFieldModel* FModel = nullptr;
    TFieldFrame FFrame;
    TExactWedge<double> FWedge;
    TExactWire<double> FWires[2];
    int FWireCount = 0;
    double FR2 = 0;
    std::vector<double> FX, FY;
    TExactLanes FLanes;
    TSettleRule FRule;
    std::vector<std::vector<int>> FOpen;
};
