// Loading of one part shape: the twelve sections of its generic block, then those of the
// machine kind's override block over them, the camera mask and the coplanarity editor that the
// core parses itself, and the machine-process combination that replaces a set of process values
// by the line of its table that matches the module.
#include "Adapters/ServiceAdapters.h"
#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeText.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CMachineProcessCombinationProxyData.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kItemRecord = 2;  // the shape sections: opened, so that a missing one is seen

// One section of a shape block: its name after the block's, its table, the value buffer of its
// items and, for the four sections a generic block must have, the code of their absence.
struct ShapeSection {
    // Joined to the block name with a dot, so the Die entry is read from GENERIC.PROCESS.Die or
    // OVERRIDE_WOX.PROCESS.Die.
    const char* suffix;
    const UnitRow* table;
    std::uint32_t valueSize;
    // Zero makes the section optional in both passes. A nonzero code makes it mandatory in the
    // generic pass only, because PriReadSection also tests the load kind.
    std::uint32_t missingCode;
    const char* reader;
    // The release switch of the builds that read the section (null: every build).
    bool wox::ReleaseProfile::*build = nullptr;
};

// The order here is the load order, and an entry's index also selects its number in kFailStep.
const ShapeSection kSections[] = {
    {"INFORMATION.BODY", PartShapeRows::kInfoBody, 32, kMsg5906, "PriSetInfoBody"},
    {"INFORMATION.LEAD", PartShapeRows::kInfoLead, 32, 0, "PriSetInfoLead"},
    {"PROCESS.BODY", PartShapeRows::kProcBody, 32, kMsg5907, "PriSetProcBody"},
    {"PROCESS.LEAD", PartShapeRows::kProcLead, 32, 0, "PriSetProcLead"},
    {"PROCESS.PROCESS", PartShapeRows::kProcProc, 500, kMsg5908, "PriSetProcProc"},
    {"PROCESS.VISION", PartShapeRows::kProcVision, 512, kMsg5909, "PriSetProcVision"},
    {"PROCESS.PINCHECK", PartShapeRows::kPinCheck, 32, 0, "PriSetProcPinchk"},
    {"PROCESS.COPLANARITY", PartShapeRows::kCopla, 1024, 0, "PriSetProcCoplaDt"},
    {"PROCESS.FLUX", PartShapeRows::kFlux, 32, 0, "PriSetProcFluxDt"},
    {"PROCESS.MARK", PartShapeRows::kMark, 250, 0, "PriSetProcMarkDt"},
    {"PROCESS.Die", PartShapeRows::kDie, 32, 0, "PriSetProcDieDt", &wox::ReleaseProfile::diePickup},
    {"PROCESS.2DCODECHK", PartShapeRows::k2DCodeCheck, 32, 0, "PriSetProc2DCodeCheckDt"},
    {"PROCESS.TVR", PartShapeRows::kTvr, 32, 0, "PriSetProcTVRData"},
};
// The step number traced when the section at the same index fails; PROCESS.PROCESS at index 4
// gives 6. Step 1 is taken by the index check of PriSetPartShapeData. A section added to kSections
// needs a number here too, since the loop uses one index for both arrays.
constexpr int kFailStep[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

constexpr std::uint32_t kCombinationSize = 2688;
// Longest table line that is split into fields; ModuleProcessCmbRcdGet steps over longer ones.
constexpr std::size_t kCombinationLine = 128;
// Columns 0 to 18 of a table line. The field slots, the trace names and the indexes in kApplied
// all follow this column order.
constexpr int kCombinationFields = 19;

}  // namespace

// Runs the generic pass, load kind 1. The override pass writes over the same records, so this one
// has to come first for a shape.
int CUnitCorePartShape::SetGenePrtShpDt(std::int16_t, std::uint32_t localData, std::int16_t n, ErrStatus* status) {
    const int answer = PriSetPartShapeData(localData, n, 1, status);
    Trace(answer != 0 ? "SetGenePrtShpDt PrgOK" : "SetGenePrtShpDt PrgNG");
    return answer;
}

// Picks the override block from the module kind: 1 and 2 read OVERRIDE_WOX, 6 and 7 read
// OVERRIDE_KES. With another kind, including the 0 of an unknown module, the call fails before a
// section is opened, even when there are no shapes.
int CUnitCorePartShape::SetOverPartShape(std::int16_t, std::uint32_t localData, std::int16_t n, ErrStatus* status) {
    const std::uint32_t kind = PriModuleKind();
    const char* prefix = kind == 1 || kind == 2 ? "OVERRIDE_WOX" : (kind == 6 || kind == 7 ? "OVERRIDE_KES" : nullptr);
    if (prefix == nullptr) {
        if (status != nullptr) *status = {kUnitCode, 0};
        unittrace::Line(0, "CUnitCorePartShape %d", __LINE__);
        Trace("SetOverPartShape PrgNG1");
        return 0;
    }
    // PriReadSection builds its section names from this member when the load kind is not 1, so it
    // must be set before the pass starts.
    CopyText(m_szOverridePrefix, prefix);
    Trace("===Partshape Override Path===");
    Trace(m_szOverridePrefix);
    const int answer = PriSetPartShapeData(localData, n, 2, status);
    Trace(answer != 0 ? "SetOverPartShape PrgOK" : "SetOverPartShape PrgNG2");
    return answer;
}

// Answers 0 when there is no module object for the job area. The module's own status stays in a
// local, so a failed query does not disturb the caller's status.
std::uint32_t CUnitCorePartShape::PriModuleKind() const {
    std::uint32_t kind = 0;
    ErrStatus st{0, 0};
    if (CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea))
        module->GetProgModuleKind(&kind, &st);
    return kind;
}

int CUnitCorePartShape::PriSetPartShapeData(std::uint32_t localData, std::int16_t n, std::int16_t loadKind,
                                            ErrStatus* status) {
    // An empty shape table is a success whatever n is, so this test has to stand before the index
    // check.
    if (m_sPartShapeCount <= 0) {
        Trace("SetGenePrtShpDt NoShp");
        return 1;
    }
    // n counts from zero: with three shapes 0 to 2 pass and 3 fails. PriReadSection indexes the
    // records with n unchecked and relies on this test.
    if (n < 0 || n >= m_sPartShapeCount || m_pPartShapeRecords == nullptr) {
        if (status != nullptr) *status = {kUnitCode, 0};
        unittrace::Line(0, "CUnitCorePartShape %d", __LINE__);
        Trace("PriSetPartShapeData PrgNG1");
        return 0;
    }
    // Item setters such as PriSetMultiCameraInfo read the current pass from this member while the
    // sections are walked.
    m_sLoadKind = loadKind;
    for (std::size_t i = 0; i < std::size(kSections); ++i) {
        const ShapeSection& sec = kSections[i];
        // A section left out of the build still uses up its index, which keeps kFailStep in line
        // with kSections.
        if (!wox::InBuild(sec.build)) continue;
        if (PriReadSection(sec.suffix, sec.table, sec.valueSize, sec.missingCode, sec.reader, localData, n, loadKind,
                           status) != 0)
            continue;
        unittrace::PrgNG("PriSetPartShapeData", kFailStep[i]);
        // The failure path also returns to the generic kind; otherwise an item set later without a
        // mode of its own would be taken for part of an override pass.
        m_sLoadKind = 1;
        return 0;
    }
    m_sLoadKind = 1;
    Trace("PriSetPartShapeData PrgOK");
    return 1;
}

// Reads one section into shape n and answers 1 or 0. An absent section is judged by EvaluateOpen,
// a present one by the row walk and the close together.
int CUnitCorePartShape::PriReadSection(const char* suffix, const UnitRow* table, std::uint32_t valueSize,
                                       std::uint32_t missingCode, const char* reader, std::uint32_t localData,
                                       std::int16_t n, std::int16_t loadKind, ErrStatus* status) {
    // Declared before the section that is given its address, so it is destroyed after it.
    std::vector<char> buffer(valueSize);
    CUnitSection section(*this, localData, kItemRecord, reader, valueSize);
    section.Buffer(buffer.data(), valueSize);
    std::snprintf(m_szSectionName, sizeof m_szSectionName, "%s.%s", loadKind == 1 ? "GENERIC" : m_szOverridePrefix,
                  suffix);
    const char* args[] = {m_pPartShapeRecords[n].ShapeName};
    const bool mandatory = missingCode != 0 && loadKind == 1;
    // Without local data there is nothing to open. Load gets a null text instead, and an outcome
    // other than kFailed counts as success.
    if (localData == 0) return section.Load(nullptr, false, mandatory, 0, nullptr, status) != CUnitSection::kFailed;
    if (!section.Open(m_szSectionName, status)) return section.EvaluateOpen(mandatory, missingCode, status, 1, args);
    // A failed walk does not return at once: the section is still closed, and Close receives 0 so
    // that the failure carries through to the answer.
    const int walked = section.Rows(table, n, status);
    return section.Close(walked == CUnitSection::kFailed ? 0 : 1, status) != 0 ? 1 : 0;
}

// --- The two items the core parses ---------------------------------------------------------

int CUnitCorePartShape::PriSetMultiCameraInfo(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    // The text starts with a count line, followed by lines of name, bit and value. For "2",
    // "WOX,0,1" and "WOX,3,1" the mask becomes 1 | 8 = 9.
    PartShapeRecord* r = PriShapeOf(row, read.record, status);
    if (r == nullptr) return 0;
    if (read.mode == kValidate) return 1;
    const std::uint32_t kind = PriModuleKind();
    // Kind 6 takes the full mask whatever the text says. The test stands before the pass test, so
    // this happens in the override pass as well.
    if (kind == 6) {
        r->MultiCameraMask = -1;
        return 1;
    }
    if (m_sLoadKind != 1) return 1;  // the override pass stores nothing
    std::uint32_t mask = 0;
    const std::vector<std::string> lines = shapetext::Lines(read.text, std::strlen(read.text));
    if (!lines.empty()) {
        // A count line of more than three characters is read as 0, so no camera line is used and
        // the mask ends up full.
        const std::size_t count = lines[0].size() <= 3 ? std::strtoul(lines[0].c_str(), nullptr, 10) : 0;
        for (std::size_t i = 1; i < lines.size() && i <= count; ++i) {
            const std::string& line = lines[i];
            // Lines for other machines are skipped but still use up the count: with a count of 2,
            // one KES line leaves room for a single WOX line.
            if (line.size() < 3 || StrNCmpNoCase(line.c_str(), "WOX", 3) != 0) continue;
            long bit = 0, value = 0;
            if (std::sscanf(line.c_str() + 3, ",%ld,%ld", &bit, &value) != 2) continue;
            // The modulo keeps the shift within 32 bits, so bit 33 acts as bit 1. The whole value
            // is shifted, so value 3 at bit 2 sets bits 2 and 3.
            mask |= static_cast<std::uint32_t>(value) << (static_cast<std::uint32_t>(bit) % 32u);
        }
    }
    // A mask without a bit means no restriction and is stored as all ones, the same -1 that kind 6
    // gets.
    r->MultiCameraMask = static_cast<std::int32_t>(mask == 0 ? 0xFFFFFFFFu : mask);
    return 1;
}

// The shape lookup serves only as a check of the record; the parsed text goes to the part info
// record with the same index.
int CUnitCorePartShape::PriSetCoplanarityEditor(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriShapeOf(row, read.record, status) == nullptr) return 0;
    if (m_pPartInfoRecords == nullptr) {
        SetError("PriSetCoplanarityEditor 2", __LINE__, kUnitCode, 1, status);
        return 0;
    }
    // An empty text leaves the record alone, so an override block with an empty item keeps what
    // the generic block gave.
    if (read.mode != kValidate && read.text[0] != '\0')
        ParsePartInfo(&m_pPartInfoRecords[read.record], read.record, read.text);
    return 1;
}

// The stored flag is the reverse of the text: "1" stores 0, while another non-empty text, even one
// that is not a number, stores 1. An empty text keeps the earlier value.
int CUnitCorePartShape::PriSet3DCoplaFine(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    PartShapeRecord* r = PriShapeOf(row, read.record, status);
    if (r == nullptr) return 0;
    if (read.mode != kValidate && read.text[0] != '\0') r->Copla3DFine = std::strtol(read.text, nullptr, 10) == 1 ? 0 : 1;
    return 1;
}

// --- The machine-process combination -------------------------------------------------------

int CUnitCorePartShape::SetGenePrtShpDt_McnPrcCmb(std::int16_t, std::uint32_t localData, std::int16_t n,
                                                  ErrStatus* status) {
    if (m_sPartShapeCount <= 0) {
        Trace("SetGenePrtShpDt NoShp");
        return 1;
    }
    if (n < 0 || n >= m_sPartShapeCount || m_pPartShapeRecords == nullptr) {
        if (status != nullptr) *status = {kUnitCode, 0};
        Trace("SetPartShapeData_McnPrcCmb NG1");
        return 0;
    }
    // Opens the generic PROCESS.PROCESS section again, apart from the normal pass, to fetch the
    // one item that holds the whole table.
    CUnitSection section(*this, localData, kItemRecord, "SetGetProcProc_McnPrcCmb", kCombinationSize);
    std::vector<char> text(kCombinationSize, '\0');
    section.Buffer(text.data(), kCombinationSize);
    const char* args[] = {m_pPartShapeRecords[n].ShapeName};
    if (localData == 0) return 1;
    if (!section.Open("GENERIC.PROCESS.PROCESS", status)) return section.EvaluateOpen(true, kMsg5908, status, 1, args);
    // The table is optional. Without it the section is closed and the shape keeps the process
    // values it already has.
    if (!section.ReadItem("MachineProcessCombination", text.data(), kCombinationSize, false, 0, status)) {
        section.Close(1, status);
        return 1;
    }
    // The result is kept until the section is closed, so that a failed table does not leave it
    // open.
    const int applied = ModuleProcessCmbRcdGet(n, text.data(), status);
    const int answer = section.Close(applied, status);
    if (applied == 0) {
        Trace("SetGetProcProc_McnPrcCmb NG2");
        Trace("SetPartShapeData_McnPrcCmb NG6");
        return 0;
    }
    Trace(answer != 0 ? "SetGenePrtShpDt_McnPrcCmb OK" : "SetGenePrtShpDt_McnPrcCmb NG");
    return answer;
}

// Splits one line at its commas into m_szFieldSlots. WOX,12,501,"N1" fills slots 0 to 3 with WOX,
// 12, 501 and N1 and leaves slots 4 to 18 empty. An empty line or a leading comma gives 0.
int CUnitCorePartShape::PriModuleProcessCmbResolution(const char* line, std::size_t length, ErrStatus*) {
    if (length == 0 || line[0] == ',') return 0;
    // Without this a short line would keep the last fields of the line split before it.
    std::memset(m_szFieldSlots, 0, sizeof m_szFieldSlots);
    std::size_t start = 0;
    // The start may equal the length, so a comma at the end of the line still yields one last
    // empty field. Fields beyond the nineteenth are ignored.
    for (int field = 0; field < kCombinationFields && start <= length; ++field) {
        std::size_t end = start;
        while (end < length && line[end] != ',') ++end;
        std::string value(line + start, end - start);
        // A field with a quote in it loses its first and last character; a lone quote becomes
        // empty.
        if (value.find('"') != std::string::npos) value = value.size() >= 2 ? value.substr(1, value.size() - 2) : "";
        CopyText(m_szFieldSlots[field], value.c_str());
        start = end + 1;
    }
    return 1;
}

// Applies the first line that matches this module and ignores those after it. No match is a
// success that changes nothing.
int CUnitCorePartShape::ModuleProcessCmbRcdGet(std::int16_t n, const char* text, ErrStatus* status) {
    if (m_pPartShapeRecords == nullptr) {
        SetError("PriModuleProcessCmbRcdGet", __LINE__, kUnitCode, 1, status);
        return 0;
    }
    // The text up to the first line break is a heading and is skipped, so a text without a line
    // break has no lines to try.
    const char* first = std::strchr(text, '\n');
    if (text[0] == '\0' || first == nullptr) return 1;
    std::int16_t machine = 0;
    StoreShortOneReturnTrue(nullptr, &machine);
    std::int32_t moduleType = 0;
    GetModuleTypeCodeWrapper(m_eOwnJobArea, &moduleType);
    std::int16_t headType = 0;
    ErrStatus st{0, 0};
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    if (module == nullptr || !module->GetProgHeadType1(&headType, &st)) return 0;
    // A head type of 0 must not reach the comparison: atol also gives 0 for a field that is not a
    // number, and such a line would match.
    if (headType == 0) {
        Trace("PriModuleProcessCmbRcdGet NG1");
        return 0;
    }
    CMachineProcessCombinationProxyData processes;
    // Filled before the loop, because both the match and the final check in PriApplyCombination
    // ask it which processes shape n uses.
    processes.SetUsedProcesses(n, headType, m_eOwnJobArea);
    TracePrintf("MyModule,ModuleType,HeadType %d %ld %d", machine, static_cast<long>(moduleType), headType);

    for (const char* line = first + 1; *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line);
        if (length > kCombinationLine && end == nullptr) break;
        if (length != 0 && length <= kCombinationLine) {
            // Empty lines are filtered out above, so this fails for a line with a leading comma,
            // and that ends the whole load with 0.
            if (!PriModuleProcessCmbResolution(line, length, status)) return 0;
            if (PriCombinationMatches(machine, moduleType, headType, processes))
                return PriApplyCombination(n, processes, status);
        }
        if (end == nullptr) break;
        line = end + 1;
    }
    return 1;
}

// Reads the slots of the line split last, so PriModuleProcessCmbResolution must run first. Machine
// type, module and head type must all be filled; an empty one is no wildcard.
bool CUnitCorePartShape::PriCombinationMatches(std::int16_t machine, std::int32_t moduleType, std::int16_t headType,
                                               const CMachineProcessCombinationProxyData& processes) const {
    for (int i = 0; i < 3; ++i)
        if (m_szFieldSlots[i][0] == '\0') return false;
    const int kind = StrCmpNoCase(m_szFieldSlots[0], "WOX") == 0 ? 1 : (StrCmpNoCase(m_szFieldSlots[0], "KES") == 0 ? 2 : 0);
    if (kind != machine || std::atol(m_szFieldSlots[1]) != moduleType) return false;
    const long head = std::atol(m_szFieldSlots[2]);
    // A line for 501, 502 or 503 can also match by process: with head type 12, a line for 502 is
    // taken when the shape uses process 502.
    return head == headType || ((head == 501 || head == 502 || head == 503) && processes.IsProcessUsed(head) != 0);
}

int CUnitCorePartShape::PriApplyCombination(std::int16_t n, const CMachineProcessCombinationProxyData& processes,
                                            ErrStatus* status) {
    // The table can serve one process only. A shape that uses two or more is reported as an error
    // before a field is stored, even if the line matched by its head type.
    if (processes.CountUsedProcesses() > 1) {
        SetErrorWithText("PriModuleProcessCmbRcdGet", __LINE__, kFault59D1, "MchProCmbAutoToolErr", status);
        return PriReportItemErrText(n, "", nullptr, status);
    }
    // Used for the trace alone, in column order; kApplied pairs columns with setters by index, not
    // by these names.
    static const char* const kNames[kCombinationFields] = {
        "MachineType",       "Module",           "HeadType",           "PenNzn",           "PenSpd1",
        "TransSpeedQ",       "PenCrslz",         "TransSpeedTyp",      "TransSpeedZ",      "SoftPickMode",
        "SoftPickDownSpeed", "SoftPickDownHeight", "SoftPickUpSpeed",  "SoftPickUpHeight", "SoftPlaceMode",
        "SoftPlaceDownSpeed", "SoftPlaceDownHeight", "SoftPlaceUpSpeed", "SoftPlaceUpHeight"};
    Trace("ModuleProcessCmbResolution");
    for (int i = 0; i < kCombinationFields; ++i) TracePrintf("%s:%s", kNames[i], m_szFieldSlots[i]);
    Trace("MachineProcessCmb CompareOK");
    // The fields applied, in this order (the transport speed type is not applied).
    static const std::pair<int, const char*> kApplied[] = {
        {3, "PriSetNzlName"},           {4, "PriSetTransportSpd"},       {5, "PriSetTransSpdQ"},
        {6, "PriSetSoftPlaceSpd"},      {8, "PriSetTransSpdZ"},          {9, "PriSetSoftPickMode"},
        {10, "PriSetSoftPickDownSpd"},  {11, "PriSetSoftPickDownHeight"}, {12, "PriSetSoftPickUpSpd"},
        {13, "PriSetSoftPickUpHeight"}, {14, "PriSetSoftPlaceMode"},     {15, "PriSetSoftPlaceDownSpd"},
        {16, "PriSetSoftPlaceDownHeight"}, {17, "PriSetSoftPlaceUpSpd"}, {18, "PriSetSoftPlaceUpHeight"}};
    // An empty field keeps the shape's present value. A failing field stops the loop, with the
    // fields before it already stored.
    for (const auto& [field, setter] : kApplied) {
        if (m_szFieldSlots[field][0] == '\0') continue;
        const UnitRow* row = PartShapeRows::Find(setter);
        // Goes through SetItem with mode 1, the generic load, so the values take the same route as
        // items read from a block.
        if (row == nullptr || SetItem(*row, n, m_szFieldSlots[field], 1, status) == 0) return 0;
    }
    return 1;
}
