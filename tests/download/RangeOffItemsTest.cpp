// Items of the module, its nest and its tool station whose value is a list or a scaled whole,
// downloaded with range checks on and off, in both job-access modes: what each stores and
// reports. "IgnoreRangeCheck" is read once per process, so the run without checks is a child's.
#include "NestJobs.h"
#include "TextEdits.h"

#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "test_root.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace {

using namespace nesttest;

// One item set to a text: the codes looked at (the item's own), and what the download stores, as
// text.
struct Case {
    const char* name;
    std::function<std::string(const std::string& value)> job;
    std::string value;
    std::vector<std::uint32_t> codes;
    std::function<std::string()> stored;
    const char* checked;  // the answer, the item's findings and the stored value with range checks on
    const char* off;      // the same with range checks off
};

std::string WithHeadType(const std::string& value) {
    return textedit::Replaced(roadjobs::Job(JobParts{}), "item \"HeadType1\" \"8\"", "item \"HeadType1\" \"" + value + "\"");
}

std::string WithRetainer(const std::string& value) {
    JobParts p;
    p.moduleGeneral = "item \"PanelRetainerType\" \"2\"\nitem \"CustomRetainerThickness\" \"" + value + "\"\n";
    return roadjobs::Job(p);
}

// A glue head with needle 1 of the own module, of the type given.
std::string WithNeedleType(const std::string& value) {
    std::int32_t own = 0;
    CUnitCoreNestData::GetInstance(0)->GetOwnModuleNumber(&own);
    JobParts p;
    p.headType = 101;
    p.machineSections = List(1, "NEEDLESETUP", {"NeedleId", "NeedleName", "Temperature", "StrokeHeight", "LiquidType",
                                                "PressureDelayTimer", "ApplyCheck", "ApplyHeight"},
                             {{std::to_string(own * 10000 + 1021), "N-A", "30", "1", "0", "10", "0", "1.0"}}) +
                        List(1, "NEEDLEAVAIL",
                             {"NeedleName", "NeedleAvailable", "NeedleType", "NeedleDiameter", "NeedleInterval"},
                             {{"N-A", "Yes", value, "0.3", "5.0"}});
    return roadjobs::Job(p);
}

// The nest's first socket with the item of column `column` set.
std::function<std::string(const std::string&)> WithNestSocket(std::size_t column) {
    return [column](const std::string& value) {
        Spec spec = GoodSpec("SPEC-A", 2);
        spec.sockets[0][column] = value;
        JobParts p;
        p.nests = Nests({{"NEST-A", "SPEC-A"}}, {spec}, {});
        return roadjobs::Job(p);
    };
}

// The module's tool station "ATC-1" with its first socket's item of column `column` set.
std::function<std::string(const std::string&)> WithStationSocket(std::size_t column) {
    return [column](const std::string& value) {
        Spec station = GoodStationSpec("SPEC-T", 2);
        station.sockets[0][column] = value;
        JobParts p;
        p.moduleGeneral = "item \"AutotoolStation1\" \"ATC-1\"\n";
        p.nests = Nests({{"NEST-A", "SPEC-A"}, {"ATC-1", "SPEC-T"}}, {GoodSpec("SPEC-A", 2), station}, {});
        return roadjobs::Job(p);
    };
}

std::string Short(int (CUnitCoreModuleData::*get)(std::int16_t*, ERROR_INFO*)) {
    std::int16_t value = -1;
    ERROR_INFO st{0, 0};
    (CUnitCoreModuleData::GetInstance(0)->*get)(&value, &st);
    return std::to_string(value);
}

// The text of the first socket's field, quoted ("none" without sockets).
template <class Record, std::size_t N>
std::string FirstSocket(const Record* sockets, char (Record::*field)[N]) {
    return sockets == nullptr ? "none" : "'" + std::string(sockets[0].*field) + "'";
}

template <std::size_t N>
std::string NestSocket(char (NestSocketRecord::*field)[N]) {
    return FirstSocket(CUnitCoreNestData::GetInstance(0)->Sockets(0), field);
}

template <std::size_t N>
std::string StationSocket(char (ToolStationSocketRecord::*field)[N]) {
    return FirstSocket(CUnitCoreToolStationSpecData::GetInstance(0)->SocketRecords(0), field);
}

class RangeOffItems : public NestFixture {
protected:
    // The answer, the findings of the case's codes with their texts and the stored value.
    std::string Observe(const Case& c) {
        std::ostringstream out;
        out << Run(c.job(c.value));
        for (const std::uint32_t code : c.codes)
            for (const auto& texts : TextsOf(code)) {
                out << " {";
                for (const std::string& t : texts) out << "'" << t << "'";
                out << "}";
            }
        out << " " << c.stored();
        return out.str();
    }
};

INSTANTIATE_TEST_SUITE_P(BothModes, RangeOffItems, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         jobtest::ModeName);

TEST_P(RangeOffItems, ListsAndScaledWholesWithRangeChecksOnAndOff) {
    const auto head = [] { return Short(&CUnitCoreModuleData::GetProgHeadType1); };
    const auto retainer = [] { return std::to_string(CUnitCoreModuleData::GetInstance(0)->GetPanelRetainerThickness()); };
    // A head type 0 with placements is reported again by the module checks, with range checks off
    // too. The needle's type has no getter: a twin needle's interval of 5.0 is checked (0x542D), a
    // single's not.
    const auto none = [] { return std::string("-"); };
    const Case cases[] = {
        {"head type of head 2 only", WithHeadType, "20", {0x540F}, head, "1 {'20'} {'0'} 0", "1 20"},
        {"head type beyond 16 bits", WithHeadType, "70000", {0x540F}, head, "1 {'70000'} {'0'} 0", "1 4464"},
        {"head type no number", WithHeadType, "ABC", {0x540F}, head, "1 {'0'} 0", "1 {'0'} 0"},
        {"retainer cut after the bias", WithRetainer, "1.2347", {0xABBE}, retainer, "1 1234", "1 1234"},
        {"retainer below half a micrometre", WithRetainer, "0.0006", {0xABBE}, retainer, "1 0", "1 0"},
        {"retainer beyond the range", WithRetainer, "6.5", {0xABBE}, retainer, "1 {'6.5'} 0", "1 6500"},
        {"needle twin", WithNeedleType, "twin", {0x542B, 0x542D}, none, "1 {'5.0'} -", "1 -"},
        {"needle type unlisted", WithNeedleType, "Triple", {0x542B, 0x542D}, none, "1 {'Triple'} {'5.0'} -", "1 -"},
        {"needle type empty", WithNeedleType, "", {0x542B, 0x542D}, none, "1 {''} {'5.0'} -", "1 -"},
        {"nest socket type unlisted", WithNestSocket(5), "Bogus", {0x552C},
         [] { return NestSocket(&NestSocketRecord::SocketType); }, "1 {'NEST-A''1''Bogus'} ''", "1 'Bogus'"},
        {"nest socket type empty", WithNestSocket(5), "", {0x552C},
         [] { return NestSocket(&NestSocketRecord::SocketType); }, "1 ''", "1 ''"},
        {"nest tool type unlisted", WithNestSocket(6), "XX", {0x554C},
         [] { return NestSocket(&NestSocketRecord::SocketToolType); }, "1 {'NEST-A''1''XX'} ''", "1 'XX'"},
        {"nest tool type empty", WithNestSocket(6), "", {0x554C},
         [] { return NestSocket(&NestSocketRecord::SocketToolType); }, "1 ''", "1 ''"},
        {"station socket type unlisted", WithStationSocket(5), "Nozzle", {0x554E},
         [] { return StationSocket(&ToolStationSocketRecord::socketType); }, "1 {'ATC-1''NES01''Nozzle'} ''",
         "1 'Nozzle'"},
        {"station socket type empty", WithStationSocket(5), "", {0x554E},
         [] { return StationSocket(&ToolStationSocketRecord::socketType); }, "1 {'ATC-1''NES01'''} ''", "1 ''"},
        {"station tool type unlisted", WithStationSocket(6), "XX", {0x554D},
         [] { return StationSocket(&ToolStationSocketRecord::toolType); }, "1 {'ATC-1''NES01''XX'} ''", "1 'XX'"},
        {"station tool type empty", WithStationSocket(6), "", {0x554D},
         [] { return StationSocket(&ToolStationSocketRecord::toolType); }, "1 ''", "1 ''"},
    };
    for (const Case& c : cases) EXPECT_EQ(Observe(c), c.checked) << c.name;

    const std::string file = ::testing::TempDir() + "range_off_items_" + std::to_string(getpid()) + "_" + std::string(GetParam() == Mode::JobImage ? "image" : "host") + ".txt";
    EXPECT_EXIT(
        {
            woxtest::TestRoot root;
            root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[RangeCheck]\nIgnoreRangeCheck=Yes\n");
            CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
            std::ofstream out(file);
            for (const Case& c : cases) out << c.name << ": " << Observe(c) << "\n";
            out.close();
            std::exit(IgnoreRangeCheck() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::string expected;
    for (const Case& c : cases) expected += std::string(c.name) + ": " + c.off + "\n";
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), expected);
    std::remove(file.c_str());
}

}  // namespace
