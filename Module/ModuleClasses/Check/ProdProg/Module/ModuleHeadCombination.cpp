/*
 * Judges whether the heads, stages and nests of a module go together with its kind and revision.
 * The rules sit in two sorts of tables: rows of nest types that serve a head, and ordered steps
 * made of a test, a message code and a text. CheckModuleHeadCombination reads the module once into
 * a HeadSetup, runs the common steps over it and then branches on the late flag. The nest checks
 * that compare types take the nest data of the module's own core index and end in NestServesHead.
 * The record checks report a finding and go on unless the report answers 0; the nest functions
 * report nothing and just answer.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadCombination.h"

#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/LineConfig/CUnitCoreLineConfigData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/ModuleTypeCodes.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <cstring>
#include <initializer_list>
#include <span>

namespace {

using M = CUnitCoreModuleData;

constexpr std::int16_t kRevisionI = 49;  // the revision shown with the "i" suffix
constexpr std::int16_t kHeadZEJ = 5;
constexpr std::int16_t kHeadZAN = 15;

bool In(std::int32_t value, std::initializer_list<std::int32_t> list) {
    for (std::int32_t v : list)
        if (v == value) return true;
    return false;
}

// A `second` of 1 selects head 2; any other value, not just 0, selects head 1. Stage follows the
// same rule.
std::int16_t Head(M& module, std::int16_t second) {
    return static_cast<std::int16_t>(ModuleValue(&module, second == 1 ? &M::GetProgHeadType2 : &M::GetProgHeadType1));
}
std::int16_t Stage(M& module, std::int16_t second) {
    return static_cast<std::int16_t>(
        ModuleValue(&module, second == 1 ? &M::GetProgStageType2 : &M::GetProgStageType1));
}
std::int16_t Revision(M& module) { return static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgModuleRevision)); }
std::int32_t Kind(M& module) { return ModuleValue(&module, &M::GetProgModuleKind); }

// Answers false when the line data is missing or its getter fails, so the nest checks then go on
// as for a line of another machine type. The local status keeps such a failure out of the caller's
// status.
bool MachineType1(const M& module) {
    std::int16_t type = 0;
    ErrStatus local{0, 0};
    CUnitCoreLineConfigData* line = CUnitCoreLineConfigData::GetInstance(module.CoreIndex());
    return line != nullptr && line->GetProgMachineType(&type, &local) && type == 1;
}

// The module-number report of a head combination.
int Report(M& module, std::uint32_t code, ErrStatus* status) {
    // A caller may pass a null status: the scratch one then carries the code into the report.
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {code, 0};
    return PriErrorModuleHeadConb(module, st);
}

// A finding of the head-combination check. In the builds whose data check reaches the check
// through a forwarding entry (releases 0121 and 0130) the check traces it first.
void TraceForwardedFinding() {
    if (wox::Profile().headCombinationForwarder) Trace("PriErrorModuleZODHeadConbination PrgNG1");
}
int ReportHeadCombination(M& module, std::uint32_t code, ErrStatus* status) {
    TraceForwardedFinding();
    return Report(module, code, status);
}

// The nest head types that serve a head type; a head in no row of the build is served by every
// nest. The builds of releases 0037 and 0043 have rows of their own.
using P = wox::ReleaseProfile;
// One row of the nest table. Copying an initializer_list does not copy its elements, so the rows
// must stay brace-initialised in place, where their arrays live as long as the table.
struct NestMatch {
    std::initializer_list<std::int16_t> heads;
    std::initializer_list<std::int16_t> nests;
    bool self;  // the head's own type serves it too
    bool P::*build = nullptr;     // the row is read only in the builds with this switch
    bool P::*notBuild = nullptr;  // and not in the builds with this one
};
// Within one build a head stands in one row at most. A build with nestHeads0037 reads the last two
// rows alone, so there a head such as 8 or 27 is in no row and any nest serves it.
const NestMatch kNestMatches[] = {
    {{1, 2, 7, 9}, {1, 2}, false, nullptr, &P::nestHeads0037},
    {{12}, {1, 2, 12}, false, nullptr, &P::nestHeads0037},
    {{3, 11, 18}, {3}, true, nullptr, &P::nestHeads0037},
    {{4, 5, 6, 10, 13, 15, 20, 25}, {}, true, nullptr, &P::nestHeads0037},
    {{8}, {4, 8}, false, nullptr, &P::nestHeads0037},
    {{16, 17}, {4, 8, 16, 17}, false, nullptr, &P::nestHeads0037},
    {{19}, {10, 19}, false, nullptr, &P::nestHeads0037},
    {{21}, {21, 15}, false, nullptr, &P::nestHeads0037},
    {{26}, {26}, false, nullptr, &P::nestHeads0037},
    {{27}, {4, 27}, false, nullptr, &P::nestHeads0037},
    {{1, 2, 7}, {1, 2}, false, &P::nestHeads0037},
    {{3, 4, 5, 6}, {}, true, &P::nestHeads0037},
};

}  // namespace

// --- Tables ------------------------------------------------------------------------------------

int NestServesHead(std::int16_t head, std::int16_t nestHead) {
    // The first row of this build that names the head decides. Head 16 with nest type 8 finds the
    // row {16, 17} and gets 1, with nest type 10 it gets 0; head 11 is served by nest type 3 and,
    // through `self`, by 11, but not by 18.
    for (const NestMatch& m : kNestMatches) {
        if (!wox::InBuild(m.build, m.notBuild)) continue;
        bool named = false;
        for (std::int16_t h : m.heads) named = named || h == head;
        if (!named) continue;
        if (m.self && nestHead == head) return 1;
        for (std::int16_t n : m.nests)
            if (n == nestHead) return 1;
        // Later rows are not consulted, so a second row for the same head and build would have no
        // effect.
        return 0;
    }
    return 1;
}

int IsNestFreeHead(std::int16_t head) { return In(head, {0, 2, 7, 22, 23, 101, 102, 201}) ? 1 : 0; }

// --- Checks of the module record -----------------------------------------------------------------

int IsHeadTypeAllowedForRevision(M& module) {
    const std::int32_t kind = Kind(module);
    if (kind != 1 && kind != 2) return 1;
    const std::int16_t head = Head(module, 0);
    // Must come before the revision test, which would otherwise tie head 15 to one side of
    // revision 49.
    if (head == kHeadZAN) return 1;
    const bool revisionI = Revision(module) == kRevisionI;
    return (IsInspectionHeadB(head) ? revisionI : !revisionI) ? 1 : 0;
}

int CheckModuleHeadStageType(M& module, ErrStatus* status) {
    // The report is called only when the rule is broken, and only its 0 ends the check, so one
    // call can give more than one finding: on revision 49, stage 3 with head 302 reports kMsg54F3
    // and then kMsg54F4.
    if (!IsHeadTypeAllowedForRevision(module) && !Report(module, kMsg54F2, status)) return 0;
    if (Revision(module) != kRevisionI) return 1;
    const std::int16_t stage = Stage(module, 0);
    if (stage != 0 && stage != 2 && !Report(module, kMsg54F3, status)) return 0;
    // Stage 2 passes the step above but not this one, so an inspection head of this family is left
    // with stage 0 alone.
    if (stage != 0 && IsInspectionHeadB(Head(module, 0)) && !Report(module, kMsg54F4, status)) return 0;
    return 1;
}

int CheckHeadForbiddenOnModule(M& module, ErrStatus* status) {
    return In(Head(module, 0), {1, 5, 7, 26}) ? ReportHeadCombination(module, kMsg54EE, status) : 1;
}

int CheckHeadAllowedOnRevision7(M& module, ErrStatus* status) {
    return In(Head(module, 0), {9, 15, 26}) ? 1 : ReportHeadCombination(module, kMsgAB3A, status);
}

int CheckHeadAllowedOnRevision89(M& module, ErrStatus* status) {
    const std::int16_t head = Head(module, 0);
    if (In(head, {2, 4, 9, 12, 18})) return 1;
    // The operation type is read for head 15 only; with a value other than 1 or 2 that head falls
    // through to the report.
    if (head == kHeadZAN && In(ModuleValue(&module, &M::GetProgZANOperationType), {1, 2})) return 1;
    return ReportHeadCombination(module, kMsg54F2, status);
}

int CheckHeadCombinationOfRevision(M& module, ErrStatus* status) {
    const std::int16_t revision = Revision(module);
    if (revision == 7) return CheckHeadAllowedOnRevision7(module, status);
    if (revision == 8 || revision == 9) return CheckHeadAllowedOnRevision89(module, status);
    if (In(revision, {5, 6, kRevisionI})) return CheckHeadForbiddenOnModule(module, status);
    return 1;
}

namespace {

// The module's settings that the head-combination steps read.
struct HeadSetup {
    // The values are read once, before the first step, so that each test is a plain function of
    // this record and the steps of one run judge the same values.
    std::int32_t kind;
    std::int16_t revision, head1, head2;
    bool late;

    bool Single() const { return kind == 1 || kind == 2; }
    bool Revision01() const { return revision == 0 || revision == 1; }
    // Kind 6 tests both heads.
    bool Either(std::int16_t head) const { return kind == 6 && (head1 == head || head2 == head); }
};

enum class HeadText { ModuleNumber, ModuleTypeName, HeadTypeName };

// `holds` answers true when the combination is wrong, that is, when the step must report. It is a
// plain function pointer, so the lambdas in the tables cannot capture anything and must find what
// they need in HeadSetup.
struct HeadStep {
    std::uint32_t code;
    HeadText text;
    bool (*holds)(const HeadSetup&);
};

// Steps 1 to 9 of the head combination, in their order; each reports and the series goes on.
constexpr HeadStep kHeadSteps[] = {
    {kMsgAB46, HeadText::ModuleTypeName,  // ZODD
     [](const HeadSetup& s) { return s.Single() ? s.head1 == 21 && s.Revision01() : s.Either(21); }},
    {kMsg5476, HeadText::ModuleNumber,  // ZOD, and ZODD off the late revisions
     [](const HeadSetup& s) {
         // On kinds 1 and 2 this can add a second finding to the step before: head 21 on revision
         // 0 or 1 meets both tests as long as the revision is not late. On kind 6 only head 12 is
         // looked for here.
         return s.Single() ? (s.head1 == 12 && s.Revision01()) || (s.head1 == 21 && !s.late) : s.Either(12);
     }},
    {kMsg54F2, HeadText::ModuleNumber,  // ZK, ZW
     [](const HeadSetup& s) {
         const bool head = s.head1 == 20 || s.head1 == 25;
         // Kind 1 refuses these heads on any revision, kind 2 accepts them only on a late revision
         // other than 49. Revision 49 is named separately, so it is refused whether or not the
         // late flag covers it. Other kinds pass.
         return s.kind == 1 ? head : s.kind == 2 && head && (!s.late || s.revision == kRevisionI);
     }},
    {kMsg547D, HeadText::ModuleNumber,  // ZOKM
     [](const HeadSetup& s) {
         if (s.kind == 1) return s.head1 == 13;
         // Kind 2 refuses head 13 on revisions 0 and 1 only, where kind 1 refuses it on any. For
         // the remaining kinds Either tests kind 6 itself, so the others give false.
         return s.kind == 2 ? s.head1 == 13 && s.Revision01() : s.Either(13);
     }},
    {kMsg5486, HeadText::ModuleNumber,  // heads 301 and 305
     [](const HeadSetup& s) {
         // The revision list names where these heads are accepted: head 301 on revision 4 passes,
         // on revision 3 it is reported. On kind 6 the revision plays no part.
         return s.Single() ? In(s.head1, {301, 305}) && !In(s.revision, {2, 4, 5, 6}) : s.Either(301) || s.Either(305);
     }},
    {kMsg54D9, HeadText::ModuleNumber,  // ZIV
     [](const HeadSetup& s) { return s.Single() && s.head1 == 1 && (In(s.revision, {2, 3, 4}) || s.late); }},
    {kMsg54ED, HeadText::ModuleNumber,  // ZAN
     [](const HeadSetup& s) { return s.Single() && s.head1 == kHeadZAN && !s.late; }},
    {kMsg54F2, HeadText::ModuleNumber,  // ZUPV
     [](const HeadSetup& s) {
         // Head 27 is held to the same rule as heads 20 and 25 in the third step.
         return s.kind == 1 ? s.head1 == 27 : s.kind == 2 && s.head1 == 27 && (!s.late || s.revision == kRevisionI);
     }},
    {kMsgAB39, HeadText::ModuleNumber,  // ZIVL
     [](const HeadSetup& s) { return s.Single() && s.head1 == 26 && s.revision != 7; }},
};

// Step 10 of the revisions that are not late: both steps run.
constexpr HeadStep kEarlyRevisionSteps[] = {
    // Revision 6 is a late revision and takes CheckHeadForbiddenOnModule.
    {kMsg5478, HeadText::ModuleNumber,
     [](const HeadSetup& s) { return s.Single() && In(s.head1, {1, 5, 26}) && s.revision == 4; }},
    {kMsg54DB, HeadText::HeadTypeName,
     [](const HeadSetup& s) {
         return s.kind == 2 && s.revision == 3 &&
                In(s.head1, {1, 2, 3, 7, 11, 18, 21, 101, 102, 302, 303, 304, 26, 6});
     }},
};

// Sends one finding with the text its step asks for. ReportHeadCombination writes the forwarding
// trace itself; the two name texts bypass it, which is why the trace is called again below for
// them alone.
int ReportHeadStep(M& module, const HeadStep& step, const HeadSetup& setup, ErrStatus* status) {
    if (step.text == HeadText::ModuleNumber) return ReportHeadCombination(module, step.code, status);
    TraceForwardedFinding();
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {step.code, 0};
    // Zero-filled, so the text is an empty string if the name lookup writes nothing.
    char name[DISPLAY_NAME_MAX] = {};
    if (step.text == HeadText::ModuleTypeName) {
        GetModuleTypeName(static_cast<std::uint16_t>(setup.kind), static_cast<std::uint16_t>(setup.revision), name);
        const char* args[] = {name};
        return module.ReportCheckError(1, args, st);
    }
    // The head type's message line reads the third text.
    GetHeadTypeName(static_cast<std::uint16_t>(setup.head1), name);
    // The two empty texts hold the first two places and must stay, together with the count of 3,
    // for the name to land in the third.
    const char* args[] = {"", "", name};
    return module.ReportCheckError(3, args, st);
}

int RunHeadSteps(M& module, std::span<const HeadStep> steps, const HeadSetup& setup, ErrStatus* status) {
    // A step that does not hold is skipped without a report. A reported step lets the series go
    // on, and only a report answering 0 breaks it off.
    for (const HeadStep& step : steps)
        if (step.holds(setup) && !ReportHeadStep(module, step, setup, status)) return 0;
    return 1;
}

}  // namespace

int CheckModuleHeadCombination(M& module, ErrStatus* status) {
    const std::int16_t revision = Revision(module);
    // Traced for kind 2, revision 3 and head type 1 of 21, not late: the ZOD step reports
    // kMsg5476, the other common steps pass, and the early-revision steps then add kMsg54DB,
    // giving two findings.
    const HeadSetup setup{Kind(module), revision, Head(module, 0), Head(module, 1),
                          IsModuleRevision56789(revision) != 0};
    if (!RunHeadSteps(module, kHeadSteps, setup, status)) return 0;
    // Just one of the two branches runs. The late one reads revision and head from the module
    // again instead of using the setup.
    return setup.late ? CheckHeadCombinationOfRevision(module, status)
                      : RunHeadSteps(module, kEarlyRevisionSteps, setup, status);
}

int ReportModuleHeadConb(M& module, ErrStatus* status) { return Report(module, kMsg54F2, status); }

int CheckPushHeadType(M& module, ErrStatus* status) {
    const std::int16_t head = Head(module, 0);
    // A push head returns before the status is touched, so whatever the caller's status held stays
    // there.
    if (In(head, {4, 6, 8, 16, 17, 27})) return 1;
    char name[DISPLAY_NAME_MAX];
    GetHeadTypeName(static_cast<std::uint16_t>(head), name);
    const char* args[] = {name};
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {kMsg54C2, 0};
    return module.ReportCheckError(1, args, st);
}

// --- Nests against heads -------------------------------------------------------------------------

int IsNestCheckNotNeeded(M& module, std::int16_t second, std::int16_t tray) {
    if (MachineType1(module)) return 0;
    // Both heads must be nest-free, whichever side is asked about; `second` only chooses the
    // stage. With such heads, stage 4 gives 1 for tray 0 and 0 for tray 1, while stage 5 gives 1
    // for either.
    if (!IsNestFreeHead(Head(module, 0)) || !IsNestFreeHead(Head(module, 1))) return 0;
    const std::int16_t stage = Stage(module, second == 1 ? 1 : 0);
    return stage == 5 || (tray != 1 && stage == 4) ? 1 : 0;
}

int CheckNestHeadType(M& module, std::int16_t second) {
    if (MachineType1(module)) return 0;
    if (IsNestCheckNotNeeded(module, second, 0)) return 1;
    const std::int16_t side = second == 1 ? 1 : 0;
    // Narrower than IsNestFreeHead: types 2 and 7 are not in this list, so a side with one of them
    // answers 0 here.
    if (!In(Head(module, side), {0, 22, 23, 101, 102, 201})) return 0;
    std::int16_t nestHead = 0;
    ErrStatus local{0, 0};
    CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(module.CoreIndex());
    // Without nest data the nest's head type stays 0, a type that no row of the table lists.
    if (nests != nullptr) nests->GetProgHeadType(side, &nestHead, &local);
    const auto other = static_cast<std::int16_t>(side == 1 ? 0 : 1);
    // This side's nest is held against the other side's head. With head 1 of type 0, nest 1 of
    // type 4 and head 2 of type 8 the nest serves and the answer is 0; with head 2 of type 3 it
    // does not, and the answer is 1.
    return IsNestHeadTypeMatch(module, other, Head(module, other), nestHead) != 1 ? 1 : 0;
}

int CheckNestHeadType2(M& module, std::int16_t second) {
    if (MachineType1(module)) return 0;
    CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(module.CoreIndex());
    if (nests == nullptr || nests->IsSocketGroupTop(0, 0) == 1 || nests->IsSocketGroupTop(1, 0) == 1) return 0;
    const std::int16_t side = second == 1 ? 1 : 0;
    // The nest is taken crosswise: for the first head the second nest is read, and the other way
    // round. The answer is 1 on a match, the opposite sense to the last step of CheckNestHeadType.
    const auto nest = static_cast<std::int16_t>(side == 1 ? 0 : 1);
    std::int16_t nestHead = 0;
    ErrStatus local{0, 0};
    nests->GetProgHeadType(nest, &nestHead, &local);
    return IsNestHeadTypeMatch(module, side, Head(module, side), nestHead) != 0 ? 1 : 0;
}

int IsNestHeadTypeMatch(M& module, std::int16_t flag, std::int16_t head, std::int16_t nestHead) {
    if (NestServesHead(head, nestHead)) return 1;
    // Only the second head's side, flag 1, can gain from the exception below; for the first the
    // table has the last word.
    if (flag != 1) return 0;
    const std::int16_t head1 = Head(module, 0), head2 = Head(module, 1);
    // The pair is read from the module, not from the `head` argument. Two heads of type 7 over a
    // stage type 2 of 4 thus accept a nest of type 4, which the table alone refuses.
    const bool twin = head1 == head2 && (head1 == 7 || head1 == 2);
    return twin && In(Stage(module, 1), {4, 5}) ? 1 : 0;
}

int IsNestMatchForHeadPosition(M& module, std::int16_t second) {
    const std::int16_t side = second == 1 ? 1 : 0;
    std::int16_t head = 0, nestHead = 0;
    ErrStatus local{0, 0};
    // The getters are called directly, not through Head, because their result is needed here to
    // answer 0 when the head type cannot be read.
    if (!(side == 1 ? module.GetProgHeadType2(&head, &local) : module.GetProgHeadType1(&head, &local))) return 0;
    CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(module.CoreIndex());
    if (nests != nullptr) nests->GetProgHeadType(side, &nestHead, &local);
    return IsNestHeadTypeMatch(module, side, head, nestHead) != 0 ? 1 : 0;
}

int GetNozzleChangerNestOfHead(M& module, std::int16_t second, std::int16_t* headType, char* nestName) {
    const std::int32_t kind = Kind(module);
    if (kind == 1 || kind == 2) return 1;
    // Both names start empty, so a nest whose getter writes nothing matches neither name below.
    char nest1[kModuleNameSize] = {}, nest2[kModuleNameSize] = {};
    ErrStatus local{0, 0};
    module.GetProgNest1(nest1, &local);
    module.GetProgNest2(nest2, &local);
    const auto is = [](const char* nest, const char* name) { return StrCmpNoCase(nest, name) == 0; };
    const char* found = nullptr;
    const std::int16_t side = second == 1 ? 1 : 0;
    if (Head(module, side) != kHeadZEJ) return 1;
    if (side == 1) {
        // For the second head its own nest as "XIRAB" wins over the first nest as "XOTEB" when
        // both are present.
        if (is(nest2, "XIRAB")) found = nest2;
        else if (is(nest1, "XOTEB")) found = nest1;
    } else if (is(nest1, "XIRAB")) {
        // The first head may borrow the second nest as "XOTEB" only when head type 2 is none of 0,
        // 101 and 201: with head 2 of type 5 it is found, with type 0 it is not.
        found = nest1;
    } else if (!In(Head(module, 1), {0, 101, 201}) && is(nest2, "XOTEB")) {
        found = nest2;
    }
    // Nothing is written to the outputs when the answer is 1, so the caller must read them only
    // after a 0.
    if (found == nullptr) return 1;
    if (headType != nullptr) *headType = Head(module, side);
    // Copies the full kModuleNameSize bytes whatever the name's length, so the caller's buffer
    // must be at least that large. Either output may be null and is then skipped.
    if (nestName != nullptr) std::memcpy(nestName, found, kModuleNameSize);
    return 0;
}
