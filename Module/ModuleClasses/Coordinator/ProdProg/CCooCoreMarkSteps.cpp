// The vision and mark steps of the download (PriPrgDwnLd4; PriPrgDwnLd3 in the builds up to
// release 0026): once the program is loaded (and, up to release 0121,
// the parts' maximum sizes are taken from their packages), the vision settings of
// every mark kind are read again through the units' getters (a getter that fails ends the
// download), the fiducial marks' vision archives are built (their checks report), and the 2D
// codes of the parts are counted against the ten that the module can read.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"

#include "VisionAdapters/VisionAdapters.h"
#include "Engine/CDataCheckEngine.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

namespace {

// Runs the vision and mark part of a download from two step tables, one per entry method, which
// PriRunSteps works through from top to bottom until a step returns 0. The mark steps defined here
// walk the records of a unit, pick those of their kind and call the getters for their settings;
// most values are only traced, so what counts is that the getters succeed. Too many 2D codes or a
// wrong bad-mark count does not stop the chain, because the status is cleared afterwards. The glue
// step keeps its list of marks already read in a file-level table, which must be reset before it
// is queried.
constexpr std::uint32_t kCountError = kFault2101;
constexpr std::uint32_t kTooMany2DParts = kMsg59AB;
// Name b of job area a has the shape-info index a * 32 + b, so name 5 of area 1 is found under 37.
constexpr std::int16_t kMarksPerArea = 32;  // mark-shape-info indexes of one job area
// Size of g_glueMarks; PriIsAlreadyRegistered limits the unit's name count to it before it indexes
// the table.
constexpr int kGlueMarks = 8;
// Size of the local list of bad-mark indexes; the collecting loop stops when the list is full.
constexpr int kBSMarks = 8;
// With this head type a glue record is taken whatever its type and check flags say.
constexpr std::int16_t kHeadZH = 102;
// Serves both as the number of shapes traced in detail and as the limit above which the count is
// reported.
constexpr int kTraced2DParts = 10;

// strchr also matches the terminating zero of its string, so an empty type would pass as fiducial
// without the second test. Of the letter Y only the capital counts, while F and N count in both
// cases.
bool IsFiducial(char type) { return std::strchr("FfNnY", type) != nullptr && type != '\0'; }

// Gives back 0 so that a step can trace and leave in one return statement. The label tells which
// group of getters failed; the status stays as the getter left it.
int Fail(const char* step, int label) {
    TracePrintf("%s PrgNG%d", step, label);
    return 0;
}

int Ok(const char* step) {
    TracePrintf("%s PrgOK", step);
    return 1;
}

// The glue check marks already read, for the whole library (-1 free) and how many distinct
// names the job area's glue unit keeps.
std::int16_t g_glueMarks[kGlueMarks];
// Filled by mode 0 of PriIsAlreadyRegistered; it is the unit's own count and may exceed the table,
// hence the limit applied at each query.
std::int16_t g_glueMarkNames = 0;

}  // namespace

// One step of a vision step chain: the label traced behind the chain's name when it fails, the
// step, and the builds that run it (null: all).
struct DownloadStep {
    // Traced as it stands. Several rows share "PrgNG4", so the label alone does not identify the
    // step; for the glue and local marks the line traced just before it by Fail does.
    const char* label;
    // A plain function pointer: the lambdas in the tables capture nothing and therefore convert to
    // it, and the object reaches them as self. 0 ends the chain.
    int (*run)(CCooCoreProdProg& self, std::uint32_t job, ErrStatus* status);
    // Points to a flag of the profile instead of holding its value, so the constant tables can
    // name a build condition that is evaluated only when the chain runs.
    bool wox::ReleaseProfile::*build = nullptr;
};

// Binds the units once before the first step, because steps such as the glue, 2D code and
// place-deviation ones use m_pModule, m_pPartNum or m_pPartShape without testing them. A new step
// may rely on the same.
int CCooCoreProdProg::PriRunSteps(const char* chain, std::span<const DownloadStep> steps, std::uint32_t job,
                                  ErrStatus* status) {
    if (!PriBindUnits()) return TracePrintf("%s PrgNG1", chain), 0;
    for (const DownloadStep& step : steps) {
        // A step that the build does not run is passed over without a trace and does not count as
        // a failure.
        if (!wox::InBuild(step.build)) continue;
        // The first failure ends the chain; what earlier steps have done is not undone here, and
        // the status goes back as the failing step left it.
        if (!step.run(*this, job, status)) {
            TracePrintf("%s %s", chain, step.label);
            return 0;
        }
    }
    TracePrintf("%s PrgOK", chain);
    return 1;
}

// Up to release 0121 the parts' maximum sizes are first raised to their packages' pitches.
int CCooCoreProdProg::PriTraySizeStep(CCooCoreProdProg& self, std::uint32_t, ErrStatus* status) {
    // Reduces any nonzero result to 1. The method is static so that its address fits
    // DownloadStep::run.
    return self.m_pPartNum->CheckTraySize(status) != 0 ? 1 : 0;
}

// Two rows depend on the build, the tray sizes and the die step; the other ten run in every build.
// The order of the rows is the order of execution, so the tray sizes are settled before any mark
// is read.
int CCooCoreProdProg::PriPrgDwnLd4(std::uint32_t job, ErrStatus* status) {
    using P = wox::ReleaseProfile;
    static constexpr DownloadStep kSteps[] = {
        {"PrgNG1-2", &PriTraySizeStep, &P::traySizeMaxima},
        {"PrgNG2", [](CCooCoreProdProg& c, std::uint32_t j, ErrStatus* s) { return c.PriVaSetMarkData(j, s); }},
        {"PrgNG3", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriSetBSMarkData(s); }},
        {"PrgNG4", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriSetGMarkData(s); }},
        {"PrgNG4", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriVaSetLMarkData(s); }},
        {"PrgNG4-2", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriSetPartsTop2DInfo(s); }},
        {"PrgNG4", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriSetEMarkData(s); }},
        {"PrgNG6", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriSetHMarkData(s); }},
        {"PrgNG7", [](CCooCoreProdProg& c, std::uint32_t j, ErrStatus* s) { return c.PriSetDieUpperVison(j, s); },
         &P::diePickup},
        {"PrgNG-TVR", [](CCooCoreProdProg& c, std::uint32_t j, ErrStatus* s) { return c.VaSetTVRData(j, s); }},
        {"PrgNG9", [](CCooCoreProdProg& c, std::uint32_t j, ErrStatus* s) { return c.PlaceSeqFMarkSetting(j, s); }},
        {"PrgNG10", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriSetPDMarkData(s); }},
    };
    return PriRunSteps("PriPrgDwnLd4", kSteps, job, status);
}

// The vision step of the builds up to release 0026: from release 0008 on it hands the fiducial,
// bad-mark, glue, local and E-mark data over, stopping at the first failure. The part data went
// to the vision adapter shape by shape while they loaded.
int CCooCoreProdProg::PriPrgDwnLd3(std::uint32_t job, ErrStatus* status) {
    using P = wox::ReleaseProfile;
    // With both profile flags off no row runs, and the chain still succeeds once the units are
    // bound.
    static constexpr DownloadStep kSteps[] = {
        {"PrgNG1-2", &PriTraySizeStep, &P::traySizeMaxima},
        {"PrgNG2", [](CCooCoreProdProg& c, std::uint32_t j, ErrStatus* s) { return c.PriVaSetMarkData(j, s); },
         &P::visionHandOver0008},
        {"PrgNG3", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriSetBSMarkData(s); },
         &P::visionHandOver0008},
        {"PrgNG4", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriSetGMarkData(s); },
         &P::visionHandOver0008},
        {"PrgNG4", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriVaSetLMarkData(s); },
         &P::visionHandOver0008},
        {"PrgNG4", [](CCooCoreProdProg& c, std::uint32_t, ErrStatus* s) { return c.PriSetEMarkData(s); },
         &P::visionHandOver0008},
    };
    return PriRunSteps("PriPrgDwnLd3", kSteps, job, status);
}

// Fiducial marks: the first fiducial record of each distinct name gives its vision settings;
// then the mark's archive is built (and its checks report). The marks on trays follow on job
// areas 0 and 1.
int CCooCoreProdProg::PriVaSetMarkData(std::uint32_t job, ErrStatus* status) {
    static constexpr const char* kStep = "PriVaSetMarkData";
    Trace("PriVaSetMarkData PrgSt");
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(Index());
    std::uint16_t names = 0, records = 0;
    // Both counts are needed: the names drive the outer loop, the records the search inside it.
    if (marks == nullptr || !marks->GetProgDiffMarkName(&names, status)) return Fail(kStep, 1);
    if (!marks->GetProgTotalMarkSeq(&records, status)) return Fail(kStep, 2);
    const auto jobHandle = static_cast<std::int32_t>(job);
    // b is the position of the name among the distinct names, and it is also the low part of the
    // shape-info index searched for below.
    for (std::int16_t b = 0; b < static_cast<std::int16_t>(names); ++b) {
        char name[32] = {};
        if (!marks->GetProgMarkName(b, name, status)) return Fail(kStep, 3);
        TraceStrL1("MarkInfo Array Index:", b);
        TracePrintf("%.30s", name);
        std::int16_t found = -1;
        // The search stops at the first match, so when several records share a name the settings
        // of the later ones are not read.
        for (std::int16_t m = 0; m < static_cast<std::int16_t>(records) && found < 0; ++m) {
            char type[4] = {};
            std::int16_t info = -1;
            if (!marks->GetProgMarkType(m, type, status)) return Fail(kStep, 4);
            // The type is tested first, so the shape-info index is asked of fiducial records only.
            if (!IsFiducial(type[0])) continue;
            if (!marks->GetProgMarkShapeInfoIndex(m, &info, status)) return Fail(kStep, 5);
            // In job area 1 the name at position 3 belongs to the record whose index is 1 * 32 + 3
            // = 35; an equal position in another area gives another index and is passed over.
            if (info == GetJobArea() * kMarksPerArea + b) found = m;
        }
        // Each listed name must have a fiducial record in this job area; one without ends the
        // step.
        if (found < 0) return Fail(kStep, 6);
        char type[4] = {};
        double x = 0.0, y = 0.0;
        std::int32_t shutter = 0, colour = 0, pattern = 0, second = 0;
        std::int16_t fiducial = 0, solder = 0;
        // The type is read again because the one in the search loop is local to that loop, and the
        // getters after it need its letter. The chain stops at the first getter that fails,
        // leaving the later ones uncalled. The last output of the shutter, colour and pattern
        // getters goes into second, which is not used.
        if (!marks->GetProgMarkType(found, type, status) ||
            !marks->GetProgMarkScanAreaX(found, type[0], &x, status) ||
            !marks->GetProgMarkScanAreaY(found, type[0], &y, status) ||
            !marks->GetProgMarkShutterSpeed(found, type[0], &shutter, &second, status) ||
            !marks->GetProgLightingColor(found, type[0], &colour, &second, status) ||
            !marks->GetProgLightingPattern(found, type[0], &pattern, &second, status) ||
            !marks->GetProgFiducialMarkType(found, &fiducial, status) ||
            !marks->GetProgSolderInspectMethod(found, &solder, status))
            return Fail(kStep, 7);
        TracePrintf("GetProgMarkScanAreaX:%.3f", x);
        TracePrintf("GetProgMarkScanAreaY:%.3f", y);
        TraceStrL1("GetProgMarkShutterSpeed:", shutter);
        TraceStrL1("GetProgLightingColor:", colour);
        TraceStrL1("GetProgLightingPattern:", pattern);
        TraceStrL1("GetProgFiducialMarkType:", fiducial);
        TraceStrL1("GetProgSolderInspectMethod:", solder);
        // The result is not looked at, so the loop goes on to the next name whatever the archive
        // checks find.
        FMarkShapeWrappere(jobHandle, name, status);
    }
    if (GetJobArea() != 2) {
        // The unit keeps the names of the marks on trays only as a count: none is given here.
        char name[32] = {};
        // The name getter ends the loop by returning 0; there is no count to compare with. The
        // same i then selects the mark in the tray getters.
        for (std::int16_t i = 0; marks->GetDiffMarkOnTrayName(i, name); ++i) {
            double x = 0.0, y = 0.0;
            std::int32_t shutter = 0, colour = 0, pattern = 0, second = 0;
            std::int16_t fiducial = 0, solder = 0;
            if (!marks->GetProgMarkOnTrayScanAreaX(i, &x, status) || !marks->GetProgMarkOnTrayScanAreaY(i, &y, status) ||
                !marks->GetProgMarkOnTrayShutterSpeed(i, &shutter, &second, status) ||
                !marks->GetProgMarkOnTrayLightingColor(i, &colour, &second, status) ||
                !marks->GetProgMarkOnTrayLightingPattern(i, &pattern, &second, status) ||
                !marks->GetProgMarkOnTrayFiducialMarkType(i, &fiducial, status) ||
                !marks->GetProgMarkOnTraySolderInspectMethod(i, &solder, status))
                return Fail(kStep, 8);
            FMarkShapeWrappere(jobHandle, name, status);
        }
    }
    return Ok(kStep);
}

// Bad marks: the vision settings of the first record of each distinct BS name. A count that
// differs from the names is only traced: the download goes on without a finding.
int CCooCoreProdProg::PriSetBSMarkData(ErrStatus* status) {
    static constexpr const char* kStep = "PriSetBSMarkData";
    Trace("PriSetBSMarkData PrgSt");
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(Index());
    std::uint16_t names = 0, records = 0;
    if (marks == nullptr || !marks->GetProgDiffBSMarkName(&names, status) ||
        !marks->GetProgTotalMarkSeq(&records, status))
        return Fail(kStep, 1);
    // Holds the shape-info indexes met so far. Only the first collected entries are set, so
    // searches must stay within that range.
    std::int16_t seen[kBSMarks];
    int collected = 0;
    // Stops as soon as the expected number of names is reached, leaving the remaining records
    // unread, or when the list is full.
    for (std::int16_t m = 0; m < static_cast<std::int16_t>(records) && collected < names && collected < kBSMarks;
         ++m) {
        char type[4] = {};
        std::int16_t info = -1;
        if (!marks->GetProgMarkType(m, type, status)) return Fail(kStep, 2);
        if (type[0] != 'B' && type[0] != 'b') continue;
        if (!marks->GetProgMarkShapeInfoIndex(m, &info, status)) return Fail(kStep, 3);
        // Records that share a name share the index: 4, 4, 7 yields two entries, and the settings
        // are read from the first 4 and from the 7.
        if (std::find(seen, seen + collected, info) != seen + collected) continue;
        seen[collected++] = info;
        std::int16_t colour = 0;
        std::uint16_t level = 0;
        double length = 0.0, width = 0.0;
        std::int32_t shutter = 0, lighting = 0, pattern = 0, second = 0;
        if (!marks->GetProgMarkColor(m, &colour, status) || !marks->GetProgCCDReadLevel(m, &level, status) ||
            !marks->GetProgMarkLength(m, &length, status) || !marks->GetProgMarkWidth(m, &width, status) ||
            !marks->GetProgMarkShutterSpeed(m, type[0], &shutter, &second, status) ||
            !marks->GetProgLightingColor(m, type[0], &lighting, &second, status) ||
            !marks->GetProgLightingPattern(m, type[0], &pattern, &second, status))
            return Fail(kStep, 4);
        TraceStrL1("GetProgBSMarkShutterSpeed:", shutter);
        TraceStrL1("GetProgBSLightingColor:", lighting);
        TraceStrL1("GetProgBSLightingPattern:", pattern);
    }
    // Reached only when no getter failed. The status is cleared after the trace, so the mismatch
    // does not reach the caller and the step still returns 1.
    if (collected != names) {
        SetErrorWithText(ClassName(), kStep, __LINE__, kCountError, "BS Mark Count Error", status);
        *status = {0, 0};
    }
    return Ok(kStep);
}

// Glue check marks: each distinct mark of the glue records that check their glue is read once.
int CCooCoreProdProg::PriSetGMarkData(ErrStatus* status) {
    static constexpr const char* kStep = "PriSetGMarkData";
    Trace("PriSetGMarkData PrgSt");
    CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(Index());
    std::int32_t registered = 0;
    std::int16_t records = 0, moduleCheck = 0;
    // The reset has to come before the first query, otherwise marks from a previous run would
    // count as already read. The index -1 has no meaning in this mode.
    if (!PriIsAlreadyRegistered(0, -1, &registered, status)) return Fail(kStep, 1);
    if (glue == nullptr || !glue->GetProgTotalGlueSeq(&records, status) ||
        !m_pModule->GetProgDoApplyCheck(&moduleCheck, status))
        return Fail(kStep, 2);
    for (std::int16_t i = 0; i < records; ++i) {
        std::int32_t type = 0;
        std::int16_t check = 0, head = 0, mark = -1;
        if (!glue->GetProgGlueSeqType(i, &type, status) || !glue->GetProgApplyCheck(i, &check, status) ||
            !m_pModule->GetProgHeadType1(&head, status))
            return Fail(kStep, 3);
        // The first two conditions override the flags. A record of type 0 needs both its own flag
        // and the module's: check 1 with moduleCheck 0 is skipped, unless the head is kHeadZH.
        const bool taken = head == kHeadZH || type == 2 || (type == 0 && check == 1 && moduleCheck == 1);
        if (!taken) continue;
        if (!glue->GetProgGlueCheckMarkNameIndex(i, &mark, status)) return Fail(kStep, 4);
        // A record without a check mark is dropped before the query, since -1 is also the sign of
        // a free slot in the table.
        if (mark == -1) continue;
        if (!PriIsAlreadyRegistered(1, mark, &registered, status)) return Fail(kStep, 5);
        // The query has entered a new mark already, so a second record with the same mark ends
        // here and its name is not fetched again.
        if (registered) continue;
        char name[64] = {};
        if (!glue->GetProgGMarkName(mark, name, status)) return Fail(kStep, 6);
        TracePrintf("GMarkInfo Array Index:[%d]", i);
        TracePrintf("%.30s", name);
    }
    return Ok(kStep);
}

// Mode 0 takes the name count from the glue unit, empties the table and leaves registered
// untouched. Any other mode looks nameIndex up and enters it if it is new, so asking twice for one
// index gives 0 and then 1. The table is shared by the instances of all core indexes: a reset by
// one discards the entries of another.
int CCooCoreProdProg::PriIsAlreadyRegistered(int mode, std::int16_t nameIndex, std::int32_t* registered,
                                             ErrStatus* status) {
    if (mode == 0) {
        CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(Index());
        if (glue == nullptr || !glue->GetProgDiffGMarkName(&g_glueMarkNames, status))
            return Trace("PriIsAlreadyRegistered PrgNG1"), 0;
        // Empties the whole table, not just the part the new count covers, so nothing is left over
        // from a run with more names.
        std::fill(std::begin(g_glueMarks), std::end(g_glueMarks), static_cast<std::int16_t>(-1));
        return 1;
    }
    int k = 0;
    // A count of 11 is cut to 8, the entries the table has.
    const int names = std::min<int>(g_glueMarkNames, kGlueMarks);
    // Entries are filled from the front without gaps, so the first -1 ends the used part. With {3,
    // 5, -1, ...} and four names, 5 is found at k = 1, while 7 stops at k = 2.
    for (; k < names && g_glueMarks[k] != -1; ++k) {
        if (g_glueMarks[k] == nameIndex) {
            *registered = 1;
            return 1;
        }
    }
    // k is the first free slot here; the index is stored there and reported as new, which makes
    // the caller read the mark.
    if (k < names) {
        g_glueMarks[k] = nameIndex;
        *registered = 0;
        return 1;
    }
    // No slot is left at this point. Without any names the status carries the count error; with
    // names the internal error is reported instead. Both return 0, which ends the glue step.
    if (names == 0) {
        *status = {kCountError, 0};
        return 0;
    }
    ReportInternalError(ERR_BAD_VALUE, kCountError, ClassName(), "PriGet_IsAlreadyRegistered", REPORT_APPLICATION,
                        __LINE__);
    return 0;
}

// Local marks: the name and vision settings of each L record.
int CCooCoreProdProg::PriVaSetLMarkData(ErrStatus* status) {
    static constexpr const char* kStep = "PriVaSetLMarkData";
    Trace("PriVaSetLMarkData PrgSt");
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(Index());
    std::uint16_t records = 0;
    if (marks == nullptr || !marks->GetProgTotalMarkSeq(&records, status)) return Fail(kStep, 1);
    for (std::int16_t m = 0; m < static_cast<std::int16_t>(records); ++m) {
        char type[4] = {};
        if (!marks->GetProgMarkType(m, type, status)) return Fail(kStep, 2);
        // Unlike the fiducial and bad marks, L records are not reduced to distinct names: each one
        // is read, even if its mark was met before.
        if (type[0] != 'L' && type[0] != 'l') continue;
        std::int16_t info = -1;
        char name[32] = {};
        std::int32_t code = 0, shutter = 0, colour = 0, pattern = 0, second = 0;
        double x = 0.0, y = 0.0;
        // The order matters: the index must be filled before it selects the name. It is used
        // directly, with no job-area offset taken off.
        if (!marks->GetProgMarkShapeInfoIndex(m, &info, status) || !marks->GetProgLMarkName(info, name, status))
            return Fail(kStep, 3);
        TracePrintf("MarkInfo Array Index:[%d]", info);
        TracePrintf("%.30s", name);
        if (!marks->GetProg2DCodeType(m, &code, status) || !marks->GetProgMarkScanAreaX(m, type[0], &x, status) ||
            !marks->GetProgMarkScanAreaY(m, type[0], &y, status) ||
            !marks->GetProgMarkShutterSpeed(m, type[0], &shutter, &second, status) ||
            !marks->GetProgLightingColor(m, type[0], &colour, &second, status) ||
            !marks->GetProgLightingPattern(m, type[0], &pattern, &second, status))
            return Fail(kStep, 4);
        TracePrintf("GetProgLMarkScanAreaX:%.3f", x);
        TracePrintf("GetProgLMarkScanAreaY:%.3f", y);
        TraceStrL1("GetProgLMarkShutterSpeed:", shutter);
        TraceStrL1("GetProgLLightingColor:", colour);
        TraceStrL1("GetProgLLightingPattern:", pattern);
    }
    return Ok(kStep);
}

// The 2D codes that the mark camera reads on top of the parts or on their tape: at most ten
// shapes; more are reported (kMsg59AB) and the download goes on.
int CCooCoreProdProg::PriSetPartsTop2DInfo(ErrStatus* status) {
    static constexpr const char* kStep = "PriSetPartsTop2DInfo";
    Trace("PriSetPartsTop2DInfo PrgSt");
    std::uint16_t shapes = 0;
    if (!m_pPartNum->GetProgTotalPartShape(&shapes, status)) return Fail(kStep, 1);
    // Nothing to read is a success, traced with its own ending to tell it from a full pass.
    if (shapes == 0) return Trace("PriSetPartsTop2DInfo PrgOK0"), 1;
    int counted = 0;
    for (std::int16_t j = 0; j < static_cast<std::int16_t>(shapes); ++j) {
        std::int32_t top = 0, tape = 0;
        if (!m_pPartShape->GetProgDoTop2DCheck(j, &top, status) ||
            !m_pPartShape->GetProgDoTape2DCodeRead(j, &tape, status))
            return Fail(kStep, 2);
        // Either flag is enough, and a shape with both still counts once.
        if (top == 0 && tape == 0) continue;
        // Counting goes on past the limit so that the report gives the true total. The tenth shape
        // makes counted 10 and is traced; the eleventh makes it 11 and is skipped without reading
        // its settings.
        if (++counted > kTraced2DParts) continue;
        std::int16_t type = 0, colour = 0, pattern = 0;
        double shutter = 0.0;
        if (!m_pPartShape->GetProg2DType(j, &type, status) ||
            !m_pPartShape->GetProgMarkCameraShutterSpeed(j, &shutter, status) ||
            !m_pPartShape->GetProgMarkCameraLightingColor(j, &colour, status) ||
            !m_pPartShape->GetProgMarkCameraLightingPattern(j, &pattern, status))
            return Fail(kStep, 3);
        // Both headings appear when a shape has both flags set; the values below them are the same
        // for either.
        if (top != 0) Trace("===== TopParts2DInfo =====");
        if (tape != 0) Trace("===== TapeParts2DInfo =====");
        // The first number counts from 1 over the shapes with a 2D code, the second is the
        // zero-based shape index.
        TraceStrL2("2DIndex,ShapeIdx", counted, j);
        TraceStrL2("JobArea,CodeType", GetJobArea(), type);
        TraceStrL2("LightColor,LightingPattern", colour, pattern);
        TracePrintf("ShutterSpeed %.3f", shutter);
    }
    if (counted > kTraced2DParts) {
        // A named string, because the report gets only a pointer to its characters, which must
        // stay valid during the call.
        const std::string count = std::to_string(counted);
        *status = {kTooMany2DParts, 0};
        // Without an engine the report is left out; the status is cleared and the step succeeds in
        // either case.
        if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance()) engine->ReportError(status, 1, {count.c_str()});
        *status = {0, 0};
    }
    return Ok(kStep);
}

// H marks: their mark-shape-info indexes.
int CCooCoreProdProg::PriSetHMarkData(ErrStatus* status) {
    static constexpr const char* kStep = "PriSetHMarkData";
    Trace("PriSetHMarkData PrgSt");
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(Index());
    std::uint16_t records = 0;
    if (marks == nullptr || !marks->GetProgTotalMarkSeq(&records, status)) return Fail(kStep, 1);
    for (std::int16_t m = 0; m < static_cast<std::int16_t>(records); ++m) {
        char type[4] = {};
        std::int16_t info = -1;
        if (!marks->GetProgMarkType(m, type, status)) return Fail(kStep, 2);
        // The index is asked of H records only and is not kept: the step just establishes that it
        // can be read.
        if ((type[0] == 'H' || type[0] == 'h') && !marks->GetProgMarkShapeInfoIndex(m, &info, status))
            return Fail(kStep, 3);
    }
    return Ok(kStep);
}

// Place-deviation marks: the seven items of each mark of the shapes' mark table.
int CCooCoreProdProg::PriSetPDMarkData(ErrStatus* status) {
    Trace("PriSetPDMarkData(PP)PrgSt");
    std::int16_t count = 0;
    // Marks are taken from the shapes' table by position, from 0 to count - 1, not from the mark
    // sequence as in the steps above.
    if (!m_pPartShape->GetProgDiffPlaceDeviateMarkName(&count, status)) return Fail("PriSetPDMarkData(PP)", 1);
    for (std::int16_t i = 0; i < count; ++i) {
        std::int16_t colour = 0;
        std::uint16_t level = 0;
        double length = 0.0, width = 0.0;
        std::int32_t shutter = 0, lighting = 0, pattern = 0;
        // These getters take no status, so when one fails the step returns 0 without an error code
        // from it.
        if (!m_pPartShape->GetProgPDMarkTblItem1(i, &colour) || !m_pPartShape->GetProgPDMarkTblItem2(i, &level) ||
            !m_pPartShape->GetProgPDMarkTblItem3(i, &length) || !m_pPartShape->GetProgPDMarkTblItem4(i, &width) ||
            !m_pPartShape->GetProgPDMarkTblItem5(i, &shutter) || !m_pPartShape->GetProgPDMarkTblItem6(i, &lighting) ||
            !m_pPartShape->GetProgPDMarkTblItem7(i, &pattern))
            return Fail("PriSetPDMarkData(PP)", 2);
    }
    // Traced directly and not through Ok, because the text differs from the step name used for the
    // start and the failures.
    Trace("PriSetPlaceMarkData(PP)PrgOK");
    return 1;
}
