#pragma once
// Whether the head types, stage type and nests of a module go together with its module type and
// revision. The checks report through the engine with the module number (or the module type or
// head type name) as text, clear the status and go on; they answer 0 only when the module number cannot be had.
//
// Codes: kMsg54F2 (head not allowed on the revision), kMsg54F3 (stage type on revision 49), kMsg54F4
// (stage with an inspection head of the second family), kMsg54EE (head forbidden on a late
// revision), kMsgAB3A (head not allowed on revision 7), kMsg54C2 (push sequence without a push head),
// and those of CheckModuleHeadCombination.
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"

#include <cstdint>

// --- Tables ------------------------------------------------------------------------------------

// 1 when a nest whose head type is `nestHead` serves a head of type `head` (a head named in no
// row is served by every nest), else 0.
int NestServesHead(std::int16_t head, std::int16_t nestHead);
// 1 for the head types that need no nest of their own on a line of machine type 2: none, the
// dispensing and jetting heads and the heads without nozzles (0, 2, 7, 22, 23, 101, 102, 201).
int IsNestFreeHead(std::int16_t head);

// --- Checks of the module record -----------------------------------------------------------------

// 1 when head type 1 and the module revision go together: always on module kinds other than 1 and
// 2; head type 15 on any revision; the inspection heads 302 to 304 only on revision 49; any other
// head only off revision 49.
int IsHeadTypeAllowedForRevision(CUnitCoreModuleData& module);
// The coordinator's check: kMsg54F2 when the head is not allowed on the revision; on revision 49
// also kMsg54F3 for a stage type 1 other than 0 and 2, and kMsg54F4 for a stage with an inspection
// head 302 to 304.
int CheckModuleHeadStageType(CUnitCoreModuleData& module, ErrStatus* status);
// Head type 1 of 1, 5, 7 or 26: kMsg54EE.
int CheckHeadForbiddenOnModule(CUnitCoreModuleData& module, ErrStatus* status);
// Head type 1 other than 9, 15, 26: kMsgAB3A.
int CheckHeadAllowedOnRevision7(CUnitCoreModuleData& module, ErrStatus* status);
// Head type 1 other than 2, 4, 9, 12, 18, and 15 only with ZAN operation type 1 or 2: kMsg54F2.
int CheckHeadAllowedOnRevision89(CUnitCoreModuleData& module, ErrStatus* status);
// The heads of the module's revision: revision 7 as CheckHeadAllowedOnRevision7, 8 and 9 as
// CheckHeadAllowedOnRevision89, 5, 6 and 49 as CheckHeadForbiddenOnModule; others pass. In
// releases 0121 and 0130 these checks and CheckModuleHeadCombination trace
// "PriErrorModuleZODHeadConbination PrgNG1" before each finding.
int CheckHeadCombinationOfRevision(CUnitCoreModuleData& module, ErrStatus* status);
// The head-combination check of the data check, its steps in this order, each reporting and going
// on: ZODD (kMsgAB46 with the module type name), ZOD (kMsg5476), ZK and ZW (kMsg54F2), ZOKM (kMsg547D),
// heads 301 and 305 (kMsg5486), ZIV (kMsg54D9), ZAN (kMsg54ED), ZUPV (kMsg54F2), ZIVL (kMsgAB39); then on a
// late revision CheckHeadCombinationOfRevision, on the others the specified heads of revision 4
// (kMsg5478) and the heads that revision 3 of kind 2 cannot carry (kMsg54DB with the head type name).
// Kinds 1 and 2 test head type 1; kind 6 tests both heads where a step names it. Answers 0 when a
// module number cannot be had.
int CheckModuleHeadCombination(CUnitCoreModuleData& module, ErrStatus* status);
// Always kMsg54F2 with the module number.
int ReportModuleHeadConb(CUnitCoreModuleData& module, ErrStatus* status);
// Head type 1 other than 4, 6, 8, 16, 17, 27: kMsg54C2 with the head type name; answers 1.
int CheckPushHeadType(CUnitCoreModuleData& module, ErrStatus* status);

// --- Nests against heads -------------------------------------------------------------------------
// `second` is 1 for the second head (head 2, nest 2, stage 2), 0 for the first.

// 1 when the nests of the side need no check: never on a line of machine type 1; else when both
// heads are nest-free heads and the side's stage type is 5, or 4 or 5 with `tray` other than 1.
int IsNestCheckNotNeeded(CUnitCoreModuleData& module, std::int16_t second, std::int16_t tray);
// 1 when the nest of the side must be reported: the side's head is nest-free and the nest does
// not serve the other head; 0 on a line of machine type 1 and when no check is needed.
int CheckNestHeadType(CUnitCoreModuleData& module, std::int16_t second);
// 1 when the head of the side is served by the other side's nest; 0 on a line of machine type 1
// or when a nest socket group starts at the top.
int CheckNestHeadType2(CUnitCoreModuleData& module, std::int16_t second);
// NestServesHead, and with `flag` 1 also two heads both of type 7 or both of type 2 over a stage
// type 2 of 4 or 5.
int IsNestHeadTypeMatch(CUnitCoreModuleData& module, std::int16_t flag, std::int16_t head, std::int16_t nestHead);
// 1 when the side's head type is served by the head type of the side's nest (IsNestHeadTypeMatch
// with `second` as its flag; a nest that cannot be read gives head type 0); 0 when the head type
// cannot be read.
int IsNestMatchForHeadPosition(CUnitCoreModuleData& module, std::int16_t second);
// The nozzle-changer nest that serves a ZEJ head (type 5) of the side: 0 with the head type and
// the nest's name (36 characters) when found, 1 when none (also on module kinds 1 and 2).
int GetNozzleChangerNestOfHead(CUnitCoreModuleData& module, std::int16_t second, std::int16_t* headType,
                               char* nestName);
