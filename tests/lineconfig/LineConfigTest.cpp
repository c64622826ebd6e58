// The line configuration: the machine type found by the module's model name in MODEL_LIST, and
// the findings when it cannot be found.
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitLineConfigData.h"
#include "TextJobUnit.h"

namespace {

class LineConfig : public unittest::TextJobUnit {
protected:
    CUnitCoreLineConfigData& unit() { return *CUnitCoreLineConfigData::GetInstance(0); }
    std::int16_t MachineType() {
        std::int16_t type = -1;
        EXPECT_EQ(unit().GetProgMachineType(&type, &st), 1);
        return type;
    }
};

TEST_F(LineConfig, MachineTypeByModel) {
    struct Case {
        const char* model;
        int answer;
        std::int16_t type;
        std::vector<std::uint32_t> codes;
    } cases[] = {
        {"WOX-M1", 1, 1, {}},        // TYPE "wox" in lower case
        {"wox-m1", 1, 1, {}},        // the model compared without regard to case
        {"KES-M2", 1, 2, {}},        // a record of another TYPE, then the same model as "KES"
        {"ODD-M3", 0, 0, {0x5420}},  // the model's only record has an unknown TYPE
        {"NONE", 0, 0, {0x5420}},    // no record names the model
    };
    OpenJob(Fixture("LineConfig.txt"));
    const std::uint32_t local = Local(15, "MODEL_LIST", "MODEL_LIST");
    ASSERT_NE(local, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        findings.clear();
        unit().CreateLineConfigData(local, "WOX-M1", &st);  // a previous type never stays behind
        findings.clear();
        EXPECT_EQ(unit().CreateLineConfigData(local, c.model, &st), c.answer);
        EXPECT_EQ(MachineType(), c.type);
        EXPECT_EQ(Codes(), c.codes);
        EXPECT_EQ(st.ErrCode, 0u);
    }
    EXPECT_TRUE(Traced("PriSetMachineType PrgNG4"));
    EXPECT_TRUE(Traced("CreateLineConfigData PrgNG2"));
    CUnitLineConfigData* facade = CUnitLineConfigData::GetInstance(0);
    std::int16_t type = -1;
    ASSERT_EQ(facade->GetProgMachineType(&type, &st), 1);
    EXPECT_EQ(type, 0);
    unit().ClearInsideData();
}

TEST_F(LineConfig, MissingSectionItemOrJob) {
    OpenJob(R"(NC
group 15 {
  file 15 "MODEL_LIST" {
    BLOCK 0 "MODEL_LIST" {
      LEVEL1 2 "MODEL_LIST" {
        column "MODEL"
        cell "WOX-M1"
        endrow
      }
    }
  }
}
)");
    // The model's record has no TYPE item: the machine type cannot be found.
    EXPECT_EQ(unit().CreateLineConfigData(Local(15, "MODEL_LIST", "MODEL_LIST"), "WOX-M1", &st), 0);
    EXPECT_EQ(Codes(), (std::vector<std::uint32_t>{0x5420}));
    EXPECT_TRUE(Traced("PriSetMachineType PrgNG3"));
    // A MODEL_LIST that is no record list: the job access's failure is reported with the base code.
    OpenJob(R"(NC
group 15 {
  file 15 "MODEL_LIST" {
    BLOCK 0 "MODEL_LIST" {
      LEVEL1 1 "INFO" {
        item "MODEL" "WOX-M1"
      }
    }
  }
}
)");
    findings.clear();
    EXPECT_EQ(unit().CreateLineConfigData(Local(15, "MODEL_LIST", "MODEL_LIST"), "WOX-M1", &st), 0);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x5308u);
    EXPECT_EQ(findings[0].sub, 202u);
    EXPECT_TRUE(Traced("PriSetMachineType PrgNG1"));
    // Without local data there is nothing to read.
    findings.clear();
    EXPECT_EQ(unit().CreateLineConfigData(0, "WOX-M1", &st), 1);
    EXPECT_TRUE(findings.empty());
    EXPECT_TRUE(Traced("CreateLineConfigData PrgOK0"));
    EXPECT_EQ(MachineType(), 0);
    EXPECT_EQ(unit().GetProgMachineType(nullptr, &st), 0);
    EXPECT_TRUE(Traced("OSErrorCall() called."));
}

}  // namespace
