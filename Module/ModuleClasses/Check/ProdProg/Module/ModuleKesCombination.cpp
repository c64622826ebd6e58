// The head, stage and camera combinations of a dual-head (Kes) module against the fixed tables of
// the build's variant (legacy/Kes), and the tray feeders of a module whose head and stage pairs
// permit no tray parts. The check runs only in builds that carry a variant and only for machine
// class 6; every step reports its finding, clears the status and answers 1.
//
// Codes: kMsg543B (head pair), kMsg543C (stage pair), kMsg543D (head pair with stage pair), kMsg5446
// (head pair with camera pair), kMsg5451 (tray feeder).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "legacy/Kes/KesCombinationTables.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kHeadPair = kMsg543B;
constexpr std::uint32_t kStagePair = kMsg543C;
constexpr std::uint32_t kHeadStage = kMsg543D;
constexpr std::uint32_t kHeadCamera = kMsg5446;
constexpr std::uint32_t kTrayFeeder = kMsg5451;

enum class TypeKind { Head, Stage, Camera };

// A type as its message shows it: the display name, or the value "%d" where the variant passes
// the value (up to 0043 for every code, in 0047 and 0052 for the head and camera pairs).
void TypeText(kes::Variant v, std::uint32_t code, TypeKind kind, std::int16_t type, char (&out)[DISPLAY_NAME_MAX]) {
    const bool named = v >= kes::Variant::R0100 ||
                       (v >= kes::Variant::R0047 && code != kHeadPair && code != kHeadCamera);
    if (!named) {
        std::snprintf(out, sizeof out, "%d", type);
        return;
    }
    switch (kind) {
        case TypeKind::Head: GetHeadTypeName(static_cast<std::uint16_t>(type), out); break;
        case TypeKind::Stage: GetStageTypeName(static_cast<std::uint16_t>(type), out); break;
        case TypeKind::Camera: GetCameraTypeName(type, out); break;
    }
}

}  // namespace

int CUnitCoreModuleData::PriReportKesCombination(std::uint32_t code, const char* feederId, ErrStatus* status) {
    const kes::Variant v = kes::CurrentVariant();
    const ModuleDataRecord& r = *m_pModuleRecord;
    char texts[4][DISPLAY_NAME_MAX] = {};
    int count = 2;
    if (code == kStagePair) {
        TypeText(v, code, TypeKind::Stage, r.StageType1, texts[0]);
        TypeText(v, code, TypeKind::Stage, r.StageType2, texts[1]);
    } else {
        TypeText(v, code, TypeKind::Head, r.HeadType1, texts[0]);
        TypeText(v, code, TypeKind::Head, r.HeadType2, texts[1]);
    }
    if (code == kHeadStage || code == kTrayFeeder) {
        TypeText(v, code, TypeKind::Stage, r.StageType1, texts[2]);
        TypeText(v, code, TypeKind::Stage, r.StageType2, texts[3]);
        count = 4;
    } else if (code == kHeadCamera) {
        TypeText(v, code, TypeKind::Camera, r.CameraType1, texts[2]);
        TypeText(v, code, TypeKind::Camera, r.CameraType2, texts[3]);
        count = 4;
    }
    const char* args[] = {texts[0], texts[1], texts[2], texts[3], feederId};
    if (feederId != nullptr) count = 5;
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {code, 0};
    return ReportCheckError(count, args, st);
}

int CUnitCoreModuleData::CheckHeadStageCombination(ErrStatus* status) {
    const kes::Variant v = kes::CurrentVariant();
    if (v == kes::Variant::None || m_pModuleRecord == nullptr) return 1;
    if (kes::ReadsPartSensors(v)) m_lTrayCombinationFlag = 0;
    if (m_lModuleKind != kes::kDualHeadClass) return 1;
    Trace("CheckHeadStageCombination");
    std::int16_t head = kes::kNotSupported, stage = kes::kNotSupported, trayUse = kes::kNotSupported;
    if (!PriGetHeadCombination(&head, status) || !PriGetStageCombination(&stage, status)) return 0;
    // An unsupported pair ends the combination check here: no head/stage, camera or tray finding.
    if (head != kes::kNotSupported && stage != kes::kNotSupported) {
        if (!PriCheckHeadStageCombination(head, stage, &trayUse, status)) return 0;
        if (!PriCheckHeadCameraCombination(head, status)) return 0;
    }
    if (trayUse == kes::kTrayNotOnModule) return PriCheckTrayPartsForCombination(status);
    return 1;
}

int CUnitCoreModuleData::PriGetHeadCombination(std::int16_t* code, ErrStatus* status) {
    const ModuleDataRecord& r = *m_pModuleRecord;
    *code = kes::HeadCombination(kes::CurrentVariant(), r.HeadType1, r.HeadType2, r.PartSensor1, r.PartSensor2);
    return *code == kes::kNotSupported ? PriReportKesCombination(kHeadPair, nullptr, status) : 1;
}

int CUnitCoreModuleData::PriGetStageCombination(std::int16_t* code, ErrStatus* status) {
    const ModuleDataRecord& r = *m_pModuleRecord;
    *code = kes::StageCombination(kes::CurrentVariant(), r.StageType1, r.StageType2);
    return *code == kes::kNotSupported ? PriReportKesCombination(kStagePair, nullptr, status) : 1;
}

int CUnitCoreModuleData::PriCheckHeadStageCombination(std::int16_t headCode, std::int16_t stageCode,
                                                      std::int16_t* trayUse, ErrStatus* status) {
    *trayUse = kes::HeadStageTrayUse(kes::CurrentVariant(), wox::Profile().kesTrayUse, headCode, stageCode);
    return *trayUse == kes::kNotSupported ? PriReportKesCombination(kHeadStage, nullptr, status) : 1;
}

int CUnitCoreModuleData::PriCheckHeadCameraCombination(std::int16_t headCode, ErrStatus* status) {
    const kes::Variant v = kes::CurrentVariant();
    if (!kes::HasCameraCheck(v)) return 1;
    const ModuleDataRecord& r = *m_pModuleRecord;
    return kes::HeadCameraPermitted(v, headCode, r.CameraType1, r.CameraType2)
               ? 1
               : PriReportKesCombination(kHeadCamera, nullptr, status);
}

int CUnitCoreModuleData::PriCheckTrayPartsForCombination(ErrStatus* status) {
    CUnitCoreFeederData* feeders = PriFeeders();
    const bool byUnitPosition = wox::Profile().kesTrayUnitPosition;
    for (std::int16_t i = 0; feeders != nullptr && i < feeders->FeederCount(); ++i) {
        std::int16_t sequences = 0;
        std::int32_t feederId = 0, position = 0;
        ErrStatus own{0, 0};
        if (!feeders->GetProgFdrSeqNum(i, &sequences, &own) || sequences == 0) continue;
        if (!feeders->GetProgFeederID(i, &feederId, &own)) continue;
        // The older builds read the unit position from the feeder ID's hundreds digit.
        if (byUnitPosition) feeders->GetProgUnitPosID(i, &position, &own);
        else position = feederId % 1000 / 100;
        if (position < 1 || position > 3) continue;
        char id[16];
        std::snprintf(id, sizeof id, "%d", feederId);
        PriReportKesCombination(kTrayFeeder, id, status);
    }
    if (kes::ReadsPartSensors(kes::CurrentVariant())) m_lTrayCombinationFlag = 1;
    return 1;
}
