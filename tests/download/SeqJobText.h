#pragma once
// The text of the sequence-unit jobs (glue, inspection, solder inspection): a section of order or
// sequence lines, the road job's coordinate block with them, and the road job's placements and
// set-ups on the module being checked outside a check run (module 0).
#include "RoadJobs.h"
#include "TextEdits.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace seqjob {

// One sequence line: item -> text; the columns a line leaves out are empty.
using Line = std::map<std::string, std::string>;

inline std::string Section(int level, const std::string& name, const std::vector<std::string>& columns,
                           const std::vector<std::vector<std::string>>& rows) {
    std::string t = "LEVEL" + std::to_string(level) + " 2 \"" + name + "\" {\n";
    for (const std::string& c : columns) t += "column \"" + c + "\"\n";
    for (const auto& row : rows) {
        for (const std::string& cell : row) t += "cell \"" + cell + "\"\n";
        t += "endrow\n";
    }
    return t + "}\n";
}

// The road job's coordinate sections (or `coordinate`) with the model's order lines {ID,
// InsertOrder1, ModuleNumber} of `name` (outside a check run the module being checked is module
// 0) and the side's lines of it.
inline std::string Coordinate(const std::string& name, const std::vector<std::vector<std::string>>& order,
                              const std::vector<std::string>& columns, const std::vector<Line>& lines,
                              std::string coordinate = roadjobs::kCoordinate) {
    std::vector<std::vector<std::string>> rows;
    for (const Line& l : lines) {
        std::vector<std::string> row;
        for (const std::string& c : columns) row.push_back(l.count(c) != 0 ? l.at(c) : "");
        rows.push_back(row);
    }
    const std::string model = "LEVEL2 0 \"WOX-M1\" {\n";
    coordinate.insert(coordinate.find(model) + model.size(),
                      Section(3, name, {"ID", "InsertOrder1", "ModuleNumber"}, order));
    return coordinate + Section(2, name, columns, rows);
}

using textedit::Replaced;

// The road job's sections (or `coordinate`) with a third panel fiducial FID3 of the fiducials'
// name at (50, 90), third in the model's mark order.
inline std::string ThirdFiducial(std::string coordinate = roadjobs::kCoordinate) {
    const std::string fid2End = "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n}\n";
    coordinate = Replaced(coordinate, fid2End,
                          "cell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n"
                          "cell \"3\"\ncell \"0\"\ncell \"FID3\"\ncell \"0\"\ncell \"F\"\ncell \"50.000\"\n"
                          "cell \"90.000\"\ncell \"GFM\"\ncell \"3\"\ncell \"\"\nendrow\n}\n");
    return Replaced(coordinate, "cell \"2\"\ncell \"2\"\nendrow\n}\n",
                    "cell \"2\"\ncell \"2\"\nendrow\ncell \"3\"\ncell \"3\"\nendrow\n}\n");
}

// The road job's sections with its placements' order lines on the module being checked.
inline std::string OwnPlacements(std::string coordinate = roadjobs::kCoordinate) {
    for (const char* row : {"cell \"1\"\ncell \"1\"\ncell \"1\"\ncell \"1\"\n",
                            "cell \"2\"\ncell \"1\"\ncell \"3\"\ncell \"2\"\n",
                            "cell \"3\"\ncell \"1\"\ncell \"2\"\ncell \"1\"\n"}) {
        std::string own = row;
        own.replace(own.find('\n') + 1, 8, "cell \"0\"");
        coordinate = Replaced(coordinate, row, own);
    }
    return coordinate;
}

// The parts with the road job's module section, feeders, placement order and nest set-up on the
// module being checked, so that its placements and part data load and its parts find their nozzles.
inline roadjobs::JobParts OwnModule(roadjobs::JobParts parts) {
    parts.module = "0";
    if (parts.coordinate == roadjobs::kCoordinate) parts.coordinate = OwnPlacements();
    parts.feederSetup = Replaced(Replaced(parts.feederSetup, "cell \"11001\"", "cell \"1001\""), "cell \"11101\"",
                                 "cell \"1101\"");
    parts.nests = Replaced(Replaced(parts.nests, "cell \"11001\"\ncell \"N-1001\"", "cell \"1001\"\ncell \"N-1001\""),
                           "cell \"11002\"\ncell \"N-1002\"", "cell \"1002\"\ncell \"N-1002\"");
    return parts;
}

}  // namespace seqjob
