#pragma once
// The records of the mark sequence: one MarkSeqRecord per line of the job's MARK section, and
// one mono record per distinct mark name of the bad, fiducial (F, Y, N) and panel-ID marks.
// Texts are NUL-terminated and cut to their width less one.
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeRecord.h"
#include "platform/NumericHelpers.h"

#include <cstdint>

struct MarkSeqRecord {
    char MarkType[4];     // first character: the kind (F, Y, N, B, L, H, E, M)
    char Ref[32];         // the reference (name of the mark sequence)
    char MarkName[32];    // not stored for E and H marks
    char MainMark[32];    // Ref of the reference marks; not stored for E marks
    char SubMark[32];
    char SubMark1[32];
    char SubMark2[32];
    char StackTarget[32];  // at most 29 characters
    std::int32_t SeqID;
    std::int16_t BoardNum;  // 0: panel level
    std::int16_t InsertOrder;
    std::int16_t MarkClass;  // 1 part, 2 board, 3 panel, 4 group (5: the label mark of an L mark)
    std::int16_t JobJudge;
    std::int32_t SeqSkip;
    double MarkPosX;  // mm, as the job gives it
    double MarkPosY;
    std::int32_t UseFlag;
    std::uint16_t OrderKey;
    std::int16_t RefMarkIndex[4];  // -1: none
    std::int16_t MarkShapeInfoIndex;
    std::int16_t MarkMonoIndex;
    BitSet* GroupRefList;  // GBS marks: the boards of the reference list
    std::int32_t PlaceRefFlag;
    std::int32_t LabelPlaceSeqID;
    std::uint8_t XsPosMark;  // 0 to 4
    std::int32_t Priority;
    std::int32_t DupSeqFlag;
    std::int16_t MarkGroupIndex;  // -1: none
    std::int16_t JudgeOnlyFlag;
};

// The vision items of one bad-mark name are a MarkMonoRecord, the record the part shapes keep for
// their marks.

// Vision items of one name of the fiducial, solder and OP marks.
struct FMarkMonoRecord {
    double ScanAreaX;
    double ScanAreaY;
    std::int32_t ShutterSpeed;
    std::int32_t LightingColor;
    std::int32_t LightingPattern;
    std::int16_t FiducialMarkType;
    std::int32_t FMarkPattern;
    std::int16_t SolderInspectMethod;
    std::int32_t ShutterSpeed2nd;
    std::int32_t LightingColor2nd;
    std::int32_t LightingPattern2nd;
    std::int32_t FromSolderMark;
    double FMarkScanArea;
};

// Vision items of one panel-ID mark name.
struct LMarkMonoRecord {
    std::int32_t CodeType2D;
    double CellSize;
    double ScanAreaX;
    double ScanAreaY;
    std::int32_t ShutterSpeed;
    std::int32_t LightingColor;
    std::int32_t LightingPattern;
};

void InitMarkSeqRecord(MarkSeqRecord* r);
void InitFMarkMonoRecord(FMarkMonoRecord* r);
void InitLMarkMonoRecord(LMarkMonoRecord* r);

// The order key of a mark: a base by kind, board level and class, plus its insert order.
std::uint16_t MarkOrderKey(const MarkSeqRecord& r);
