/*
 * Keeps the release switches in one macro list that is expanded several times with a different X,
 * so that everything made from it has the same names in the same order. Here it yields the
 * ProfileSwitch indexes and the name strings; ReleaseProfile makes its bool fields from it, and
 * ReleaseProfile::Switch its table of member pointers. An index therefore means the same switch in
 * all of them. The list says only that a switch exists: the ranges in the release table turn it
 * on, and a switch without a range stays false in every release.
 */
#pragma once
// The switches of the release profile, X(name, what it switches): the one list behind the
// profile's fields, their names in the message catalogue (profile:NAME) and their indexes. Later
// switches are added here, with their ranges in legacy/Release/ReleaseTable.cpp.
#define WOX_PROFILE_SWITCHES(X)                                                                          \
    X(inLibraryNcData, "mode-2 job access reads block by block through the in-library data manager")   \
    X(silentUnitTrace, "unit trace points go to an event trace that records nothing")                  \
    X(jobApiTraceLines, "the job-access calls write their JMfunc lines to the fault hook")             \
    X(valueTraceLayout, "three- and four-value trace lines and the job-API timer in their own layout") \
    /* Dual-head (Kes) modules: one table set per variant, and what differs inside a variant */        \
    X(kesTables0020, "dual-head module tables and limits of releases 0020 and 0026")                    \
    X(kesTables0028, "dual-head module tables and limits of release 0028")                              \
    X(kesTables0032, "dual-head module tables and limits of releases 0032 to 0037")                     \
    X(kesTables0043, "dual-head module tables and limits of release 0043")                              \
    X(kesTables0047, "dual-head module tables and limits of release 0047")                              \
    X(kesTables0052, "dual-head module tables and limits of release 0052")                              \
    X(kesTables0100, "dual-head module tables and limits of releases 0100 to 0118")                     \
    X(kesTables0121, "dual-head module tables and limits of releases 0121 to 0130")                     \
    X(kesTables0131, "dual-head module tables and limits of releases 0131 to 0200")                     \
    X(kesTrayUse, "the head/stage table gives tray-use values and tray feeders are checked")           \
    X(kesTrayUnitPosition, "the tray-parts step reads the feeder's unit position, not its ID")         \
    X(kesHeadOneLimits, "a dual-head module's part limits come from head type 1 alone")                \
    X(kesHolderLimits, "the part-size limits are adjusted by the holder number's parity")              \
    X(kesHeights0020, "heads 1 and 7 have the height limit 6.5 mm")                                  \
    /* Message codes of older releases */                                                             \
    X(pickupOffsetWarning, "the warning 0x2168 of a part shape's pickup offset")                       \
    X(referenceModeFinding, "the finding 0x5477 of a reference mode the operation mode cannot take")   \
    X(laserCoplanarity, "the laser-coplanarity items of the part shapes and their codes 0x593C-0x5942") \
    X(laserLevelItems, "the laser-coplanarity items carry the laser power and the dark level")       \
    X(onPartMarkWarning, "the warning 0x5CA4 of an on-part fiducial mark")                             \
    X(panelIdBoardFinding, "the finding 0x5E37 of a panel-ID mark on a board other than 0")           \
    X(fixPitchModuleFinding, "the finding 0xAB5E of a fixed placement pitch the module cannot take")  \
    X(stackUnrouted, "no message for code 0x543A")                                                     \
    X(olderStackWording, "0x543A in the older wording: the head cannot stack")                        \
    X(stackRangeZom, "0x543A's permissible range names ZOM")                                            \
    X(stackRangeZuv, "0x543A's permissible range names ZUV")                                            \
    X(trayMismatch901C, "the multi-lane code 0x901C prints the tray-direction mismatch of 0x901D") \
    /* Item getters and checks of older releases */                                                  \
    X(nestHeads0037, "a head takes the nests of heads 1 and 2 (heads 1, 2, 7) or its own (heads 3 to 6)") \
    X(sideLightCamera1, "a side-light camera 1 is reported (0x544C, with the line of the camera types)") \
    X(polarModeWords, "the archive's pass-mode words are read as polar modes")                     \
    X(visionIniFile, "the vision-type table is read from Vision.ini itself, not from the vision-data library") \
    X(fluxUnitSlots0019, "flux units are remembered by slot code from the feeder set-up, the count unbounded") \
    X(traySizeMaxima, "the vision step raises each part's maximum length and width to its package's pitches") \
    X(traySizeTrace, "the part maxima are traced with the part number")                              \
    X(satelliteLocale, "the language library's log lines name the locale; no vision-data message library") \
    X(panelEdgeSize, "the panel-edge sequence checks the panel size and the pair offset (0x5314, 0x5315)") \
    X(panelEdgeOffsetShort, "0x5315 without its advice and range heading lines")                        \
    X(dualProductionCompare, "two lanes are compared value by value, the feeders by slot number and code") \
    X(zivsAsZiv0016, "the lane comparison counts a ZIVS head as ZIV")                                 \
    X(slotNumberCompare, "the lane comparison compares the feeders by slot number")                   \
    X(preRotationCheck, "the shapes' pre-rotation text is checked: given, a whole number 0 or 1 (0x5920)") \
    X(downloadFailureCode, "a failed download keeps the low half of its code under 0x8631")          \
    X(downloadSteps0026, "the download's own vision step with its continuation tests; the part-data hand-over supplies no vision values") \
    X(visionHandOver0008, "the older vision step hands the part, mark, bad-mark, glue, local and E-mark data over") \
    /* Vision-type conversion and slot decoding of release 0200 */                                    \
    X(shapeAndSlotRevision0200, "one lighting/shutter pair, the vision-type checks of release 0200, the lead groups of 68 and 81 kept; tray slots as decoded") \
    /* Die pickup from wafers */                                                                         \
    X(diePickup, "wafer items, the die section of the shapes, die registration and the die checks")  \
    X(dieHeadsZan, "the die-supply stage serves heads 15 to 17 and 19 and refuses tray parts with head 15") \
    X(dieHeadZupv, "the die-supply stage serves head 27")                                           \
    X(dieTopViewSection, "the die archive reads the top view from PROCESS.TVR; the four die checks, not those by vision type") \
    X(dieImageItems, "the die archive reads the image partial flag and image-acquisition positions") \
    /* Feeder, module and shape checks of older releases */                                            \
    X(singleStickFeederCheck, "modules of revisions 5, 6, 7 and 49 refuse single stick feeders (0x54FD)") \
    X(trayFeederHeadsOlder, "tray feeders are held against the older head sets of head type 1 (0x545B)") \
    X(pairCenterOneRow, "the panel centre of a paired module has one row of limits for every module type") \
    X(feederRecogText, "a bulk-case feeder is known by its recognition-code text \"PUQ\"")             \
    X(zanHighProductivityMode, "a ZAN head of operation type 2 refuses the high-productivity mode (0xAB79)") \
    X(groupABTwoCodes, "message group 0xAB has entries for 0xAB01 and 0xAB10 only")                  \
    X(placeDeviateMarkRange, "the place-deviation marks of every placement lie on the module's panel area (0x59F6)") \
    X(placedHeights0052, "premounted parts are held against the head limits and names of release 0052's table") \
    X(coplanarity3DItems, "the shapes keep the 3D coplanarity fine flag, the part numbers its lead-centre offset") \
    /* Temporary marks */                                                                                \
    X(temporaryMarks, "a side's marks load through the temporary-mark unit; 0x5D19 without its Mark lines") \
    X(tmpMarkOrderKeys, "temporary marks keep an order key")                                             \
    X(tmpMarkOrder0010, "the order offsets of releases 0010 to 0026 (no stored key)")                    \
    X(tmpMarkOrder0008, "the order offsets of releases 0008 and 0009 (no stored key)")                   \
    X(tmpMarkGlueStep, "the glue sequences' reference marks are used marks")                             \
    X(tmpMarkPairStep, "the partner module's reference marks are used marks")                             \
    X(usedMarkCountLimit, "the used marks are counted in a step of their own, at most 3505 (0x5D1E)")      \
    /* Marks of a job area without sequences */                                                          \
    X(noSeqAreaWithoutMarks, "an area without sequences ends its sequence build without reading marks")   \
    X(noSeqLMarkCount, "an area without sequences only counts its local marks (from the sequence build)") \
    X(noSeqSolderCounted, "solder-inspection sequences count as sequences of the area for that road")    \
    X(noSeqPairKinds12, "a paired module of kind 1 or 2 runs the full mark step (kind 2 alone before)")   \
    X(noSeqMarkStepLMarkCount, "the mark step of an area of mark mode 1 only counts its local marks")      \
    /* Group devices, fiducials and backup pins of older releases */                                    \
    X(boardGroupDeviceCount, "group-device placements counted per board while loading; LED boards on a long conveyor") \
    X(ownGroupDeviceEntries, "the newest group-device count runs from the older builds' own entries only") \
    X(lightClassEntries, "the group-device count runs from CheckLightClassSingleSide and ...PairClass")    \
    X(partRefFMarkBoth, "a placement's reference marks over both areas of a long conveyor (0x5C8B)")       \
    X(pairPinFixedLimits, "the paired-module pin check with fixed limits")                                 \
    X(pairPinLine0019, "the pair line at PX / 2 + offset, comparisons within 0.0049 mm, amounts moved")   \
    X(pairPinTableLimits, "the paired-module pin check of the older form on the fill step's limits")      \
    X(pairPinFixedOnly, "a paired module without the fixed-limit pin check takes the single-module check") \
    X(pinYSingleBand, "the pin band 291.5 to 310.5 mm of classes 4 to 6 checked by PriPinYSingleChk")     \
    X(pinReportTwoDecimals, "a pin's coordinate and deviation printed with two decimals")                \
    X(nestBalance, "the two heads of a module stock each nozzle in as many nest stations (0x5532)")   \
    /* Small members of the older builds */                                                            \
    X(placeGroupNumbers, "the placement loader numbers the placements into groups by their terminate flags") \
    X(headCombinationForwarder, "the data check reaches the head-combination check through a forwarding entry; the check traces each finding")

namespace wox {

// The index of each switch.
enum class ProfileSwitch : unsigned {
// Takes the bare name as an enumerator and drops the description. The name must be a valid C++
// identifier used once in the list, because it also becomes a field of ReleaseProfile. The
// description must stay a quoted string, since the commas in many of them would otherwise split
// the macro's arguments. Comments between the entries need the block form: the list is one logical
// line joined by backslashes, and a line comment would swallow all the entries after it.
#define WOX_SWITCH_INDEX(name, what) name,
    // The enumerators count up from 0 in list order: inLibraryNcData is 0, silentUnitTrace 1,
    // kesTables0020 4. A switch inserted in the middle moves the index of each one after it, so an
    // index kept as a plain number would then name another switch; one added at the end leaves the
    // others as they are. kCount follows the last entry and so equals the number of switches;
    // ReleaseProfile::Switch returns false for it and for larger values. The enumeration is
    // scoped, so passing an enumerator to Switch, which takes an unsigned, needs a cast.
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
