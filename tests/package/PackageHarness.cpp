/*
 * Writes packages, feeders and a module as job text around the road job, and loads that text into
 * the package core in either job-access mode. Package values become PACKAGE blocks, which a job
 * builder puts in place of the road job's own before the text goes to the module-data loader. One
 * loading route allocates the records and reads each block by name itself; the other creates the
 * feeders and leaves the packages to the part-data coordinator. Both fill shared instances that
 * are initialised again at the start of a load, so a test reads the records after one load and
 * before the next.
 */
#include "PackageHarness.h"

#include "RoadJobs.h"

#include "JobAccess/JobAccessByMode.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace package {
namespace {

// A value in the text form: quotes and backslashes escaped, control characters as "\xNN".
std::string Quoted(const std::string& value) {
    // Escaping keeps a value on its own item line: the "\r\n" of a tray map goes out as
    // "\x0D\x0A". The loop takes unsigned char so that bytes from 0x80 up don't turn negative and
    // pass for control characters.
    std::string t = "\"";
    for (const unsigned char c : value) {
        if (c == '"' || c == '\\') {
            t += '\\';
            t += static_cast<char>(c);
        } else if (c < 0x20) {
            // Backslash, x, two digits and the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            t += hex;
        } else {
            t += static_cast<char>(c);
        }
    }
    return t + "\"";
}

std::string Section(const char* name, const Items& items) {
    // Only values are escaped; section and item names go in as they are. No items gives an empty
    // section.
    std::string t = std::string("LEVEL2 1 \"") + name + "\" {\n";
    for (const auto& [item, value] : items) t += "item \"" + item + "\" " + Quoted(value) + "\n";
    return t + "}\n";
}

// Answers 0 when the records or a name can't be set, otherwise the first block answer that isn't
// 1, which leaves the later packages unloaded.
int LoadPackages(std::uint32_t job, std::uint32_t machineConfig, const std::vector<std::string>& names,
                 ERROR_INFO* st) {
    // The module data comes first. Its status is zeroed afterwards, so the status handed back
    // speaks for the package steps alone.
    moduledata::Core().CreateModuleData(machineConfig, st);
    *st = {0, 0};
    CUnitCorePartPackage& core = Core();
    core.InitPerJob();
    core.ClearInsideData();
    if (!core.AllocatePartPackage(static_cast<std::int16_t>(names.size()), st)) return 0;
    // Every name is set before any block is read; block i then goes into record i, the name's
    // place in the list.
    for (const std::string& name : names) {
        std::int16_t index = -1;
        if (!core.SetPartPackName(name.c_str(), &index, st)) return 0;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The job access gets a status of its own, so its calls don't overwrite what the package
        // core reported in st.
        ERROR_INFO s{0, 0};
        std::uint32_t block = 0, local = 0;
        EXPECT_EQ(JobReadBlockByMode(job, 6, names[i].c_str(), "PACKAGE", &block, &s), 1) << names[i];
        EXPECT_EQ(JobLocalCreateDataByMode(block, &local, &s), 1);
        // The answer is held until the local data is closed, so a refused block doesn't leave it
        // open for the next load.
        const int answer = core.SetPartPackDt(local, static_cast<std::int16_t>(i), st);
        EXPECT_EQ(JobLocalCloseDataByMode(local, &s), 1) << "a section was left open";
        if (answer != 1) return answer;
    }
    return 1;
}

}  // namespace

CUnitCorePartPackage& Core() { return *CUnitCorePartPackage::GetInstance(0); }

std::string Blocks(const std::vector<Package>& packages) {
    std::string t = "group 6 {\n";
    for (const Package& p : packages) {
        // Only the block is left out: the package keeps its name in the lists and, in a module
        // job, its part number.
        if (!p.hasBlock) continue;
        // A sibling in each node, as the job access answers the one child of a node whatever its name.
        t += "file 6 \"" + p.name + "\" {\nBLOCK 0 \"PACKAGE\" {\nLEVEL1 0 \"NOTE\" {\n}\nLEVEL1 0 \"GENERIC\" {\n";
        t += Section("NOTE", {});
        if (p.hasInformation) t += Section("INFORMATION", p.information);
        if (p.hasProcess) t += Section("PROCESS", p.process);
        if (p.hasTrayInfo) t += Section("TRAYINF", {{"TrayInfo", p.trayInfo}});
        t += "}\n}\n}\n";
    }
    return t + "}\n";
}

std::string Job(const std::vector<Package>& packages, int stageType1) {
    // The road job without its own packages: one group of each kind.
    roadjobs::JobParts parts;
    parts.moduleType = stageType1 == 1 ? 1 : 2;  // the tray units sit on modules of the second type
    std::string t = roadjobs::Job(parts);
    // Cutting by length works only while the packages are the last text of the road job.
    t.resize(t.size() - std::string(roadjobs::kPackages).size());
    const std::string stage = "item \"StageType1\" \"1\"";
    t.replace(t.find(stage), stage.size(), "item \"StageType1\" \"" + std::to_string(stageType1) + "\"");
    return t + Blocks(packages);
}

Package Tape(const std::string& name) {
    Package p;
    p.name = name;
    p.information = {{"FeederType", "Emboss"},
             {"TAPEWIDTH", "8mm"},
             {"FeedPitch", "4"},
             {"IndexingSpeed", "2"},
             {"AssignFeederIndexingSettings", "1"},
             {"TapeGrooveDepth", "25.5"},
             {"CavityCenterOffsetX", "-99.99"},
             {"CavityCenterOffsetY", "99.99"},
             {"BulkCaseType", std::string(32, 'B')}};
    p.process = {{"TapeDoAdvancedVacuum", "1"},
             {"TapeCheckBeforeFeed", "0"},
             {"PPCMNPT", "255"},
             {"DoPairComponents", "1"},
             {"PairedPartSetGap", "10"},
             {"CheckTypeWithVision", "0"}};
    return p;
}

Package MatrixTray(const std::string& name) {
    Package p;
    p.name = name;
    p.information = {{"FeederType", "Tray"},
             {"PPCTRDX", "136.15"},
             {"PPCTRDY", "322.85"},
             {"PPCTRCPX", "12.0"},
             {"PPCTRCPY", "10.0"},
             {"PPCTRCX", "10"},
             {"PPCTRCY", "5"},
             {"PartStackQuantity", "99"},
             {"PPCTRTHN", "44.0"},
             {"PPCTRFPX", "-250.0"},
             {"PPCTRFPY", "350.0"},
             {"PPCTRTPX", "-60.5"},
             {"PPCTRTPY", "100.25"},
             {"PPCTRTPZ", "-12.8"}};
    p.process = {{"PPCMNTT", "2"}, {"NumberOfSlotsOccupiedByStackedTUKParts", "3"}, {"DoTrayCollisionChk", "0"}};
    return p;
}

Package CavityTray(const std::string& name) {
    Package p = With(MatrixTray(name), "PPCMNTT", "6");
    p.hasTrayInfo = true;
    // A heading, then a row number with an x and ten digits, one for each of the ten columns. Rows
    // 3 and 4 are not listed.
    p.trayInfo = "Row,Data\r\n1,x1111111111\r\n2,x1010101010\r\n5,x0000011111\r\n";
    return p;
}

// Works on a copy, so one base package can serve several cases. The first item of that name is
// overwritten, information before process.
Package With(Package p, const std::string& item, const std::string& value) {
    for (Items* items : {&p.information, &p.process})
        for (auto& [name, v] : *items)
            if (name == item) {
                v = value;
                return p;
            }
    // A new item goes to the process section if the table of process rows, ended by id 0, has its
    // name; any other name goes to information.
    bool process = false;
    for (const UnitRow* row = PackageRows::kProcess; row->id != 0; ++row) process = process || item == row->name;
    (process ? p.process : p.information).emplace_back(item, value);
    return p;
}

moduledata::LoadResult LoadJob(moduledata::Mode mode, const std::string& jobText,
                               const std::vector<std::string>& names) {
    return moduledata::LoadWith(jobText, mode, [&](std::uint32_t job, std::uint32_t machineConfig, ERROR_INFO* st) {
        return LoadPackages(job, machineConfig, names, st);
    });
}

// Record i belongs to packages[i], as the names keep the order of the packages.
moduledata::LoadResult Load(moduledata::Mode mode, const std::vector<Package>& packages, int stageType1) {
    std::vector<std::string> names;
    for (const Package& p : packages) names.push_back(p.name);
    return LoadJob(mode, Job(packages, stageType1), names);
}

// --- A module with feeders -------------------------------------------------------------------

std::string ModuleJob(const std::vector<Package>& packages, const std::vector<Feeder>& feeders,
                      const Module& module) {
    roadjobs::JobParts parts;
    parts.moduleType = module.type;
    parts.headType = module.head;
    std::string setup = roadjobs::FeederSetupColumns();
    // Feeders whose last three digits are at most 67 get the 8 mm tape feeder: 11001 does, 11101
    // and 11701 don't. The part number must match the "PN-" names written below.
    for (const Feeder& f : feeders)
        setup += "cell \"1\"\ncell \"" + std::to_string(f.id) + "\"\ncell \"" + std::to_string(f.unit) +
                 "\"\ncell \"" + std::to_string(f.sub) + "\"\ncell \"PN-" + f.package +
                 "\"\ncell \"\"\ncell \"0\"\ncell \"" + (f.id % 1000 <= 67 ? "TAPE8" : "") + "\"\ncell \"" +
                 std::to_string(f.direction) +
                 "\"\ncell \"1\"\ncell \"\"\ncell \"0\"\nendrow\n";
    parts.feederSetup = setup + "}\n";
    std::string t = roadjobs::Job(parts);
    // Part numbers, shapes and packages have to be the last three texts of the road job; they are
    // replaced in that order.
    t.resize(t.size() - std::string(roadjobs::kPackages).size() - std::string(roadjobs::kPartShapes).size() -
             std::string(roadjobs::kPartNumbers).size());
    const std::string stage = "item \"StageType1\" \"1\"";
    // The further items follow the stage line and use its line break, hence none at their own end.
    t.replace(t.find(stage), stage.size(),
              "item \"StageType1\" \"" + std::to_string(module.stage1) + "\"" +
                  (module.items.empty() ? "" : "\n" + module.items));
    t += "group 4 {\n";
    // Unlike the module's items, partItems must end in a line break, or the closing brace would
    // join its last line.
    for (const Package& p : packages)
        t += "file 4 \"PN-" + p.name + "\" {\nBLOCK 0 \"PARTNO\" {\n" +
             "BLOCK 1 \"PROPERTY\" {\nitem \"SHAPE\" \"R0603\"\nitem \"PACKAGE\" \"" + p.name +
             "\"\n}\nBLOCK 1 \"INFORMATION\" {\nitem \"PMAPP\" \"2\"\nitem \"PMADC\" \"0\"\n" + module.partItems +
             "}\n}\n}\n";
    // Every part number has the road job's shape, with the tray pickup offset Z given.
    std::string shapes = roadjobs::kPartShapes;
    const std::string pressure = "item \"PickPressure\" \"100\"\n";
    shapes.insert(shapes.find(pressure) + pressure.size(), "item \"PCCTRPOZ\" \"" + module.offsetZ + "\"\n");
    // An item the shape has is replaced up to its line break, first occurrence only; others are
    // added after the pressure line. That line is looked up with its value 100, so a new
    // PickPressure has to come after the items to be added.
    for (const auto& [item, value] : module.shapeItems) {
        const std::string key = "item \"" + item + "\" ";
        const std::size_t at = shapes.find(key);
        if (at == std::string::npos) {
            shapes.insert(shapes.find(pressure) + pressure.size(), key + Quoted(value) + "\n");
        } else {
            const std::size_t end = shapes.find('\n', at);
            shapes.replace(at, end - at, key + Quoted(value));
        }
    }
    if (!module.dieItems.empty()) {
        std::string die = "BLOCK 3 \"Die\" {\n";
        for (const auto& [item, value] : module.dieItems) die += "item \"" + item + "\" " + Quoted(value) + "\n";
        // The old die section ends at the first closing brace after its heading, so it must hold
        // no nested section.
        const std::size_t at = shapes.find("BLOCK 3 \"Die\" {");
        shapes.replace(at, shapes.find("}\n", at) + 2 - at, die + "}\n");
    }
    return t + "}\n" + shapes + Blocks(packages);
}

moduledata::LoadResult LoadModule(moduledata::Mode mode, const std::string& jobText, const Checks& checks) {
    return moduledata::LoadWith(jobText, mode, [&](std::uint32_t job, std::uint32_t machineConfig, ERROR_INFO* st) {
        moduledata::Core().CreateModuleData(machineConfig, st);
        CUnitCoreFeederData& feeders = *CUnitCoreFeederData::GetInstance(0);
        CUnitCorePartNum& parts = *CUnitCorePartNum::GetInstance(0);
        CUnitCorePartShape& shapes = *CUnitCorePartShape::GetInstance(0);
        CCooCoreCrePartData& partData = *CCooCoreCrePartData::GetInstance(0);
        // The coordinator isn't one of these units and is initialised separately.
        for (BUnitProdProg* unit : std::initializer_list<BUnitProdProg*>{&feeders, &parts, &shapes, &Core()})
            unit->InitPerJob();
        partData.InitPerJob();
        partData.ClearPartData();
        shapes.ClearInsideData();
        feeders.ClearInsideData(st);
        // Feeders come before part data. If either fails the answer is 0 and the checks don't run.
        if (!feeders.CreateFeederData(machineConfig, st) || !partData.CreatePartData(0, job, st)) return 0;
        return checks(Core(), st);
    });
}

}  // namespace package
