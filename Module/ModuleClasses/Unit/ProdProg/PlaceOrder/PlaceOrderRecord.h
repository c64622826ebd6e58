#pragma once
// One entry of the place-order table: a placement sequence of the module, made from the feeder
// data and completed from the job's PLACEMENT line of its sequence ID.
#include <cstdint>

struct PlaceOrderRecord {
    std::int32_t SeqID = 0;
    std::int32_t FeederID = 0;
    std::int32_t UnitPosID = -1;
    std::int32_t FeederSubSlot = 0;
    std::int16_t FeederIdx = 0;
    std::int16_t InsertOrder = 0;
    std::int16_t HolderNum = 0;
    std::int16_t ToolNum = 0;
    std::int16_t ProductIndex = 1;
    std::int16_t PlaceOdrIdx = 0;  // rank by InsertOrder, set after loading
    std::uint8_t XsPosPick = 0;
    std::uint8_t XsPosPlace = 0;
    std::int16_t WaitTimer = 0;
    std::uint8_t TerminateSeq = 0;
    std::uint8_t ShuttleNumber = 0;
    std::int32_t Priority = 0;
};

// The record initialiser of a newly allocated table.
inline void InitPlaceOrderRecord(PlaceOrderRecord* record) { *record = PlaceOrderRecord{}; }
