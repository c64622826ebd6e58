#pragma once
// The road job as the placement tests download it: its feeders, holders, nests and its model's
// placement order on module 0 (the module being checked outside a check run), so that its three
// placements load with their fiducials; and the pieces the tests change.
#include "SeqUnitJob.h"

#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "Settings/CUnitControlDataCheck.h"
#include "test_root.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace placejob {

using Changes = std::vector<std::pair<std::string, std::string>>;
using Texts = std::vector<std::vector<std::string>>;

// Every occurrence of each text replaced, in order.
inline std::string Replace(std::string t, const Changes& changes) {
    for (const auto& [from, to] : changes)
        for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + to.size()))
            t.replace(at, from.size(), to);
    return t;
}

// The road job's coordinate sections with its model's order lines on module 0 (the module being
// checked outside a check run), and the given texts replaced.
inline std::string Coordinate(const Changes& changes = {}, std::string t = roadjobs::kCoordinate) {
    const std::string order = "cell \"1\"\ncell \"1\"\ncell \"1\"\ncell \"1\"\nendrow\n"
                              "cell \"2\"\ncell \"1\"\ncell \"3\"\ncell \"2\"\nendrow\n"
                              "cell \"3\"\ncell \"1\"\ncell \"2\"\ncell \"1\"\nendrow\n";
    const std::string own = "cell \"1\"\ncell \"0\"\ncell \"1\"\ncell \"1\"\nendrow\n"
                            "cell \"2\"\ncell \"0\"\ncell \"3\"\ncell \"2\"\nendrow\n"
                            "cell \"3\"\ncell \"0\"\ncell \"2\"\ncell \"1\"\nendrow\n";
    t.replace(t.find(order), order.size(), own);
    return Replace(t, changes);
}

// The road job's coordinate sections with module 0's order lines of its placements R1, R2 and
// R3 in this order: the holder number and the terminate flag of each.
inline std::string Ordered(const std::vector<std::string>& holders,
                           const std::vector<std::string>& terminate = {"0", "0", "0"}) {
    std::string t = roadjobs::kCoordinate;
    const std::size_t begin = t.find("LEVEL3 2 \"PLACEMENT\" {");
    const std::size_t end = t.find("LEVEL3 2 \"MARK\"", begin);
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 3; ++i) rows.push_back({std::to_string(i + 1), std::to_string(i + 1), holders[i], terminate[i]});
    return t.replace(begin, end - begin,
                     seqjob::Section(3, "PLACEMENT", {"Id", "InsertOrder1", "HOLDERNUMBER", "TERMFLAG"}, rows));
}

// The road job with its module section, feeders, holders and nests on module 0.
inline roadjobs::JobParts Module0(const std::string& coordinate = Coordinate()) {
    const Changes ids = {
        {"\"11001\"", "\"1001\""}, {"\"11002\"", "\"1002\""}, {"\"11101\"", "\"1101\""}};
    roadjobs::JobParts p;
    p.module = "0";
    p.feederSetup = Replace(roadjobs::kFeederSetup, ids);
    p.holderSetup = Replace(roadjobs::kHolderSetup, ids);
    p.nests = Replace(roadjobs::kNests, ids);
    p.coordinate = coordinate;
    return p;
}

// The placement lines of the road job, one changed item set per placement (R1, R2, R3); the
// columns StackTarget, PlaceBefore, GSQSM1STR, GroupName, GrMasterRef and GSQZ come along; the
// other sections are those of `road`.
inline std::string PlacementLines(const std::vector<seqjob::Line>& changed, const std::string& road = Coordinate()) {
    const std::vector<std::string> columns = {"Id",      "GSQBN", "PartNumber", "GSQSS", "GSQSC",       "GSQMMSTR",
                                              "GSQSMSTR", "GSQX",  "GSQY",       "GSQQ",  "GSQCM",       "StackTarget",
                                              "PlaceBefore", "GSQSM1STR", "GroupName", "GrMasterRef", "GSQZ"};
    const seqjob::Line base[] = {
        {{"Id", "1"}, {"GSQSC", "R1"}, {"GSQX", "20.000"}, {"GSQY", "15.000"}, {"GSQQ", "0.00"}, {"GSQCM", "0"}},
        {{"Id", "2"}, {"GSQSC", "R2"}, {"GSQX", "30.000"}, {"GSQY", "15.000"}, {"GSQQ", "90.00"}, {"GSQCM", "0"}},
        {{"Id", "3"}, {"GSQSC", "R3"}, {"GSQX", "25.000"}, {"GSQY", "40.000"}, {"GSQQ", "180.00"}, {"GSQCM", "1"}},
    };
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 3; ++i) {
        seqjob::Line line = base[i];
        for (const auto& [item, text] : seqjob::Line{{"GSQBN", "1"},
                                                      {"PartNumber", "R-10K-0603"},
                                                      {"GSQSS", "0"},
                                                      {"GSQMMSTR", "FID1"},
                                                      {"GSQSMSTR", "FID2"}})
            line.emplace(item, text);
        if (i < static_cast<int>(changed.size()))
            for (const auto& [item, text] : changed[i]) line[item] = text;
        std::vector<std::string> row;
        for (const std::string& c : columns) row.push_back(line.count(c) != 0 ? line.at(c) : "");
        rows.push_back(row);
    }
    return seqjob::Section(2, "PLACEMENT", columns, rows) + road.substr(road.find("LEVEL2 2 \"MARK\""));
}

// A placement of module 0 from a feeder of its own: its board and product index, the feeder's ID
// and unit position ID, its group device name and group relation, and its order line's terminate
// flag.
struct GroupDevicePlacement {
    std::string board, product, feederId, unitPosId, group, relation;
    std::string terminate = "0";
};

// The road job with these placements (R1, R2, ...; none when empty) on the boards of `boards`,
// in the group-device mode `mode`; `parts` gives the rest.
inline std::string GroupDeviceJob(const std::vector<GroupDevicePlacement>& placements, const std::string& mode,
                                  roadjobs::JobParts parts) {
    const std::string road = roadjobs::kCoordinate;
    const std::size_t marks = road.find("LEVEL2 2 \"MARK\""), model = road.find("LEVEL2 0 \"WOX-M1\"");
    std::vector<std::vector<std::string>> lines, order;
    std::string feeders = "LEVEL1 2 \"FEEDERSETUP\" {\n";
    for (const char* column : {"SlotAvailable", "FeederId", "UnitPosId", "SubSlot", "PartNumber", "AVLName", "Skip",
                               "FeederName", "TrayDirection", "RefList", "GroupName", "GroupRelation"})
        feeders += std::string("column \"") + column + "\"\n";
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const GroupDevicePlacement& p = placements[i];
        const std::string id = std::to_string(i + 1);
        lines.push_back({id, p.board, "R-10K-0603", "0", "R" + id, "FID1", "FID2", std::to_string(20 + 10 * i) + ".000",
                         "15.000", "0.00", "0"});
        order.push_back({id, "0", id, "1", p.product, p.terminate});
        const std::vector<std::string> cells = {"1", p.feederId, p.unitPosId, "0", "R-10K-0603", "", "0",
                                                "TAPE8", "", id, p.group, p.relation};
        for (const std::string& cell : cells) feeders += "cell \"" + cell + "\"\n";
        feeders += "endrow\n";
    }
    const roadjobs::JobParts module0 = Module0(
        seqjob::Section(2, "PLACEMENT",
                        {"Id", "GSQBN", "PartNumber", "GSQSS", "GSQSC", "GSQMMSTR", "GSQSMSTR", "GSQX", "GSQY", "GSQQ",
                         "GSQCM"},
                        lines) +
        road.substr(marks, model - marks) + "LEVEL2 0 \"WOX-M1\" {\n" +
        seqjob::Section(3, "PLACEMENT", {"Id", "ModuleNumber", "InsertOrder1", "HOLDERNUMBER", "GSQINDEX", "TERMFLAG"},
                        order) +
        seqjob::Section(3, "MARK", {"ID", "InsertOrder1"}, {{"1", "1"}, {"2", "2"}}) + "}\n");
    parts.module = module0.module;
    parts.coordinate = module0.coordinate;
    parts.holderSetup = module0.holderSetup;
    parts.nests = module0.nests;
    parts.feederSetup = feeders + "}\n";
    return roadjobs::Job(parts) + "group 31 {\nfile 31 \"GroupDevice\" {\nBLOCK 0 \"GROUPDEVICE\" {\n"
                                  "LEVEL1 1 \"Top\" {\nitem \"GROUP\" \"" + mode +
           "\"\nitem \"SYSMODE\" \"0\"\n}\n}\n}\n}\n";
}

// Board 1 and a copy of it (board rows of BOARD.BOARD).
inline const std::string kTwoBoards = "cell \"1\"\ncell \"10.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n"
                                      "cell \"2\"\ncell \"130.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";

// The road job with flux units (feeders named "FluxUnit...") beside the tape feeder: the first at
// `firstSlot`, the second at slot code 1006.
inline void AddFluxUnits(roadjobs::JobParts& parts, int units, const std::string& firstSlot = "1005") {
    const auto unit = [](const std::string& id, const std::string& name) {
        return "cell \"1\"\ncell \"" + id + "\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\ncell \"0\"\ncell \"" + name +
               "\"\ncell \"\"\ncell \"\"\ncell \"\"\ncell \"0\"\nendrow\n";
    };
    const auto avail = [](const std::string& name) {
        return "cell \"" + name + "\"\ncell \"\"\ncell \"0\"\ncell \"0\"\ncell \"\"\ncell \"\"\nendrow\n";
    };
    const std::string end = "}\n";
    parts.feederSetup.insert(parts.feederSetup.size() - end.size(),
                             std::string(units >= 1 ? unit(firstSlot, "FluxUnit-A") : "") +
                                 (units >= 2 ? unit("1006", "FluxUnit-B") : ""));
    parts.feederAvail = std::string(roadjobs::kFeederAvail);
    parts.feederAvail.insert(parts.feederAvail.size() - end.size(), avail("FluxUnit-A") + avail("FluxUnit-B"));
}

// The road job's shapes, dipped in flux.
inline std::string DippingShapes(const std::string& shapes = roadjobs::kPartShapes) {
    const std::string flux =
        "BLOCK 3 \"FLUX\" {\nitem \"PENFCFD\" \"1\"\nitem \"PENFCDT\" \"0.50\"\nitem \"PENFCSCH\" \"1.0\"\n"
        "item \"PENFCSDDS\" \"0.3\"\nitem \"PENFCSDUS\" \"1.0\"\nitem \"SqueegeeHeight\" \"100\"\n"
        "item \"DoDippingCheck\" \"0\"\nitem \"PENFCDD\" \"-1.0\"\nitem \"PENFCDTZAN\" \"0.50\"\n}\n";
    return Replace(shapes, {{"BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\"", flux + "BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\""}});
}

// "IgnoreRangeCheck" on for the rest of the process (a child's: the switch is read once), in a
// fresh installation root that lives as long as the answer.
inline std::unique_ptr<woxtest::TestRoot> WithoutRangeChecks() {
    auto root = std::make_unique<woxtest::TestRoot>();
    root->write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[RangeCheck]\nIgnoreRangeCheck=Yes\n");
    CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
    return root;
}

// The download fixture of the placement checks: the unit of core 0.
class Checks : public seqjob::Fixture {
protected:
    static CUnitCorePlaceSeq& Places() { return *CUnitCorePlaceSeq::GetInstance(0); }
};

}  // namespace placejob
