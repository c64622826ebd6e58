// The laser coplanarity items of the part shapes in the builds that have them, in both job-access
// modes: stored in both passes, checked in the override pass of a shape that measures coplanarity
// (missing, out of range, the scan offset only while scanning, the levels whole and without the
// given mark), and read and dropped by the builds without them.
#include "PartShapeJob.h"
#include "TestRelease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace shapejob;

using ItemList = std::vector<std::pair<const char*, const char*>>;

std::string Items(const ItemList& items) {
    std::string t = "BLOCK 3 \"COPLANARITY\" {\n";
    for (const auto& [name, value] : items) t += std::string("item \"") + name + "\" \"" + value + "\"\n";
    return t + "}\n";
}

// The items of a valid measurement without scanning.
const ItemList kValid = {{"PTPCOBMP", "0"}, {"PTPCOCOT", "0.05"}, {"PTPCOLIT", "0.05"},
                         {"PTPCOYOF", "1.5"}, {"PTPCOSMP", "10"},   {"PTPCOCHT", "0"}};
const ItemList kOn = {{"PTPCOC", "1"}};

// The items with one of them set to the value, or left out for none.
ItemList With(ItemList items, const char* name, const char* value) {
    std::erase_if(items, [&](const auto& item) { return std::string(item.first) == name; });
    if (value != nullptr) items.emplace_back(name, value);
    return items;
}

Shape Laser(const std::string& name, const ItemList& generic, const ItemList& over) {
    return {name, Generic("", "", Items(generic)), "BLOCK 2 \"PROCESS\" {\n" + Items(over) + "}\n"};
}

class LaserCoplanarity : public ::testing::TestWithParam<Mode> {};

TEST_P(LaserCoplanarity, TheOverridePassChecksWhatTheShapeMeasures) {
    struct Case {
        const char* what;
        const char* release;
        ItemList generic, over;
        std::vector<Finding> findings;
    };
    const Case cases[] = {
        {"a valid measurement", "0026", kValid, kOn, {}},
        {"a tolerance never given", "0026", With(kValid, "PTPCOCOT", nullptr), kOn, {{0x593D, {"S1", ""}}}},
        {"a tolerance out of range", "0026", kValid, With(kOn, "PTPCOCOT", "6.6"), {{0x593D, {"S1", "6.6"}}}},
        {"the range ends", "0026", kValid, With(With(kOn, "PTPCOCOT", "0.0001"), "PTPCOLIT", "6.5535"), {}},
        {"a generic value kept and checked", "0026", With(kValid, "PTPCOSMP", "256"), kOn, {{0x593F, {"S1", ""}}}},
        {"no measurement: nothing checked", "0026", {{"PTPCOCOT", "9"}}, {{"PTPCOC", "0"}}, {}},
        {"no scanning: the scan offset unchecked", "0026", With(kValid, "PTPCOYSH", "1.0"), kOn, {}},
        {"scanning: the scan offset checked", "0026", With(With(kValid, "PTPCOYSH", "0.3"), "PTPCOCHT", "2"), kOn,
         {{0x5942, {"S1", ""}}}},
        {"the levels are whole", "0026", kValid, With(With(kOn, "LaserPower", "7.9"), "DarkLevel", "4096"), {}},
        {"a level out of range", "0028", kValid, With(kOn, "LaserPower", "8"), {{0x5950, {"S1", "8"}}}},
        {"the first builds have no levels", "0010", kValid, With(kOn, "DarkLevel", "5000"), {}},
        {"a build without the items", "0043", {}, With(kOn, "PTPCOCOT", "6.6"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wox::ReleaseId release;
        ASSERT_TRUE(wox::ParseRelease(c.release, release));
        woxtest::ScopedRelease scope(release);
        const auto r = Load(GetParam(), {Laser("S1", c.generic, c.over)});
        EXPECT_EQ(r.answer, 1);
        EXPECT_EQ(r.findings, c.findings);
    }
}

TEST_P(LaserCoplanarity, ValuesAreStoredInTheirFieldsAndTheMissingTextShowsNull) {
    woxtest::ScopedRelease scope({26, false});
    const auto r = Load(GetParam(), {Laser("S1", With(kValid, "PTPCOCOT", nullptr),
                                           With(With(kOn, "LaserPower", "7.9"), "PTPCOSMP", "20"))});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x593D, {"S1", ""}}}));
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), "L                 Coplanarity Tolerance : Null"), r.lines.end());
    const PartShapeRecord& s = Record(0);
    EXPECT_EQ(s.Copla, 1);
    EXPECT_EQ(s.LaserPower, 7);
    EXPECT_EQ(s.SamplingRate, 20);  // the override's over the generic 10
    EXPECT_DOUBLE_EQ(s.LinearTolerance, 0.05);
    EXPECT_DOUBLE_EQ(s.ScanPoint, 1.5);
    EXPECT_DOUBLE_EQ(s.CoplaTolerance, 0.0);

    woxtest::UseRelease({43, false});
    Load(GetParam(), {Laser("S1", kValid, With(kOn, "LaserPower", "5"))});
    EXPECT_DOUBLE_EQ(Record(0).LinearTolerance, 0.0);
    EXPECT_EQ(Record(0).LaserPower, 0);
}

// The given mark belongs to the item: a tolerance given to a shape that measures nothing counts as
// given for the next shape, whose own tolerance (0) is then out of range; the third one's is missing.
TEST_P(LaserCoplanarity, TheGivenMarkIsOnePerItemNotPerShape) {
    woxtest::ScopedRelease scope({26, false});
    const auto r = Load(GetParam(), {Laser("S1", kValid, {{"PTPCOC", "0"}}),
                                     Laser("S2", With(kValid, "PTPCOCOT", nullptr), kOn),
                                     Laser("S3", With(kValid, "PTPCOCOT", nullptr), kOn)});
    EXPECT_EQ(r.findings, (std::vector<Finding>{{0x593D, {"S2", ""}}, {0x593D, {"S3", ""}}}));
    EXPECT_DOUBLE_EQ(Record(0).CoplaTolerance, 0.05);
    EXPECT_DOUBLE_EQ(Record(1).CoplaTolerance, 0.0);
}

INSTANTIATE_TEST_SUITE_P(BothModes, LaserCoplanarity, ::testing::Values(Mode::HostReader, Mode::JobImage));

}  // namespace
