// The block update of a loaded program from its temporary copy job, in both job-access modes: the
// copy job's name, the re-open and the checks, the blocks it refuses, and the record decisions of a
// changed part number (reload in place, rename, freed slot, new record) for shapes and packages.
#include "SeqUnitJob.h"

#include "ModuleClasses/Coordinator/ProdProg/JobChangedBlock.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <string>
#include <vector>

namespace {

using roadjobs::JobParts;
using seqjob::Mode;

constexpr const char* kA = "R-10K-0603";
constexpr const char* kB = "R-10K-0603-B";

// The road job's shape file under another name.
std::string ShapeFile(const std::string& name) {
    std::string t = roadjobs::kPartShapes;
    t = t.substr(std::string("group 5 {\n").size());
    t.resize(t.size() - std::string("}\n").size());
    const std::string file = "file 5 \"R0603\"";
    return t.replace(t.find(file), file.size(), "file 5 \"" + name + "\"");
}

// A PARTNO block of the part number with its shape and package.
std::string PartNumber(const std::string& name, const std::string& shape, const std::string& package) {
    std::string t = roadjobs::PartNumberFile(name, shape);
    const std::string pkg = "\"PKG-T8\"";
    return t.replace(t.find(pkg), pkg.size(), "\"" + package + "\"");
}

// The road job (feeders of module 0) whose two part numbers A and B name the shapes and packages
// given; the shape blocks S1 to S3 are there.
JobParts Parts(const std::string& shapeA, const std::string& shapeB, const std::string& packageB = "PKG-T8") {
    JobParts p;
    std::string feeders = roadjobs::kFeederSetup;
    for (const char* id : {"11001", "11101"}) feeders.replace(feeders.find(id), 5, std::string(id).substr(1));
    p.feederSetup = feeders;
    p.partNumbers = "group 4 {\n" + PartNumber(kA, shapeA, "PKG-T8") + PartNumber(kB, shapeB, packageB) + "}\n";
    p.shapes = "group 5 {\n" + ShapeFile("S1") + ShapeFile("S2") + ShapeFile("S3") + "}\n";
    return p;
}

class BlockUpdate : public seqjob::Fixture {
protected:
    using Fixture::Run;
    // Downloads the job, then serves the copy job in its place.
    int Load(const JobParts& job, const JobParts& copy) {
        if (Run(job) != 1) return 0;
        const std::vector<std::uint8_t> image = jobtest::Image(roadjobs::Job(copy));
        DropJobCache();
        if (GetParam() == Mode::JobImage) {
            base.jobs["#Q#E#L#T#T#JOB"] = image;
        } else {
            jobreader::Unload();
            EXPECT_TRUE(jobreader::Load(image.data(), image.size()));
        }
        findings.clear();
        Mark();
        return 1;
    }
    int Update(std::int16_t type, const char* name, std::int32_t value = 0) {
        JobChangedBlock block;
        block.type = type;
        std::snprintf(block.name, sizeof block.name, "%s", name);
        block.value = value;
        st = {0, 0};
        return core->UpdateJobBlockData(&block, 0, &st);
    }
    std::int16_t ShapeOf(std::int16_t part) {
        std::int16_t index = -1;
        ErrStatus s{0, 0};
        CUnitCorePartNum::GetInstance(0)->GetProgPartShapeIdx(part, &index, &s);
        return index;
    }
    std::string ShapeName(std::int16_t record) {
        char name[64] = {};
        ErrStatus s{0, 0};
        CUnitCorePartShape::GetInstance(0)->GetProgShapeName(record, name, &s);
        return name;
    }
    std::uint16_t Shapes() {
        std::uint16_t total = 0;
        ErrStatus s{0, 0};
        CUnitCorePartNum::GetInstance(0)->GetProgTotalPartShape(&total, &s);
        return total;
    }
    // The part-number record of a name.
    std::int16_t Part(const char* name) {
        std::int16_t index = -1;
        CUnitCorePartNum::GetInstance(0)->GetPartNumIdxByName(name, &index);
        return index;
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, BlockUpdate, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         seqjob::ModeName);

TEST_P(BlockUpdate, CopyJobNameIsBoundedNeverCut) {
    char name[64] = {};
    EXPECT_EQ(core->PriMakeCopyJobName(0, "JOB", name, &st), 1);
    EXPECT_STREQ(name, "#Q#E#L#T#T#JOB");
    EXPECT_EQ(core->PriMakeCopyJobName(1, "JOB", name, &st), 1);
    EXPECT_STREQ(name, "#Q#E#L#T#B#JOB");
    EXPECT_EQ(core->PriMakeCopyJobName(0, std::string(40, 'J').c_str(), name, &st), 1);
    EXPECT_EQ(std::string(name).size(), 51u);
    findings.clear();
    EXPECT_EQ(core->PriMakeCopyJobName(0, std::string(41, 'J').c_str(), name, &st), 0);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x2102u);
    EXPECT_EQ(findings[0].texts, std::vector<std::string>{"52"});
}

TEST_P(BlockUpdate, ReopenChecksAndRefusedBlocks) {
    ASSERT_EQ(core->ClearCurrentProg(0, &st, 1), 1);
    EXPECT_EQ(core->UpdateJobBlockData(nullptr, 0, &st), 0);
    EXPECT_TRUE(Traced("ProgInfo Err"));
    ASSERT_EQ(Load(Parts("S1", "S2"), Parts("S1", "S2")), 1);
    // An empty list re-opens the copy job and runs the checks.
    EXPECT_EQ(core->UpdateJobBlockData(nullptr, 0, &st), 1);
    EXPECT_TRUE(Traced("Job:DataCheck"));
    EXPECT_TRUE(Traced("DataCheck PrgOK"));
    EXPECT_EQ(Update(JobChangedBlock::kMachineConfig, "WOX-M1"), 1);
    EXPECT_EQ(Update(JobChangedBlock::kMachineConfig, "WOX-M2"), 0);
    EXPECT_TRUE(Traced("Err Differ MachineModel"));
    EXPECT_EQ(Update(4, "WOX-M1"), 0);
    EXPECT_TRUE(Traced("Err Unknown Block"));
    EXPECT_EQ(Update(JobChangedBlock::kPartNumber, "NO-SUCH-PART"), 0);
    EXPECT_TRUE(Traced("Err Found PartNumber"));
    // A further value other than 0 is refused.
    EXPECT_EQ(Update(JobChangedBlock::kPartNumber, kB, 1), 0);
    EXPECT_TRUE(Traced("Err Update PartNumberBlock"));
    EXPECT_EQ(core->GetMaxDataCheckResult(), 1);
    EXPECT_EQ(Update(JobChangedBlock::kPartShape, "S2"), 1);
    EXPECT_EQ(Update(JobChangedBlock::kPackage, "PKG-T8"), 1);
}

// A changed part number's shape: the records stay the first ones in use, each part number on the
// record of its shape name.
TEST_P(BlockUpdate, ShapeRecordsOfAChangedPartNumber) {
    struct Case {
        const char* name;
        const char* loadedA;
        const char* loadedB;
        const char* part;  // the changed part number
        const char* copyA;
        const char* copyB;
        const char* traced;
        std::vector<std::string> records;  // the shape records in use
    };
    const Case cases[] = {
        {"the same shape reloaded in place", "S1", "S2", kB, "S1", "S2", "DynAVL:SamePart", {"S1", "S2"}},
        {"a new name on an unshared record: renamed", "S1", "S2", kB, "S1", "S3", "DynAVL:NotUsePart", {"S1", "S3"}},
        {"another part's shape: the old record freed by the last one", "S1", "S2", kA, "S2", "S2",
         "DynAVL:NotSamePart", {"S2"}},
        {"a new name on a shared record: a new record", "S1", "S1", kB, "S1", "S3", "DynAVL:UsePart", {"S1", "S3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(Parts(c.loadedA, c.loadedB), Parts(c.copyA, c.copyB)), 1);
        EXPECT_EQ(Update(JobChangedBlock::kPartNumber, c.part), 1);
        EXPECT_TRUE(Traced(c.traced));
        ASSERT_EQ(Shapes(), c.records.size());
        std::vector<std::string> records;
        for (std::int16_t r = 0; r < static_cast<std::int16_t>(Shapes()); ++r) records.push_back(ShapeName(r));
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(ShapeName(ShapeOf(Part(kA))), c.copyA);
        EXPECT_EQ(ShapeName(ShapeOf(Part(kB))), c.copyB);
    }
}

// A package change follows the same decisions, without vision steps.
TEST_P(BlockUpdate, PackageRecordOfAChangedPartNumber) {
    ASSERT_EQ(Load(Parts("S1", "S2", "PKG-T8"), Parts("S1", "S2", "PKG-X")), 1);
    EXPECT_EQ(Update(JobChangedBlock::kPartNumber, kB), 1);
    // PKG-T8 is shared by both part numbers: the new name gets a record of its own.
    EXPECT_TRUE(Traced("DynAVL:UsePart"));
    std::int16_t index = -1;
    ErrStatus s{0, 0};
    ASSERT_EQ(CUnitCorePartNum::GetInstance(0)->GetProgPartPackageIdx(Part(kB), &index, &s), 1);
    EXPECT_EQ(index, 1);
    char name[64] = {};
    ASSERT_EQ(CUnitCorePartPackage::GetInstance(0)->GetProgPackageName(index, name, &s), 1);
    EXPECT_STREQ(name, "PKG-X");
}

}  // namespace
