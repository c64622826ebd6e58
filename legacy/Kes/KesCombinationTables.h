#pragma once
// The combinations that a dual-head (Kes) module supports, by table variant: the pair of head
// types, the pair of stage types, the head pair with the stage pair (the tray-use value) and the
// head pair with the parts-camera pair. Every lookup of a pair that its table does not list, or of
// a type value outside a table's range, answers kNotSupported.
#include "legacy/Kes/KesVariant.h"

#include <cstdint>

namespace kes {

inline constexpr std::int16_t kNotSupported = -1;

// Tray-use values of the head/stage lookup.
inline constexpr std::int16_t kTrayPermitted = 0;
inline constexpr std::int16_t kTrayNotOnModule = 1;  // permitted, but no tray parts on the module

// The variants from R0100 on read the part sensors; a head pair whose code has a sensor rule is
// not supported when the named head has a part sensor (any value but 0).
inline bool ReadsPartSensors(Variant v) { return v >= Variant::R0100; }

// The head-combination code of HeadType1 + HeadType2, with the sensor rule where the variant
// reads the sensors.
std::int16_t HeadCombination(Variant v, std::int16_t head1, std::int16_t head2, std::int16_t sensor1,
                             std::int16_t sensor2);
// The stage-combination code of StageType1 + StageType2.
std::int16_t StageCombination(Variant v, std::int16_t stage1, std::int16_t stage2);
// The tray-use value of the two codes; `trayUse` is the profile's kesTrayUse (without it a
// variant answers only kTrayPermitted or kNotSupported).
std::int16_t HeadStageTrayUse(Variant v, bool trayUse, std::int16_t headCode, std::int16_t stageCode);
// Whether the variant checks the parts cameras at all (from R0028 on).
inline bool HasCameraCheck(Variant v) { return v >= Variant::R0028; }
// True when the camera pair is permitted with the head-combination code.
bool HeadCameraPermitted(Variant v, std::int16_t headCode, std::int16_t camera1, std::int16_t camera2);

}  // namespace kes
