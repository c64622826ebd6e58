// The glue sequences against the machine: how many the machine takes (kMsg5CA1), one glue time for
// every glue-check sequence (kMsg5C5D, kMsg5C5C), the carrying height of the dispenser over the panel
// (kMsg5C6B), the jet dispenser over the panel retainers (kMsg5CA5, kMsg5CA6), its application height
// (kMsg5CC5) and one glue-check mark for each of its apply parameters (kMsg2167, kMsg2165).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/PaintDiameter/CUnitCorePaintDiameterData.h"
#include "Settings/CUnitControlDataCheck.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kNoCheckSeq = kMsg5C5C;
constexpr std::uint32_t kGlueTimes = kMsg5C5D;
constexpr std::uint32_t kCarryingHeight = kMsg5C6B;
constexpr std::uint32_t kRetainerPoint = kMsg5CA5;
constexpr std::uint32_t kRetainerLine = kMsg5CA6;
constexpr std::uint32_t kApplyHeightRange = kMsg5CC5;
constexpr std::uint32_t kMarksOfParam = kMsg2167;
constexpr std::uint32_t kParamWithoutMark = kMsg2165;
constexpr std::int16_t kJetHead = 102;
constexpr std::int32_t kDummyType = 1;
constexpr std::int32_t kCheckType = 2;
constexpr std::int32_t kLineType = 3;
constexpr double kRetainerMargin = 5.0;    // mm beside the pusher band
constexpr double kLowestOverRetainer = 3.5;  // mm of application height near a retainer
constexpr double kLowestApplyHeight = -2.5;
constexpr double kHighestApplyHeight = 20.0;

std::string Text(const char* format, double v) {
    char t[32];
    std::snprintf(t, sizeof t, format, v);
    return t;
}
std::string Number(int v) { return std::to_string(v); }

// The texts as report arguments.
int Report(const CUnitCoreGlueSeq& unit, const char* func, std::uint32_t line, std::uint32_t code,
           std::uint32_t sub, const std::vector<std::string>& texts, ErrStatus* status) {
    const char* args[BUnitProdProg::kMaxArgs] = {};
    for (std::size_t i = 0; i < texts.size() && i < BUnitProdProg::kMaxArgs; ++i) args[i] = texts[i].c_str();
    *status = {code, sub};
    // The code and sub-code are not arguments of this call but travel in the status, so the status
    // must be filled before it.
    return unit.ReportPrgNGArgsLine(func, line, static_cast<int>(texts.size()), args, status);
}

}  // namespace

int CUnitCoreGlueSeq::PriHeadType1(std::int16_t* head, ErrStatus* status) const {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    if (module != nullptr && module->GetProgHeadType1(head, status)) return 1;
    Trace("GetProgHeadType1 Err");
    return 0;
}

// The needle of the record's head: head B's for holder 201.
std::int16_t CUnitCoreGlueSeq::PriNeedle(std::int16_t index) const { return Rec(index)->HolderNum == 201 ? 1 : 0; }

// GluePosZ + the apply height of the record's head + OffsetZ; the head's apply height in `apply`.
double CUnitCoreGlueSeq::PriApplicationHeight(std::int16_t index, double* apply) const {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    ErrStatus own{0, 0};
    *apply = 0.0;
    // With no module core the apply height stays 0.0 and the sum is GluePosZ + OffsetZ. The own
    // status keeps a failing getter away from the callers' status.
    if (module != nullptr) module->GetProgApplyHeight(PriNeedle(index), apply, &own);
    const GlueSeqRecord& r = *Rec(index);
    return r.GluePosZ + *apply + r.OffsetZ;
}

// The setting is asked only for a revision that IsModuleRevision56789 turns down; one it accepts
// has 4000 either way. The trace text tells whether the setting took part, not which limit came
// out: with it on, a revision that IsModuleRevision234 accepts gets 4000 and any other 2000, both
// traced as CheckMaxGlueSequence2.
std::int32_t CUnitCoreGlueSeq::PriSeqLimit(std::int16_t revision, const char** trace) const {
    const bool bySetting = !IsModuleRevision56789(revision) && IgnoreWOX4000SeqDataCheck() != 0;
    *trace = bySetting ? "CheckMaxGlueSequence2 %d" : "CheckMaxGlueSequence1 %d";
    return IsModuleRevision56789(revision) || (bySetting && IsModuleRevision234(revision)) ? 4000 : 2000;
}

int CUnitCoreGlueSeq::IsOkGlueDataConsistency(ErrStatus* status) {
    std::int16_t head = 0;
    if (!PriHeadType1(&head, status)) return 0;
    if (head == kJetHead || m_usTotal == 0) return 1;
    bool seen = false;
    std::int32_t firstTime = 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usTotal); ++i) {
        if (Rec(i)->GlueSeqType != kCheckType) continue;
        std::int32_t time = 0;
        ErrStatus own{0, 0};
        GetProgGlueTime(i, &time, &own);
        // Each time is compared with that of the check sequence before it, which is enough because
        // the loop ends at the first difference. Glue times 5, 5, 7 are read as 50, 50, 70 and
        // give one report, at the third.
        if (seen && time != firstTime) {
            const char* args[] = {"0"};
            ReportValueRangeError("IsOkGlueDataConsistency", __LINE__, kGlueTimes, 1, args, status);
            return 1;
        }
        seen = true;
        firstTime = time;
    }
    if (!seen) {
        const char* args[] = {"0"};
        ReportValueRangeError("IsOkGlueDataConsistency", __LINE__, kNoCheckSeq, 1, args, status);
    }
    return 1;
}

int CUnitCoreGlueSeq::IsOKGlueHeight(ErrStatus* status) {
    if (m_usTotal == 0) return 1;
    std::int16_t head = 0;
    if (!PriHeadType1(&head, status)) return 0;
    if (head == kJetHead) return PriCheckGlueHeightZH(static_cast<std::int16_t>(m_usTotal), status);
    // The panel's height over the pallet, less the retainer.
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    double panel = 0.0, pallet = 0.0, h = 0.0;
    ErrStatus own{0, 0};
    // h stays 0.0 when a thickness cannot be read, the pallet thickness is 0 or the panel is not
    // thicker than the pallet; the carrying height is then held against HeightOffset alone.
    if (board != nullptr && board->GetProgPanelThickness(&panel, &own) && board->GetProgPaletteThickness(&pallet, &own) &&
        pallet != 0.0 && panel - pallet > 0.0) {
        const double retainer = module != nullptr ? module->GetPanelRetainerThickness() / 1000.0 : 0.0;
        // Panel 4.0, pallet 2.0 and a retainer of 500, divided to 0.5, give h = 1.5. A retainer
        // thicker than the difference would make h negative and loosen the check, hence the floor
        // of 0.
        h = panel - pallet - retainer;
        if (h < 0.0) h = 0.0;
    }
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usTotal); ++i) {
        const GlueSeqRecord& r = *Rec(i);
        double carrying = 0.0;
        GetProgCarryingHeight(i, &carrying, &own);
        // With h = 1.5 and HeightOffset 3.0 the carrying height must reach 4.5: 4.0 is reported,
        // 6.0 passes, and an equal height passes too.
        if (carrying >= r.HeightOffset + h) continue;
        Report(*this, "IsOKGlueHeight", __LINE__, kCarryingHeight, 0,
               {Text("%.2f", carrying), Number(r.BoardNum), r.Ref, Text("%.2f", r.HeightOffset), Text("%.2f", h)},
               status);
    }
    return 1;
}

int CUnitCoreGlueSeq::PriCheckGlueHeightZH(std::int16_t total, ErrStatus* status) {
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    double py = 0.0, width = 3.0;
    std::int16_t rotation = 0;
    ErrStatus own{0, 0};
    if (board != nullptr) board->GetProgPanelSizeY(&py, &own);
    // Sets 3.0 again so that the fallback holds whatever a failing getter left in width.
    if (module == nullptr || !module->GetProgPanelPusherWidth(&width, &own)) width = 3.0;
    if (module != nullptr) module->GetProgPnlRotation(&rotation, &own);
    const std::string degrees = Number(rotation * 90), lowest = Text("%.2f", kLowestOverRetainer);
    // The bands lie along both Y edges of the panel. With width 3.0 and a panel Y size of 250.0, y
    // up to 8.0 and y from 242.0 on are near a retainer.
    const auto nearRetainer = [&](double y) { return y <= width + kRetainerMargin || y >= py - width - kRetainerMargin; };
    for (std::int16_t i = 0; i < total; ++i) {
        const GlueSeqRecord& r = *Rec(i);
        double apply = 0.0;
        const double s = PriApplicationHeight(i, &apply);
        // Types 1 and 2 are tested only while the apply check of their needle is 0; types 0 and 3
        // need no such condition, and other types are passed over.
        if (r.GlueSeqType == kDummyType || r.GlueSeqType == kCheckType) {
            std::int32_t checking = 0;
            if (module != nullptr) module->GetProgApplyCheck(PriNeedle(i), &checking, &own);
            if (checking != 0) continue;
        } else if (r.GlueSeqType != 0 && r.GlueSeqType != kLineType) {
            continue;
        }
        double x = 0.0, y = 0.0;
        GetProgGluePosX(i, &x, &own);
        GetProgGluePosY(i, &y, &own);
        const std::string boardNum = Number(r.BoardNum), px = Text("%.2f", x), pys = Text("%.2f", y);
        const std::string ss = Text("%.2f", s), ws = Text("%.2f", width);
        if (width != 0.0 && nearRetainer(y) && s < kLowestOverRetainer)
            Report(*this, "PriCheckGlueHeightZH", __LINE__, kRetainerPoint, 0,
                   {boardNum, r.Ref, px, pys, ss, ws, degrees, lowest}, status);
        if (r.GlueSeqType != kLineType) continue;
        double length = 0.0, direction = 0.0;
        GetProgLineLength(i, &length, &own);
        GetProgLineDirection(i, &direction, &own);
        // The start may lie clear of the bands while the end reaches into one, so y is moved on by
        // the line's length and direction and tested with the same height. One line can thus give
        // two reports.
        if (nearRetainer(AddSinOffset(y, length, direction)) && s < kLowestOverRetainer)
            Report(*this, "PriCheckGlueHeightZH", __LINE__, kRetainerLine, 0,
                   {boardNum, r.Ref, px, pys, Text("%.2f", length), Text("%.2f", direction), ss, ws, degrees, lowest},
                   status);
    }
    return 1;
}

int CUnitCoreGlueSeq::CheckGlueApplyHeightRange(ErrStatus* status) {
    if (m_usTotal == 0) return 1;
    std::int16_t head = 0;
    if (!PriHeadType1(&head, status)) return 0;
    if (head != kJetHead) return 1;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usTotal); ++i) {
        const GlueSeqRecord& r = *Rec(i);
        double apply = 0.0;
        const double s = PriApplicationHeight(i, &apply);
        // Both limits belong to the range. GluePosZ 1.0, apply height -3.0 and OffsetZ -0.5 give
        // -2.5, which passes; OffsetZ -0.6 gives -2.6, which is reported.
        if (s >= kLowestApplyHeight && s <= kHighestApplyHeight) continue;
        Report(*this, "CheckDispParamGlueMark", __LINE__, kApplyHeightRange, static_cast<std::uint32_t>(i + 1),
               {Text("%.3f", apply), Number(r.BoardNum), r.Ref, Text("%.3f", r.GluePosZ), Text("%.3f", r.OffsetZ),
                Text("%.3f", s)},
               status);
    }
    return 1;
}

// Goes over the records three times, with the mark of each apply parameter kept in the paint
// diameter core: first the marks are cleared, then each parameter takes the mark of its first
// record with a mark name and later ones that differ are reported, and last the parameters left
// without a mark are reported.
int CUnitCoreGlueSeq::CheckDispParamGlueMark(ErrStatus* status) {
    if (m_usTotal == 0) return 1;
    std::int16_t head = 0;
    if (!PriHeadType1(&head, status)) return 0;
    if (head != kJetHead) return 1;
    CUnitCorePaintDiameterData* params = CUnitCorePaintDiameterData::GetInstance(CoreIndex());
    if (params == nullptr) return 1;
    const auto total = static_cast<std::int16_t>(m_usTotal);
    // The marks are kept outside this call, so without the reset those of an earlier run could
    // count as already given.
    for (std::int16_t i = 0; i < total; ++i) params->SetPaintDiameterGlueMark(Rec(i)->ApplyParamIndex, -1);
    const auto markOf = [&](std::int16_t i) {
        std::int16_t mark = -1;
        params->GetPaintDiameterGlueMark(Rec(i)->ApplyParamIndex, &mark);
        return mark;
    };
    const auto paramName = [&](std::int16_t i) {
        char name[kNameSize] = {};
        ErrStatus own{0, 0};
        params->GetProgPaintDiameterName(Rec(i)->ApplyParamIndex, name, &own);
        return std::string(name);
    };
    const auto named = [&](std::int16_t i) {
        char name[kNameSize] = {};
        ErrStatus own{0, 0};
        GetProgGMarkName(Rec(i)->GlueCheckMarkIndex, name, &own);
        return std::vector<std::string>{Number(Rec(i)->BoardNum), Rec(i)->Ref, name};
    };
    for (std::int16_t i = 0; i < total; ++i) {
        const GlueSeqRecord& r = *Rec(i);
        if (r.MarkName[0] == '\0') continue;
        const std::int16_t g = markOf(i);
        // A record whose own mark index is -1 also ends here while its parameter has no mark, so
        // the parameter stays open for a later record.
        if (g == r.GlueCheckMarkIndex) continue;
        if (g == -1) {
            // Only the first mark is stored; later records never replace it. With parameter 4 and
            // marks 0, 0, 1 in records 0, 1, 2, record 0 stores mark 0, record 1 agrees and record
            // 2 is reported against record 0.
            params->SetPaintDiameterGlueMark(r.ApplyParamIndex, r.GlueCheckMarkIndex);
            continue;
        }
        // The earlier record that gave the apply parameter its glue-check mark.
        std::int16_t j = 0;
        while (j < i && (Rec(j)->ApplyParamIndex != r.ApplyParamIndex || Rec(j)->GlueCheckMarkIndex != g)) ++j;
        // Seven texts in a fixed order: the parameter name, then board number, Ref and mark name
        // of the earlier record, then the same three of this one.
        std::vector<std::string> texts{paramName(i)};
        for (const std::vector<std::string>& shown : {named(j), named(i)}) texts.insert(texts.end(), shown.begin(), shown.end());
        Report(*this, "CheckDispParamGlueMark", __LINE__, kMarksOfParam, 0, texts, status);
    }
    // Goes by records, not by parameters: a parameter without a mark that three records use is
    // reported three times. Records with a negative parameter index are left out.
    for (std::int16_t i = 0; i < total; ++i)
        if (Rec(i)->ApplyParamIndex >= 0 && markOf(i) == -1)
            Report(*this, "CheckDispParamGlueMark", __LINE__, kParamWithoutMark, 0, {paramName(i)}, status);
    return 1;
}
