#pragma once
// One placement sequence of the module: its order data (from the place-order table) and the
// items of its PLACEMENT and PLACEMENTOPTION lines. The record's index is its rank by insert order.
// The facts the passes after the load walk every record for (sequence ID, board, terminate flag
// and number, skip, group role, placement pitch) lie side by side, so that a pass reads one or
// two cache lines of a record.
#include <cstdint>
#include <new>

struct PlaceSeqRecord {
    char Ref[32] = {};
    double PlacePosX = 0.0;  // job coordinates, mm
    double PlacePosY = 0.0;
    double PlacePosZ = 0.0;
    double PlaceQ = 0.0;     // degrees
    std::int32_t FeederID = 0;
    std::int32_t UnitPosID = -1;
    std::int32_t FeederSubSlot = 0;
    char PlaceBefore[32] = {};
    char StackTarget[32] = {};
    char MainMark[32] = {};
    char SubMark[32] = {};
    char SubMark1[32] = {};
    char SubMark2[32] = {};
    std::int32_t SeqID = 0;
    std::int16_t BoardNum = 0;  // 0: the panel
    std::int16_t HolderNum = 0;
    std::int16_t ToolNum = 0;   // station x 10 + socket
    std::int16_t ProductIndex = 1;
    std::int16_t CarryMode = 0;
    std::int16_t InsertOrder = 0;
    std::int16_t FeederIdx = 0;
    std::int16_t RefMarkIndex[4] = {-1, -1, -1, -1};  // main, sub, sub 1, sub 2
    std::int16_t WaitTimer = 0;
    std::int16_t TerminateNum = 0;
    std::uint16_t GroupNum = 0;  // releases 0037 to 0130: the group by the terminate flags
    std::uint8_t XsPosPick = 0;
    std::uint8_t XsPosPlace = 0;
    std::uint8_t TerminateSeq = 0;
    std::uint8_t ShuttleNumber = 0;
    std::uint8_t SeqSkip = 0;
    std::uint8_t GroupRole = 0;       // 0 not in a group, 1 group master, 2 group slave
    std::uint8_t PlacementPitch = 0;  // 0 relative, 1 centre based
    std::int32_t AdjoiningFlag = 0;
    double AdjoiningOffset = 0.0;
    double AdjoiningOffsetZ = 0.0;
    std::int32_t Priority = 0;
};

// The record initialiser: makes a record with its first values in newly allocated room.
inline PlaceSeqRecord* InitPlaceSeqRecord(void* room) { return new (room) PlaceSeqRecord; }
