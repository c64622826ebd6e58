#pragma once
// The text jobs and the fixture of the nest tests: the road job with nest sections built from
// rows, the nest names of the module's positions, downloaded in either job-access mode.
#include "DownloadFixture.h"
#include "RoadJobs.h"

#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "Settings/CUnitControlDataCheck.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace nesttest {

using roadjobs::JobParts;

using jobtest::Mode;

using Rows = std::vector<std::vector<std::string>>;

// The "NestId" of a socket: module x 10000 + (position + 1) x 1000 + socket number.
inline std::string Id(int module, int positionDigit, int socket) {
    return std::to_string(module * 10000 + positionDigit * 1000 + socket);
}

inline std::string List(int level, const char* name, const std::vector<const char*>& columns, const Rows& rows) {
    std::string t = "LEVEL" + std::to_string(level) + " 2 \"" + name + "\" {\n";
    for (const char* c : columns) t += std::string("column \"") + c + "\"\n";
    for (const auto& row : rows) {
        for (const std::string& cell : row) t += "cell \"" + cell + "\"\n";
        t += "endrow\n";
    }
    return t + "}\n";
}

// A nest type of the job: its HEADER items and the rows of MARK, NOZZLEID and NEST.
struct Spec {
    std::string name;
    std::vector<std::pair<std::string, std::string>> header;
    Rows marks, nozzleIds, sockets;  // NESMKN/X/Y; NESNZIDN/X/Y, NESATT; NESN .. NESCLYMA
};

// A complete nest type of `sockets` Standard sockets.
inline Spec GoodSpec(const std::string& name, int sockets, const std::string& unit = "U1") {
    Spec s{name,
           {{"NESTSN", std::to_string(sockets)},
            {"NESUNITID", unit},
            {"NESUSEHEAD", "qida/qeba"},
            {"NESUSEMODULE", "jav"},
            {"NESUSESTAGE", "Tray"},
            {"NESCLNPOSX", "1.5"}},
           {{"1", "10.0", "20.0"}, {"2", "-10.0", "-20.0"}},
           {{"1", "3.0", "4.0", "vy"}},
           {}};
    for (int n = 1; n <= sockets; ++n)
        s.sockets.push_back({std::to_string(n), "100.5", "12.5", "1.0", "90", "Standard", "VK", "250", ""});
    return s;
}

// A complete auto-tool station type of `sockets` sockets, Tool but the second (Picker).
inline Spec GoodStationSpec(const std::string& name, int sockets) {
    Spec s{name,
           {{"NESTSN", std::to_string(sockets)},
            {"NESUNITID", "U1"},
            {"NESUSEMODULE", "jav/jek"},
            {"NESUSESTAGE", "Feeder/Tray"},
            {"NESLENTOP", "12"},
            {"NESLENBTM", "20"},
            {"NESWIDTHLEFT", "-5"},
            {"NESWIDTHRIGHT", "5"},
            {"NESTDSCPOSX", "1.5"},
            {"NESTDSCPOSY", "-2.5"}},
           {{"1", "10.0", "20.0"}, {"2", "-10.0", "-20.0"}},
           {{"1", "3.0", "4.0", "VYJ/VY"}},
           {}};
    for (int n = 1; n <= sockets; ++n)
        s.sockets.push_back({std::to_string(n), "100.5", "-50", "1.0", "90", n == 2 ? "Picker" : "Tool", "VYJ/VY", "", ""});
    return s;
}

// The nest sections of MACHINECONFIG: the configuration, the nest types (with a sibling, so
// that a missing one is not taken for the only child) and the set-up rows (NestId, NCFNAME).
inline std::string Nests(const Rows& config, const std::vector<Spec>& specs, const Rows& setup) {
    std::string t = List(1, "NESTCONFIG", {"NECNICK", "NECNAME"}, config);
    t += "LEVEL1 0 \"NESTSPEC\" {\nLEVEL2 0 \"SPARE\" {\nLEVEL3 1 \"NOTE\" {\n}\n}\n";
    for (const Spec& s : specs) {
        t += "LEVEL2 0 \"" + s.name + "\" {\nLEVEL3 1 \"HEADER\" {\n";
        for (const auto& [item, value] : s.header) t += "item \"" + item + "\" \"" + value + "\"\n";
        t += "}\n";
        if (!s.marks.empty()) t += List(3, "MARK", {"NESMKN", "NESMKX", "NESMKY"}, s.marks);
        if (!s.nozzleIds.empty()) t += List(3, "NOZZLEID", {"NESNZIDN", "NESNZIDX", "NESNZIDY", "NESATT"}, s.nozzleIds);
        if (!s.sockets.empty())
            t += List(3, "NEST",
                      {"NESN", "NESX", "NESY", "NESH", "NESQ", "NESST", "NESATT", "NESCLXMA", "NESCLYMA"}, s.sockets);
        t += "}\n";
    }
    t += "}\n";
    return setup.empty() ? t : t + List(1, "NESTSETUP", {"NestId", "NCFNAME"}, setup);
}

// The road job with the nest names of the module's positions (from 1; the module of the road job
// reads the first) and the nest sections given, its module section on module 0.
inline std::string Job(const std::vector<std::string>& names, const std::string& nests) {
    JobParts parts;
    parts.module = "0";
    parts.nests = nests;
    std::string t = roadjobs::Job(parts);
    std::string items;
    for (std::size_t i = 0; i < names.size(); ++i)
        items += "item \"Nest" + std::to_string(i + 1) + "\" \"" + names[i] + "\"\n";
    const std::string nest1 = "item \"Nest1\" \"NEST-A\"\n";
    for (std::size_t at = t.find(nest1); at != std::string::npos; at = t.find(nest1, at + items.size()))
        t.replace(at, nest1.size(), items);
    return t;
}

class NestFixture : public downloadtest::DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        nest = CUnitCoreNestData::GetInstance(0);
    }
    int Run(const std::string& job) { return RunText(job); }
    // The codes of group 0x55 with their texts, in order.
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> Found() const {
        std::vector<std::pair<std::uint32_t, std::vector<std::string>>> out;
        for (const auto& f : findings)
            if ((f.code >> 8) == 0x55) out.push_back({f.code, f.texts});
        return out;
    }
    std::vector<std::uint32_t> Codes() const {
        std::vector<std::uint32_t> out;
        for (const auto& f : Found()) out.push_back(f.first);
        return out;
    }
    // The module number the download takes as its own.
    int Own() const {
        std::int32_t module = 0;
        nest->GetOwnModuleNumber(&module);
        return module;
    }
    Rows HolderNozzles() const { return {{Id(Own(), 1, 1), "N-1001"}, {Id(Own(), 1, 2), "N-1002"}}; }
    std::string Nozzle(int position, int socket) {
        char name[kNestNozzleNameSize] = "unset";
        ErrStatus own{0, 0};
        if (nest->GetProgNzlNickname(static_cast<std::int16_t>(position), static_cast<std::int16_t>(socket), name, &own))
            return name;
        return own.ErrCode == CUnitCoreNestData::kNoNozzle ? "" : "fail";
    }

    CUnitCoreNestData* nest = nullptr;
};

// The holder set-up of head 1 of the own module: holders 1 and 2 with the nozzles given.
inline std::string Holders(int own, const std::string& first, const std::string& second) {
    return List(1, "HOLDERSETUP", {"AutotoolSocketNum", "HolderId", "NCFNAME"},
                {{"0", Id(own, 1, 1), first}, {"0", Id(own, 1, 2), second}});
}

}  // namespace nesttest
