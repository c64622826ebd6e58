#pragma once
// Calls from the coordinators into the data units. The loaders and checks of several units come
// with those units; until a unit has the operation, the call answers as the operation answers for
// an empty program (the unit holds nothing, so there is nothing to load or check), and the
// coordinator's road stays the same once the operation is there.

// unit->fn(args...) when the unit has fn and is there; `empty` otherwise (a missing unit is an
// internal fault already reported by its GetInstance).
#define WOX_UNIT_CALL(empty, unit, fn, ...)                                                    \
    ([&](auto* wox_u) -> int {                                                                 \
        if constexpr (requires { wox_u->fn(__VA_ARGS__); }) {                                  \
            return wox_u != nullptr ? static_cast<int>(wox_u->fn(__VA_ARGS__)) : 0;            \
        } else {                                                                               \
            return wox_u != nullptr ? (empty) : 0;                                             \
        }                                                                                      \
    }(unit))

// unit->fn() for the units that have it; nothing otherwise.
#define WOX_UNIT_CLEAR(unit, fn)                                       \
    ([&](auto* wox_u) {                                                \
        if constexpr (requires { wox_u->fn(); }) {                     \
            if (wox_u != nullptr) wox_u->fn();                         \
        }                                                              \
    }(unit))
