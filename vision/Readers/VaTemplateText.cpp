/*
 * Reads template texts in two passes that share the same marker rules. VaCountTemplateLines finds
 * how many lines follow the header, position and check markers, and the Take getters turn those
 * counts into array sizes. VaParseTemplate then walks the text again, sends header lines through a
 * keyword table to the model record, and hands table lines to VaSetTemplateLine with a column map
 * built from the table's first line. The second pass trusts the counts it is given and does not
 * look for markers inside a part, so both passes must agree on what a marker is.
 */
#include "Readers/VaTemplateText.h"

#include "Readers/BVaArchivePartInfo.h"
#include "Readers/VaLineCursor.h"
#include "Readers/VaTextConvert.h"

#include <algorithm>
#include <cstring>

namespace {

using Field = char[BVaArchivePartInfo::kFieldSize];

bool Is(const char* field, const char* word) { return std::strcmp(field, word) == 0; }

// The first three values index kPartWords and the line counters, so their order must match;
// kNoPart serves both as the number of parts and as the answer for no match.
enum Part { kHeader, kPosition, kCheck, kNoPart };
constexpr const char* kPartWords[] = {"HEADER-", "ALIGNMENT+", "INSPECT+"};

Part PartOf(const char* word) {
    for (int p = kHeader; p < kNoPart; ++p)
        if (Is(word, kPartWords[p])) return static_cast<Part>(p);
    return kNoPart;
}

// What a header keyword fills. The part-shape readers know fewer keywords and store a gain of
// 1.0 whatever its value; the mark readers alone know the pass mode and the lookup table.
enum class Key {
    FindRatio, Contrast, PitchX, PitchY, PitchA, StartA, EndA, Gain, GainOne, BrightnessOfs, Univf, UnivfPassed,
    FindFail, MeasFail, LutType, LutPointNum, LutInput, LutOutput
};
struct HeaderRow {
    const char* keyword;
    Key part, tvr, mark;  // Key::UnivfPassed with a non-UNIVF keyword: not known to that family
};
// An alias, not a separate key: a keyword the family does not know and a UNIVF that is passed over
// are skipped in the same way.
constexpr Key kNone = Key::UnivfPassed;
constexpr HeaderRow kHeaderRows[] = {
    {"FINDRATIO", Key::FindRatio, Key::FindRatio, Key::FindRatio},
    {"CONTRAST", Key::Contrast, Key::Contrast, Key::Contrast},
    {"PITCHX", Key::PitchX, Key::PitchX, Key::PitchX},
    {"PITCHY", Key::PitchY, Key::PitchY, Key::PitchY},
    {"PITCHA", Key::PitchA, Key::PitchA, Key::PitchA},
    {"STARTA", Key::StartA, Key::StartA, Key::StartA},
    {"ENDA", Key::EndA, Key::EndA, Key::EndA},
    {"GAIN", Key::GainOne, Key::Gain, Key::Gain},
    {"BRIGHTNESSOFS", kNone, Key::BrightnessOfs, Key::BrightnessOfs},
    {"UNIVF", kNone, Key::UnivfPassed, Key::Univf},
    {"FINDFAILCOUNT", Key::FindFail, Key::FindFail, Key::FindFail},
    {"MEASFAILCOUNT", Key::MeasFail, Key::MeasFail, Key::MeasFail},
    {"LUTTYPE", kNone, kNone, Key::LutType},
    {"LUTPOINTNUM", kNone, kNone, Key::LutPointNum},
    {"LUTINPUT", kNone, kNone, Key::LutInput},
    {"LUTOUTPUT", kNone, kNone, Key::LutOutput},
};

// Picks the family's column of the row; a family value outside the enum falls through to a key
// that is skipped.
Key KeyOf(const HeaderRow& row, VaTemplateFamily family) {
    switch (family) {
    case VaTemplateFamily::Part: return row.part;
    case VaTemplateFamily::Tvr: return row.tvr;
    case VaTemplateFamily::Mark: return row.mark;
    }
    return kNone;
}

std::int32_t Limited(std::int32_t value, std::int32_t low, std::int32_t high) { return std::clamp(value, low, high); }

// The header state of one parse: the lookup values need a "LUTPOINTNUM" line before them.
struct HeaderParse {
    // A reference, so values go straight into the caller's record, and fields whose keyword does
    // not appear keep what they held.
    VaModelRecord& model;
    VaTemplateFamily family;
    bool pointNumSeen = false;

    void Line(const char* line) {
        std::uint32_t position = 0;
        Field keyword, value;
        // Each cut moves `position` on, so the next call on the same line yields the following
        // field.
        BVaArchivePartInfo::ProCutOutField(line, keyword, &position);
        const HeaderRow* row = nullptr;
        for (const HeaderRow& r : kHeaderRows)
            if (Is(keyword, r.keyword)) row = &r;
        // Unknown keywords are ignored without ending the header.
        if (row == nullptr) return;
        const Key key = KeyOf(*row, family);
        // For a top-view template UNIVF stops here, so the model keeps the univf it came with.
        if (key == Key::UnivfPassed) return;
        BVaArchivePartInfo::ProCutOutField(line, value, &position);
        switch (key) {
        case Key::FindRatio: model.findRatio = VaTextToDouble(value); break;
        case Key::Contrast: model.contrast = VaTextToUnsigned(value); break;
        case Key::PitchX: model.pitchX = VaTextToDouble(value); break;
        case Key::PitchY: model.pitchY = VaTextToDouble(value); break;
        case Key::PitchA: model.pitchAngle = VaTextToDouble(value); break;
        case Key::StartA: model.startAngle = VaTextToSigned(value); break;
        case Key::EndA: model.endAngle = VaTextToSigned(value); break;
        case Key::GainOne: model.gain = 1.0; break;
        case Key::Gain: {
            const double gain = VaTextToDouble(value);
            // An out-of-range gain becomes the neutral 1.0 instead of the nearest limit: 255 is
            // kept, 256 and 0 give 1.0. The negated test would also catch a value that is not a
            // number.
            model.gain = gain > 255.0 || !(gain > 0.0) ? 1.0 : gain;
            break;
        }
        case Key::BrightnessOfs: {
            const std::int32_t offset = VaTextToSigned(value);
            // Same approach as the gain: -255 is kept, while -256 gives 0.
            model.brightnessOffset = offset < -255 || offset > 255 ? 0 : offset;
            break;
        }
        case Key::Univf: model.univf = VaParsePassMode(value); break;
        case Key::FindFail: model.findFailCount = VaModelRecord::FailCount(VaTextToSigned(value)); break;
        case Key::MeasFail: model.measureFailCount = VaModelRecord::FailCount(VaTextToSigned(value)); break;
        case Key::LutType: model.lookupType = VaTextToSigned(value); break;
        case Key::LutPointNum:
            // The upper limit equals the length of the lookup arrays, which keeps the loop in
            // Lookup inside them; a text of 1 is raised to 2 and 25 is cut to 10.
            model.lookupPointCount = Limited(VaTextToSigned(value), 2, 10);
            pointNumSeen = true;
            break;
        // The first value is already in `value`, and `position` points behind it.
        case Key::LutInput: Lookup(line, value, position, model.lookupInput); break;
        case Key::LutOutput: Lookup(line, value, position, model.lookupOutput); break;
        case Key::UnivfPassed: break;
        }
    }

    // The point count's values: the value field already cut, then the fields after it.
    void Lookup(const char* line, Field& value, std::uint32_t position, std::int32_t (&into)[10]) const {
        // Until a point count has been read in this parse, the count in the model may be left from
        // elsewhere and is not limited to the array size, so the line is ignored.
        if (!pointNumSeen) return;
        for (std::int32_t i = 0; i < model.lookupPointCount; ++i) {
            if (i > 0) BVaArchivePartInfo::ProCutOutField(line, value, &position);
            // With a point count of 3, "LUTINPUT,0,128,300" stores 0, 128 and 255.
            into[i] = Limited(VaTextToSigned(value), 0, 255);
        }
    }
};

}  // namespace

// The header has no column-name line, so nothing is taken off and repeated calls give the same
// answer.
std::int32_t VaTemplateCounts::TakeHeader(std::uint32_t* count) const {
    if (count == nullptr) return 0;
    *count = header;
    return 1;
}

namespace {
std::int32_t TakeTable(std::uint32_t& stored, std::uint32_t* count) {
    if (count == nullptr) return 0;
    // Takes off the column-name line: a stored 4 answers 3. The test keeps an empty table at 0
    // instead of wrapping to the largest unsigned value. A null `count` returns earlier and leaves
    // the stored value alone.
    if (stored != 0) --stored;
    *count = stored;
    return 1;
}
}  // namespace

std::int32_t VaTemplateCounts::TakePosition(std::uint32_t* count) { return TakeTable(position, count); }
std::int32_t VaTemplateCounts::TakeCheck(std::uint32_t* count) { return TakeTable(check, count); }

void VaCountTemplateLines(char* text, std::uint32_t length, VaTemplateCounts& counts) {
    counts = {};
    if (text == nullptr) return;
    std::uint32_t lines = 0;
    // Prepares the text for the cursor and may change `length`, which is this function's own copy;
    // the cursor therefore has to be made after this call.
    BVaArchivePartInfo::ProGetLineNumOfElementInfo_OddFormData(&length, text, &lines);
    std::uint32_t counted[kNoPart] = {};
    Part part = kNoPart;
    VaLineCursor cursor(text, length);
    Field word;
    while (cursor.Next()) {
        std::uint32_t position = 0;
        BVaArchivePartInfo::ProCutOutField(cursor.Line(), word, &position);
        // A marker line, "ELEMENT" and a word or a part's word alone, counts to no part: the parse
        // takes either as a marker, so counting a bare one would make the part before it read the
        // marker as its line and lose the table behind it.
        const bool element = Is(word, "ELEMENT");
        if (element) BVaArchivePartInfo::ProCutOutField(cursor.Line(), word, &position);
        const Part named = PartOf(word);
        // Lines before the first marker belong to no part and are dropped; the kNoPart test also
        // keeps the index inside `counted`. An "ELEMENT" line with an unknown word is not counted
        // and leaves the current part open.
        if (!element && named == kNoPart && part != kNoPart) ++counted[part];
        if (named != kNoPart) part = named;
    }
    // A table of its column-name line alone has no lines.
    counts.header = counted[kHeader];
    // Column names plus three data lines are stored as 4, and TakePosition later answers 3.
    counts.position = counted[kPosition] < 2 ? 0 : counted[kPosition];
    counts.check = counted[kCheck] < 2 ? 0 : counted[kCheck];
}

// The position and check counts are those from the Take getters, without the column-name line. A
// count that is too high would make a part read the next marker as data, and the part behind that
// marker would be missed.
void VaParseTemplate(char* text, std::uint32_t length, VaTemplateFamily family, std::int16_t (&columnMap)[32],
                     VaModelRecord& model, std::uint32_t header, std::uint32_t position, std::uint32_t check) {
    if (text == nullptr) return;
    std::uint32_t lines = 0;
    BVaArchivePartInfo::ProGetLineNumOfElementInfo_OddFormData(&length, text, &lines);
    VaLineCursor cursor(text, length);
    HeaderParse headerParse{model, family};
    // A table's lines go into the record's array of `count` lines (none without an array).
    auto table = [&](int list, VaTemplateLine* into, std::uint32_t count) {
        // The column-name line is consumed even when there is no array, and the map is rebuilt
        // from it before a data line is converted.
        if (!cursor.Next()) return;
        VaMakeColumnMap(columnMap, list, cursor.Line());
        // With no array the data lines stay unread here; the outer loop then passes over them as
        // lines that name no part.
        if (into == nullptr) count = 0;
        // The count is tested before Next, so the line after the last counted one stays for the
        // outer loop, which needs it as a marker.
        for (std::uint32_t i = 0; i < count && cursor.Next(); ++i) VaSetTemplateLine(columnMap, cursor.Line(), into[i]);
    };
    Field word;
    while (cursor.Next()) {
        std::uint32_t at = 0;
        BVaArchivePartInfo::ProCutOutField(cursor.Line(), word, &at);
        // After "ELEMENT" the part's word is the second field; otherwise the first field is itself
        // tried as the part's word.
        if (Is(word, "ELEMENT")) BVaArchivePartInfo::ProCutOutField(cursor.Line(), word, &at);
        switch (PartOf(word)) {
        case kHeader:
            for (std::uint32_t i = 0; i < header && cursor.Next(); ++i) headerParse.Line(cursor.Line());
            break;
        case kPosition: table(kVaColAlignment, model.alignmentLines, position); break;
        case kCheck: table(kVaColInspection, model.inspectionLines, check); break;
        case kNoPart: break;
        }
    }
}
