#pragma once
// Board data fixture: a job of one panel (items given, the rest defaulted) and its boards, the
// line configuration of the fixture's models, and the board unit of core index 0.
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "TextJobUnit.h"

#include <map>
#include <string>
#include <vector>

namespace boardtest {

struct Board {
    std::string no, x, y, q, skip;
};

// A job text: the panel items (an empty value is written as such; "-" leaves the item out) and
// the boards; no BOARD.BOARD section when `boards` is null.
inline std::string PanelJob(const std::map<std::string, std::string>& over, const std::vector<Board>* boards) {
    std::map<std::string, std::string> items = {{"GPBCOX", "250.0"},  {"GPBCOY", "180.0"},
                                                {"GPBCOTH", "1.6"},   {"GPBCOPLTH", "0.0"},
                                                {"GPBCO", "1"},       {"DuplicateSequence", "1"},
                                                {"Traceability", "0"}, {"MaxPanelWarpage", "0.5"}};
    for (const auto& [k, v] : over) items[k] = v;
    std::string t = "NC\ngroup 8 {\nfile 8 \"BoardLocation\" {\nBLOCK 0 \"BOARD\" {\nLEVEL1 1 \"PANEL\" {\n";
    for (const auto& [k, v] : items)
        if (v != "-") t += "item \"" + k + "\" \"" + v + "\"\n";
    t += "}\nLEVEL1 1 \"NOTES\" {\n}\n";  // a second section: BOARD.BOARD is looked up by its name
    if (boards != nullptr) {
        t += "LEVEL1 2 \"BOARD\" {\ncolumn \"NO\"\ncolumn \"X\"\ncolumn \"Y\"\ncolumn \"Q\"\ncolumn \"BoardSkip\"\n";
        for (const Board& b : *boards)
            t += "cell \"" + b.no + "\"\ncell \"" + b.x + "\"\ncell \"" + b.y + "\"\ncell \"" + b.q + "\"\ncell \"" +
                 b.skip + "\"\nendrow\n";
        t += "}\n";
    }
    return t + "}\n}\n}\n";
}

class BoardUnit : public unittest::TextJobUnit {
protected:
    CUnitCoreBoardData& board() { return *CUnitCoreBoardData::GetInstance(0); }
    void SetUp() override {
        TextJobUnit::SetUp();
        CUnitCoreLineConfigData::GetInstance(0)->ClearInsideData();
    }
    void TearDown() override {
        board().ClearInsideData();
        TextJobUnit::TearDown();
    }
    // Loads the board data of the open job; answers CreateBoardData's answer.
    int LoadBoard() { return board().CreateBoardData(1, Local(8, "BOARD", "BOARD"), &st); }
    int Load(const std::map<std::string, std::string>& over, const std::vector<Board>* boards = nullptr) {
        OpenJob(PanelJob(over, boards));
        findings.clear();
        return LoadBoard();
    }
    double Ideal(bool x) {
        double v = -1.0;
        EXPECT_EQ(x ? board().GetProgIdealPanelSizeX(&v, &st) : board().GetProgIdealPanelSizeY(&v, &st), 1);
        return v;
    }
};

}  // namespace boardtest
