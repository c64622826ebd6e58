#pragma once
// A large valid job for the measurements: the tests' whole valid job (which checks without a
// finding) spread over a line of `modules` modules and `placements` placements. Each module has
// the whole job's head, nests, holders and its two feeders (a tape feeder and a tray), and its
// share of the placements, in placement order; the panel holds `boards` boards.
#include "RoadJobs.h"

#include <string>

namespace benchjob {

inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

inline std::string ValidJob(int modules, int placements, int boards = 1) {
    roadjobs::JobParts p;
    p.moduleType = 601;  // a module of revision 5: up to 6,000 placements
    const auto moduleOf = [&](int id) { return (id - 1) % modules + 1; };
    const std::string tab = "\\x09";
    // The feeders of each module: the tray takes the module's first placement, the tape feeder the
    // others.
    std::string feeders = roadjobs::FeederSetupColumns();
    std::string holders = "LEVEL1 2 \"HOLDERSETUP\" {\ncolumn \"AutotoolSocketNum\"\ncolumn \"HolderId\"\ncolumn \"NCFNAME\"\n";
    std::string nests = "LEVEL1 2 \"NESTSETUP\" {\ncolumn \"NestId\"\ncolumn \"NCFNAME\"\n";
    for (int m = 1; m <= modules; ++m) {
        std::string tape;
        for (int id = m + modules; id <= placements; id += modules) tape += (tape.empty() ? "" : tab) + std::to_string(id);
        const std::string base = std::to_string(m * 10000 + 1000);
        feeders += "cell \"1\"\ncell \"" + std::to_string(m * 10000 + 1001) +
                   "\"\ncell \"0\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"AVL-R10K\"\ncell \"0\"\ncell \"TAPE8\"\n"
                   "cell \"\"\ncell:0x41 \"" + tape + "\"\ncell \"\"\ncell \"0\"\nendrow\n"
                   "cell \"1\"\ncell \"" + std::to_string(m * 10000 + 1101) +
                   "\"\ncell \"1\"\ncell \"0\"\ncell \"R-10K-0603\"\ncell \"\"\ncell \"0\"\ncell \"\"\ncell \"0\"\n"
                   "cell \"" + (m <= placements ? std::to_string(m) : std::string()) + "\"\ncell \"\"\ncell \"1\"\nendrow\n";
        for (int h = 1; h <= 2; ++h) {
            const std::string id = std::to_string(m * 10000 + 1000 + h), nozzle = "N-100" + std::to_string(h);
            holders += "cell \"0\"\ncell \"" + id + "\"\ncell \"" + nozzle + "\"\nendrow\n";
            nests += "cell \"" + id + "\"\ncell \"" + nozzle + "\"\nendrow\n";
        }
    }
    p.feederSetup = feeders + "}\n";
    p.holderSetup = holders + "}\n";
    const std::string nestSetup = roadjobs::kNests;
    p.nests = nestSetup.substr(0, nestSetup.find("LEVEL1 2 \"NESTSETUP\"")) + nests + "}\n";
    for (int m = 2; m <= modules; ++m)
        p.otherModules += "LEVEL2 0 \"" + std::to_string(m) +
                          "\" {\nLEVEL3 1 \"GENERAL\" {\nitem \"ModuleType\" \"601\"\nitem \"HeadType1\" \"8\"\n"
                          "item \"StageType1\" \"1\"\nitem \"Nest1\" \"NEST-A\"\n}\nLEVEL3 1 \"PROCESS\" {\n"
                          "item \"PairedModuleProduction\" \"0\"\nitem \"PanelStopPosOffsetForPair\" \"0.000\"\n}\n}\n";
    // The placements on the board, and the model's insert order: each module places its share in
    // placement order, alternating its two holders.
    const std::string coordinate = roadjobs::kCoordinate;
    const std::string placementHead = "LEVEL2 2 \"PLACEMENT\" {\n";
    const std::size_t listAt = coordinate.find(placementHead);
    const std::size_t columnsEnd = coordinate.find("cell ", listAt);
    const std::size_t listEnd = coordinate.find("}\n", listAt) + 2;
    std::string list = coordinate.substr(listAt, columnsEnd - listAt);
    const std::size_t orderAt = coordinate.find("LEVEL3 2 \"PLACEMENT\" {\n", listEnd);
    const std::size_t orderColumnsEnd = coordinate.find("cell ", orderAt);
    const std::size_t orderEnd = coordinate.find("}\n", orderAt) + 2;
    std::string order = coordinate.substr(orderAt, orderColumnsEnd - orderAt);
    char xy[64];
    for (int id = 1; id <= placements; ++id) {
        const std::string n = std::to_string(id);
        std::snprintf(xy, sizeof xy, "cell \"%d.%03d\"\ncell \"%d.%03d\"\n", 20 + id % 200, id % 1000, 15 + id / 200 % 100,
                      id % 997);
        list += "cell \"" + n + "\"\ncell \"" + std::to_string((id - 1) % boards + 1) + "\"\ncell \"R-10K-0603\"\ncell \"0\"\ncell \"R" + n +
                "\"\ncell \"FID1\"\ncell \"FID2\"\n" + xy + "cell \"" + (id % 2 ? "0.00" : "90.00") + "\"\ncell \"0\"\nendrow\n";
        const int step = (id - 1) / modules + 1;
        order += "cell \"" + n + "\"\ncell \"" + std::to_string(moduleOf(id)) + "\"\ncell \"" + std::to_string(step) +
                 "\"\ncell \"" + std::to_string(step % 2 + 1) + "\"\nendrow\n";
    }
    std::string between = coordinate.substr(listEnd, orderAt - listEnd), markOrder = coordinate.substr(orderEnd);
    if (boards > 1) {
        // Each board has its own fiducials FID1 and FID2 after the panel's, in the insert order.
        const std::string markEnd = "endrow\n}\n";
        std::string marks, marksOrder;
        for (int b = 1; b <= boards; ++b)
            for (int k = 1; k <= 2; ++k) {
                const std::string id = std::to_string(2 * b + k);
                marks += "cell \"" + id + "\"\ncell \"" + std::to_string(b) + "\"\ncell \"FID" + std::to_string(k) +
                         "\"\ncell \"0\"\ncell \"F\"\ncell \"" + (k == 1 ? "5.000" : "95.000") + "\"\ncell \"" +
                         (k == 1 ? "5.000" : "45.000") + "\"\ncell \"GFM\"\ncell \"2\"\ncell \"\"\nendrow\n";
                marksOrder += "cell \"" + id + "\"\ncell \"" + id + "\"\nendrow\n";
            }
        between.insert(between.find(markEnd, between.find("LEVEL2 2 \"MARK\"")) + 7, marks);
        markOrder.insert(markOrder.find(markEnd, markOrder.find("LEVEL3 2 \"MARK\"")) + 7, marksOrder);
    }
    p.coordinate = coordinate.substr(0, listAt) + list + "}\n" + between + order + "}\n" + markOrder;
    // The backup pins' local pin names placements of the first module.
    p.coordinate = Replaced(p.coordinate, "cell \"1\\x092\"\ncell \"90.000\"", "cell \"1\"\ncell \"90.000\"");
    for (int b = 1; b <= boards; ++b)
        p.boards += "cell \"" + std::to_string(b) + "\"\ncell \"" + std::to_string(10 + b % 4) + ".000\"\ncell \"" +
                    std::to_string(10 + b / 4 % 4) + ".000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
    // Many boards have coordinates of their own: copied boards would repeat board 1's placements
    // on each board, beyond the 32,000 sequences a copied-board job may have.
    if (boards > 1) p.duplicateSequence = "1";
    return Replaced(roadjobs::Job(p), "item \"ModuleCount\" \"1\"", "item \"ModuleCount\" \"" + std::to_string(modules) + "\"");
}

}  // namespace benchjob
