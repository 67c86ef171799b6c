#include "support/gui/gui_test_support.h"

#include <gtest/gtest.h>

using veldra::test::FrameHolder;

TEST(MainWindow, HasItsTitle) {
    FrameHolder frame;
    EXPECT_EQ(frame->GetTitle(), wxT("VELDRA: GIS - MODFLOW Interface"));
}
