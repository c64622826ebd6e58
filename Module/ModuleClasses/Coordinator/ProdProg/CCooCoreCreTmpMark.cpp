// The temporary-mark steps of the sequence loader in the builds up to release 0121: the side's
// marks counted and read into the temporary-mark unit, their use flags set by the placements,
// the glue sequences and the partner module, the insert orders read from the module's order
// data, and the marks' own references.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreSeqData.h"

#include "JobAccess/JobAccessByMode.h"
#include "jobimage/JobStatus.h"
#include "legacy/Release/ReleaseProfile.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/CUnitCoreTmpMark.h"
#include "platform/Trace.h"

#include <string>

namespace {

// Passed to PriFreeFilter on each exit of PriTmpMarkSeq2 that gives the filter back.
constexpr std::int32_t kLineType = 4;  // the data type of the filtered mark block

// Tells "no such data" from a real failure by the low byte of the code alone, so 0x0301 is
// compared as 0x01. It has to run before SetJobApiError is given the same status.
bool Absent(const ErrStatus* status) {
    const std::uint32_t s = status->ErrCode & 0xFFu;
    return s == jobstatus::kNoBlock || s == jobstatus::kNoItem;
}

int Fail(const char* label) {
    Trace(label);
    return 0;
}

}  // namespace

// Order matters here: the marks must be in the unit before the placement and glue steps flag them,
// and PriTmpMarkSeq3 builds on those flags. A step answering 0 ends the run with 0, and its label
// is traced.
int CCooCoreCreSeqData::PriTmpMarkSeq(std::uint32_t job, std::uint16_t side, const char* modelName,
                                      ErrStatus* status) {
    using C = CCooCoreCreSeqData;
    // The lambdas capture nothing, so they convert to the plain function pointers of SeqStep; the
    // loader reaches them only through `c`.
    static constexpr SeqStep kSteps[] = {
        {"PriTmpMarkSeq PrgNG1",
         [](C& c, std::uint32_t j, std::uint16_t d, const char*, ErrStatus* s) { return c.PriTmpMarkSeq2(j, d, s); }},
        {"PriTmpMarkSeq PrgNG2",
         [](C& c, std::uint32_t, std::uint16_t, const char*, ErrStatus* s) {
             return c.m_pTmpMarks->SetUseFlagByPlace(0, s);
         }},
        {"PriTmpMarkSeq PrgNG3",
         [](C& c, std::uint32_t, std::uint16_t, const char*, ErrStatus* s) {
             return c.m_pTmpMarks->SetUseFlagByGlue(0, s);
         },
         &wox::ReleaseProfile::tmpMarkGlueStep},
        {"PriTmpMarkSeq PrgNG4",
         [](C& c, std::uint32_t j, std::uint16_t d, const char* m, ErrStatus* s) { return c.PriTmpMarkSeq3(j, d, m, s); }},
    };
    Trace("PriTmpMarkSeq PrgSt");
    if (!PriRunSteps(kSteps, job, side, modelName, status)) return 0;
    Trace("PriTmpMarkSeq PrgOK");
    return 1;
}

// Answers 0 only when the unit cannot be created or filled. No marks, or a count that fails,
// answers 1, so the caller's later steps still run; a failed count is reported first.
int CCooCoreCreSeqData::PriTmpMarkSeq2(std::uint32_t job, std::uint16_t side, ErrStatus* status) {
    const char* block = side == 0 ? "COORDINATE.TOP.MARK" : "COORDINATE.BOTTOM.MARK";
    std::uint32_t filter = 0;
    std::int32_t count = 0;
    if (!JobCountBlockFilterByMode(job, 9, "Coordinate", block, "GSQBN", "0", 5, nullptr, nullptr, 0, 0, &count,
                                   &filter, status)) {
        // Having no marks is a normal case: the status is cleared so that later steps, which share
        // it, do not start with an old code.
        if (Absent(status)) {
            *status = {0, 0};
            Trace("PriTmpMarkSeq2 NoDt PrgOK1");
        } else {
            SetJobApiError(ClassName(), "ZibJobCountBlockFilter", __LINE__, kMsg2126, status);
            ReportPrgNG("PriTmpMarkSeq2", status);
        }
        // A selection answered with the failed count is released all the same.
        PriFreeFilter("PriTmpMarkSeq2", job, filter, kLineType, kMsg2127, status);
        return 1;
    }
    if (count <= 0) {
        Trace("PriTmpMarkSeq2 NoDt PrgOK2");
        PriFreeFilter("PriTmpMarkSeq2", job, filter, kLineType, kMsg2127, status);
        return 1;
    }
    int loaded = 1;
    // The unit is sized from the count before PriSetMrkDt fills it; if that fails, the read is
    // skipped.
    if (!m_pTmpMarks->CreateTmpMrk(0, static_cast<std::uint16_t>(count), status)) {
        Trace("PriTmpMarkSeq2 ERR1");
        loaded = 0;
    } else if (!PriSetMrkDt(job, filter, status)) {
        Trace("PriTmpMarkSeq2 ERR2");
        loaded = 0;
    }
    // The result is held in `loaded` rather than returned at once, so the filter is released after
    // success and failure alike.
    PriFreeFilter("PriTmpMarkSeq2", job, filter, kLineType, kMsg2127, status);
    if (!loaded) return Fail("PriTmpMarkSeq2 PrgNG2");
    Trace("PriTmpMarkSeq2 PrgOK3");
    return 1;
}

// Goes from filter to block to local data, then lets the unit load from it. Only the unit's own
// failure answers 0; a failed read, creation or close is at most reported. The filter stays with
// the caller, which frees it.
int CCooCoreCreSeqData::PriSetMrkDt(std::uint32_t job, std::uint32_t filter, ErrStatus* status) {
    std::uint32_t block = 0;
    if (!JobReadBlockFilterIdByMode(job, filter, &block, status)) {
        if (Absent(status)) {
            *status = {0, 0};
            Trace("PriSetMrkDt PrgOK1");
        } else {
            SetJobApiError(ClassName(), "ZibJobReadBlockFilterId", __LINE__, kMsg2128, status);
            ReportPrgNG("PriSetMrkDt", status);
        }
        return 1;
    }
    std::uint32_t local = 0;
    if (!JobLocalCreateDataByMode(block, &local, status)) {
        // Narrower than Absent: only kNoBlock passes quietly here, while kNoItem is reported as an
        // error.
        if ((status->ErrCode & 0xFFu) == jobstatus::kNoBlock) {
            *status = {0, 0};
            Trace("PriSetMrkDt PrgOK2");
        } else {
            SetJobApiError(ClassName(), "ZibJobLocalCreateData", __LINE__, kMsg2129, status);
            ReportPrgNG("PriSetMrkDt", status);
        }
        return 1;
    }
    const int loaded = m_pTmpMarks->SetMarkSeqData(0, local, status);
    if (!loaded) Trace("PriSetMrkDt ERR1");
    // The close gets its own status so that it cannot overwrite what the load left in `status`.
    ErrStatus closed{0, 0};
    // The close is the left operand, so it runs whatever the load answered. Its failure is
    // reported only when no earlier code is held, and it leaves `loaded` as it was.
    if (!JobLocalCloseDataByMode(local, &closed) && status->ErrCode == 0) {
        SetJobApiError(ClassName(), "ZibJobLocalCloseData", __LINE__, kMsg212A, status, &closed);
        Trace("PriSetMrkDt ERR2");
        ReportPrgNG("PriSetMrkDt", status);
    }
    if (!loaded) return Fail("PriSetMrkDt PrgNG4");
    Trace("PriSetMrkDt PrgOK3");
    return 1;
}

// SetUseFlagByMark comes last so that it works on the flags already set by the placements, glue
// and partner module.
int CCooCoreCreSeqData::PriTmpMarkSeq3(std::uint32_t job, std::uint16_t side, const char* modelName,
                                       ErrStatus* status) {
    using C = CCooCoreCreSeqData;
    static constexpr SeqStep kSteps[] = {
        {"PriTmpMarkSeq3 ERR1",
         [](C& c, std::uint32_t j, std::uint16_t d, const char* m, ErrStatus* s) {
             // The pair routine is shared between units of marks; these two callables tie it to
             // the temporary marks.
             return c.PriSetUseFlagByPairOf(
                 j, d, m, [&c] { return c.m_pTmpMarks->IsAllUseFlagSet(); },
                 [&c, s](std::uint32_t local) { return c.m_pTmpMarks->SetUseFlagByPair(0, local, s); }, s);
         },
         &wox::ReleaseProfile::tmpMarkPairStep},
        {"PriTmpMarkSeq3 ERR2",
         [](C& c, std::uint32_t j, std::uint16_t d, const char* m, ErrStatus* s) { return c.PriSetOdrDt(j, d, m, s); }},
        {"PriTmpMarkSeq3 PrgNG",
         [](C& c, std::uint32_t, std::uint16_t, const char*, ErrStatus* s) {
             return c.m_pTmpMarks->SetUseFlagByMark(0, s);
         }},
    };
    if (!PriRunSteps(kSteps, job, side, modelName, status)) return 0;
    Trace("PriTmpMarkSeq3 PrgOK");
    return 1;
}

int CCooCoreCreSeqData::PriSetOdrDt(std::uint32_t job, std::uint16_t side, const char* modelName,
                                    ErrStatus* status) {
    // Side 0 and model "M1" give "COORDINATE.TOP.M1.MARK". A null model name counts as empty,
    // leaving two dots in a row.
    const std::string section = std::string(side == 0 ? "COORDINATE.TOP." : "COORDINATE.BOTTOM.") +
                                (modelName != nullptr ? modelName : "") + ".MARK";
    // The 0 is the `missing` code: a module without order data for its marks passes without a
    // finding.
    return PriReadCoordinate("PriSetOdrDt", job, section.c_str(), 0, kMsg212B, kMsg212C, kMsg212D,
                             [&](std::uint32_t local) { return m_pTmpMarks->SetOrderData(0, local, status); }, status);
}
