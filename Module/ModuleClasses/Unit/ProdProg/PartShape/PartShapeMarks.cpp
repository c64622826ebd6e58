// The two mark lists of a shape: the shape marks of MarkInfo (up to four, position and name) and
// the place-deviation marks of CheckPlacingMark (up to ten, name and position). Each list is a
// header line followed by one line per mark of comma-separated fields.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeText.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Fills a shape record's two mark lists from job text and gives other code access to the second
// one. Shape marks pass through setters for single values, which store the text and range-check it
// on a kValidate call; m_inHand remembers which values of the current shape still await that
// check. Place-deviation marks skip this and go straight into the record, where getters read them
// by shape and mark number. Their index and ID arrays are filled through separate setters and are
// left alone when the text is read.
constexpr std::size_t kMarkInfoSize = 250;
constexpr std::size_t kPlaceMarkSize = 400;
constexpr std::uint32_t kTooManyMarks = kMsg595D;
constexpr std::uint32_t kTooManyPlaceMarks = kMsg59F4;
constexpr std::uint32_t kMarkPosX = kMsg595A;
constexpr std::uint32_t kMarkPosY = kMsg595B;
constexpr std::uint32_t kMarkName = kMsg595C;
constexpr std::uint8_t kSeenX = 1, kSeenY = 2, kSeenName = 4;

// Measures the text without looking past limit bytes, so a full buffer with no NUL yields limit
// instead of running on.
std::size_t Bounded(const char* text, std::size_t limit) {
    const void* end = std::memchr(text, '\0', limit);
    return end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : limit;
}

}  // namespace

// --- Shape marks ----------------------------------------------------------------------------

int CUnitCorePartShape::PriSetMarkInfo(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    PartShapeRecord* r = PriShapeOf(row, read.record, status);
    if (r == nullptr) return 0;
    // A kValidate call leaves the record and the held items untouched; the list is taken apart in
    // the other modes.
    if (read.mode == kValidate) return 1;
    const std::vector<std::string> lines = shapetext::Lines(read.text, Bounded(read.text, kMarkInfoSize));
    // A header without mark lines is accepted, and MarkCnt keeps its former value rather than
    // becoming 0.
    if (lines.size() <= 1) {
        Trace("PriSetGetProcMark PrgOK2");
        return 1;
    }
    const auto n = static_cast<std::int16_t>(read.record);
    // The header counts as a line, so five lines are the limit. Six lines are reported with a
    // count of 5, and the method returns before MarkCnt or a mark changes.
    if (lines.size() > kShapeMarks + 1) {
        Trace("PriSetGetProcMark PrgNG3");
        char count[16];
        std::snprintf(count, sizeof count, "%d", static_cast<int>(lines.size() - 1));
        if (status != nullptr) *status = {kTooManyMarks, 0};
        const char* args[] = {r->ShapeName, count};
        return ReportCheckError(2, args, status);
    }
    r->MarkCnt = static_cast<std::int16_t>(lines.size() - 1);
    for (std::int16_t m = 0; m < r->MarkCnt; ++m) {
        const std::vector<std::string> fields = shapetext::Fields(lines[static_cast<std::size_t>(m) + 1]);
        // Missing fields become empty texts, which the setters take as "no new value": a line
        // "1.5,2" sets X and Y and leaves the name as it was.
        const char* x = fields.size() > 0 ? fields[0].c_str() : "";
        const char* y = fields.size() > 1 ? fields[1].c_str() : "";
        const char* name = fields.size() > 2 ? fields[2].c_str() : "";
        // The mode is not kValidate here, so the setters store without range checks. Positions
        // land in the record at once, but a name stays in m_inHand until PriSetMarkName runs with
        // kValidate for the same shape.
        if (!PriSetMarkPosX(n, m, read.mode, x, status) || !PriSetMarkPosY(n, m, read.mode, y, status) ||
            !PriSetMarkName(n, m, read.mode, name, status)) {
            Trace("PriSet1RecordOfMarkInfo PrgNG1");
            Trace("PriSetGetProcMark PrgNG4");
            return 0;
        }
    }
    Trace("PriSetGetProcMark PrgOK2");
    return 1;
}

// Common entry of the mark setters: refuses an unknown shape or a mark outside 0 to 3, reporting
// it under the caller's name, and makes n the shape in hand.
PartShapeRecord* CUnitCorePartShape::PriMarkShape(const char* func, std::int16_t n, std::int16_t m,
                                                  ErrStatus* status) {
    auto* r = static_cast<PartShapeRecord*>(PriRowRecord(0, n));
    if (r == nullptr || m < 0 || m >= kShapeMarks) {
        unittrace::Line(0, "%s PrgNG1", func);
        SetError(func, __LINE__, kUnitCode, 1, status);
        return nullptr;
    }
    // m_inHand serves one shape at a time. Clearing it on a change keeps held names and seen bits
    // from reaching the wrong record, so a shape's values must be validated before another shape's
    // are set.
    if (m_inHand.shape != n) {
        ClearItemsInHand();
        m_inHand.shape = n;
    }
    return r;
}

// X and Y share this body; y picks the field, the seen bit and the message code. The value enters
// the record before its check, so an out-of-range number is already stored when it is reported.
int CUnitCorePartShape::PriSetMarkPos(const char* func, std::int16_t n, std::int16_t m, std::int16_t mode,
                                      const char* text, bool y, ErrStatus* status) {
    PartShapeRecord* r = PriMarkShape(func, n, m, status);
    if (r == nullptr) return 0;
    double& field = y ? r->MarkPosY[m] : r->MarkPosX[m];
    const std::uint8_t seen = y ? kSeenY : kSeenX;
    if (text != nullptr && text[0] != '\0') {
        // strtod yields 0 for text that does not start with a number, so such text is stored as 0,
        // which lies within the range.
        field = std::strtod(text, nullptr);
        m_inHand.markSeen[m] |= seen;
    }
    // Without new text since the last check there is nothing to judge, so a value left over in the
    // record is not reported.
    if (mode != kValidate || (m_inHand.markSeen[m] & seen) == 0) return 1;
    // Dropping the bit before the check means a given value is judged once: after "250", the first
    // kValidate call can report it and a second one returns 1.
    m_inHand.markSeen[m] &= static_cast<std::uint8_t>(~seen);
    std::int32_t outside = 0;
    RangeCheckDouble(field, -200.0, 200.0, 0, &outside);
    if (outside == 0) return 1;
    unittrace::Line(0, "%s PrgNG2", func);
    SetError(func, __LINE__, y ? kMarkPosY : kMarkPosX, 3, status);
    return PriReportItemErrReal(n, field, 2, nullptr, status);
}

int CUnitCorePartShape::PriSetMarkPosX(std::int16_t n, std::int16_t m, std::int16_t mode, const char* text,
                                       ErrStatus* status) {
    return PriSetMarkPos("PriSetMarkPosX", n, m, mode, text, false, status);
}

int CUnitCorePartShape::PriSetMarkPosY(std::int16_t n, std::int16_t m, std::int16_t mode, const char* text,
                                       ErrStatus* status) {
    return PriSetMarkPos("PriSetMarkPosY", n, m, mode, text, true, status);
}

// Unlike a position, a name is held aside and copied to the record after its length check, so a
// refused name leaves the old one in place.
int CUnitCorePartShape::PriSetMarkName(std::int16_t n, std::int16_t m, std::int16_t mode, const char* text,
                                       ErrStatus* status) {
    PartShapeRecord* r = PriMarkShape("PriSetMarkName", n, m, status);
    if (r == nullptr) return 0;
    char* held = m_inHand.markName[m];
    if (text != nullptr && text[0] != '\0') {
        std::snprintf(held, sizeof m_inHand.markName[m], "%s", text);
        m_inHand.markSeen[m] |= kSeenName;
    }
    if (mode != kValidate || (m_inHand.markSeen[m] & kSeenName) == 0) return 1;
    m_inHand.markSeen[m] &= static_cast<std::uint8_t>(~kSeenName);
    std::int32_t outside = 0;
    RangeCheckStrLen(held, 0, 30, &outside);
    if (outside != 0) {
        Trace("PriSetMarkName PrgNG1");
        SetError("PriSetMarkName", __LINE__, kMarkName, 3, status);
        return PriReportItemErrText(n, held, nullptr, status);
    }
    // At most 31 characters (a longer name passes only while the range checks are off).
    const std::size_t length = std::min(std::strlen(held), sizeof r->MarkName[m] - 1);
    std::memcpy(r->MarkName[m], held, length);
    r->MarkName[m][length] = '\0';
    return 1;
}

// --- Place-deviation marks -------------------------------------------------------------------

int CUnitCorePartShape::PriSetPlaceDeviateInformation(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    auto* r = static_cast<PartShapeRecord*>(PriRowRecord(0, read.record));
    if (r == nullptr) {
        Trace("PriSetPlaceDeviateInformation PrgNG1");
        PriNoRecord(row, status);
        return 0;
    }
    // This return must come before the count is reset, so that an empty text or a kValidate call
    // keeps the marks read earlier.
    if (read.mode == kValidate || read.text[0] == '\0') return 1;
    r->PlaceDeviateMarkCnt = 0;
    // CheckPlacingDeviations must already be in the record when this item is read; while it is 0
    // the text is ignored and the count stays 0.
    if (r->CheckPlacingDeviations == 0) return 1;
    const std::vector<std::string> lines = shapetext::Lines(read.text, Bounded(read.text, kPlaceMarkSize));
    if (lines.size() <= 1) return 1;
    // Too many marks are reported here but do not stop the reading: with 13 mark lines the report
    // says 13 and the first ten are kept.
    if (lines.size() > kPlaceDeviateMarks + 1) {
        Trace("PriSetPlaceDeviateInformation PrgNG2");
        char count[16];
        std::snprintf(count, sizeof count, "%d", static_cast<int>(lines.size() - 1));
        if (status != nullptr) *status = {kTooManyPlaceMarks, 0};
        const char* args[] = {r->ShapeName, count};
        ReportCheckError(2, args, status);
    }
    const std::size_t marks = std::min<std::size_t>(lines.size() - 1, kPlaceDeviateMarks);
    r->PlaceDeviateMarkCnt = static_cast<std::int16_t>(marks);
    for (std::size_t i = 0; i < marks; ++i) {
        // Field 0 is the mark's number; then name, X and Y.
        const std::vector<std::string> fields = shapetext::Fields(lines[i + 1]);
        // An empty or missing field leaves the slot's former content, since resetting the count
        // does not clear the arrays.
        if (fields.size() > 1 && !fields[1].empty())
            CopyText(r->PlaceDeviateMarkName[i], fields[1].c_str());
        if (fields.size() > 2 && !fields[2].empty()) r->PlaceDeviateMarkPosX[i] = std::strtod(fields[2].c_str(), nullptr);
        if (fields.size() > 3 && !fields[3].empty()) r->PlaceDeviateMarkPosY[i] = std::strtod(fields[3].c_str(), nullptr);
    }
    return 1;
}

namespace {
// The place-deviation mark i of shape n, or null (no record, or i outside the ten marks).
template <class R>
R* PlaceMark(R* records, std::int16_t count, std::int16_t n, std::int16_t i) {
    // Tests i against the array size, not PlaceDeviateMarkCnt, so slots beyond the marks read can
    // be reached too.
    if (records == nullptr || n < 0 || n >= count || i < 0 || i >= kPlaceDeviateMarks) return nullptr;
    return &records[n];
}
}  // namespace

int CUnitCorePartShape::GetProgPlaceDeviateMarkCnt(std::int16_t n, std::int16_t* count, ErrStatus* status) {
    if (count != nullptr) *count = 0;
    // ChkParam has to pass before n is used, because the record array is then indexed directly.
    if (count == nullptr || !ChkParam("GetProgPlaceDeviateMarkCnt", n, status)) return 0;
    *count = m_pPartShapeRecords[n].PlaceDeviateMarkCnt;
    return 1;
}

int CUnitCorePartShape::GetProgPlaceDeviateMarkName(std::int16_t n, std::int16_t i, char* name, ErrStatus* status) {
    if (name != nullptr) name[0] = '\0';
    const PartShapeRecord* r = PlaceMark(m_pPartShapeRecords, m_sPartShapeCount, n, i);
    if (name == nullptr || r == nullptr || !ChkParam("GetProgPlaceDeviateMarkName", n, status)) return 0;
    // Copies the full 32 bytes whatever the name's length, so the caller's buffer must be at least
    // that large.
    std::memcpy(name, r->PlaceDeviateMarkName[i], kShapeMarkNameSize);
    return 1;
}

int CUnitCorePartShape::GetProgPlaceDeviateMarkPos(std::int16_t n, std::int16_t i, double* x, double* y,
                                                   ErrStatus* status) {
    if (x != nullptr) *x = 0;
    if (y != nullptr) *y = 0;
    const PartShapeRecord* r = PlaceMark(m_pPartShapeRecords, m_sPartShapeCount, n, i);
    // Both outputs are required: with x null, y is set to 0 and the call fails.
    if (x == nullptr || y == nullptr || r == nullptr || !ChkParam("GetProgPlaceDeviateMarkPos", n, status)) return 0;
    *x = r->PlaceDeviateMarkPosX[i];
    *y = r->PlaceDeviateMarkPosY[i];
    return 1;
}

int CUnitCorePartShape::ClearPlaceDeviateMarkIndex(std::int16_t n) {
    // Mark 0 is passed just to have PlaceMark test the record array and n.
    PartShapeRecord* r = PlaceMark(m_pPartShapeRecords, m_sPartShapeCount, n, 0);
    if (r == nullptr) return 0;
    // Resets all ten slots, whatever the mark count.
    for (std::int16_t& index : r->PlaceDeviateMarkIndex) index = -1;
    return 1;
}

// Stores value unchecked; with no status parameter, a return of 0 is the sole sign of a refused n
// or i.
int CUnitCorePartShape::SetPlaceDeviateMarkIndex(std::int16_t n, std::int16_t i, std::int16_t value) {
    PartShapeRecord* r = PlaceMark(m_pPartShapeRecords, m_sPartShapeCount, n, i);
    if (r == nullptr) return 0;
    r->PlaceDeviateMarkIndex[i] = value;
    return 1;
}

int CUnitCorePartShape::ClearPlaceDeviateMarkID(std::int16_t n) {
    PartShapeRecord* r = PlaceMark(m_pPartShapeRecords, m_sPartShapeCount, n, 0);
    if (r == nullptr) return 0;
    // IDs go back to 0, whereas the indexes go back to -1.
    for (std::int32_t& id : r->PlaceDeviateMarkID) id = 0;
    return 1;
}

int CUnitCorePartShape::SetPlaceDeviateMarkID(std::int16_t n, std::int16_t i, std::int32_t value) {
    PartShapeRecord* r = PlaceMark(m_pPartShapeRecords, m_sPartShapeCount, n, i);
    if (r == nullptr) return 0;
    r->PlaceDeviateMarkID[i] = value;
    return 1;
}
