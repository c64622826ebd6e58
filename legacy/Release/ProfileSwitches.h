#pragma once
// The switches of the release profile, X(name, what it switches): the one list behind the
// profile's fields, their names in the message catalogue (profile:NAME) and their indexes. Later
// switches are added here, with their ranges in legacy/Release/ReleaseTable.cpp.
#define WOX_PROFILE_SWITCHES(X)                                                                          \
    X(inLibraryNcData, "mode-2 job access reads block by block through the in-library data manager")   \
    X(silentUnitTrace, "unit trace points go to an event trace that records nothing")                  \
    X(jobApiTraceLines, "the job-access calls write their JMfunc lines to the fault hook")             \
    X(valueTraceLayout, "three- and four-value trace lines and the job-API timer in their own layout")

namespace wox {

// The index of each switch.
enum class ProfileSwitch : unsigned {
#define WOX_SWITCH_INDEX(name, what) name,
    WOX_PROFILE_SWITCHES(WOX_SWITCH_INDEX)
#undef WOX_SWITCH_INDEX
    kCount
};

// The names of the switches, by index.
inline constexpr const char* kProfileSwitchNames[] = {
#define WOX_SWITCH_NAME(name, what) #name,
    WOX_PROFILE_SWITCHES(WOX_SWITCH_NAME)
#undef WOX_SWITCH_NAME
};

}  // namespace wox
