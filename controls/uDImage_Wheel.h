// Adds up wheel turns until they make whole notches, so that fine-grained wheels and touch
// pads, whose events carry a fraction of a notch, scroll and zoom as far as a notched wheel.
#pragma once

#include <QtGlobal>

// What the last wheel turns did; turns of another kind start afresh.
enum TWheelKind { wkNone, wkLines, wkPages, wkZoom };

class TWheelAccumulator {
public:
    // One notch of a wheel, in eighths of a degree.
    static constexpr qint64 Notch = 120;

    // Adds Delta to what is left over from earlier turns of the same kind and direction and
    // returns the whole notches made (negative for negative turns); the rest is kept.
    qint64 Take(TWheelKind Kind, qint64 Delta)
    {
        if (Kind != FKind || (FRest > 0 && Delta < 0) || (FRest < 0 && Delta > 0))
            FRest = 0;
        FKind = Kind;
        FRest += Delta;
        const qint64 Notches = FRest / Notch;
        FRest -= Notches * Notch;
        return Notches;
    }

private:
    TWheelKind FKind = wkNone;
    qint64 FRest = 0;
};
