// The getters of the placement sequence (PlaceSeqGetters.def): their parameter checks, the
// record values, the positions in panel coordinates, the values resolved through the sequence's
// feeder, part number, shape and package, and the tool kinds. Getters never report.
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "platform/Trace.h"

#include <cstring>
#include <strings.h>

// Two gates in order: ChkRecordParam gets the record table, the count and the codes for no data
// and for a bad index, and only then is the output pointer tested. A null output is reported as an
// internal error and this branch writes nothing to status, so a caller that sees 0 can't count on
// a fresh code there. Getters must pass this before they touch Record(index).
int CUnitCorePlaceSeq::ChkParam(const char* func, std::int16_t index, const void* out, ErrStatus* status) const {
    if (!ChkRecordParam(func, m_pRecords, index, m_usCount, kNoData, kIndexRange, status)) return 0;
    if (out == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), func, REPORT_NULL, __LINE__);
        return 0;
    }
    return 1;
}

// --- Values of the record -----------------------------------------------------------------------

#define WOX_FIELD(name, type, expr, facade)  // in the class (CUnitCorePlaceSeq.h)
// Copies the whole fixed-size field and then forces a terminator into its last byte, so the
// caller's buffer must hold at least sizeof the field. A field filled to its end loses its last
// character: of 16 stored bytes at most 15 reach the caller as text.
#define WOX_TEXT(name, field, facade)                                                 \
    int CUnitCorePlaceSeq::name(std::int16_t index, char* value, ErrStatus* status) { \
        if (!ChkParam(#name, index, value, status)) return 0;                        \
        std::memcpy(value, Record(index).field, sizeof(PlaceSeqRecord::field));      \
        value[sizeof(PlaceSeqRecord::field) - 1] = '\0';                             \
        return 1;                                                                    \
    }

// --- Through the feeder, the part number, its shape and its package ----------------------------

#define WOX_PARTNUM_GETTER(name, type)                                                \
    int CUnitCorePlaceSeq::name(std::int16_t index, type* value, ErrStatus* status) { \
        std::int16_t n = 0;                                                           \
        if (!ChkParam(#name, index, value, status) || !PriPartNumIndex(#name, index, &n, status)) return 0; \
        if (m_pPartNum->name(n, value, status)) return 1;                             \
        *status = {kNullObject, 0};                                                   \
        Trace("Can't get PartNum Data");                                              \
        Trace(#name);                                                                 \
        TracePrintf("    SeqIdx:[%u]", static_cast<unsigned>(index));                 \
        TracePrintf("PartNumIdx:[%d]", static_cast<int>(n));                          \
        return 0;                                                                     \
    }
// The value and the text form expand to the same getter body; the text form passes char as the
// type, so value is then the caller's character buffer. The body may call m_pPartNum without a
// null test because PriPartNumIndex answers 1 only when that pointer is set.
#define WOX_PARTNUM(name, type, facade) WOX_PARTNUM_GETTER(name, type)
#define WOX_PARTNUM_TEXT(name, facade) WOX_PARTNUM_GETTER(name, char)
// The feeder getters need one step less: the record holds the feeder index itself, so no part
// number is looked up. A missing feeder unit and a failed read end alike, with the feeder's own
// status replaced by kNullObject and the two indexes left in the trace.
#define WOX_FEEDER_GETTER(name, type)                                                 \
    int CUnitCorePlaceSeq::name(std::int16_t index, type* value, ErrStatus* status) { \
        if (!ChkParam(#name, index, value, status)) return 0;                        \
        if (m_pFeeder != nullptr && m_pFeeder->name(Record(index).FeederIdx, value, status)) return 1; \
        *status = {kNullObject, 0};                                                   \
        Trace("Can't get PartNum Index");                                             \
        Trace("   from FeederData");                                                  \
        TracePrintf("SeqIdx:[%u]", static_cast<unsigned>(index));                    \
        TracePrintf("FdrIdx:[%d]", static_cast<int>(Record(index).FeederIdx));        \
        Trace(#name);                                                                 \
        return 0;                                                                     \
    }
#define WOX_FEEDER(name, type, facade) WOX_FEEDER_GETTER(name, type)
#define WOX_FEEDER_TEXT(name, facade) WOX_FEEDER_GETTER(name, char)
// The shape is reached in two hops, feeder to part number and part number to shape. PriShapeIndex
// refuses a null m_pShape, which is why the call after it has no test of its own. A failed hop
// returns with the trace of that hop; only a failed read of the shape adds the lines below.
#define WOX_SHAPE_GETTER(name, type)                                                  \
    int CUnitCorePlaceSeq::name(std::int16_t index, type* value, ErrStatus* status) { \
        std::int16_t n = 0;                                                           \
        if (!ChkParam(#name, index, value, status) || !PriShapeIndex(#name, index, &n, status)) return 0; \
        if (m_pShape->name(n, value, status)) return 1;                               \
        *status = {kNullObject, 0};                                                   \
        Trace("Can't get PartShape Data");                                            \
        Trace(#name);                                                                 \
        TracePrintf("  SeqIdx:[%u]", static_cast<unsigned>(index));                   \
        TracePrintf("ShapeIdx:[%d]", static_cast<int>(n));                            \
        return 0;                                                                     \
    }
#define WOX_SHAPE(name, type, facade) WOX_SHAPE_GETTER(name, type)
#define WOX_SHAPE_TEXT(name, facade) WOX_SHAPE_GETTER(name, char)
// Takes the package unit's method as a separate argument, since it may be called differently from
// the getter made here. The traces print the getter's name, not the package method's.
#define WOX_PACKAGE_GETTER(name, type, get)                                           \
    int CUnitCorePlaceSeq::name(std::int16_t index, type* value, ErrStatus* status) { \
        std::int16_t n = 0;                                                           \
        if (!ChkParam(#name, index, value, status) || !PriPackageIndex(#name, index, &n, status)) return 0; \
        if (m_pPackage->get(n, value, status)) return 1;                              \
        *status = {kNullObject, 0};                                                   \
        Trace("Can't get PartPackage Data");                                          \
        Trace(#name);                                                                 \
        TracePrintf("    SeqIdx:[%u]", static_cast<unsigned>(index));                 \
        TracePrintf("PrtPackIdx:[%d]", static_cast<int>(n));                          \
        return 0;                                                                     \
    }
#define WOX_PACKAGE(name, type, get, facade) WOX_PACKAGE_GETTER(name, type, get)
#define WOX_PACKAGE_TEXT(name, get, facade) WOX_PACKAGE_GETTER(name, char, get)
// Expands to nothing: the entries of this kind have their bodies written out further down.
#define WOX_OWN(name, params, args, facade)
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqGetters.def"
#undef WOX_PARTNUM_GETTER
#undef WOX_FEEDER_GETTER
#undef WOX_SHAPE_GETTER
#undef WOX_PACKAGE_GETTER

// The part-number index of the record's feeder when every getter on the way would answer it; the
// getters' own steps (with their traces and status) run only where one of them fails.
bool CUnitCorePlaceSeq::PriPartNumFast(std::int16_t index, std::int16_t* partNum, const ErrStatus* status) const {
    // Every condition under which the slower path would fail or complain is tested here, even
    // m_pPartNum, which this lookup doesn't use. If it were left out, a call without part-number
    // data would succeed here instead of ending with the trace and kNullObject.
    return m_pFeeder != nullptr && m_pPartNum != nullptr && status != nullptr && partNum != nullptr &&
           m_pFeeder->PartNumIndexOf(Record(index).FeederIdx, partNum);
}

// Gives the part-number index for a record whose index the caller has already checked. On success
// m_pFeeder and m_pPartNum are both known to be set, and callers rely on that when they
// dereference m_pPartNum straight afterwards.
int CUnitCorePlaceSeq::PriPartNumIndex(const char* func, std::int16_t index, std::int16_t* partNum,
                                       ErrStatus* status) const {
    if (PriPartNumFast(index, partNum, status)) return 1;
    // Asks again through the full getter, which receives the status and may answer where the quick
    // lookup did not. Whatever code it leaves on failure is overwritten with kNullObject below.
    if (m_pFeeder != nullptr && m_pPartNum != nullptr &&
        m_pFeeder->GetProgFdrPrtNumIndex(Record(index).FeederIdx, partNum, status))
        return 1;
    *status = {kNullObject, 0};
    Trace("Can't get PartNum Index");
    Trace("   from FeederData");
    TracePrintf("SeqIdx:[%u]", static_cast<unsigned>(index));
    TracePrintf("FdrIdx:[%d]", static_cast<int>(Record(index).FeederIdx));
    Trace(func);
    return 0;
}

// The common path from a record to its shape or its package. The link getter and the record field
// must stand for the same value, because either may supply the answer. The unit is only tested for
// null, so success also tells the caller that the target unit exists.
int CUnitCorePlaceSeq::PriPartLinkIndex(const char* func, std::int16_t index, const void* unit, PartLink link,
                                        PartLinkField field, const char* what, std::int16_t* linked,
                                        ErrStatus* status) const {
    std::int16_t n = 0;
    // The short way reads the link straight from the part-number record. It is skipped when the
    // unit or the output is null, so that those cases run through the getters below and end with
    // their status and traces.
    if (unit != nullptr && linked != nullptr && PriPartNumFast(index, &n, status)) {
        // A null record here is not yet an error: control drops to the getters, which look up the
        // part number afresh and decide the outcome.
        if (const PartNumRecord* part = m_pPartNum->LinkRecord(n)) {
            *linked = part->*field;
            return 1;
        }
    }
    if (!PriPartNumIndex(func, index, &n, status)) return 0;
    // A null unit is caught only now, after the part number was found, so the trace below can
    // still name the sequence, feeder and part-number indexes.
    if (unit != nullptr && (m_pPartNum->*link)(n, linked, status)) return 1;
    *status = {kNullObject, 0};
    TracePrintf("Can't get %s Index", what);
    Trace("   from PartNum");
    TracePrintf("SeqIdx   :[%u]", static_cast<unsigned>(index));
    TracePrintf("FdrIdx   :[%d]", static_cast<int>(Record(index).FeederIdx));
    TracePrintf("PrtNumIdx:[%d]", static_cast<int>(n));
    Trace(func);
    return 0;
}

// Pairs the shape getter with the shapeIndex field; the two have to be changed together or the
// short and the long way would give different indexes.
int CUnitCorePlaceSeq::PriShapeIndex(const char* func, std::int16_t index, std::int16_t* shape,
                                     ErrStatus* status) const {
    return PriPartLinkIndex(func, index, m_pShape, &CUnitCorePartNum::GetProgPartShapeIdx, &PartNumRecord::shapeIndex,
                            "PartShape", shape, status);
}

int CUnitCorePlaceSeq::PriPackageIndex(const char* func, std::int16_t index, std::int16_t* package,
                                       ErrStatus* status) const {
    return PriPartLinkIndex(func, index, m_pPackage, &CUnitCorePartNum::GetProgPartPackageIdx,
                            &PartNumRecord::packageIndex, "PartPack", package, status);
}

// --- Getters with steps of their own --------------------------------------------------------------

int CUnitCorePlaceSeq::GetProgTotalPlaceSeq(std::uint16_t* value, ErrStatus* status) {
    // No index is involved, so ChkParam is not used and the record table is not tested: the count
    // is answered even when it is zero. A null status is refused although nothing is written
    // through it.
    if (value == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), "GetProgTotalPlaceSeq", REPORT_NULL, __LINE__);
        return 0;
    }
    *value = m_usCount;
    return 1;
}

int CUnitCorePlaceSeq::GetProgRefMarkBoardNum(std::int16_t index, char* mainMark, char* subMark, char* subMark1,
                                              char* subMark2, std::int16_t* boardNum, ErrStatus* status) {
    // ChkParam takes a single output pointer, so the four text outputs are folded into one flag.
    // If one of them is null, a null is passed in place of boardNum, and the ordinary null report
    // covers all five.
    const bool outputs = mainMark != nullptr && subMark != nullptr && subMark1 != nullptr && subMark2 != nullptr;
    if (!ChkParam("GetProgRefMarkBoardNum", index, outputs ? boardNum : nullptr, status)) return 0;
    const PlaceSeqRecord& r = Record(index);
    // Each mark is copied at its full field size and no terminator is added, unlike in the text
    // getters made by the macro. Each buffer must be as large as its field, and the text ends only
    // where the record's own bytes end it.
    std::memcpy(mainMark, r.MainMark, sizeof r.MainMark);
    std::memcpy(subMark, r.SubMark, sizeof r.SubMark);
    std::memcpy(subMark1, r.SubMark1, sizeof r.SubMark1);
    std::memcpy(subMark2, r.SubMark2, sizeof r.SubMark2);
    *boardNum = r.BoardNum;
    return 1;
}

// The output is a reference to an array of exactly four, so its size is checked when the caller is
// compiled and the pointer test in ChkParam can't fail for it. What is left to fail is the record
// table, the index or the status.
int CUnitCorePlaceSeq::GetProgRefMarkIndex(std::int16_t index, std::int16_t (&out)[4], ErrStatus* status) {
    if (!ChkParam("GetProgRefMarkIndex", index, out, status)) return 0;
    for (int slot = 0; slot < 4; ++slot) out[slot] = Record(index).RefMarkIndex[slot];
    return 1;
}

// A value of the sequence as a whole, not of one record: it takes no index and no status, so the
// return value is the only sign of failure.
int CUnitCorePlaceSeq::GetDipEnable(std::int32_t* value) {
    if (value == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), "GetDipEnable", REPORT_NULL, __LINE__);
        return 0;
    }
    *value = m_lDipEnable;
    return 1;
}

int CUnitCorePlaceSeq::GetStackEnable(std::int32_t* value) {
    if (value == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), "GetStackEnable", REPORT_NULL, __LINE__);
        return 0;
    }
    *value = m_lStackEnable;
    return 1;
}

int CUnitCorePlaceSeq::GetProgVAPartSizeXY(std::int16_t index, std::int32_t* x, std::int32_t* y, ErrStatus* status) {
    std::int16_t n = 0;
    // Each output gets its own check, with the axis in the name passed along, so a report tells
    // which pointer was null. Both are checked before the part number is looked up.
    if (!ChkParam("GetProgVAPartSizeXY(x)", index, x, status) || !ChkParam("GetProgVAPartSizeXY(y)", index, y, status) ||
        !PriPartNumIndex("GetProgVAPartSizeXY", index, &n, status))
        return 0;
    if (m_pPartNum->GetProgVAPartSizeXY(n, x, y, status)) return 1;
    *status = {kNullObject, 0};
    Trace("Can't get PartNum Data");
    Trace("GetProgVAPartSizeXY");
    return 0;
}

// The quiet variant: a bad index or a null pointer gives 0 without a report or trace from this
// method, and m_pPartNum isn't required, unlike in PriPartNumIndex. Use it where a missing part
// number is an ordinary answer.
int CUnitCorePlaceSeq::GetSeqPrtNumIdx(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return m_pRecords != nullptr && index >= 0 && index < m_usCount && m_pFeeder != nullptr && value != nullptr &&
                   (m_pFeeder->PartNumIndexOf(Record(index).FeederIdx, value) ||
                    m_pFeeder->GetProgFdrPrtNumIndex(Record(index).FeederIdx, value, status))
               ? 1
               : 0;
}

// GetSeqPrtNumIdx of every record in turn, its feeder's index read in place where the feeder
// data answer it.
std::int16_t CUnitCorePlaceSeq::FirstRecordOfPart(std::int16_t part) {
    // Without records or feeder data no part can be found, which gives the same -1 as a search
    // without a hit.
    if (m_pRecords == nullptr || m_pFeeder == nullptr) return -1;
    const CUnitCoreFeederData& feeders = *m_pFeeder;
    const PlaceSeqRecord* const records = m_pRecords;
    const auto count = static_cast<std::int16_t>(m_usCount);
    // Failures of single feeders land in this local status, so the caller never sees them.
    ErrStatus own{0, 0};
    for (std::int16_t i = 0; i < count; ++i) {
        std::int16_t index = -1;
        const std::int16_t feeder = records[i].FeederIdx;
        // The quick lookup comes first and the getter runs only when it has no answer. A record
        // whose feeder gives no part number is passed over, and the search goes on with the next
        // one.
        if (!feeders.PartNumIndexOf(feeder, &index) && !m_pFeeder->GetProgFdrPrtNumIndex(feeder, &index, &own)) continue;
        // The lowest matching record wins: if records 3 and 7 both use the part, the result is 3.
        if (index == part) return i;
    }
    return -1;
}

// The shape index goes directly into the caller's variable. A failure to resolve it has already
// been traced by PriPartLinkIndex under this getter's name.
int CUnitCorePlaceSeq::GetProgShpIndex(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return ChkParam("GetProgShpIndex", index, value, status) && PriShapeIndex("GetProgShpIndex", index, value, status)
               ? 1
               : 0;
}

int CUnitCorePlaceSeq::GetProgDoFluxAndCopla(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    std::int16_t n = 0;
    std::int32_t flux = 0, copla = 0;
    // The order matters: m_pShape is used only after PriShapeIndex has succeeded, which proves it
    // non-null. A failed flux or coplanarity read returns without replacing the status the shape
    // data left. The result is 1 only for flux exactly 1 with a non-zero copla: flux 1 and copla 2
    // give 1, flux 2 and copla 1 give 0.
    if (!ChkParam("GetProgDoFluxAndCopla", index, value, status) ||
        !PriShapeIndex("GetProgDoFluxAndCopla", index, &n, status) || !m_pShape->GetProgDoFlux(n, &flux, status) ||
        !m_pShape->GetProgCopla(n, &copla, status))
        return 0;
    *value = flux == 1 && copla != 0 ? 1 : 0;
    return 1;
}

int CUnitCorePlaceSeq::Get2DCenter(std::int16_t index, double* x, double* y, ErrStatus* status) {
    std::int16_t n = 0;
    if (!ChkParam("Get2DCenter X", index, x, status) || !ChkParam("Get2DCenter Y", index, y, status) ||
        !PriShapeIndex("Get2DCenter", index, &n, status))
        return 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    // The area is read into locals, so x and y stay untouched on failure. The centre is the
    // midpoint of the two corners: (10, 20) and (30, 60) give (20, 40).
    if (!m_pShape->Get2DCodeCheckArea(n, &x1, &y1, &x2, &y2, status)) return 0;
    *x = (x1 + x2) / 2.0;
    *y = (y1 + y2) / 2.0;
    return 1;
}

// --- Positions in panel coordinates ------------------------------------------------------------

int CUnitCorePlaceSeq::PriPanelPos(const char* func, std::int16_t index, std::int16_t boardNum, double* x, double* y,
                                   ErrStatus* status) const {
    // The position comes from the record but the board from the argument. That lets
    // GetProgPlacePosXY ask where the same placement falls on another board of the panel.
    const PlaceSeqRecord& r = Record(index);
    return PriPanelPoint(func, r.PlacePosX, r.PlacePosY, boardNum, x, y, status);
}

// Copies the kept panel and board values, or neither of them: both outputs are written only after
// both were found. A false answer just means that PriPanelPoint has to read the values from the
// units.
bool CUnitCorePlaceSeq::PriKeptPanel(std::int16_t boardNum, PanelFacts::Panel* panel, PanelFacts::Board* board) const {
    PanelFacts* kept = m_pPanelFacts;
    if (kept == nullptr || !kept->panel.has_value()) return false;
    const PanelFacts::Board* b = kept->BoardAt(boardNum);
    if (b == nullptr) return false;
    *board = *b;
    *panel = *kept->panel;
    return true;
}

int CUnitCorePlaceSeq::PriPanelPoint(const char* func, double px0, double py0, std::int16_t boardNum, double* x,
                                     double* y, ErrStatus* status) const {
    PanelFacts::Panel p;
    PanelFacts::Board b;
    // On a miss the side, board location, panel size and rotation are read one after the other.
    // The first failed read ends the call with nothing kept and x and y unwritten.
    if (!PriKeptPanel(boardNum, &p, &b)) {
        PanelFacts* kept = m_pPanelFacts;
        // The trace count and the status are noted before the reads, to tell afterwards whether
        // the reads left any mark.
        const std::uint64_t before = TraceWriteCount();
        const ErrStatus given = status != nullptr ? *status : ErrStatus{0, 0};
        if (!GetCurrentProgSide(&p.side, status)) return 0;
        // Board 0 has no location of its own to read, so b keeps its initial values and the offset
        // added further down is whatever those are.
        if (boardNum != 0 && (m_pBoard == nullptr || !m_pBoard->GetProgBoardLocX(boardNum, &b.x, status) ||
                              !m_pBoard->GetProgBoardLocY(boardNum, &b.y, status)))
            return 0;
        if (m_pBoard == nullptr || !m_pBoard->GetProgIdealPanelSizeX(&p.sizeX, status) ||
            !m_pBoard->GetProgIdealPanelSizeY(&p.sizeY, status) || m_pModule == nullptr ||
            !m_pModule->GetProgPnlRotation(&p.rotation, status))
            return 0;
        // Values are kept only if the reads wrote no trace line and left the status as given.
        // Otherwise a later call served from the kept values would drop those lines or that
        // status. With a null status the comparison is impossible, so nothing is kept.
        if (kept != nullptr && status != nullptr && TraceWriteCount() == before && given.ErrCode == status->ErrCode &&
            given.SubErrCode == status->SubErrCode) {
            kept->panel = p;
            // Only positive numbers are used as a position in the vector, since a negative one
            // would turn into a huge size. The vector grows on demand: with three entries, board 5
            // resizes it to six and goes into entry 5.
            if (boardNum > 0) {
                const auto at = static_cast<std::size_t>(boardNum);
                if (at >= kept->boards.size()) kept->boards.resize(at + 1);
                kept->boards[at] = b;
            }
        }
    }
    // The job position on the panel, turned.
    double tx = 0.0, ty = 0.0;
    // The board offset is added before the turn, so the sum is what gets rotated. A job x of 10000
    // on a board at 5000 enters Turn as 15000. Adding the offset afterwards would place turned
    // panels wrongly.
    if (!p.Turn(px0 + b.x, py0 + b.y, &tx, &ty)) {
        // The text differs by side only so that the report shows which side's case could not be
        // turned.
        const char* impossible = p.side == 0 ? "impossible val1" : p.side == 1 ? "impossible val2" : "impossible val3";
        SetErrorWithText(func, __LINE__, kNullObject, impossible, status);
        return 0;
    }
    // Either output may be null, which is how the single-axis getters ask for just one coordinate
    // while both are computed.
    if (x != nullptr) *x = tx;
    if (y != nullptr) *y = ty;
    return 1;
}

int CUnitCorePlaceSeq::GetProgPlacePosX(std::int16_t index, double* value, ErrStatus* status) {
    if (!ChkParam("GetProgPlacePosX", index, value, status)) return 0;
    return PriPanelPos("GetProgPlacePosX", index, Record(index).BoardNum, value, nullptr, status);
}

int CUnitCorePlaceSeq::GetProgPlacePosY(std::int16_t index, double* value, ErrStatus* status) {
    if (!ChkParam("GetProgPlacePosY", index, value, status)) return 0;
    return PriPanelPos("GetProgPlacePosY", index, Record(index).BoardNum, nullptr, value, status);
}

int CUnitCorePlaceSeq::GetProgPlacePosXY(std::int16_t index, std::int16_t boardNum, double* x, double* y,
                                         ErrStatus* status) {
    if (!ChkParam("GetProgPlacePosXY:Dup", index, x, status)) return 0;
    // ChkParam has taken x already, so y needs a test of its own; it must come before the board
    // lookup, as PriPanelPoint would quietly accept a null y.
    if (y == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), "GetProgPlacePosXY:Dup", REPORT_NULL, __LINE__);
        return 0;
    }
    std::int16_t maxBoard = 0;
    if (m_pBoard == nullptr || !m_pBoard->GetProgMaxBoardNum(&maxBoard, status)) return 0;
    // The board comes from the caller here, not from the record, so it is held against the job's
    // largest board number: with a maximum of 4, board 4 passes and board 5 ends with kBoardRange.
    if (boardNum > maxBoard) {
        Trace("ChkParam:[Index Range Error]");
        TracePrintf("BoardNum:[%d > %d]", static_cast<int>(boardNum), static_cast<int>(maxBoard));
        *status = {kBoardRange, 0};
        return 0;
    }
    return PriPanelPos("GetProgPlacePosXY:Dup", index, boardNum, x, y, status);
}

int CUnitCorePlaceSeq::GetProgPlacePosQ(std::int16_t index, double* value, ErrStatus* status) {
    if (!ChkParam("GetProgPlacePosQ", index, value, status)) return 0;
    std::int16_t rotation = 0;
    if (m_pModule == nullptr || !m_pModule->GetProgPnlRotation(&rotation, status)) return 0;
    // The rotation counts quarter turns and has to be 0 to 3. It is added to the placement angle
    // as multiples of 90, so an angle of 300 with rotation 2 gives 480, and callers must cope with
    // values of 360 and more.
    if (rotation < 0 || rotation > 3) {
        SetErrorWithText("GetProgPlacePosQ", __LINE__, kNullObject, "impossible value", status);
        return 0;
    }
    *value = Record(index).PlaceQ + 90.0 * rotation;  // not brought back below 360
    return 1;
}

int CUnitCorePlaceSeq::GetProgFeederIDFactor(std::int16_t index, std::int16_t* side, std::int16_t* slot,
                                             ErrStatus* status) {
    if (!ChkParam("GetProgFeederIDFactor", index, side, status)) return 0;
    if (slot == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, kNullObject, ClassName(), "GetProgFeederIDFactor", REPORT_NULL, __LINE__);
        return 0;
    }
    const PlaceSeqRecord& r = Record(index);
    *side = GetPosSide(r.FeederID);
    std::int16_t stage = 0;
    // The stage type depends on the side just found: side 1 uses the second stage type, any other
    // side the first. The side is already written at this point, so a failed call can leave it
    // changed.
    if (m_pModule == nullptr ||
        !(*side == 1 ? m_pModule->GetProgStageType2(&stage, status) : m_pModule->GetProgStageType1(&stage, status)))
        return 0;
    // Only the last three decimal digits of the feeder ID go into the slot conversion: 21012
    // passes 12. Taking the remainder before the cast also keeps the value within 16 bits.
    ConvertPosNumToSlot(stage, static_cast<std::int16_t>(r.UnitPosID), static_cast<std::int16_t>(r.FeederID % 1000),
                        static_cast<std::int16_t>(r.FeederSubSlot), slot);
    return 1;
}

// --- Tool kinds ---------------------------------------------------------------------------------

// The kind of a tool number: 0 is the head's own nozzles; else station and socket (1-based in the
// number) name a tool socket, whose tool's name gives the kind (VK 1, VY 2, VYJ 3), or a picker (4).
int CUnitCorePlaceSeq::PriToolKind(std::int16_t toolNum, std::int16_t* value, ErrStatus* status) const {
    *value = 0;
    // With tool number 0 the first head type decides: types 20 and 25 give kind 1, any other type
    // gives 0.
    if (toolNum == 0) {
        std::int16_t head = 0;
        if (m_pModule == nullptr || !m_pModule->GetProgHeadType1(&head, status)) return 0;
        *value = head == 20 || head == 25 ? 1 : 0;
        return 1;
    }
    // The tens digit names the station and the units digit the socket, both counted from 1. Tool
    // 12 becomes station 0, socket 1; tool 24 becomes station 1, socket 3; tool 10 gives socket -1
    // and is refused by the range test.
    const std::int16_t station = static_cast<std::int16_t>(toolNum / 10 - 1);
    const std::int16_t socket = static_cast<std::int16_t>(toolNum % 10 - 1);
    CUnitCoreToolStationSpecData* stations = CUnitCoreToolStationSpecData::GetInstance(m_eOwnJobArea);
    char type[64] = {};
    ErrStatus own{0, 0};
    // The range test runs before the lookups, so only tools 11 to 14 and 21 to 24 reach them.
    // Errors of the lookups go to a local status, and the caller gets the single code kUnknownTool
    // instead.
    if (station >= 0 && station <= 1 && socket >= 0 && socket <= 3 && stations != nullptr && m_pModule != nullptr &&
        stations->GetProgSocketType(station, socket, type, &own)) {
        if (strcasecmp(type, "Picker") == 0) {
            *value = 4;
            return 1;
        }
        char tool[64] = {};
        // Stays false when the socket is not of type Tool or its name can't be read; the loop over
        // the kinds then doesn't run at all. Station 0 reads the first list of tool names, station
        // 1 the second.
        const bool named = strcasecmp(type, "Tool") == 0 &&
                           (station == 0 ? m_pModule->GetProgToolName1(socket, tool, &own)
                                         : m_pModule->GetProgToolName2(socket, tool, &own));
        for (std::int16_t kind = 1; named && kind <= 3; ++kind) {
            char name[DISPLAY_NAME_MAX];
            GetToolTypeName(static_cast<std::uint16_t>(kind), name);
            if (strcasecmp(tool, name) == 0) {
                *value = kind;
                return 1;
            }
        }
    }
    *status = {kUnknownTool, 0};
    // The kind is still 0 here, the same value that a head with tool 0 can properly give, so
    // callers have to look at the return value to tell the two apart.
    return 0;
}

int CUnitCorePlaceSeq::GetProgToolKind(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    if (!ChkParam("GetProgToolKind", index, value, status)) return 0;
    return PriToolKind(Record(index).ToolNum, value, status);
}

// The first record that uses the feeder decides, and later ones are not compared with it. The
// result is also 0 when no record uses the feeder or its tool number is unknown; the local status
// is dropped.
void CUnitCorePlaceSeq::GetToolKindByFdrIdx(std::int16_t feederIndex, std::int16_t* toolKind) {
    if (toolKind == nullptr) return;
    *toolKind = 0;
    ErrStatus own{0, 0};
    for (std::uint16_t i = 0; m_pRecords != nullptr && i < m_usCount; ++i) {
        if (Record(i).FeederIdx != feederIndex) continue;
        PriToolKind(Record(i).ToolNum, toolKind, &own);
        return;
    }
}

void CUnitCorePlaceSeq::GetToolKindOfPart(std::int16_t partNumIndex, std::int16_t* toolKind) {
    if (toolKind == nullptr) return;
    *toolKind = 0;
    ErrStatus own{0, 0};
    for (std::uint16_t i = 0; m_pRecords != nullptr && i < m_usCount; ++i) {
        std::int16_t n = -1;
        // A record whose part number can't be read is treated like one of another part and
        // skipped. The first match settles the kind, even if its tool turns out to be unknown.
        if (m_pFeeder == nullptr || !m_pFeeder->GetProgFdrPrtNumIndex(Record(i).FeederIdx, &n, &own) ||
            n != partNumIndex)
            continue;
        PriToolKind(Record(i).ToolNum, toolKind, &own);
        return;
    }
}
