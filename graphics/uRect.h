// A rectangle given by its four edges, as the drawing operations and their callers pass it.
#pragma once

// Whether Right and Bottom are inclusive is said by each operation that takes one: the clip
// rectangle of a bitmap is inclusive, a text rectangle's Right and Bottom are its edges.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};
