// Entry of the test programs without windows: their private folders and seams, then the tests.
#include "TestServices.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TTestServices Services;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
