#pragma once
// Feeder jobs for the feeder tests: a MACHINECONFIG block of module 1 with the tests' feeder
// set-up and availability rows (valid tape feeders unless a row changes them), loaded through
// the feeder unit alone in either job-access mode.
#include "ModuleDataHarness.h"

#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"

#include <map>
#include <string>
#include <vector>

namespace feederjob {

using moduledata::Mode;
using Row = std::map<std::string, std::string>;

inline CUnitCoreFeederData& Feeders() { return *CUnitCoreFeederData::GetInstance(0); }

inline const std::vector<std::string> kSetupColumns = {"SlotAvailable", "FeederId", "UnitPosId",     "SubSlot",
                                                "PartNumber",    "AVLName",  "Skip",          "FeederName",
                                                "TrayDirection", "RefList",  "GroupName",     "GroupRelation"};
inline const std::vector<std::string> kAvailColumns = {"FeederName", "Package", "FeedPitch", "ReelWidth", "FdrAvailStyle",
                                                "FdrRecogCode"};

// A valid tape feeder of module 1 at the slot given; a row changes some of its items ("-" leaves
// the item out of the record).
inline Row Feeder(const std::string& id, const Row& change = {}) {
    Row r = {{"SlotAvailable", "1"}, {"FeederId", id},     {"UnitPosId", "0"},   {"SubSlot", "0"},
             {"PartNumber", "PN-1"}, {"AVLName", ""},      {"Skip", "0"},        {"FeederName", "TAPE8"},
             {"TrayDirection", ""},  {"RefList", "1"},     {"GroupName", ""},    {"GroupRelation", "0"}};
    for (const auto& [k, v] : change) r[k] = v;
    return r;
}
inline Row Avail(const std::string& name, const Row& change = {}) {
    Row r = {{"FeederName", name}, {"Package", "PKG-T8"}, {"FeedPitch", "4.0"}, {"ReelWidth", "8.0"},
             {"FdrAvailStyle", "Tape"}, {"FdrRecogCode", "TAPE_8"}};
    for (const auto& [k, v] : change) r[k] = v;
    return r;
}

inline std::string List(const char* name, const std::vector<std::string>& columns, const std::vector<Row>& rows) {
    std::string t = std::string("LEVEL1 2 \"") + name + "\" {\n";
    for (const std::string& c : columns) t += "column \"" + c + "\"\n";
    for (const Row& row : rows) {
        for (const std::string& c : columns) t += "cell \"" + row.at(c) + "\"\n";
        t += "endrow\n";
    }
    return t + "}\n";
}

// A MACHINECONFIG block with the feeder sections given (the availability list left out with
// withAvail false).
inline std::string Job(const std::vector<Row>& setup, const std::vector<Row>& avail = {Avail("TAPE8")},
                bool withAvail = true) {
    std::string t = "NC\ngroup 15 {\nfile 15 \"MODEL_LIST\" {\nBLOCK 0 \"MODEL_LIST\" {\nLEVEL1 2 \"MODEL_LIST\" {\n"
                    "column \"MODEL\"\ncolumn \"TYPE\"\ncell \"WOX-M1\"\ncell \"WOX\"\nendrow\n}\n}\n}\n}\n"
                    "group 17 {\nfile 17 \"WOX-M1\" {\nBLOCK 0 \"MACHINECONFIG\" {\nLEVEL1 1 \"GENERAL\" {\n"
                    "item \"ModuleCount\" \"1\"\n}\n";
    if (!setup.empty()) t += List("FEEDERSETUP", kSetupColumns, setup);
    if (withAvail) t += List("FEEDERAVAIL", kAvailColumns, avail);
    return t + "}\n}\n}\n";
}

// Loads the feeders of module `module` of `modules`.
inline moduledata::LoadResult Load(Mode mode, const std::string& text, int module = 1, int modules = 1) {
    return moduledata::LoadWith(
        text, mode,
        [](std::uint32_t, std::uint32_t machine, ERROR_INFO* st) {
            CUnitCoreFeederData& f = Feeders();
            f.InitPerJob();
            f.ClearInsideData();
            return f.CreateFeederData(machine, st);
        },
        module, modules);
}

}  // namespace feederjob
