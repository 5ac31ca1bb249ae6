// Bitwise functions on operands rounded to 64-bit integers.
#include "uLogicFunctions.h"

#include <gtest/gtest.h>

TEST(LogicFunctions, CombineTheFirstArgumentWithEachFurtherScalar)
{
    struct TCase {
        const char* Name;
        TArgs Args;
        TVector Expected;
    };
    // Arguments are combined from left to right: shl of 1, 2, 3 is 1 << 2 << 3 = 32, and nor of
    // three zeros goes from 0 to -1 and back to 0. A shift count of 260 acts as 4, but 64 and 200
    // shift every bit out. shr fills with zeros, so -1 shifted by 60 leaves 15.
    const TCase Cases[] = {
        {"false", {}, {0}},
        {"true", {}, {1}},
        {"and", {{12}, {10}}, {8}},
        {"or", {{12}, {10}}, {14}},
        {"xor", {{12}, {10}}, {6}},
        {"and", {{12.4L}, {10}, {2}}, {0}},
        {"or", {{1, 2}, {4}}, {5, 6}},
        {"shl", {{1}, {4}}, {16}},
        {"shl", {{1}, {2}, {3}}, {32}},
        {"shl", {{1}, {260}}, {16}},
        {"shl", {{1}, {64}}, {0}},
        {"shr", {{-1}, {60}}, {15}},
        {"shr", {{256}, {200}}, {0}},
        {"nor", {{12}, {10}}, {-15}},
        {"nor", {{0}, {0}, {0}}, {0}},
        {"xnor", {{12}, {10}}, {-7}},
        {"and", {{7.6L}}, {8}},
        {"and", {}, {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(CallFunction(Case.Name, Case.Args), Case.Expected);
    }
}
