#pragma once
// Head-type predicates that the module checks share: which heads recognise from the top, check
// the supply direction, soft-pick and place, dispense or inspect, dip slowly, and so on. Each
// answers 1 for "yes" and 0 for "no"; a head type is a code of the module record (0: none).
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// Heads 12 and 13 (the part shape and tool kind do not matter).
int IsTvrPlaceHead(std::int16_t shapeIndex, std::int16_t headType, std::int16_t toolKind);
// Heads 4, 16, 27, 8, 17, 6, 13, 9, 12, 15, or any head placing with a tool (kinds 1 to 3).
int IsTopRecognitionHead(std::int16_t headType, std::int16_t toolKind);
// Heads 4, 16, 27, 8, 17, 6, or any head placing with a VK tool (kind 1).
int IsSupplyDirectionCheckHead(std::int16_t headType, std::int16_t toolKind);
int IsSoftPickPlaceHead(std::int16_t headType);
// Dispensing, jetting and inspection heads: 101, 102, 26, 301 to 305.
int IsDispenseOrInspectionHead(std::int16_t headType);
// Heads 4, 8, 17, 25, 20, 27.
int IsHeadInPlaceList(std::int16_t headType);
// Heads 10, 19, 5.
int IsSlowDippingHead(std::int16_t headType);
// A late revision that is not revision 3, and: family 1 with head 15; or family 2 with head 15,
// head 17 with camera 9, or head 19 with camera 9, 19, 26 or 11.
int IsPlaceModeSupported(std::int16_t headType, std::int16_t family, std::int16_t cameraType, std::int16_t revision);
// 0 for heads 9, 12, 15, 26, else 1.
int IsNotNgPartCheckHead(std::int16_t headType);
// The tool kind of an auto-tool name: 2 for "VY", 3 for "VYJ" (any case), else 0.
int GetToolKindOfName(const char* name);

// Of the module record:
// a late revision with stage type 1 of 11, 12, 22, 102 or 112;
int IsStageForNgPartCheck(CUnitCoreModuleData& module);
// module kind 2 with revision 5 or 6 (else traced "!DChkErr:SCR !Module" with both);
int IsPartSideBarcodeModule(CUnitCoreModuleData& module);
// stage type 1 of 6, 7 or 20 (else traced "!DChkErr:SCR !Device" with the stage type).
// (Whether the module runs JAV paired production is CUnitCoreModuleData::IsPairProduction.)
int IsPartSideBarcodeStage(CUnitCoreModuleData& module);
// head type 1 of 4, 16, 8, 17, 10, 19, 5, 27, or 20 and 25 when the part is placed with a VK
// tool (kind 1): the heads whose part pressure settings are checked;
int CheckPartShapeForStageType(CUnitCoreModuleData& module, std::int16_t partIndex);
// the placement step may use image division: always for heads 1, 2, 5, 7, 9, 10, 12, 13, 15, 19,
// 21, 26, and for 20 and 25 with a VY or VYJ tool; for the other heads only on revision 3 with
// the step's flag set, camera type 1 none of 2, 4, 8 and head type 1 of 4, 6, 8, 16, 17, 27.
// (The placement part limits take the size test with the pickup offsets for these steps.)
int IsImageDivisionHeadOk(CUnitCoreModuleData& module, std::int16_t stepIndex);

// `isSR` 1 when a head 15 or 26 with camera type 9, 19 or 26 places a part number with a
// super-resolution image mode, else 0; answers 0 only when the part's mode cannot be read.
int IsSRPartOnHead(CUnitCoreModuleData& module, std::int16_t partIndex, std::int16_t headType,
                   std::int16_t cameraType, std::int16_t* isSR, ErrStatus* status);
