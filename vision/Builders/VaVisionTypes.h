#pragma once
// The vision-type lists of the part-shape builder.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace va_types {

inline bool In(std::int32_t type, std::initializer_list<std::int32_t> list) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Read with a template ("PartDataWizard"); vision type 0 too when its sequence holds
// "CoarseTypeMSA".
inline bool Template(std::int32_t t) { return In(t, {18, 19, 190, 210, 211, 215, 216}); }
// Read with models ("OddFormData").
inline bool Models(std::int32_t t) { return In(t, {240, 241, 242}); }
// Types whose elements are dropped before the conversion.
inline bool DropsElements(std::int32_t t) {
    return In(t, {10, 11, 12, 13, 16, 18, 30, 60, 61, 62, 63, 64, 65, 66, 68, 71, 80, 81, 249, 251});
}
// The vision-processor record's vision class 1.
inline bool VisionClass(std::int32_t t) {
    return In(t, {0, 18, 19, 70, 75, 123, 128, 132, 137, 142, 147, 152, 153, 157, 158, 180, 185, 190, 210, 211,
                  215, 216, 220, 221, 222, 235, 236, 252}) ||
           (t >= 225 && t <= 231) || (t >= 240 && t <= 245);
}
// The default pin-check window applies to these types.
inline bool DefaultPinWindow(std::int32_t t) { return In(t, {10, 60, 66, 68}); }
// The small-lead rule of the solder-inspection types.
inline bool SolderInspection(std::int32_t t) { return In(t, {142, 147, 211, 216}); }

}  // namespace va_types
