// The vision part checks of a converted shape: the basic fields, the checks of its vision type,
// the pin check and the 2D code; and the separate check of the 3D coplanarity step. Findings
// are reported at once and never stop the job check.
#include "Builders/VaPartShapeBuilder.h"

#include "Checks/VaFieldChecks.h"
#include "Checks/VaReport.h"
#include "Checks/VaSequenceChecks.h"
#include "legacy/Release/ReleaseProfile.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <span>

namespace {

// Linear search through a short literal list, so the order of a set does not matter and an empty
// set matches nothing.
bool In(std::int32_t v, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}
// Both bounds are inclusive: InRange(t, 230, 239) accepts 230 and 239 themselves.
bool InRange(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

// The vision types that pin-check option 8 accepts outside release 0200; CheckPinCheck tests this
// set last, so another finding of that option comes before a missing type.
constexpr std::initializer_list<std::int32_t> kPinSetA = {18,  19,  70,  75,  123, 128, 142, 147,
                                                           152, 153, 157, 158, 180, 185, 190, 252};
// A subset of kPinSetA: 18, 142, 147 and 252 are left out. Types in this set skip the body-outline
// test of option 8 outside release 0200, so those four accepted types still have to keep their
// window inside the body.
constexpr std::initializer_list<std::int32_t> kPinSetB = {19, 70, 75, 123, 128, 152, 153, 157, 158, 180, 185, 190};
// Read by CheckVisionType alone. It holds 253, a type for which CheckPartShape and CheckDieShape
// leave at once without a check.
constexpr std::initializer_list<std::int32_t> k3DCoplaSet = {
    19,  70,  75,  123, 124, 128, 129, 140, 142, 143, 145, 147, 148, 151, 152, 153, 156, 157, 158,
    160, 165, 180, 185, 190, 210, 211, 215, 216, 230, 231, 233, 234, 235, 236, 238, 239, 253};

// Each of these word lists is matched by SequenceHasAny, so one word present in the sequence is
// enough to count the whole group as used. CheckSequenceElements reads the lead, bump and pin
// lists too, so a word added here changes both which checks run and which element types are
// demanded.
const char* const kLeadSteps[] = {"CoarseTypeChuckBlobCPL", "FineTypeLeadVT19", "FineTypeChuckBTCPL"};
const char* const kBumpSteps[] = {"CoarseTypeGenBga", "FineTypeBumpAlign", "FineTypeBumpCheck"};
const char* const kPinSteps[] = {"CoarseTypePinInsp", "FineTypePinAlign", "FineTypePinCheck"};
const char* const kTemplateStep[] = {"CoarseTypeMSA"};
const char* const kBodyImageStep[] = {"CoarseTypePOC"};
const char* const kSpecialLeadStep[] = {"FineTypeSpecialLead"};

}  // namespace

// One check of the vision-type table.
enum class VaTypeCheck : std::uint8_t {
    // None has to stay the first enumerator, with value 0: a table row that names fewer than three
    // checks has its remaining places zero-filled, and RunTypeCheck must take those as "nothing to
    // do, go on".
    None, SequenceSteps, VisionTypeZero, SequenceElements, Template, TemplateWhenHeld, Mode1, Mode2, Mode3,
    NoElements, CountNotZero, SolderInspection, ModelsAndElements, BodyImage, SpecialLeads, SeekLines, DieModels,
};

namespace {

using C = VaTypeCheck;

// The forms of the vision-type dispatch: the part shapes of the newest build, those of release
// 0200, and the dies of the builds that check a die by its vision type.
enum Form : std::uint8_t { kNewest = 1, k0200 = 2, kDie = 4 };

// The checks each vision type runs after the basic fields, in order, in the forms of the row; a
// type in no row of a form runs none there (160 and 165 among them).
struct VisionTypeRow {
    // A bit mask of Form values. A type whose checks differ between forms gets several rows with
    // disjoint masks: 142 has one row for kNewest with the solder check and another for k0200 and
    // kDie without it.
    std::uint8_t forms;
    // An initializer_list does not own its elements, so rows belong in a static table initialised
    // in place; a row assembled at run time could be left pointing at an array that is gone.
    std::initializer_list<std::int32_t> types;
    // Run from left to right. {C::Template, C::Mode1} is stored as Template, Mode1, None.
    VaTypeCheck checks[3];
};

// clang-format off
const VisionTypeRow kVisionTypeRows[] = {
    {kNewest,              {0},                               {C::SequenceSteps}},
    {kNewest | k0200,      {18},                              {C::Template}},
    {kDie,                 {18},                              {C::SeekLines}},
    {kNewest | k0200,      {19, 190},                         {C::Template, C::Mode1}},
    {kDie,                 {19},                              {C::SeekLines, C::Mode1}},
    {kNewest | k0200 | kDie, {70, 72, 73, 74, 75, 123, 124, 128, 129, 151, 152, 153, 156, 157, 158, 181}, {C::Mode1}},
    {kNewest | k0200 | kDie, {60, 61, 62, 63, 65, 66, 71, 80, 251}, {C::NoElements}},
    {kNewest,              {68, 81},                          {C::NoElements}},
    {kNewest | k0200 | kDie, {82, 132, 137, 140, 141, 143, 144, 145, 146, 148, 149, 230, 231, 233, 234, 235, 236, 238, 239}, {C::Mode3}},
    {kNewest,              {142, 147},                        {C::Mode3, C::SolderInspection}},
    {k0200 | kDie,         {142, 147},                        {C::Mode3}},
    {kNewest | k0200 | kDie, {170},                           {C::CountNotZero}},
    {kNewest | k0200 | kDie, {180, 185},                      {C::Mode2}},
    {kNewest | k0200,      {210, 215},                        {C::Template, C::Mode3}},
    {kNewest,              {211, 216},                        {C::TemplateWhenHeld, C::Mode3, C::SolderInspection}},
    {kNewest | k0200,      {240, 241, 242, 243},              {C::ModelsAndElements}},
    {kNewest,              {244, 245},                        {C::ModelsAndElements}},
    {kDie,                 {240, 241, 242, 243},              {C::DieModels}},
};
// clang-format on

// Vision type 0 runs the checks of the steps its sequence holds (a step without words always
// runs); a check that answers 0 ends the row.
struct SequenceStep {
    // An empty span marks a step that does not depend on the sequence's words.
    std::span<const char* const> words;
    VaTypeCheck check;
};
// The order is the order of the findings and also decides what is skipped: when the Mode1 step
// answers 0, the bump, pin, body-image and special-lead steps after it do not run.
const SequenceStep kSequenceSteps[] = {
    {{},               C::VisionTypeZero},
    {{},               C::SequenceElements},
    {kTemplateStep,    C::Template},
    {kLeadSteps,       C::Mode1},
    {kBumpSteps,       C::Mode3},
    {kPinSteps,        C::ModelsAndElements},
    {kBodyImageStep,   C::BodyImage},
    {kSpecialLeadStep, C::SpecialLeads},
};
// clang-format on

const VisionTypeRow* RowOf(std::int32_t visionType, Form form) {
    // The first row that matches both the form and the type wins, so listing a type twice under
    // one form would leave the later row without effect. Null means the type has no checks of its
    // own in that form, as for type 0 in release 0200; callers then go on with their remaining
    // checks.
    for (const VisionTypeRow& row : kVisionTypeRows)
        if ((row.forms & form) != 0 && In(visionType, row.types)) return &row;
    return nullptr;
}

bool Revision0200() { return wox::Profile().shapeAndSlotRevision0200; }

// Keeps the printed number alive for a report argument, since the reports take text. The object
// must outlive the VaReportFinding call that uses its text; 32 characters hold a 64-bit value with
// its sign.
struct Decimal {
    char text[32];
    explicit Decimal(long v) { std::snprintf(text, sizeof text, "%ld", v); }
};

// One finding at most, later rules replacing earlier ones; reported with layout 3.
struct PendingFinding {
    // Zero stands for "no finding", so a code of 0 cannot be reported through this type.
    std::uint32_t n = 0;
    // Only the pointer is kept, so callers hand in string literals.
    const char* severity = "E";
    char text[32] = "";
    // Clears the text as well, so that a finding without a value does not carry the number of the
    // finding it replaces.
    void Set(std::uint32_t code, const char* sev) {
        n = code, severity = sev, text[0] = '\0';
    }
    void Set(std::uint32_t code, const char* sev, long value) {
        n = code, severity = sev;
        std::snprintf(text, sizeof text, "%ld", value);
    }
    // Does nothing while no finding was set, so callers can end with it unconditionally. A finding
    // set without a value is reported with an empty text as its argument.
    void Report(const char* name, ERROR_INFO* st) const {
        if (n != 0) VaReportFinding(n, 3, severity, name, {text}, st);
    }
};

// The pin-check window normalised, and its tests against the body.
struct Window {
    std::int32_t left, top, right, bottom;
    // Sorts the corners, so either diagonal in either order gives the same window. Y grows
    // upwards: corners (200, -100) and (-200, 100) become left -200, top 100, right 200, bottom
    // -100. Swapped corners are therefore invisible to the tests below, and callers that care must
    // compare the raw values.
    Window(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
        : left(std::min(x1, x2)), top(std::max(y1, y2)), right(std::max(x1, x2)), bottom(std::min(y1, y2)) {}
    // The body is centred on the origin, and an edge lying on the outline counts as inside.
    // Halving in floating point keeps odd sizes exact and avoids negating an unsigned value: a
    // body of 1001 gives 500.5, so a left edge of -500 passes and -501 fails.
    bool InsideBody(std::uint32_t bodyX, std::uint32_t bodyY) const {
        const double hx = bodyX / 2.0, hy = bodyY / 2.0;
        return left >= -hx && top <= hy && right <= hx && bottom >= -hy;
    }
    // Edges belong to the window, so one that merely touches the point contains it.
    bool Contains(std::int32_t x, std::int32_t y) const { return left <= x && x <= right && bottom <= y && y <= top; }
};

}  // namespace

bool VaPartShapeBuilder::SequenceHasAny(std::span<const char* const> words) const {
    return std::any_of(words.begin(), words.end(), [this](const char* w) { return SequenceHas(w); });
}

// A null array gives false even when the element count is not 0, so a shape with a count but no
// records is treated as lacking the type.
bool VaPartShapeBuilder::HasElementOfType(std::uint32_t type) const {
    for (std::uint32_t i = 0; m_elements != nullptr && i < m_elementCount; ++i)
        if (m_elements[i].elementType == type) return true;
    return false;
}

std::int32_t VaPartShapeBuilder::CheckPartShape(const char* name, std::int32_t checkArg, std::int32_t cameraArg,
                                                ERROR_INFO* st) {
    // Type 253 leaves before the basic fields, so not even its body size, pin check or 2D code is
    // looked at.
    const std::int32_t t = m_visionType;
    if (t == 253) return 1;
    // The answer is ignored on purpose of the flow here: a failed basic field still leaves the
    // type, pin-check and 2D checks to run, unlike in CheckDieShape.
    CheckBasicData(name, true, st);
    // Release 0200 knows no brightness windows: its lighting-option check runs for every option.
    const bool revision0200 = Revision0200();
    // The answers within a row are ignored too. For type 142 the solder check runs even when the
    // Mode3 check ended early; only the sequence steps of type 0 stop at a 0.
    if (const VisionTypeRow* row = RowOf(t, revision0200 ? k0200 : kNewest))
        for (VaTypeCheck check : row->checks) RunTypeCheck(check, name, checkArg, cameraArg, st);
    // Option 9 goes to the window list. In release 0200 it falls through to CheckPinCheck, which
    // reports it as an unsupported option with a warning.
    if (m_pinCheckMode == 9 && !revision0200) CheckBrightnessWindows(name, st);
    else CheckPinCheck(name, st);
    Check2DCode(name, st);
    return 1;
}

// Stricter than CheckPartShape about order: a failed basic field ends the whole check, and a type
// check that answers 0 ends its row. The answer is 1 in these cases as well, so it tells the
// caller nothing about findings.
std::int32_t VaPartShapeBuilder::CheckDieShape(const char* name, ERROR_INFO* st) {
    if (m_visionType == 253) return 1;
    // A die has no vision sequence.
    if (CheckBasicData(name, false, st) == 0) return 1;
    if (const VisionTypeRow* row = RowOf(m_visionType, kDie))
        for (VaTypeCheck check : row->checks)
            if (RunTypeCheck(check, name, -1, -1, st) == 0) break;
    return 1;
}

// Maps a table entry to its method and passes the answer on. SequenceSteps calls back into this
// method once per step; kSequenceSteps must not name SequenceSteps itself, or the recursion would
// not end.
std::int32_t VaPartShapeBuilder::RunTypeCheck(VaTypeCheck check, const char* name, std::int32_t checkArg,
                                              std::int32_t cameraArg, ERROR_INFO* st) {
    switch (check) {
    case C::None: return 1;
    case C::SequenceSteps:
        for (const SequenceStep& step : kSequenceSteps)
            if ((step.words.empty() || SequenceHasAny(step.words)) &&
                RunTypeCheck(step.check, name, checkArg, cameraArg, st) == 0)
                return 0;
        return 1;
    case C::VisionTypeZero: return CheckVisionTypeZero(name, checkArg, st);
    case C::SequenceElements: return CheckSequenceElements(name, st);
    case C::Template: return CheckTemplate(name, st);
    case C::TemplateWhenHeld:
        // Types with an optional template are checked only when the flag is set and the line count
        // is not 0; otherwise the step counts as passed and the row goes on.
        return m_templateFlag != 0 && m_templatePosLineCount != 0 ? CheckTemplate(name, st) : 1;
    case C::Mode1: return CheckElementsMode1(name, st);
    case C::Mode2: return CheckElementsMode2(name, st);
    case C::Mode3: return CheckElementsMode3(name, st);
    case C::NoElements: return CheckNoElements(name, st);
    case C::CountNotZero: return CheckElementCountNotZero(name, st);
    case C::SolderInspection: return CheckSolderInspection(name, st);
    case C::ModelsAndElements: return CheckModelsAndElements(name, st);
    case C::BodyImage: return CheckBodyImage(name, cameraArg, st);
    case C::SpecialLeads: return CheckSpecialLeads(name, cameraArg, st);
    case C::SeekLines:
        // Tests the same line count as CheckTemplate but leaves out its enhanced-mode test.
        VaDataCheckCode_10060041(m_templatePosLineCount, 0, static_cast<std::uint32_t>(m_visionType), name, st);
        return 1;
    case C::DieModels: return CheckDieModels(name, st);
    }
    return 1;
}

// Passes each value together with its read-status word to its field check. Answers 0 as soon as
// one of them objects.
std::int32_t VaPartShapeBuilder::CheckBasicData(const char* name, bool sequences, ERROR_INFO* st) {
    const auto& w = m_words;
    // The exposure test further down is handed the sequence text, so it is limited to type 0 with
    // a text that is not null; dies pass sequences as false and never reach it.
    const bool sequence = sequences && m_visionType == 0 && m_visionSequence != nullptr;
    // The || chain stops at the first field that fails, so one call reports on one bad field and
    // the later ones go untested. Moving a line changes which finding the user sees when several
    // fields are bad.
    if (VaDataCheckCode_10060001(static_cast<std::uint32_t>(m_visionType), w[kWordVisionType], name, st) != 0 ||
        (sequences && m_visionType == 0 &&
         VaDataCheckCode_1006006A(m_visionSequence, w[kWordVisionSequence], name, st) != 0) ||
        VaDataCheckBodysize_x(m_bodySizeX, w[kWordBodySizeX], name, st) != 0 ||
        VaDataCheckBodysize_y(m_bodySizeY, w[kWordBodySizeY], name, st) != 0 ||
        VaDataCheckBodysize_tol_x(m_bodyTolX, w[kWordBodyTolX], name, st) != 0 ||
        VaDataCheckBodysize_tol_y(m_bodyTolY, w[kWordBodyTolY], name, st) != 0 ||
        VaDataCheckLead_brightness(m_leadBrightness, w[kWordLeadBrightness], name, st) != 0 ||
        VaDataCheckShutterSpeed(m_shutter1, w[kWordShutter1], name, st) != 0 ||
        VaDataCheckLighting(m_lighting1, w[kWordLighting1], name, st) != 0)
        return 0;
    // Runs only after shutter 1 and lighting 1 have passed their own checks, because it weighs
    // them against the sequence together with the second pair.
    if (sequence &&
        VaDataCheckSequenceExposure(m_visionSequence, m_shutter1, m_shutter2, m_lighting1, m_lighting2, name, st) != 0)
        return 0;
    return 1;
}

// The listed check arguments are the ones for which vision type 0 is refused; another value, such
// as 6, gives no finding. The answer is 1 even after a finding, so the remaining sequence steps
// still run.
std::int32_t VaPartShapeBuilder::CheckVisionTypeZero(const char* name, std::int32_t checkArg, ERROR_INFO* st) {
    if (In(checkArg, {-1, 0, 1, 2, 3, 4, 5, 7})) VaReportFinding(0x001, 3, "E", name, {"0"}, st);
    return 1;
}

// Compares the steps named in the sequence with the element types present: pin steps need type 3,
// lead steps type 1, bump steps type 2. However many types are missing, one finding is reported,
// with the element count as its value.
std::int32_t VaPartShapeBuilder::CheckSequenceElements(const char* name, ERROR_INFO* st) {
    const Decimal count(static_cast<long>(m_elementCount));
    if (m_visionSequence == nullptr) {
        VaReportFinding(0x06A, 3, "E", name, {"No VisionSequence"}, st);
        return 1;
    }
    const bool pinMissing = SequenceHasAny(kPinSteps) && !HasElementOfType(3);
    const bool leadOrBumpMissing = (SequenceHasAny(kLeadSteps) && !HasElementOfType(1)) ||
                                   (SequenceHasAny(kBumpSteps) && !HasElementOfType(2));
    if (pinMissing || leadOrBumpMissing) VaReportFinding(0x003, 3, "E", name, {count.text}, st);
    return 1;
}

std::int32_t VaPartShapeBuilder::CheckTemplate(const char* name, ERROR_INFO* st) {
    VaDataCheckCode_10060041(m_templatePosLineCount, 0, static_cast<std::uint32_t>(m_visionType), name, st);
    // Either body side above 5000 is enough: 5000 by 5000 passes with an enhanced mode, 5001 by
    // 100 does not. A missing template record skips the test.
    if (m_visionType == 18 && m_template != nullptr && m_template->enhancedMode > 0 &&
        (m_bodySizeX > 5000 || m_bodySizeY > 5000)) {
        const Decimal mode(static_cast<long>(m_template->enhancedMode));
        VaReportFinding(0x07C, 3, "E", name, {mode.text}, st);
    }
    return 1;
}

// For types that work without elements. Left-over elements are a warning here, not an error.
std::int32_t VaPartShapeBuilder::CheckNoElements(const char* name, ERROR_INFO* st) {
    if (m_elementCount != 0) {
        const Decimal count(static_cast<long>(m_elementCount));
        VaReportFinding(0x03C, 3, "W", name, {count.text}, st);
    }
    return 1;
}

std::int32_t VaPartShapeBuilder::CheckElementCountNotZero(const char* name, ERROR_INFO* st) {
    if (m_elementCount == 0) VaReportFinding(0x003, 3, "E", name, {"0"}, st);
    return 1;
}

std::int32_t VaPartShapeBuilder::CheckBodyImage(const char* name, std::int32_t cameraArg, ERROR_INFO* st) {
    std::uint32_t n = 0;
    if (m_bodyImage == nullptr || m_bodyImage->imageByteCount == 0) n = 0x078;
    // Comes second so that it replaces the missing-image finding: with a wrong camera argument and
    // no image, only 0x079 is reported. Accepted camera arguments are 0 and 9.
    if (cameraArg != 0 && cameraArg != 9) n = 0x079;
    if (n != 0) VaReportFinding(n, 2, "E", name, {}, st);
    return 1;
}

// Looks for one finding in a fixed order: camera argument, then missing images or element records,
// then the number and load of the leads. The later tests rely on the earlier ones, since they read
// both arrays without checking for null again.
std::int32_t VaPartShapeBuilder::CheckSpecialLeads(const char* name, std::int32_t cameraArg, ERROR_INFO* st) {
    std::uint32_t n = 0;
    if (cameraArg != 0 && cameraArg != 9) {
        n = 0x07E;
    } else {
        bool missingImage = m_specialLeads == nullptr || m_specialLeadCount == 0;
        // Stops at the first lead without image bytes; one such lead spoils the whole list.
        for (std::uint32_t i = 0; !missingImage && i < m_specialLeadCount; ++i)
            missingImage = m_specialLeads[i].imageBytes == nullptr || m_specialLeads[i].imageByteCount == 0;
        if (missingImage || m_specialElements == nullptr || m_specialElementCount == 0) {
            n = 0x07D;
        } else {
            // q adds up the leads of all special elements, and load adds up an estimated cost for
            // them. Both are floating point, so large products of the counts cannot wrap.
            double q = 0, load = 0;
            for (std::uint32_t i = 0; i < m_specialElementCount; ++i) {
                const VaSpecialElementRecord& e = m_specialElements[i];
                const double a = static_cast<double>(e.numberX) * e.numberY;
                q += a;
                double b = 0;
                // Finds the image area of the lead the element refers to. With several leads of
                // the same index the last one counts; with none, b stays 0 and the cost follows
                // from the lead number alone.
                for (std::uint32_t k = 0; k < m_specialLeadCount; ++k)
                    if (m_specialLeads[k].leadIndex == e.leadIndex)
                        b = static_cast<double>(m_specialLeads[k].imageSizeX) * m_specialLeads[k].imageSizeY;
                // Cost of one element from its lead number a and image area b. For 10 by 2 leads
                // and a 50 by 40 image, a is 20 and b is 2000, giving 11.65 - 6.40 + 17.84, about
                // 23.09. Forty-three such elements add up to about 993 and pass the limit of 1000;
                // forty-four reach about 1016 and do not.
                const double f = 0.5827373 * a - 0.0032021 * b + 0.0004461 * a * b;
                // The negative term can pull the estimate to 0 or below, for instance when a is 0.
                // Such an element counts as 1 so that it cannot lower the total.
                load += f <= 0 ? 1 : f;
            }
            // The align step needs at least two leads in all and the check step at least one. Both
            // cases share their code with the load limit.
            if ((q <= 1 && SequenceHas("FineTypeSpecialLeadAlign")) || (q == 0 && SequenceHas("FineTypeSpecialLeadCheck")))
                n = 0x07F;
            else if (load > 1000)
                n = 0x07F;
        }
    }
    if (n != 0) VaReportFinding(n, 2, "E", name, {}, st);
    return 1;
}

std::int32_t VaPartShapeBuilder::CheckSolderInspection(const char* name, ERROR_INFO* st) {
    // Types 142 and 147 pass 0 to the bridge check; the other types that reach this method through
    // the table, 211 and 216, pass 1.
    const std::uint16_t permission = (m_visionType == 142 || m_visionType == 147) ? 0 : 1;
    const VaCheckFlag countFlag = m_words[kWordSolderAreaCount];
    VaDataCheckCode_10060090(m_bridgeCheck, m_words[kWordBridgeCheck], permission, name, st);
    VaDataCheckCode_10060096(m_bridgeBrightness, m_words[kWordBridgeBrightness], name, st);
    VaDataCheckCode_10060091(m_solderAreaCount, countFlag, name, st);
    // A count that was read and is not 0 must come with records. The finding ends the check, as
    // there is nothing to walk through.
    if (countFlag == 0 && m_solderAreaCount != 0 && m_solderAreas == nullptr) {
        VaReportFinding(0x091, 3, "E", name, {" "}, st);
        return 1;
    }
    // The fields of an area are checked with the status word of the area count, so they share its
    // read state.
    for (std::uint32_t i = 0; m_solderAreas != nullptr && i < m_solderAreaCount; ++i) {
        const VaSolderCheckRecord& a = m_solderAreas[i];
        VaDataCheckCode_10060092(static_cast<std::uint32_t>(a.areaShape), countFlag, name, st);
        VaDataCheckCode_10060093(a.highBrightness, countFlag, name, st);
        VaDataCheckCode_10060094(a.lowBrightness, countFlag, name, st);
        VaDataCheckCode_10060095(static_cast<std::uint32_t>(a.doCheck), countFlag, name, st);
    }
    return 1;
}

// Serves the types 240 to 245 and the pin steps of type 0. The types differ in whether elements,
// models or both are required, and a 0 answer ends the sequence row when called for type 0.
std::int32_t VaPartShapeBuilder::CheckModelsAndElements(const char* name, ERROR_INFO* st) {
    const std::int32_t t = m_visionType;
    // Type 240 may consist of models alone, so it alone is let past an element count of 0. The
    // others report it here and answer 1, which lets later sequence steps go on.
    if (t != 240 && m_elementCount == 0) {
        const Decimal count(0);
        VaReportFinding(0x003, 3, "E", name, {count.text}, st);
        return 1;
    }
    // Polygon points are not added, as they are parts of polygons and not models: 2 + 3 rectangles
    // and l-models, 1 arc and 4 bumps make 10, whatever the number of points.
    const std::uint32_t r = m_lmodelCount + m_rectmodelCount + m_polymodelCount + m_arcmodelCount + m_bumpmodelCount;
    if (t == 243 || t == 245 || t == 0) return CheckElementsMode3(name, st);
    if (t == 240) {
        // The limit for type 240 applies to elements and models together, while types 241 and 242
        // below have the models tested alone.
        if (VaDataCheckCode_10060077(m_elementCount + r, name, st) == -1) return 0;
        // Without models, type 240 still passes if at least one element has bit 0 of its option
        // bits set; otherwise there is nothing to work with and the check ends.
        bool optionBit0 = false;
        for (std::uint32_t i = 0; m_elements != nullptr && i < m_elementCount; ++i)
            optionBit0 = optionBit0 || (m_elements[i].optionBits & 1) != 0;
        if (r == 0 && !optionBit0) {
            VaReportFinding(0x017, 3, "E", name, {"0"}, st);
            return 0;
        }
        // Calls the element check directly with mode 0 because the mode entries would report an
        // element count of 0, which is allowed here.
        if (m_elementCount != 0 && CheckElements(name, 0, st) == 0) return 0;
        return CheckModels(name, st);
    }
    if (t == 241 || t == 242) {
        if (VaDataCheckCode_10060076(r, name, st) == -1) return 0;
        if (CheckElementsMode3(name, st) == 0) return 0;
        return CheckModels(name, st);
    }
    // Needs both element types 1 and 3. Failures are collected in ok instead of returning, so the
    // missing types and the findings of both mode checks are reported in one pass.
    if (t == 244) {
        bool ok = CheckElementsMode3(name, st) != 0;
        const Decimal count(static_cast<long>(m_elementCount));
        if (!HasElementOfType(1)) {
            VaReportFinding(0x003, 3, "E", name, {count.text}, st);
            ok = false;
        }
        if (!HasElementOfType(3)) {
            VaReportFinding(0x003, 3, "E", name, {count.text}, st);
            ok = false;
        }
        // CheckElementsMode1 stands before ok so that && cannot skip it after an earlier failure.
        return CheckElementsMode1(name, st) != 0 && ok ? 1 : 0;
    }
    return 1;
}

// Checks the size tolerances, then each model count with its read word, followed by the records of
// that list. Results are not combined, so a bad count does not keep the records from being
// checked.
std::int32_t VaPartShapeBuilder::CheckModels(const char* name, ERROR_INFO* st) {
    const auto& w = m_words;
    VaDataCheckModel_size_tol_x(m_modelTolX, w[kWordModelTolX], name, st);
    VaDataCheckModel_size_tol_y(m_modelTolY, w[kWordModelTolY], name, st);
    VaDataCheckCode_1006000B(m_lmodelCount, w[kWordLmodels], name, st);
    VaDataCheckCode_1006000C(m_rectmodelCount, w[kWordRectmodels], name, st);
    if (m_rectmodelCount != 0) CheckRectModels(name, st);
    VaDataCheckCode_1006000D(m_polymodelCount, w[kWordPolymodels], name, st);
    CheckPolyModels(name, st);
    VaDataCheckCode_1006000E(m_polyPointCount, w[kWordPolyPoints], name, st);
    VaDataCheckCode_1006000F(m_arcmodelCount, w[kWordArcmodels], name, st);
    CheckArcModels(name, st);
    VaDataCheckCode_10060010(m_bumpmodelCount, w[kWordBumpmodels], name, st);
    CheckBumpModels(name, st);
    return 1;
}

// Starts with the lead groups; if their check ends early, or for type 243, the models are left
// alone. Unlike CheckModels it does not test the model counts against their read words, and it
// enters a list only when its count is not 0.
std::int32_t VaPartShapeBuilder::CheckDieModels(const char* name, ERROR_INFO* st) {
    const std::int32_t t = m_visionType;
    if (CheckElements(name, t == 240 ? 0 : 3, st) == 0 || t == 243) return 1;
    const auto& w = m_words;
    VaDataCheckModel_size_tol_x(m_modelTolX, w[kWordModelTolX], name, st);
    VaDataCheckModel_size_tol_y(m_modelTolY, w[kWordModelTolY], name, st);
    if (m_rectmodelCount != 0) CheckRectModels(name, st);
    if (m_polymodelCount != 0) CheckPolyModels(name, st);
    if (m_arcmodelCount != 0) CheckArcModels(name, st);
    if (m_bumpmodelCount != 0) CheckBumpModels(name, st);
    return 1;
}

namespace {
// Changes the type for the check functions and keeps the bits: -1 arrives as 4294967295.
std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }
}  // namespace

// A null array is skipped even when the count is not 0. The other model loops below keep the same
// rule.
void VaPartShapeBuilder::CheckRectModels(const char* name, ERROR_INFO* st) {
    for (std::uint32_t i = 0; m_rectmodels != nullptr && i < m_rectmodelCount; ++i) {
        const VaShapeRecordD& m = m_rectmodels[i];
        VaDataCheckCode_10060036(U(m.x), m.xFlag, name, st);
        VaDataCheckCode_10060037(U(m.y), m.yFlag, name, st);
        VaDataCheckCode_10060038(U(m.width), m.widthFlag, name, st);
        VaDataCheckCode_10060039(U(m.height), m.heightFlag, name, st);
    }
}

void VaPartShapeBuilder::CheckPolyModels(const char* name, ERROR_INFO* st) {
    for (std::uint32_t i = 0; m_polymodels != nullptr && i < m_polymodelCount; ++i) {
        const VaShapeRecordB& m = m_polymodels[i];
        VaDataCheckCode_10060033(m.pointCount, m.pointsFlag, name, st);
        // A polygon without points has had its count tested just above and has no points to visit.
        if (m.pointCount != 0) CheckPolyPoints(m, name, st);
    }
}

void VaPartShapeBuilder::CheckPolyPoints(const VaShapeRecordB& model, const char* name, ERROR_INFO* st) {
    // The start index comes from subtracting pointers, so firstPoint must point into the array
    // m_polyPoints.
    if (model.firstPoint == nullptr || m_polyPoints == nullptr) return;
    // The points of one polygon follow each other; never read past the shape's point array.
    const std::uint64_t first = static_cast<std::uint64_t>(model.firstPoint - m_polyPoints);
    // Both limits are needed: with 10 points in the shape and a polygon of 4 starting at index 8,
    // only 8 and 9 are visited. The 64-bit index keeps the sum from wrapping.
    for (std::uint64_t k = first; k < first + model.pointCount && k < m_polyPointCount; ++k) {
        VaDataCheckCode_10060034(U(m_polyPoints[k].x), m_polyPoints[k].xFlag, name, st);
        VaDataCheckCode_10060035(U(m_polyPoints[k].y), m_polyPoints[k].yFlag, name, st);
    }
}

void VaPartShapeBuilder::CheckArcModels(const char* name, ERROR_INFO* st) {
    for (std::uint32_t i = 0; m_arcmodels != nullptr && i < m_arcmodelCount; ++i) {
        const VaShapeRecordA& m = m_arcmodels[i];
        VaDataCheckCode_10060030(U(m.centreX), m.centreXFlag, name, st);
        VaDataCheckCode_10060031(U(m.centreY), m.centreYFlag, name, st);
        VaDataCheckCode_10060032(U(m.arcRadius), m.arcRadiusFlag, name, st);
    }
}

void VaPartShapeBuilder::CheckBumpModels(const char* name, ERROR_INFO* st) {
    using F = VaBumpRecord;
    for (std::uint32_t i = 0; m_bumpmodels != nullptr && i < m_bumpmodelCount; ++i) {
        const VaBumpRecord& m = m_bumpmodels[i];
        const auto* f = m.flags;
        VaDataCheckCode_10060022(U(m.xPos), f[F::kXPos], name, st);
        VaDataCheckCode_10060023(U(m.yPos), f[F::kYPos], name, st);
        VaDataCheckCode_10060024(U(m.radiusX), f[F::kRadiusX], name, st);
        VaDataCheckCode_10060025(U(m.radiusY), f[F::kRadiusY], name, st);
        VaDataCheckCode_10060026(m.bumpsX, f[F::kBumpsX], name, st);
        VaDataCheckCode_10060027(m.bumpsY, f[F::kBumpsY], name, st);
        // Pitch and its limit mean something only between neighbours, so a single column is not
        // tested for them; the same holds for a single row below.
        if (m.bumpsX > 1) {
            VaDataCheckCode_10060028(U(m.pitchX), f[F::kPitchX], U(m.radiusX), name, st);
            VaDataCheckCode_1006002E(U(m.pitchLimitX), f[F::kPitchLimitX], name, st);
        }
        if (m.bumpsY > 1) {
            // A Y radius of 0 means the bump has one radius for both directions, so the X radius
            // stands in. With radiusX 150 and radiusY 0 the Y pitch is tested against 150. The Y
            // tolerances below are skipped for such bumps.
            VaDataCheckCode_10060029(U(m.pitchY), f[F::kPitchY], U(m.radiusY != 0 ? m.radiusY : m.radiusX), name, st);
            VaDataCheckCode_1006002F(U(m.pitchLimitY), f[F::kPitchLimitY], name, st);
        }
        VaDataCheckCode_1006002A(U(m.centreTolX), f[F::kCentreTolX], name, st);
        if (m.radiusY != 0) VaDataCheckCode_1006002B(U(m.centreTolY), f[F::kCentreTolY], name, st);
        VaDataCheckCode_1006002C(U(m.radiusTolX), f[F::kRadiusTolX], name, st);
        if (m.radiusY != 0) VaDataCheckCode_1006002D(U(m.radiusTolY), f[F::kRadiusTolY], name, st);
    }
}

// Small-lead flag 1 or 2 with pin-check lighting mode 2 or 4 cannot be lit for the pin check.
static void CheckSmallLeadLighting(std::int32_t smallLeadFlag, std::int32_t lightingMode, PendingFinding& f) {
    // Replaces a finding already held, so callers run it last and a lighting conflict hides an
    // earlier window or option finding.
    if ((smallLeadFlag == 1 || smallLeadFlag == 2) && (lightingMode == 2 || lightingMode == 4)) f.Set(0x06B, "E");
}

// Tests the pin-check option in one long else-if chain, so the first rule that applies sets the
// finding; the lighting rule at the end may replace it.
std::int32_t VaPartShapeBuilder::CheckPinCheck(const char* name, ERROR_INFO* st) {
    const std::int32_t mode = m_pinCheckMode, t = m_visionType;
    if (mode == 0) return 1;
    PendingFinding f;
    // Other options are reported at once and return, so the lighting rule is not applied to them.
    if (mode != 5 && mode != 6 && mode != 8) {
        f.Set(0x043, "W", mode);
        f.Report(name, st);
        return 1;
    }
    // Release 0200 checks vision type 0 like any other, exempts no window of type 68, takes
    // option 8 for type 252 alone with only the first tests of its path, and has no closing test.
    const bool revision0200 = Revision0200();
    const Window win(m_pinUpperLeftX, m_pinUpperLeftY, m_pinLowerRightX, m_pinLowerRightY);
    // An all-zero window has no area and would be an error; the exemption below needs to tell it
    // from a window that is merely flat.
    const bool zeroWindow = m_pinUpperLeftX == 0 && m_pinUpperLeftY == 0 && m_pinLowerRightX == 0 &&
                            m_pinLowerRightY == 0;
    const bool exemptType = In(t, {10, 60, 66}) || (t == 68 && !revision0200);
    // The exemption needs the whole combination: a listed type, zero window, option 5, bottom mark
    // 4 and ccga 0. If one differs, the window is reported as having no area.
    const bool exempt = exemptType && zeroWindow && mode == 5 && m_algBottomMark == 4 && m_algCcga == 0;
    if (In(t, {210, 215}) || (t == 0 && !revision0200)) {
        f.Set(0x063, "E", mode);
    } else if (!exempt && (m_pinUpperLeftX == m_pinLowerRightX || m_pinUpperLeftY == m_pinLowerRightY)) {
        f.Set(0x047, "E");
    } else if (mode == 8 && revision0200 && t != 252) {
        f.Set(0x043, "E", mode);
    } else if (mode == 8) {
        // Types in kPinSetB may reach beyond the body outside release 0200, but the rule that the
        // window must not cover the body centre still holds for them. A body of 1000 by 1000 with
        // a window from (300, 450) to (400, 350) passes both tests.
        const bool outside = (revision0200 || !In(t, kPinSetB)) && !win.InsideBody(m_bodySizeX, m_bodySizeY);
        if (m_algBottomMark != 4 && m_algBottomMark != 5)
            f.Set(0x045, "E", m_algBottomMark);
        else if (outside || win.Contains(0, 0))
            f.Set(0x04E, "E");
        else if (m_ccdLevel == 0)
            f.Set(0x04F, "E", static_cast<long>(m_ccdLevel));
        else if (!revision0200 && InRange(t, 241, 244))
            f.Set(0x063, "E", mode);
        else if (!revision0200 && m_bottom2D.doCheck != 0)
            f.Set(0x06C, "E");
        else if (!revision0200 && !In(t, kPinSetA))
            f.Set(0x063, "E", mode);
    } else if (m_pinUpperLeftX > m_pinLowerRightX || m_pinLowerRightY > m_pinUpperLeftY) {
        // Reached for options 5 and 6 only, as option 8 was dealt with above. Swapped corners are
        // a warning, but they still end the chain and leave the algorithm values untested.
        f.Set(0x047, "W");
    } else if (m_algCcga != 0 && m_algCcga != 1) {
        f.Set(0x044, "E", m_algCcga);
    } else if (mode == 5) {
        if (m_algBottomMark != 4 && m_algBottomMark != 5) f.Set(0x045, "E", m_algBottomMark);
    } else if (In(t, {140, 145}) || InRange(t, 230, 239)) {
        // What remains is option 6, which is meant for these types and needs bump algorithm 1 or
        // 2; for other types the option itself is the finding.
        if (m_algBump != 1 && m_algBump != 2) f.Set(0x046, "E", m_algBump);
    } else {
        f.Set(0x043, "E", mode);
    }
    if (!revision0200) CheckSmallLeadLighting(m_smallLeadFlag, m_pinCheckLightingMode, f);
    f.Report(name, st);
    return 1;
}

std::int32_t VaPartShapeBuilder::CheckBrightnessWindows(const char* name, ERROR_INFO* st) {
    PendingFinding f;
    const std::int32_t t = m_visionType;
    if (In(t, {210, 215}) || InRange(t, 241, 245)) {
        f.Set(0x063, "E", m_pinCheckMode);
    } else if (m_brightCheckCount == 0 || m_brightChecks == nullptr) {
        f.Set(0x04E, "E", static_cast<long>(m_brightCheckCount));
    } else {
        // Stops at the first window with a finding, so one report is made however many windows are
        // bad.
        for (std::uint32_t i = 0; i < m_brightCheckCount && f.n == 0; ++i) {
            const VaBrightCheckRecord& b = m_brightChecks[i];
            if (b.upperLeftX == b.lowerRightX || b.upperLeftY == b.lowerRightY)
                f.Set(0x047, "E");
            else if (!Window(b.upperLeftX, b.upperLeftY, b.lowerRightX, b.lowerRightY).InsideBody(m_bodySizeX, m_bodySizeY))
                f.Set(0x04E, "W");
            else if (b.ccdLevel == 0 || b.ccdLevel == 255)
                f.Set(0x04F, "E", static_cast<long>(m_ccdLevel));
            else if (b.upperLeftX > b.lowerRightX || b.lowerRightY > b.upperLeftY)
                f.Set(0x047, "W");
        }
    }
    CheckSmallLeadLighting(m_smallLeadFlag, m_pinCheckLightingMode, f);
    f.Report(name, st);
    return 1;
}

// The rules are tried in order and one finding is reported: type first, then a window without
// area, then swapped corners. Y runs downwards from start to end, so X from -200 to 200 with Y
// from 200 to -200 passes, while Y from -200 to 200 gives the warning.
std::int32_t VaPartShapeBuilder::Check2DCode(const char* name, ERROR_INFO* st) {
    const VaBottom2DCodeRecord& c = m_bottom2D;
    if (c.doCheck == 0) return 1;
    PendingFinding f;
    if (In(m_visionType, {210, 215, 0}))
        f.Set(0x064, "E");
    else if (c.windowXStart == c.windowXEnd || c.windowYStart == c.windowYEnd)
        f.Set(0x04D, "E");
    else if (c.windowXStart > c.windowXEnd || c.windowYEnd > c.windowYStart)
        f.Set(0x04D, "W");
    f.Report(name, st);
    return 1;
}

std::int32_t VaPartShapeBuilder::CheckVisionType(const char* name, ERROR_INFO* st) {
    if (!In(m_visionType, k3DCoplaSet)) {
        char text[48];
        std::snprintf(text, sizeof text, "Vision Type : %ld", static_cast<long>(m_visionType));
        VaReportFinding(0x066, 3, "E", name, {text}, st);
    }
    // Without element records there is nothing to match the list against, so the don't-inspect
    // entries are left untested.
    if (m_elements != nullptr) {
        for (std::uint32_t i = 0; m_dontInspect != nullptr && i < m_dontInspectCount; ++i) {
            if (FindElement(m_dontInspect[i]) == nullptr) {
                VaReportFinding(0x069, 2, "E", name, {}, st);
                // One entry without a matching element is enough; the finding names no entry, so
                // repeating it would add nothing.
                break;
            }
        }
    }
    return 1;
}
