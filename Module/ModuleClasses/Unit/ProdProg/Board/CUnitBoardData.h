#pragma once
// The per-area facade of the board data: forwards to the core of its job area and selected side.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitBoardData : public TUnitFacade<CUnitBoardData, CUnitCoreBoardData, CUnitFacadeUnit> {
public:
    static constexpr const char* kClassName = "CUnitBoardData";
    static constexpr std::uint32_t kErrBase = kMsg5308;

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core (the rows of BoardDataGetters.def marked for the facade); 1 or 0.
#define WOX_PANEL(name, type, field, facade) WOX_WHEN(facade, int name(type* value, ErrStatus* status);)
#define WOX_BOARD(name, type, field, facade) \
    WOX_WHEN(facade, int name(std::int16_t boardNum, type* value, ErrStatus* status);)
#define WOX_OWN(name, params, args, facade) WOX_WHEN(facade, int name params;)
#include "ModuleClasses/Unit/ProdProg/Board/BoardDataGetters.def"

    // The traceability setting into the first output (the second is not written); callers use
    // only the answer (1/0).
    int GetProgTraceability(std::int32_t* value, std::int32_t* unused);
    // Panel thickness minus palette thickness; 0.0 when the palette thickness rounds to 0 um
    // (a failed read counts as 0.0).
    double GetPanelThicknessMinusPalette();
};
