/*
 * Works out the position shown in pusher findings and reports such a finding with its texts in a
 * fixed order. The caller fills a PusherAreaPos with the first function and passes it to the
 * second.
 */
#include "ModuleClasses/Unit/ProdProg/Board/PusherAreaPos.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "platform/Trace.h"

#include <cstdio>
#include <vector>

int GetPusherAreaPos(int coreIndex, std::int16_t boardNum, double x, double y, PusherAreaPos* pos,
                     ErrStatus* status) {
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(coreIndex);
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(coreIndex);
    std::int16_t side = 0;
    double lx = 0.0, ly = 0.0, idealX = 0.0;
    // The chain stops at the first failure, which leaves that getter's status in place. Board 0
    // skips the location getters, so lx and ly stay 0.
    if (board == nullptr || module == nullptr || !BUnitCore::GetCurrentProgSide(coreIndex, &side, status) ||
        (boardNum != 0 &&
         (!board->GetProgBoardLocX(boardNum, &lx, status) || !board->GetProgBoardLocY(boardNum, &ly, status))) ||
        !board->GetProgIdealPanelSizeX(&idealX, status) || !module->GetProgPnlRotation(&pos->rotation, status))
        return 0;
    if (side != 0 && side != 1) {
        TracePrintf("Top_BottomErr:%d", static_cast<int>(side));
        return 0;
    }
    // With x 30, lx 20 and an ideal size of 250, side 0 shows 50 and side 1 shows 200.
    pos->x = side == 0 ? x + lx : idealX - (x + lx);
    pos->y = y + ly;
    return 1;
}

int ReportPusherArea(const BUnitProdProg& unit, std::uint32_t code, std::int16_t boardNum, const char* ref,
                     const PusherAreaPos& pos, double pusherWidth, std::initializer_list<std::string> details,
                     ErrStatus* status) {
    const auto text = [](const char* format, double v) {
        char t[48];
        std::snprintf(t, sizeof t, format, v);
        return std::string(t);
    };
    std::vector<std::string> texts = {std::to_string(boardNum), ref, text("%5.3f", pos.x), text("%5.3f", pos.y),
                                      text("%4.2f", pusherWidth)};
    texts.insert(texts.end(), details);
    texts.push_back(std::to_string(pos.rotation * 90) + "[deg]");
    const char* args[BUnitProdProg::kMaxArgs] = {};
    // The pointers are taken after the last insertion, since growth of texts would move the
    // strings. The six fixed texts plus the details must fit into kMaxArgs.
    for (std::size_t n = 0; n < texts.size(); ++n) args[n] = texts[n].c_str();
    *status = {code, 0};
    return unit.ReportCheckError(static_cast<int>(texts.size()), args, status);
}
