#pragma once
// The text of the mark tests' jobs: the sections of the marks, the placements that use them, the
// feeder that places those, the boards and the Mark blocks.
#include "RoadJobs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

namespace marktest {

// One sequence line of the side's MARK section.
struct Line {
    std::string id, board, ref, type, x, y, name, cls, stack, refList;
    std::string skip = "0";
    std::string mainMark{};
    std::string decide{};
    std::string subMark{};
    std::string subMark1{}, subMark2{};
};

inline const std::vector<std::string> kColumns = {"Id",        "GSQBN",    "GSQSC",     "GSQSS",      "Type",
                                                  "GSQMMSTR",  "GSQSMSTR", "GSQX",      "GSQY",       "MarkName",
                                                  "Class",     "StackTarget", "Decide", "RefList",    "GSQSM1STR",
                                                  "GSQSM2STR"};

inline std::string Section(int level, const std::vector<std::string>& columns,
                           const std::vector<std::vector<std::string>>& rows) {
    std::string t = "LEVEL" + std::to_string(level) + " 2 \"MARK\" {\n";
    for (const std::string& c : columns) t += "column \"" + c + "\"\n";
    for (const auto& row : rows) {
        // A value longer than 255 bytes takes the tag with a 16-bit length.
        for (const std::string& cell : row) t += (cell.size() > 0xFF ? "cell:0x41 \"" : "cell \"") + cell + "\"\n";
        t += "endrow\n";
    }
    return t + "}\n";
}

inline std::string List(int level, const std::string& name, const std::vector<std::string>& columns,
                        const std::vector<std::vector<std::string>>& rows) {
    std::string t = Section(level, columns, rows);
    return t.replace(t.find("\"MARK\""), 6, "\"" + name + "\"");
}

// The placements of module 0 that name the F, N and Y marks of the lines, so that the program
// uses them: the marks of a board in groups of four names that differ, on that board; the
// feeder of module 0 that places them (no placement lies beyond board 7500). Marks of the other
// kinds are used by their kind's rules.
struct MarkUsers {
    std::string model, side;
};

// The road job's feeders with the tape feeder in module 0, placing 9001 to 9000 + n (Refs
// "P9001" ...).
inline std::string UserFeeders(int n) {
    std::string refList;
    for (int i = 0; i < n; ++i) refList += (i == 0 ? "" : "\\x09") + std::to_string(9001 + i);
    std::string feeders = roadjobs::kFeederSetup;
    const auto put = [&](const std::string& from, const std::string& to) {
        feeders.replace(feeders.find(from), from.size(), to);
    };
    put("cell \"11001\"", "cell \"1001\"");
    put("cell \"1\\x092\"", "cell \"" + refList + "\"");
    return feeders;
}

// The BOARD rows of the board numbers given.
inline std::string Boards(const std::vector<int>& numbers) {
    std::string rows;
    for (const int b : numbers)
        rows += "cell \"" + std::to_string(b) + "\"\ncell \"10.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"0\"\nendrow\n";
    return rows;
}

// The BOARD rows of boards 1 to n.
inline std::string Boards(int n) {
    std::vector<int> numbers;
    for (int b = 1; b <= n; ++b) numbers.push_back(b);
    return Boards(numbers);
}

// The number of placements that Marks put into a coordinate.
inline int UserCount(const std::string& coordinate) {
    int n = 0;
    for (std::size_t at = coordinate.find("cell \"P9"); at != std::string::npos; at = coordinate.find("cell \"P9", at + 1))
        ++n;
    return n;
}

// A placement of module 0: its board and up to four reference-mark names.
struct Placement {
    std::string board;
    std::vector<std::string> names;
    std::string x = "20.000";
};

// Placements that name every F, N and Y mark of the lines.
inline std::vector<Placement> Named(const std::vector<Line>& lines) {
    std::vector<Placement> groups;
    for (const Line& l : lines) {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(l.type.empty() ? ' ' : l.type[0])));
        const long board = std::strtol(l.board.c_str(), nullptr, 10);
        if ((kind != 'F' && kind != 'N' && kind != 'Y') || board < 0 || board > 7500) continue;
        const auto fits = [&](const Placement& g) {
            return g.board == l.board && g.names.size() < 4 &&
                   std::none_of(g.names.begin(), g.names.end(),
                                [&](const std::string& n) { return strcasecmp(n.c_str(), l.ref.c_str()) == 0; });
        };
        const auto it = std::find_if(groups.begin(), groups.end(), fits);
        if (it != groups.end())
            it->names.push_back(l.ref);
        else
            groups.push_back({l.board, {l.ref}});
    }
    return groups;
}

inline MarkUsers Users(const std::vector<Placement>& groups) {
    MarkUsers users;
    if (groups.empty()) return users;
    std::vector<std::vector<std::string>> order, side;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string id = std::to_string(9001 + i);
        std::vector<std::string> names = groups[i].names;
        names.resize(4);
        order.push_back({id, std::to_string(i + 1), "1"});
        side.push_back({id, groups[i].board, "R-10K-0603", "0", "P" + id, names[0], names[1], names[2], names[3],
                        groups[i].x, "15.000", "0.00", "0"});
    }
    users.model = List(3, "PLACEMENT", {"ID", "InsertOrder1", "HOLDERNUMBER"}, order);
    users.side = List(2, "PLACEMENT",
                      {"Id", "GSQBN", "PartNumber", "GSQSS", "GSQSC", "GSQMMSTR", "GSQSMSTR", "GSQSM1STR", "GSQSM2STR",
                       "GSQX", "GSQY", "GSQQ", "GSQCM"},
                      side);
    return users;
}

// The top side's sections: the model's order lines (ID, InsertOrder1) and the side's sequence
// lines, with the placements that use the marks (by default those that name each F, N and Y
// mark).
inline std::string Marks(const std::vector<std::vector<std::string>>& order, const std::vector<Line>& lines,
                         const std::vector<Placement>* placements = nullptr) {
    std::vector<std::vector<std::string>> rows;
    for (const Line& l : lines)
        rows.push_back({l.id, l.board, l.ref, l.skip, l.type, l.mainMark, l.subMark, l.x, l.y, l.name, l.cls, l.stack,
                        l.decide, l.refList, l.subMark1, l.subMark2});
    const MarkUsers users = Users(placements != nullptr ? *placements : Named(lines));
    // The model block keeps a sibling beside its sections: the job access answers the one child
    // of a node for any name it is asked.
    return "LEVEL2 0 \"WOX-M1\" {\n" + users.model + Section(3, {"ID", "InsertOrder1"}, order) +
           "LEVEL3 0 \"NOTE\" {\n}\n}\n" + users.side + Section(2, kColumns, rows);
}

// A Mark block of the job: the generic PROCESS items and, when given, the override's.
inline std::string MarkBlock(const std::string& name, const std::string& generic, const std::string& over = "") {
    const auto process = [](const std::string& block, const std::string& items) {
        return "BLOCK 0 \"" + block + "\" {\nBLOCK 1 \"PROCESS\" {\n" + items + "}\nBLOCK 1 \"NOTE\" {\n}\n}\n";
    };
    std::string t = "file 7 \"" + name + "\" {\nBLOCK 0 \"Mark\" {\n";
    if (!generic.empty()) t += process("GENERIC", generic);
    if (!over.empty()) t += process("OVERRIDE_WOX", over);
    return t + "BLOCK 1 \"NOTE\" {\n}\nBLOCK 1 \"PROPERTY\" {\n}\n}\n}\n";
}

inline std::string Item(const std::string& name, const std::string& value) {
    return "item \"" + name + "\" \"" + value + "\"\n";
}

// The BOARD rows of boards 1, 2, ... with their skip flags.
inline std::string SkippedBoards(const std::vector<int>& skips) {
    std::string rows;
    for (std::size_t b = 0; b < skips.size(); ++b)
        rows += "cell \"" + std::to_string(b + 1) + "\"\ncell \"10.000\"\ncell \"10.000\"\ncell \"0.00\"\ncell \"" +
                std::to_string(skips[b]) + "\"\nendrow\n";
    return rows;
}

}  // namespace marktest
