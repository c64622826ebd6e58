#pragma once
// Edge marks for the download tests: the road job's coordinate block with a further mark record
// in the model's mark order, an edge mark's cells, and the module's panel-edge recognition
// settings within their ranges.
#include "RoadJobs.h"

#include <string>
#include <utility>

namespace edgemarks {

// The road job's coordinate block with a third mark record (its cells after the Id) in the
// model's mark order.
inline std::string WithMark(const std::string& cells) {
    std::string t = roadjobs::kCoordinate;
    const std::string model = "}\nLEVEL2 0 \"WOX-M1\"";
    t.insert(t.find(model), "cell \"3\"\n" + cells + "endrow\n");
    t.insert(t.size() - std::string("}\n}\n").size(), "cell \"3\"\ncell \"3\"\nendrow\n");
    return t;
}
inline std::string EdgeMark(const std::string& x, const std::string& y) {
    return "cell \"0\"\ncell \"E1\"\ncell \"0\"\ncell \"E\"\ncell \"" + x + "\"\ncell \"" + y +
           "\"\ncell \"GFM\"\ncell \"3\"\ncell \"\"\n";
}

// The module's panel-edge recognition settings, within their ranges, with one item changed.
inline std::string PanelEdge(const std::string& item = "", const std::string& value = "") {
    std::string t;
    for (const auto& [name, v] : {std::pair<std::string, std::string>{"ScanAreaX", "7.0"},
                                  {"ScanAreaY", "6.0"},
                                  {"ShutterSpeed", "100"},
                                  {"LightingColor", "1"},
                                  {"LightingPattern", "1"}})
        t += "item \"" + name + "\" \"" + (name == item ? value : v) + "\"\n";
    return t;
}

}  // namespace edgemarks
