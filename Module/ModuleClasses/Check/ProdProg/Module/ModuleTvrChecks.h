#pragma once
// Top-view recognition (TVR) of a part against the module: the per-part checks, the feature
// readers and the reporters of the module's TVR pass. A part's TVR settings come from its shape
// (data source 0) or its part number (1); any other source is an internal fault.
//
// Codes: kMsgAB27 (TVR placement without part sensor or place check; SubErrCode the data source),
// kMsgAB28 (a diagonal supply direction), kMsg59E8 (put into the SubErrCode of a part-height finding);
// the reporters take the code their caller has set: kMsgAB2C, kMsgAB2D, kMsgAB2E, kMsg59E8, kMsgAB2F,
// kMsgAB3D, kMsgAB3E, kMsg59EA, kMsg59E9, kMsgAB3C.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// Pick-up using 1 and place using TVR need part sensor 1 and the shape's place check (kMsgAB27);
// 0 on an invalid data source, else 1.
int CheckTVRPlace_PlaceCheck(CUnitCoreModuleData& module, std::int16_t partNum, ErrStatus* status);
// A direction code above 3 (kMsgAB28 with the angle). Answers 1.
int TVRDirectionChk_Direction(CUnitCoreModuleData& module, std::int16_t partNum, ErrStatus* status);
// With kMsg5463 or kMsg54CB in the status and a part that picks and places with TVR: the SubErrCode
// becomes kMsg59E8 and the answer 0 (the caller reports it); 0 on an invalid source, else 1.
int PriCheckTVRPartsHeight(CUnitCoreModuleData& module, std::int16_t partNum, std::int16_t shape, ErrStatus* status);

// Feature readers: the flag into `flag`; the answer is the getter's.
int GetTvrFeatureCopla(CUnitCoreModuleData& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status);
int GetTvrFeatureLCR(CUnitCoreModuleData& module, std::int16_t partNum, std::int32_t* flag, ErrStatus* status);
int GetTvrFeatureBottom2D(CUnitCoreModuleData& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status);
int GetTvrFeaturePinCheck(CUnitCoreModuleData& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status);
int GetTvrFeaturePushSeq(CUnitCoreModuleData& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status);
int GetTvrFeatureFlux(CUnitCoreModuleData& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status);
int GetTvrFeaturePairParts(CUnitCoreModuleData& module, std::int16_t package, std::int32_t* flag, ErrStatus* status);
int GetTvrFeatureDirection45(CUnitCoreModuleData& module, std::int16_t partNum, std::int32_t* flag,
                             ErrStatus* status);
int GetTvrFeatureClaw(CUnitCoreModuleData& module, std::int16_t shape, std::int32_t* flag, ErrStatus* status);
int GetTvrFeatureLabel(CUnitCoreModuleData& module, std::int32_t* flag, ErrStatus* status);

// Reporters of the code in the status; each clears it.
void ReportTvrStandModuleType(CUnitCoreModuleData& module, std::int32_t stand, ErrStatus* status);
void ReportTvrStandStageType(CUnitCoreModuleData& module, std::int32_t stand, ErrStatus* status);
void ReportTvrStandRequired(CUnitCoreModuleData& module, std::int16_t partNum, std::int32_t standValue,
                            ErrStatus* status);
void ReportTvrPartSize(CUnitCoreModuleData& module, std::int16_t partNum, double length, double width,
                       ErrStatus* status);
void ReportTvrHead(CUnitCoreModuleData& module, std::int16_t partNum, std::int16_t headType, std::int16_t toolKind,
                   ErrStatus* status);
// The twelve flags in the order Copla, LCR, DoBottom2DCheck, PinCheck, IsPushSeq, DoFlux,
// SocketTypeClaw, Place2DCodeLabel, DoPairParts, Direction45, MarkOnTray, TapePackage2D.
void ReportTvrOtherFeatures(CUnitCoreModuleData& module, const std::int32_t (&flags)[12], ErrStatus* status);
void ReportTvrCombination(CUnitCoreModuleData& module, std::int16_t partNum, std::int16_t shape, std::int32_t pickUp,
                          std::int32_t compensation, std::int32_t place, std::int32_t skipMark, std::int32_t chkDir,
                          ErrStatus* status);
void ReportLCRUnitRequired(CUnitCoreModuleData& module, std::int16_t partNum, std::int32_t lcrUnit,
                           ErrStatus* status);

inline int IsNotAbove(double value, double limit) { return value <= limit ? 1 : 0; }
inline int IsNotBelow(double value, double limit) { return value >= limit ? 1 : 0; }
