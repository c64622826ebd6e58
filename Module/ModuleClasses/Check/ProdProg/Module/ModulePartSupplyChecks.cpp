/*
 * Checks how the parts of a module's program are supplied, picked, placed and rejected, and posts
 * what breaks a rule through Report. The checks fetch the data objects of the module's core index,
 * read head, stage and tray settings through Value16, then walk feeders, part numbers or steps. A
 * read that goes into a local status keeps its error from the caller, while one given the caller's
 * status passes it on. A return of 1 often means that the check ran, even after a report, so
 * findings travel by message rather than by return value. The functions keep no changeable state
 * between calls.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"

#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using M = CUnitCoreModuleData;
using modulecheck::In;
using modulecheck::Report;

// Buffers of this size go to name getters that are passed no length, so it has to cover the
// longest name they write. MakeStepStageSlotText also uses it as the size of its caller's slot
// buffer, so raising it means enlarging those buffers too.
constexpr int kText = 64;
constexpr std::int32_t kTrayUnitPos = 9;

// Takes the getter as a member pointer so that a setting can be read inside an expression. The
// result is cut to 16 bits, and no status comes back, so a caller cannot tell a failed read from a
// value.
std::int16_t Value16(M& m, int (M::*get)(std::int16_t*, ErrStatus*)) {
    return static_cast<std::int16_t>(ModuleValue(&m, get));
}

bool ToolHead(M& m) { return In(Value16(m, &M::GetProgHeadType1), {20, 25}); }

// Returned by value so that the text can sit inside a Report argument list: the temporary lives
// until the full call expression ends. A pointer to its text must not be kept beyond that.
struct Name {
    char text[DISPLAY_NAME_MAX] = {};
};
Name HeadName(std::int16_t head) {
    Name n;
    GetHeadTypeName(static_cast<std::uint16_t>(head), n.text);
    return n;
}
Name StageName(std::int16_t stage) {
    Name n;
    GetStageTypeName(static_cast<std::uint16_t>(stage), n.text);
    return n;
}
Name ToolName(std::int16_t kind) {
    Name n;
    GetToolTypeName(static_cast<std::uint16_t>(kind), n.text);
    return n;
}

// Starts zeroed, so a getter that fails without writing leaves an empty string and the message can
// still be built. As with Name, a temporary's characters last until the end of the statement that
// uses them.
struct Text {
    char s[kText] = {};
};
// The format must consume exactly one double, because nothing else is passed. Output longer than
// 63 characters is cut and still terminated.
Text Format(const char* format, double value) {
    Text t;
    std::snprintf(t.s, sizeof t.s, format, value);
    return t;
}
Text Number(long value) {
    Text t;
    std::snprintf(t.s, sizeof t.s, "%ld", value);
    return t;
}

// Values other than 1 and 2 read as "No", 0 included.
const char* RejectTrayText(std::int16_t value) {
    return value == 1 ? "Yes" : value == 2 ? "Yes[ALL Parts]" : "No";
}

// The value is an index into the table, so the order of the entries matters: 2 gives "Tray". The
// range test comes before the access and turns the checks' starting value of -1 into "None".
const char* DumpText(std::int16_t dump) {
    static const char* const kDumps[] = {"Conveyor", "Box", "Tray", "Pickup Tray"};
    return dump >= 0 && dump < 4 ? kDumps[dump] : "None";
}

// The units of the module's core index.
struct Units {
    // The pointers are borrowed, and nothing here releases them. Each may be null, so a function
    // tests either ok() or the one pointer it needs before using it.
    explicit Units(const M& m)
        : feeders(CUnitCoreFeederData::GetInstance(m.CoreIndex())),
          places(CUnitCorePlaceSeq::GetInstance(m.CoreIndex())),
          parts(CUnitCorePartNum::GetInstance(m.CoreIndex())),
          shapes(CUnitCorePartShape::GetInstance(m.CoreIndex())),
          packages(CUnitCorePartPackage::GetInstance(m.CoreIndex())),
          avl(CUnitCoreAVLData::GetInstance(m.CoreIndex())) {}
    bool ok() const {
        return feeders != nullptr && places != nullptr && parts != nullptr && shapes != nullptr &&
               packages != nullptr && avl != nullptr;
    }
    // The AVL members of a feeder (0 without AVL).
    std::int16_t Members(const FeederRecord& f) const {
        // A failed count gives 0 just like a feeder without an AVL, so callers that test for 0
        // members then fall back to the feeder's own part data.
        std::int16_t count = 0;
        ErrStatus local{0, 0};
        if (f.AVLIndex < 0 || !avl->GetPartNumDataCnt(f.AVLIndex, &count, &local)) return 0;
        return count;
    }
    CUnitCoreFeederData* feeders;
    CUnitCorePlaceSeq* places;
    CUnitCorePartNum* parts;
    CUnitCorePartShape* shapes;
    CUnitCorePartPackage* packages;
    CUnitCoreAVLData* avl;
};

// The stage type of a side (0: stage 1).
std::int16_t StageOfSide(M& m, std::int32_t side) {
    // Any side other than 0 takes the second stage's type, so a side number that is out of range
    // is not noticed here.
    return side == 0 ? Value16(m, &M::GetProgStageType1) : Value16(m, &M::GetProgStageType2);
}

// The slot number of a stage whose main bank numbers slots 48 to 56 as 38 to 46.
std::int16_t AdjustSlotChar(std::int16_t stage, std::int16_t slot) {
    // The character constants stand for 48 to 56. On stage type 6, slot 50 becomes 40, while on
    // stage type 7 it stays 50.
    return (stage == 6 || stage == 20) && slot >= '0' && slot <= '8' ? static_cast<std::int16_t>(slot - 10) : slot;
}

// Whole nanometres make later limit comparisons exact. The added 0.1 lifts a product that rounding
// left just under a whole number: 4999999.95 becomes 5000000.05 and is cut to 5000000 instead of
// 4999999. This suits lengths that are not negative.
std::int64_t Nanometres(double mm) { return TruncToInt64(mm * 1000000 + 0.1); }

}  // namespace

// The message goes out even if the place sequence is absent or a read fails, with board 0 and an
// empty reference in that case. The unnamed argument has no effect.
int ReportTallPartOrder(M& module, std::int16_t step, std::int32_t, ErrStatus* status) {
    Units u(module);
    std::int16_t board = 0;
    Text ref;
    ErrStatus local{0, 0};
    if (u.places != nullptr) {
        u.places->GetProgBoardNum(step, &board, &local);
        u.places->GetProgRef(step, ref.s, &local);
    }
    return Report(module, kMsg54A9, static_cast<std::uint32_t>(step), {Number(board).s, ref.s, Number(step).s}, status);
}

// Works like ReportTallPartOrder, with the step's Z position added to three decimals. Z shows as
// 0.000 if it could not be read.
int ReportPlacePosZRange(M& module, std::int16_t step, ErrStatus* status) {
    Units u(module);
    std::int16_t board = 0;
    double z = 0;
    Text ref;
    ErrStatus local{0, 0};
    if (u.places != nullptr) {
        u.places->GetProgBoardNum(step, &board, &local);
        u.places->GetProgRef(step, ref.s, &local);
        u.places->GetProgPlacePosZ(step, &z, &local);
    }
    return Report(module, kMsg5CC2, static_cast<std::uint32_t>(step), {Number(board).s, ref.s, Format("%1.3f", z).s},
                  status);
}

// The tool number is split into its tens and its last digit, so tool 34 is reported as 3 and 4.
// The result of Report is dropped, which leaves status as the caller's way to see an error.
void ReportMissingTool(M& module, std::int16_t step, ErrStatus* status) {
    Units u(module);
    std::int16_t tool = 0;
    ErrStatus local{0, 0};
    if (u.places != nullptr) u.places->GetProgToolNum(step, &tool, &local);
    Report(module, kMsg5B10, 0, {Number(step).s, Number(tool / 10).s, Number(tool % 10).s}, status);
}

// Goes through the whole part list and reports each part number with tool kind 3 whose package
// type is "Tray" in any letter case. The head type is not tested here, so the caller has to decide
// whether the check applies. The return is 1 in every case.
int CheckToolHeadTrayParts(M& module, ErrStatus* status) {
    Units u(module);
    std::uint16_t count = 0;
    ErrStatus local{0, 0};
    if (!u.ok() || !u.parts->GetProgTotalPartNum(&count, &local)) return 1;
    for (std::int16_t p = 0; p < static_cast<std::int16_t>(count); ++p) {
        std::int16_t kind = 0, package = 0;
        u.places->GetToolKindOfPart(p, &kind);
        char type[kText] = {};
        Text name;
        // The order of these tests matters: the package index must be filled before it is used to
        // ask for the type. A failed lookup skips the part instead of ending the check.
        if (kind != 3 || !u.parts->GetProgPartPackageIdx(p, &package, &local) ||
            !u.packages->GetProgPackType(package, type, &local) || StrCmpNoCase(type, "Tray") != 0)
            continue;
        u.packages->GetProgPackageName(package, name.s, &local);
        Report(module, kMsg5A3E, 0, {name.s}, status);
    }
    return 1;
}

// Looks for a part number that is placed with two different tool kinds. For each part number it
// scans the steps, remembers the kind of the first one that uses it and reports the first step
// that differs. With kinds 1, 1 and 2 at steps 4, 9 and 12, the message names steps 4 and 12. The
// work grows with part numbers times steps.
int CheckToolKindOfPartNums(M& module, ErrStatus* status) {
    Units u(module);
    std::uint16_t parts = 0, steps = 0;
    ErrStatus local{0, 0};
    if (!u.ok() || !u.parts->GetProgTotalPartNum(&parts, &local) || !u.places->GetProgTotalPlaceSeq(&steps, &local))
        return 1;
    for (std::int16_t p = 0; p < static_cast<std::int16_t>(parts); ++p) {
        // The marker 5 must stay outside the real tool kinds, or a step of that kind would be
        // taken for no step at all.
        std::int16_t firstKind = 5, first = -1;  // 5: no step of the part number yet
        for (std::int16_t s = 0; s < static_cast<std::int16_t>(steps); ++s) {
            std::int16_t feeder = 0, part = -1, kind = 0;
            // The part number is reached through the step's feeder. A step without a readable
            // feeder or part number is passed over, since it cannot be matched to p.
            if (!u.places->GetSeqFdrIdx(s, &feeder, &local) || !u.feeders->GetProgFdrPrtNumIndex(feeder, &part, &local) ||
                part != p)
                continue;
            // A placement whose tool the stations do not have ends the check (kMsg5B10).
            if (!u.places->GetProgToolKind(s, &kind, status)) return 0;
            if (firstKind == 5) {
                firstKind = kind, first = s;
                continue;
            }
            if (kind == firstKind) continue;
            std::int16_t board1 = 0, board2 = 0;
            Text ref1, ref2, partName;
            u.places->GetProgBoardNum(first, &board1, &local);
            u.places->GetProgRef(first, ref1.s, &local);
            u.places->GetProgBoardNum(s, &board2, &local);
            u.places->GetProgRef(s, ref2.s, &local);
            u.places->GetProgPartNum(first, partName.s, &local);
            Report(module, kMsg5B0F, 0,
                   {Number(board1).s, ref1.s, ToolName(firstKind).text, Number(board2).s, ref2.s, ToolName(kind).text,
                    partName.s},
                   status);
            // One conflict per part number is enough, and the outer loop goes on with the next
            // part number.
            break;
        }
    }
    return 1;
}

// Compares tray feeders that share a pair of slots, on head types 20 and 25. If one is served by
// tool kind 1 and its neighbour by kind 2, the tray of the kind 1 feeder must not be thicker than
// 25.5 mm. The outer loop visits both feeders of a pair, so a bad pair reaches Report from either
// side, with the slot of the feeder being visited.
int PriCheckNghbrTrayThck(M& module, ErrStatus* status) {
    if (!ToolHead(module)) return 1;
    Units u(module);
    std::uint16_t count = 0;
    if (!u.ok() || !u.feeders->GetProgFeederCnt(&count, status)) return Trace("PriCheckNghbrTrayThck NG1"), 0;
    const FeederRecord* records = u.feeders->Records();
    for (std::int16_t c = 0; c < static_cast<std::int16_t>(count); ++c) {
        const FeederRecord& fc = records[c];
        if (fc.UnitPosID != kTrayUnitPos) continue;
        // The last two digits of the feeder ID count slots from 1. ID 1006 gives 6, so its index
        // here is 5.
        const std::int32_t sc = fc.FeederID % 100 - 1;
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
            const FeederRecord& fi = records[i];
            const std::int32_t si = fi.FeederID % 100 - 1;
            // Slots pair up as 0 and 1, 2 and 3, and so on. Indexes 4 and 5 both halve to 2 and
            // differ in parity, so they are neighbours; 5 and 6 halve to 2 and 3, so they are not.
            if (i == c || fi.UnitPosID != kTrayUnitPos || sc / 2 != si / 2 || sc % 2 == si % 2) continue;
            std::int16_t kindC = 0, kindI = 0;
            double thickC = 0, thickI = 0;
            u.places->GetToolKindByFdrIdx(c, &kindC);
            u.places->GetToolKindByFdrIdx(i, &kindI);
            // Both thicknesses are read before the tool kinds are compared, so a failed read ends
            // the check with 0 even for a pair that has no kind conflict.
            if (!u.feeders->GetProgTrayThickness(fc.UnitPosID, fc.FeederID, fc.SubSlot, &thickC, status) ||
                !u.feeders->GetProgTrayThickness(fi.UnitPosID, fi.FeederID, fi.SubSlot, &thickI, status))
                return 0;
            const bool pair = (kindC == 1 && kindI == 2) || (kindC == 2 && kindI == 1);
            // The thickness is taken from whichever feeder has kind 1. For kinds 2 and 1 with
            // trays of 30 mm and 20 mm, 20000 is compared and passes; with the kinds swapped,
            // 30000 is compared and reported.
            if (pair && MmToUm(kindC == 1 ? thickC : thickI) > 25500) {
                // The thousands digit of the feeder ID selects the stage: 1006 gives 1 and so
                // stage 1, and other digits give stage 2. StageOfSide counts from 0, hence the
                // subtraction in the next step.
                const std::int32_t stage = (fc.FeederID % 10000) / 1000 == 1 ? 1 : 2;
                const std::int16_t stageType = StageOfSide(module, stage - 1);
                SlotPosition pos{};
                ConvertSlotIndexToPos(stageType, static_cast<std::int16_t>(sc), &pos);
                char where[16];
                std::snprintf(where, sizeof where, "%c-%d", pos.unit == 1 ? 'B' : 'A', static_cast<int>(pos.slot));
                // The message's three lines name the stage type, the head type and the slot.
                Report(module, kMsg545F, 0,
                       {StageName(stageType).text, HeadName(Value16(module, &M::GetProgHeadType1)).text, where}, status);
            }
            break;  // the first neighbour only
        }
    }
    return 1;
}

// Kind 1 is the one tool kind accepted on head types 20 and 25. A step whose kind cannot be read
// passes too. Otherwise the result of Report is returned, and the message carries the step's
// insert order, not its index.
int CheckCoplaToolKind(M& module, std::int16_t step, ErrStatus* status) {
    Units u(module);
    std::int16_t kind = 0;
    std::uint16_t order = 0;
    ErrStatus local{0, 0};
    if (!ToolHead(module) || u.places == nullptr || !u.places->GetProgToolKind(step, &kind, &local) || kind == 1)
        return 1;
    u.places->GetProgInsertOrder(step, &order, &local);
    char tool[DISPLAY_NAME_MAX + 16];
    std::snprintf(tool, sizeof tool, "AutoTool Type:%s", ToolName(kind).text);
    return Report(module, kMsgAB0A, 0, {Number(order).s, tool}, status);
}

// Tests whether the part, shifted by its pickup offset, stays within 19.0 of the centre on both
// axes. It applies to head types 8 and 17 on the module revisions accepted by the helper. A
// missing place sequence or an unreadable offset returns 0, while a part out of range is reported
// and still returns 1.
int CheckDiagonalSupplyPickupRange(M& module, std::int16_t step, std::int16_t headType, std::int16_t,
                                   std::int16_t direction, double sizeX, double sizeY, ErrStatus* status) {
    if ((headType != 8 && headType != 17) || !IsModuleRevision56789(Value16(module, &M::GetProgModuleRevision))) return 1;
    Units u(module);
    if (u.places == nullptr) return 0;
    std::int16_t vision = 0;
    std::int32_t multi = 0;
    ErrStatus local{0, 0};
    u.places->GetProgVisionType(step, &vision, &local);
    u.places->GetProgVAMultiImageFlag(step, &multi, &local);
    // These steps are exempt. Both values start at 0, so a step whose vision data cannot be read
    // is checked like an ordinary one.
    if (vision == 243 || multi == 1) return 1;
    double ox = 0, oy = 0;
    if (!u.places->GetProgPickOffsetX(step, &ox, status) || !u.places->GetProgPickOffsetY(step, &oy, status)) return 0;
    // The farthest edge is the offset's magnitude plus half the size. Offset -2.5 with size 33
    // gives 2.5 + 16.5 = 19.0 and passes; size 34 gives 19.5 and is reported. Comparing to a set
    // number of digits keeps rounding noise from failing a part that sits on the limit.
    if (CompareDoubleDigits(std::fabs(ox) + sizeX / 2, 19.0, 4) <= 0 &&
        CompareDoubleDigits(std::fabs(oy) + sizeY / 2, 19.0, 4) <= 0)
        return 1;
    Text part, shape;
    u.places->GetProgPartNum(step, part.s, &local);
    u.places->GetProgShapeName(step, shape.s, &local);
    // Directions 0 to 3 are the quarter turns from 0 to 270 degrees, and 4 to 7 are the same turns
    // plus 45. Direction 6 gives 45 + 180 = 225.
    const long angle = (direction / 4) * 45 + (direction % 4) * 90;
    Report(module, kMsgAB25, 0,
           {part.s, Number(angle).s, shape.s, Format("%.3f", sizeX).s, Format("%.3f", sizeY).s, Format("%.2f", ox).s,
            Format("%.2f", oy).s},
           status);
    return 1;
}

// Both outputs are cleared first, so they read 0 and 0 if there is no place sequence. The side has
// to be known before the slot is adjusted, because the side selects the stage type that decides
// the renumbering. Both results count from 0, and PriChkNGPRejectUnitNGPartsSize adds 1 for
// display.
void GetStepSideSlot(M& module, std::int16_t step, std::int16_t* side, std::int16_t* slot) {
    *side = *slot = 0;
    ErrStatus local{0, 0};
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    if (places == nullptr) return;
    places->GetProgFeederIDFactor(step, side, slot, &local);
    *slot = AdjustSlotChar(StageOfSide(module, *side), *slot);
}

// Finds parts too small for dump position 0, the conveyor, on stage types 6, 7 and 20. The test
// uses the first stage's type even if the step belongs to the other side. Steps with another or an
// unreadable dump position pass.
int PriChkNGPRejectUnitNGPartsSize(M& module, std::int16_t step, ErrStatus* status) {
    if (!In(Value16(module, &M::GetProgStageType1), {6, 7, 20})) return 1;
    Units u(module);
    std::int16_t dump = -1;
    ErrStatus local{0, 0};
    if (u.places == nullptr || !u.places->GetProgDumpPosition(step, &dump, &local) || dump != 0) return 1;
    // Sizes that cannot be read stay 0 and so count as too small, which leads to a report rather
    // than a silent pass.
    double length = 0, width = 0, height = 0, pin = 0;
    u.places->GetProgMaxLength(step, &length, &local);
    u.places->GetProgMaxWidth(step, &width, &local);
    u.places->GetProgHeight(step, &height, &local);
    u.places->GetProgPinLength(step, &pin, &local);
    const std::int64_t l = Nanometres(length), w = Nanometres(width), h = Nanometres(height), p = Nanometres(pin);
    // The sum must exceed 15 mm, and length and width must each reach 5 mm. Sizes 6, 5, 3 and 1
    // add up to exactly 15 and are reported; a pin length of 1.5 makes it 15.5 and passes. A width
    // of 4.9 is reported whatever the sum.
    if (l + w + h + p > 15000000 && l >= 5000000 && w >= 5000000) return 1;
    std::int16_t side = 0, slot = 0;
    GetStepSideSlot(module, step, &side, &slot);
    TracePrintf("F:PriChkNGPRejectUnitNGPartsSize %lld %lld %lld %lld", static_cast<long long>(l),
                static_cast<long long>(w), static_cast<long long>(h), static_cast<long long>(p));
    return Report(module, kMsg54EC, 0, {Number(side + 1).s, Number(slot + 1).s}, status);
}

// Reports parts in a middle size band that are dumped onto the conveyor or into the box by tool
// kind 1, when station 0 has the nickname compared below. Since there is no return value, a caller
// learns of a finding through the message or status.
void ChkNGPRejectUnitLargeParts(M& module, std::int16_t step, std::int16_t toolKind, std::int16_t dumpPosition,
                                ErrStatus* status) {
    if ((dumpPosition != 0 && dumpPosition != 1) || !ToolHead(module) || toolKind != 1) return;
    char station[kModuleNameSize + 1] = {};
    ErrStatus local{0, 0};
    CUnitCoreToolStationSpecData* stations = CUnitCoreToolStationSpecData::GetInstance(module.CoreIndex());
    if (stations == nullptr || !stations->GetProgToolStationNickname(0, station, &local)) return;
    // Ends the text even if the name fills the whole field; the buffer has one extra character for
    // this.
    station[kModuleNameSize] = '\0';
    Units u(module);
    if (StrCmpNoCase(station, "XULAA") != 0 || !u.ok()) return;
    double length = 0, width = 0;
    u.places->GetProgMaxLength(step, &length, &local);
    u.places->GetProgMaxWidth(step, &width, &local);
    // Sorting the two sides makes the limits independent of how the part is turned.
    const std::int32_t longSide = std::max(MmToUm(length), MmToUm(width));
    const std::int32_t shortSide = std::min(MmToUm(length), MmToUm(width));
    // Parts up to 80 by 40 mm need no message, and those beyond 102 by 74 mm are left out as well.
    // A part of 60 by 50 falls in the band through its short side, 90 by 35 through its long side,
    // while 110 by 30 is outside it.
    if ((longSide <= 80000 && shortSide <= 40000) || longSide > 102000 || shortSide > 74000) return;
    // For the conveyor, a reject unit of kind 1 or 2 settles the matter without a message. If the
    // table cannot be read, the part is reported. The box does not depend on the table.
    if (dumpPosition == 0) {
        NGPRejectUnitTable table{};
        if (u.feeders->GetProgNGPRejectUnitInfo(&table, &local))
            for (std::int32_t e = 0; e < table.count; ++e)
                if (table.entry[e].kind == 1 || table.entry[e].kind == 2) return;
    }
    std::int16_t board = 0;
    Text ref, shape;
    u.places->GetProgBoardNum(step, &board, &local);
    u.places->GetProgRef(step, ref.s, &local);
    u.places->GetProgShapeName(step, shape.s, &local);
    Report(module, kMsgAB9F, 0,
           {Number(board).s, ref.s, shape.s, Format("%5.3f", length).s, Format("%5.3f", width).s,
            dumpPosition == 0 ? "Conveyor" : "Box"},
           status);
}

// Tells whether a step may place the given part number, directly or as a member of its feeder's
// AVL. A failed lookup also returns 0, so a caller that must tell it from "no" has to look at
// status.
int IsPartNumOfPlaceStep(M& module, std::int16_t step, std::int16_t partNum, ErrStatus* status) {
    Units u(module);
    std::int16_t feeder = 0;
    if (!u.ok() || !u.places->GetSeqFdrIdx(step, &feeder, status) || feeder < 0 || feeder >= u.feeders->FeederCount())
        return 0;
    const FeederRecord& f = u.feeders->Records()[feeder];
    // Once the feeder has an AVL name, the member list alone decides. The step's own part number
    // is not tried, even if the list is empty or unreadable.
    if (f.AVLName[0] != '\0') {
        const std::int16_t members = u.Members(f);
        for (std::int16_t m = 0; m < members; ++m) {
            std::int16_t index = -1;
            ErrStatus local{0, 0};
            if (u.avl->GetAVLPartNumDataByIdx(f.AVLIndex, m, &index, &local) && index == partNum) return 1;
        }
        return 0;
    }
    std::int16_t own = -1;
    return u.places->GetSeqPrtNumIdx(step, &own, status) && own == partNum ? 1 : 0;
}

// Checks the pick and place pressures of the shapes on the feeders against the head type's limits.
// Heads without a row in the table are not checked. Findings do not stop the walk, so a shape used
// by two feeders is checked for both.
int CheckFeederPartPressure(M& module, ErrStatus* status) {
    // The pick and place pressures (gf) a head type permits; the table ends with head type 0.
    struct Pressure {
        std::int16_t head;
        double min, max;
    };
    static constexpr Pressure kPressures[] = {{26, 51.0, 204.0}, {0, 0.0, 0.0}};
    const std::int16_t head = Value16(module, &M::GetProgHeadType1);
    const Pressure* limit = nullptr;
    // The closing row is skipped by the test for 0, so a head type read as 0 finds no limits. A
    // further head needs just its own row before that one.
    for (const Pressure& p : kPressures)
        if (p.head != 0 && p.head == head) limit = &p;
    Units u(module);
    if (limit == nullptr || !u.ok()) return 1;
    ErrStatus local{0, 0};
    // Shapes without pressure control are left alone, since their pressure values are not in
    // force. Pick and place are tested separately, so one shape can bring two messages.
    const auto checkShape = [&](std::int16_t shape) {
        std::int32_t control = 0;
        if (!u.shapes->GetLHeadPressureCtrl(shape, &control, &local) || control == 0) return;
        Text name;
        u.shapes->GetProgShapeName(shape, name.s, &local);
        // Pairing each getter with its trace text and message code lets both pressures run through
        // the same steps.
        const struct {
            int (CUnitCorePartShape::*get)(std::int16_t, std::int16_t*, ErrStatus*);
            const char* trace;
            std::uint32_t code;
        } pressures[] = {{&CUnitCorePartShape::GetProgPickPressure, "LimitOver PickPressure", kMsgAB35},
                         {&CUnitCorePartShape::GetProgPlacePressure, "LimitOver PlacePressure", kMsgAB36}};
        for (const auto& p : pressures) {
            std::int16_t value = 0;
            std::int32_t result = 0;
            if (!(u.shapes->*p.get)(shape, &value, &local)) continue;
            module.RangeCheckDouble(value, limit->min, limit->max, 0, &result);
            if (result == 0) continue;
            TracePrintf("%s %d %d", p.trace, static_cast<int>(result), static_cast<int>(value));
            // The lower limit is rounded up and the upper one down, so the whole numbers shown are
            // themselves permitted. A minimum of 50.5 would show as 51, and the present 51.0 and
            // 204.0 are unchanged.
            Report(module, p.code, 0,
                   {HeadName(head).text, name.s, Number(value).s, Number(TruncToInt64(std::ceil(limit->min))).s,
                    Number(TruncToInt64(std::floor(limit->max))).s},
                   status);
        }
    };
    for (std::int16_t i = 0; i < u.feeders->FeederCount(); ++i) {
        const FeederRecord& f = u.feeders->Records()[i];
        if (f.SeqNum == 0) continue;
        // With an AVL, any member may be supplied, so each member's shape is checked. The feeder's
        // own shape is used when there are no members.
        const std::int16_t members = u.Members(f);
        for (std::int16_t m = 0; m < members; ++m) {
            std::int16_t part = -1, shape = -1;
            if (u.avl->GetAVLPartNumDataByIdx(f.AVLIndex, m, &part, &local) &&
                u.parts->GetProgPartShapeIdx(part, &shape, &local))
                checkShape(shape);
        }
        std::int16_t shape = -1;
        if (members == 0 && u.feeders->GetProgShpIndex(i, &shape, &local)) checkShape(shape);
    }
    return 1;
}

// Checks parts with a stack quantity above 1 against four rules: stage type, head type, reject
// tray and dump position. It stops at the first step that breaks one and returns 1 either way.
// Quantities are kept per feeder to spare repeated reads.
int CheckStackPartsTrayRestriction(M& module, ErrStatus* status) {
    Trace("CheckStackPartsTrayRestriction");
    Units u(module);
    std::uint16_t count = 0;
    ErrStatus local{0, 0};
    if (!u.ok() || !u.feeders->GetProgTotalPlaceSeq(&count, &local)) return 1;
    const std::int16_t stage = Value16(module, &M::GetProgStageType1), head = Value16(module, &M::GetProgHeadType1);
    const std::int16_t rejectTray = Value16(module, &M::GetProgRejectTray);
    // A feeder's stack quantity, had for its first placement.
    std::uint16_t placed = 0;
    // If this count fails, 0 goes to the walk and the lookup of kept quantities, so neither is
    // told of records that may not be there.
    if (!u.places->GetProgTotalPlaceSeq(&placed, &local)) placed = 0;
    FactsByFeeder<std::optional<std::int16_t>> quantities(u.feeders->FeederCount());
    // A placement whose feeder's kept quantity is at most 1 needs nothing, nor do the feeder's others.
    FeederWalk walk(u.places->Runs(), u.places->Records(), placed);
    for (std::int16_t s = 0; s < static_cast<std::int16_t>(count); s = static_cast<std::int16_t>(walk.Next(s))) {
        std::int16_t quantity = 0, dump = -1;
        std::optional<std::int16_t>* kept = quantities.For(u.places->Records(), placed, s);
        const bool had =
            KeptAnswer(kept, &quantity, &local, [&] { return u.places->GetProgStackPartQty(s, &quantity, &local); });
        // Busy is called unless a quantity of at most 1 is known for the feeder. It has to come
        // before the skip below, so that a failed read that left nothing kept is still signalled
        // to the walk.
        if (kept == nullptr || !kept->has_value() || **kept > 1) walk.Busy();
        if (!had || quantity <= 1) continue;
        Text package, shape;
        u.places->GetProgPackageName(s, package.s, &local);
        u.places->GetProgDumpPosition(s, &dump, &local);
        const Text qty = Number(quantity);
        std::uint32_t code = 0;
        // The order of the branches decides which message a step gets, as it gets at most one. On
        // stage type 7 with head 8, reject tray 1 and dump position 3, the reject tray rule wins.
        // On stage type 6 the same step falls through to the dump position rule.
        if (!In(stage, {6, 7, 20})) {
            TracePrintf("[DBG]TrayStack %d", quantity);
            code = kMsgAB59;
            Report(module, code, 0, {StageName(stage).text, package.s, qty.s}, status);
        } else if (!In(head, {4, 8, 17, 27})) {
            code = kMsgAB5A;
            Report(module, code, 0, {HeadName(head).text, package.s, qty.s}, status);
        } else if (stage == 7 && (rejectTray == 1 || rejectTray == 2)) {
            code = kMsgAB5B;
            Report(module, code, 0, {RejectTrayText(rejectTray), package.s, qty.s}, status);
        } else if (dump == 3) {
            code = kMsgAB5C;
            u.places->GetProgShapeName(s, shape.s, &local);
            Report(module, code, 0, {shape.s, "Pickup Tray", package.s, qty.s}, status);
        }
        if (code == 0) continue;
        TracePrintf("!!!CheckStackPartsTrayRestriction %X", static_cast<unsigned>(code));
        break;  // the first step that breaks a rule
    }
    return 1;
}

// Reports the first feeder with a part over 45 mm on either side that is dumped onto the conveyor
// or into the box. Unlike most checks here, it returns 0 for a finding, and 1 if nothing was found
// or a data object is absent.
int CheckNGPRejectUnitLargeParts(M& module, ErrStatus* status) {
    Units u(module);
    if (!u.ok()) return 1;
    ErrStatus local{0, 0};
    for (std::int16_t i = 0; i < u.feeders->FeederCount(); ++i) {
        const FeederRecord& f = u.feeders->Records()[i];
        if (f.SeqNum == 0) continue;
        double length = 0, width = 0;
        u.feeders->GetProgMaxLength(f.UnitPosID, f.FeederID, f.SubSlot, &length, &local);
        u.feeders->GetProgMaxWidth(f.UnitPosID, f.FeederID, f.SubSlot, &width, &local);
        bool rejected = false;  // a dump onto the conveyor or into the box
        const std::int16_t members = u.Members(f);
        for (std::int16_t m = 0; m < members; ++m) {
            std::int16_t part = -1, shape = -1, dump = -1;
            // One member with such a dump position is enough. Once it is found, the short circuit
            // skips the remaining lookups; within a lookup, the part gives the shape and the shape
            // gives the dump position.
            rejected = rejected || (u.avl->GetAVLPartNumDataByIdx(f.AVLIndex, m, &part, &local) &&
                                    u.parts->GetProgPartShapeIdx(part, &shape, &local) &&
                                    u.shapes->GetProgDumpPosition(shape, &dump, &local) && (dump == 0 || dump == 1));
        }
        std::int16_t dump = -1;
        if (members == 0 && u.feeders->GetProgDumpPosition(f.UnitPosID, f.FeederID, f.SubSlot, &dump, &local))
            rejected = dump == 0 || dump == 1;
        // Both sides must be within 45 mm to pass: 45 by 45 is accepted, 46 by 10 is reported.
        // Sizes that could not be read stay 0 and pass.
        if (!rejected || (MmToUm(length) <= 45000 && MmToUm(width) <= 45000)) continue;
        char station[kModuleNameSize + 1] = {};
        module.GetProgToolStation1(station, &local);
        station[kModuleNameSize] = '\0';
        char lcr[32], stage[DISPLAY_NAME_MAX + 16];
        std::snprintf(lcr, sizeof lcr, "LCR Unit:%s", Value16(module, &M::GetProgLCRUnit) != 0 ? "Yes" : "No");
        std::snprintf(stage, sizeof stage, "Stage Type:%s", StageName(Value16(module, &M::GetProgStageType1)).text);
        Text part, shape;
        u.feeders->GetProgPartNum(i, part.s, &local);
        u.feeders->GetProgShapName(i, shape.s, &local);
        Report(module, kMsgAB77, 0,
               {"AutoTool Station:", station, lcr, stage, part.s, shape.s, Format("%5.3f", length).s,
                Format("%5.3f", width).s},
               status);
        return 0;
    }
    return 1;
}

// Reports the first feeder whose shape is dumped to the tray, position 2, while the first stage's
// type is not 6, 7 or 20. Failed feeder, part or shape lookups return 0 with the caller's status,
// but an unreadable dump position merely skips the feeder.
int CheckRejectTrayDumpPosition(M& module, ErrStatus* status) {
    Units u(module);
    if (!u.ok()) return 1;
    const std::int16_t stage = Value16(module, &M::GetProgStageType1);
    for (std::int16_t i = 0; i < u.feeders->FeederCount(); ++i) {
        std::int16_t seq = 0, part = -1, shape = -1, dump = -1;
        if (!u.feeders->GetProgFdrSeqNum(i, &seq, status)) return Trace("!!!!!GetProgFdrSeqNum"), 0;
        // This skip must precede the part lookup, or a feeder with sequence number 0 and no part
        // number could fail the whole check.
        if (seq == 0) continue;
        if (!u.feeders->GetProgFdrPrtNumIndex(i, &part, status)) return Trace("!!!!!GetProgFdrPrtNumIndex"), 0;
        if (!u.parts->GetProgPartShapeIdx(part, &shape, status)) return Trace("!!!!!GetProgPartShapeIndex"), 0;
        ErrStatus local{0, 0};
        if (!u.shapes->GetProgDumpPosition(shape, &dump, &local) || dump != 2 || In(stage, {6, 7, 20})) continue;
        Text name;
        u.shapes->GetProgShapeName(shape, name.s, &local);
        Report(module, kMsgAB82, 0,
               {RejectTrayText(Value16(module, &M::GetProgRejectTray)), StageName(stage).text, name.s, DumpText(dump)},
               status);
        break;
    }
    return 1;
}

// A reject tray and AVL parts do not go together. With the tray set, the first feeder that has
// both a sequence number and AVL members is reported, and one message covers the module.
int CheckRejectTrayAVLParts(M& module, ErrStatus* status) {
    const std::int16_t rejectTray = Value16(module, &M::GetProgRejectTray);
    Units u(module);
    if (rejectTray == 0 || !u.ok()) return 1;
    ErrStatus local{0, 0};
    for (std::int16_t i = 0; i < u.feeders->FeederCount(); ++i) {
        const FeederRecord& f = u.feeders->Records()[i];
        if (f.SeqNum == 0 || u.Members(f) == 0) continue;
        Text part;
        u.feeders->GetProgPartNum(i, part.s, &local);
        Report(module, kMsgAB86, 0, {RejectTrayText(rejectTray), part.s}, status);
        break;
    }
    return 1;
}

// Acts in mode 2 on packages of type "Tray" and returns 1 for everything else, including a type
// that cannot be read. The message shows the type as stored, so its letter case may differ from
// the text compared.
int ReportTrayPackageOnStage(M& module, std::int16_t package, std::int32_t mode, ErrStatus* status) {
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(module.CoreIndex());
    char type[kText] = {};
    ErrStatus local{0, 0};
    if (mode != 2 || packages == nullptr || !packages->GetProgPackType(package, type, &local) ||
        StrCmpNoCase(type, "Tray") != 0)
        return 1;
    Text name;
    packages->GetProgPackageName(package, name.s, &local);
    return Report(module, kMsgABCD, 0,
                  {StageName(Value16(module, &M::GetProgStageType1)).text,
                   HeadName(Value16(module, &M::GetProgHeadType1)).text, name.s, type},
                  status);
}

// Turns the feeder position into a side and slot, both counted from 0, and reports them counted
// from 1 with the shape's name. The caller may pass a null status. The return is 1 in every case,
// so the code left in status is what marks the finding.
int ReportPrecisionPlacePart(M& module, std::int16_t shape, std::int32_t feederId, std::int32_t unitPosId,
                             std::int32_t subSlot, ErrStatus* status) {
    const std::int16_t side = GetPosSide(feederId);
    const std::int16_t slot = GetSideSlotOfPos(StageOfSide(module, side), static_cast<std::int16_t>(unitPosId), feederId,
                                               static_cast<std::int16_t>(subSlot), nullptr);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    Text name;
    ErrStatus local{0, 0};
    if (shapes != nullptr) shapes->GetProgShapeName(shape, name.s, &local);
    // Stands in for a null status, so that Report and the final assignment have an object to write
    // to. The assignment follows Report because both use the same object.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    Report(module, kMsgABD1, 0, {Number(side + 1).s, Number(slot + 1).s, name.s}, st);
    *st = {kMsgABD1, 0};  // left set for the caller
    return 1;
}

// The caller must supply at least 16 characters for stage and kText for slot. Both are emptied
// first, so a step whose feeder position cannot be read yields two empty strings instead of old
// contents.
void MakeStepStageSlotText(M& module, std::int16_t step, char* stage, char* slot) {
    stage[0] = slot[0] = '\0';
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    std::int32_t feederId = 0, unitPos = 0, sub = 0;
    ErrStatus local{0, 0};
    if (places == nullptr || !places->GetProgFeederID(step, &feederId, &local) ||
        !places->GetProgUnitPosID(step, &unitPos, &local) || !places->GetProgFeederSubSlot(step, &sub, &local))
        return;
    const std::int16_t side = GetPosSide(feederId);
    const std::int16_t stageType = StageOfSide(module, side);
    const auto kind = static_cast<std::int16_t>(unitPos);
    const std::int16_t index = GetSideSlotOfPos(stageType, kind, feederId, static_cast<std::int16_t>(sub), nullptr);
    char unit[16] = {}, slotText[16] = {};
    MakeFeederUnitText(stageType, index, kind, static_cast<std::int16_t>(sub), unit, sizeof unit, slotText,
                       sizeof slotText);
    // The side counts from 0 and is shown from 1, so side 0 gives "1". The slot text joins the
    // unit and slot parts with a space.
    std::snprintf(stage, 16, "%d", side + 1);
    std::snprintf(slot, kText, "%s %s", unit, slotText);
}

// Reduces the feeder data's answer to 1 or 0. Absent feeder data gives 0 here, whereas many of the
// checks above return 1 in that case.
int CheckRadialFeeder(M& module, ErrStatus* status) {
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    return feeders != nullptr && feeders->CheckRadialFeeder(status) != 0 ? 1 : 0;
}
