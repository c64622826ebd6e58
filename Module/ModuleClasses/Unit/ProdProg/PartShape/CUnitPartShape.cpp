/*
 * Expands the getter list with macros that turn its entries into forwarding methods, handing their
 * arguments to the core method of the same name through Forward. The macros must stand before the
 * include of the list.
 */
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitPartShape.h"

#define WOX_SHAPE_FIELD(name, type, expr)                                     \
    int CUnitPartShape::name(std::int16_t n, type* value, ErrStatus* status) { \
        return Forward(&CUnitCorePartShape::name, n, value, status);           \
    }
#define WOX_SHAPE_TEXT(name, field)                                            \
    int CUnitPartShape::name(std::int16_t n, char* value, ErrStatus* status) { \
        return Forward(&CUnitCorePartShape::name, n, value, status);           \
    }
#define WOX_SHAPE_OWN(name, params, args) \
    int CUnitPartShape::name params { return Forward(&CUnitCorePartShape::name, WOX_ARGS args); }
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeGetters.def"

int CUnitPartShape::IsNeedPressCtrlNozzle(std::int16_t n) {
    // Called directly rather than through Forward. Without a core the answer is 0, as for a
    // missing record.
    const CUnitCorePartShape* core = SelectedCore();
    return core != nullptr ? core->IsNeedPressCtrlNozzle(n) : 0;
}

int CUnitPartShape::IsCameraTypeEnabled(std::int16_t n, std::int32_t k) {
    const CUnitCorePartShape* core = SelectedCore();
    return core != nullptr ? core->IsCameraTypeEnabled(n, k) : 0;
}
