// The colour steps of every tile of a frame: computed in double precision wherever that provably
// gives the same colour as the extended-precision model, and in extended precision elsewhere.
#pragma once

#include "uMain_Picture.h"
#include "uMain_Tails.h"
#include "uMain_Workers.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// The colour steps of a frame's tiles, and which of them the extended-precision model gave.
class TTileGrid {
public:
    qint64 Value(int Column, int Row) const { return FValues[std::size_t(Row) * FColumns + Column]; }
    // The values of one row, Columns() of them; saturated values of every scale fit 16 bits.
    const std::int16_t* RowValues(int Row) const { return FValues.data() + std::size_t(Row) * FColumns; }
    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    // Tiles of the last Compute whose value the extended-precision model gave.
    int Rechecked() const;
    // Called on the worker thread with each row as soon as its values are final (not for rows
    // skipped by a cancel), so the row can be used while it is in the cache; empty for none.
    void SetRowDone(std::function<void(int Row)> Done) { FRowDone = std::move(Done); }

protected:
    void Reset(int Columns, int Rows, int Cell, const std::atomic<bool>* Cancel);
    bool Cancelled() const { return FCancel && FCancel->load(std::memory_order_relaxed); }
    // Takes the colour step of the tile when the whole interval Value ± Bound (in volts or
    // volts per metre) maps to one colour step of Rule; otherwise the tile takes the model's own
    // value at its centre.
    void Settle(const TFieldModel& Model, const TFieldFrame& Frame, const TSettleRule& Rule, int Column, int Row,
                double Value, double Bound);
    void SetExtended(const TFieldModel& Model, const TFieldFrame& Frame, int Column, int Row);
    // The settling rule of the kernels for the frame's colour mapping and scale.
    static TSettleRule RuleOf(const TFieldFrame& Frame);
    void RowDone(int Row) const
    {
        if (FRowDone)
            FRowDone(Row);
    }

    int FColumns = 0, FRows = 0;
    // Cells of FCell x FCell pixels, sampled at the pixel Cell * Column + Cell / 2 (likewise for
    // the row): the centre of a tile, the pixel itself for cells of one pixel.
    int FCell = TileSize;
    // Once set, the rows not yet computed are skipped.
    const std::atomic<bool>* FCancel = nullptr;
    std::vector<std::int16_t> FValues;
    std::vector<unsigned char> FRechecked;
    std::function<void(int Row)> FRowDone;
};

class TFieldTiles : public TTileGrid {
public:
    // Fills the values of Columns x Rows cells of Cell x Cell pixels of the Fi or E view. Each
    // value, limited to the saturation of Frame.ColorScale, equals SaturatedValue(FieldValue(...))
    // at the cell's sample pixel. Once Cancel is set the remaining rows are skipped and the values
    // are not to be used.
    void Compute(const TFieldModel& Model, const TFieldFrame& Frame, int Columns, int Rows,
                 TRowWorkers& Workers, int Cell = TileSize, const std::atomic<bool>* Cancel = nullptr);

private:
    // The charges of one sign, each coordinate split into a double and the double remainder.
    struct TChargeSet {
        std::vector<double> XH, XL, YH, YL;
        void Clear();
        void Add(long double X, long double Y);
        int Count() const { return int(XH.size()); }
    };
    // Per-thread room for one row: the vertical distances to every charge and the lane results.
    struct TScratch {
        std::vector<double> DY[2], DY2[2];
        std::vector<double> Out[4];
        std::vector<long long> Exp[2];
        std::vector<int> Open;
    };

    bool Prepare(const TFieldModel& Model, const TFieldFrame& Frame);
    // Splits the model's charges into the two sets; false unless all have one magnitude.
    bool SplitCharges(const TFieldModel& Model);
    void ComputeRow(int Row, TScratch& Scratch);
    void RowDistances(int Row, TScratch& Scratch) const;
    void PotentialRow(int Row, TScratch& Scratch);
    void FieldRow(int Row, TScratch& Scratch);
    // The cells a vector tail left open take the model's values.
    void SettleOpen(int Row, const TScratch& Scratch, int Opened);

    const TFieldModel* FModel = nullptr;
    TFieldFrame FFrame;
    int FLanes = 0;
    std::vector<double> FPXH, FPXL, FPYH, FPYL;
    TChargeSet FSets[2]; // positive, then negative charges
    // The charges FSets were split from, the largest magnitude of their coordinates and whether
    // all charges have one magnitude.
    std::vector<TQ> FSplitFrom;
    double FMaxCX = 0, FMaxCY = 0;
    bool FEqualCharges = false;
    std::vector<TScratch> FScratch;
    // Frame constants of the double computation and of its error bound.
    double FR2 = 0, FR2Low = 0, FScaleK = 0, FDelta = 0, FLogSpan = 0;
    TSettleRule FRule;
    bool FFast = false;
};
