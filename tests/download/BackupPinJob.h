#pragma once
// Backup pins for the download tests: a pin line and the road job's coordinate block with the
// side's pin section and the model's pin order lines.
#include "RoadJobs.h"
#include "SeqJobText.h"

#include <string>
#include <vector>

namespace pinjob {

using seqjob::Line;

inline const std::vector<std::string> kColumns = {"Id", "GSQSC", "Class", "Reflist", "GSQX", "GSQY"};

// A global pin "BP<id>" at (x, y).
inline Line Pin(const std::string& id, const std::string& x = "60.000", const std::string& y = "60.000") {
    return {{"Id", id}, {"GSQSC", "BP" + id}, {"Class", "0"}, {"GSQX", x}, {"GSQY", y}};
}

// Removes the section `head` (up to its closing line) from the text.
inline void Drop(std::string& text, const std::string& head) {
    const std::size_t at = text.find(head);
    if (at != std::string::npos) text.erase(at, text.find("}\n", at) + 2 - at);
}

// The road job's coordinate with these pins and order lines {Id, InsertOrder1} (by default one
// line a pin in section order); `withSection` false leaves the pins' section out, `columns` are
// the section's items, `coordinate` the sections beside them.
inline std::string Pins(const std::vector<Line>& pins, std::vector<std::vector<std::string>> order = {{"*"}},
                        bool withSection = true, const std::vector<std::string>& columns = kColumns,
                        std::string coordinate = roadjobs::kCoordinate) {
    Drop(coordinate, "LEVEL2 2 \"BACKUPPIN\"");
    Drop(coordinate, "LEVEL3 2 \"BACKUPPIN\"");
    if (order == std::vector<std::vector<std::string>>{{"*"}}) {
        order.clear();
        for (std::size_t i = 0; i < pins.size(); ++i) order.push_back({pins[i].at("Id"), std::to_string(i + 1)});
    }
    const std::string model = "LEVEL2 0 \"WOX-M1\" {\n";
    coordinate.insert(coordinate.find(model) + model.size(),
                      seqjob::Section(3, "BACKUPPIN", {"Id", "InsertOrder1"}, order));
    if (!withSection) return coordinate;
    std::vector<std::vector<std::string>> rows;
    for (const Line& l : pins) {
        std::vector<std::string> row;
        for (const std::string& c : columns) row.push_back(l.count(c) != 0 ? l.at(c) : "");
        rows.push_back(row);
    }
    return seqjob::Section(2, "BACKUPPIN", columns, rows) + coordinate;
}

}  // namespace pinjob
