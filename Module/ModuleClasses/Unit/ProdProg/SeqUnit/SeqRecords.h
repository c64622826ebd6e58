#pragma once
// The records of the glue, inspection and solder-inspection sequences. Texts are NUL-terminated
// and cut to their width less one. The inspection and solder-inspection records share their
// common part as a base, so that the order and position steps serve both.
#include <cstdint>

// One glue sequence: a dot, dummy point, glue-check point or line of glue.
struct GlueSeqRecord {
    char Ref[32];
    char MainMark[32];
    char SubMark[32];
    char SubMark1[32];
    char SubMark2[32];
    char MarkName[32];          // the glue-check mark (G mark)
    std::int32_t GlueSeqType;   // 0 apply (D), 1 dummy (T), 2 check (G), 3 line (P)
    std::int32_t SeqID;
    std::int32_t SeqSkip;
    double GluePosX, GluePosY;  // on the board, mm
    double GluePosZ;
    double GlueQ;               // degrees
    double HeightOffset;
    double LineLength;          // line sequences only
    double ApplySpd;            // line sequences only, mm/s
    std::uint16_t InsertOrder;  // an invalid record: 0x7FFF - its rank of detection
    std::uint16_t PlaceOdrIdx;  // position after the order pass's insert-order sort
    std::int16_t HolderNum;     // 101 head A, 201 head B
    std::int16_t BoardNum;      // 0: the panel
    std::uint16_t GlueTime;     // 1/100 s
    std::uint16_t CarryMode;    // 1 square, 0 arc
    double LineDirection;       // whole degrees
    std::int16_t ApplyCheck;    // 1 yes (the default), 0 no
    std::int16_t ApplyParamIndex;
    std::int32_t ApplyParamNumber;
    double OffsetZ;
    std::int16_t RefMarkIndex[4];    // main, sub, sub 1, sub 2; -1 none
    std::int16_t GlueCheckMarkIndex;  // slot of MarkName among the G marks; -1 none
};

// The part of an inspection record that the solder-inspection record shares.
struct IspSeqRecordBase {
    char Ref[32];
    char MainMark[32];
    char SubMark[32];
    char SubMark1[32];
    char SubMark2[32];
    std::int32_t SeqID;
    std::int32_t SeqSkip;
    double InspPosX, InspPosY;  // on the panel, mm
    std::uint16_t InsertOrder;  // invalid and skipped records: 0x7FFF - their rank of detection
    std::uint16_t PlaceOdrIdx;
    std::int16_t ModuleNum;
    std::int16_t RefMarkIndex[4];  // -1 none
};

struct InspectionSeqRecord : IspSeqRecordBase {
    std::int16_t LightingPattern;  // 0 auto, 1 incident, 2 side light, 3 both
};

struct SolderInspSeqRecord : IspSeqRecordBase {};

void InitSeqRecord(GlueSeqRecord* r);
void InitSeqRecord(InspectionSeqRecord* r);
void InitSeqRecord(SolderInspSeqRecord* r);
