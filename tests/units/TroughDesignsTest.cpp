// The trough designs: look-ups by model name (exact, six characters with the NUL) and by type
// number, the half-size test of an offset, and the design table's constants at its corners.
#include "ModuleClasses/Unit/ProdProg/Trough/CTroughDesignDataManager.h"
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class TroughDesigns : public unittest::UnitFixture {
protected:
    // The base goes first because it creates the pools the manager is made in. A fatal failure
    // here keeps the test body from running, which lets Designs() dereference the instance without
    // a check.
    void SetUp() override {
        UnitFixture::SetUp();
        ASSERT_NE(CTroughDesignDataManager::GetInstance(), nullptr);
    }
    // The manager, made in the object pool that SetUp prepares.
    static CTroughDesignDataManager& Designs() { return *CTroughDesignDataManager::GetInstance(); }
};

TEST_F(TroughDesigns, ByModelNameExactly) {
    const ITroughDesignData* design = nullptr;
    EXPECT_EQ(Designs().FindTroughDesignByName("TRUMB", &design), 1);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->GetType(), 3);
    // Near misses: wrong case, one character too many, one too few, empty, and an unknown name of
    // the right length. "TRUMBX" fails only if the NUL is compared as well.
    for (const char* other : {"trumb", "TRUMBX", "TRUM", "", "TRUXC"}) {
        // Reset on each round, so that a pointer written by a failed lookup would show.
        design = nullptr;
        EXPECT_EQ(Designs().FindTroughDesignByName(other, &design), 0) << other;
        EXPECT_EQ(design, nullptr);
    }
}

TEST_F(TroughDesigns, ByTypeNumber) {
    // Types count from 1, so type 3 is names[2], "TRUMB", in line with the lookup by name.
    const char* const names[] = {"TRUSA", "TRUMA", "TRUMB", "TRULA", "TRULB", "TRUXA", "TRUXB"};
    for (std::int16_t type = 1; type <= 7; ++type) {
        char name[kTroughNameTextSize] = {};
        EXPECT_EQ(Designs().FindTroughNameByType(type, name), 1);
        EXPECT_STREQ(name, names[type - 1]);
    }
    for (std::int16_t type : {0, 8, -1}) {
        // A failed lookup must leave the caller's buffer as it was.
        char name[kTroughNameTextSize] = "keep";
        EXPECT_EQ(Designs().FindTroughNameByType(type, name), 0);
        EXPECT_STREQ(name, "keep");
    }
}

TEST_F(TroughDesigns, AnOffsetOfHalfTheSmallerSizeIsOver) {
    // The smaller size is 4, so the limit is 2: 1.9 stays under it on both axes. Exactly 2.0 is
    // already over, on either axis and with either sign.
    EXPECT_EQ(CTroughDesignDataManager::IsOffsetOverHalfSize(10, 4, 1.9, -1.9), 0);
    EXPECT_EQ(CTroughDesignDataManager::IsOffsetOverHalfSize(10, 4, 2.0, 0), 1);
    EXPECT_EQ(CTroughDesignDataManager::IsOffsetOverHalfSize(10, 4, 0, -2.0), 1);
}

TEST_F(TroughDesigns, TheTableAtItsCorners) {
    // The designs of the first and the last type number, 1 and 7.
    const ITroughDesignData* sa = nullptr;
    const ITroughDesignData* xb = nullptr;
    ASSERT_EQ(Designs().FindTroughDesignByName("TRUSA", &sa), 1);
    ASSERT_EQ(Designs().FindTroughDesignByName("TRUXB", &xb), 1);
    EXPECT_DOUBLE_EQ(xb->GetVafPosMaxX(), 1.25);
    EXPECT_DOUBLE_EQ(xb->GetVafPosMaxY(), 0.8);
    EXPECT_DOUBLE_EQ(xb->GetVafPosMinX(), 1.1);
    EXPECT_DOUBLE_EQ(xb->GetVafPosMinY(), 0.6);
    EXPECT_DOUBLE_EQ(sa->GetVafPosMinX(), 0.01);
    EXPECT_DOUBLE_EQ(sa->GetConstant(5), -3.965);
    // Constant 10 holds several values, picked by the second argument.
    EXPECT_DOUBLE_EQ(sa->GetConstant(10, 0), 14);
    EXPECT_DOUBLE_EQ(sa->GetConstant(10, 3), 15);
    EXPECT_DOUBLE_EQ(xb->GetConstant(10, 1), 9);
    EXPECT_DOUBLE_EQ(sa->GetConstant(44), 1600);
    EXPECT_DOUBLE_EQ(sa->GetConstant(68), 1000);
    EXPECT_DOUBLE_EQ(xb->GetConstant(73), 1.06);
    // Numbers 4 and 74, next to the 5 and 73 read above, answer 0 and raise no error, so a caller
    // cannot tell them from a constant that is 0.
    EXPECT_DOUBLE_EQ(xb->GetConstant(4), 0);
    EXPECT_DOUBLE_EQ(xb->GetConstant(74), 0);
    EXPECT_EQ(sa->IsType(1), 1);
    EXPECT_EQ(sa->IsType(2), 0);
}

}  // namespace
