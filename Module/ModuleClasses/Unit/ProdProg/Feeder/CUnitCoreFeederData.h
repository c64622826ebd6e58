#pragma once
// Feeder set-up and feeder availability of the module. One core per core index (job area x 2 + side); the getters
// follow the getter shape: 1 with the value, or 0 with the status set and the output untouched.

#include "ModuleClasses/Unit/ProdProg/Feeder/FeederUnitTables.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"

#include <cstdint>

class CUnitCoreFeederData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = 0x5707;
    static constexpr std::uint32_t kUnitCode = 0x5707;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreFeederData* GetInstance(int coreIndex);

    explicit CUnitCoreFeederData(int coreIndex) : BUnitCore("CUnitCoreFeederData", kErrBase, kUnitCode, coreIndex) {}

    // Entries of the pair-module sequence table.
    int GetProgTotalPlaceSeq(std::uint16_t* value, ErrStatus* status);
    // Number of feeder records.
    int GetProgFeederCnt(std::uint16_t* value, ErrStatus* status);
    // The glue trial and glue check units.
    int GetProgGlueTrialUnitInfo(GlueTrialUnitTable* table, ErrStatus* status);
    // The flux units.
    int GetProgFluxUnitInfo(FluxUnitTable* table, ErrStatus* status);
    // The Prug (segment) feeders.
    int GetProgSegmentInfo(PrugFeederTable* table, ErrStatus* status);
    // The LCR check unit.
    int GetProgLCRCheckUnitInfo(LcrCheckUnitInfo* info, ErrStatus* status);
    // Sequence count of a record (non-zero: the feeder is used).
    int GetProgFdrSeqNum(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // Feeder ID (position code) of a record.
    int GetProgFeederID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Unit position ID of a record.
    int GetProgUnitPosID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Sub-slot ID of a record.
    int GetProgFeederSubSlotID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    // Part-number index of a record (-1 none).
    int GetProgFdrPrtNumIndex(std::int16_t index, std::int16_t* value, ErrStatus* status);
    // Sequence count of the feeder found by the three keys.
    int GetProgFdrSeqNumByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                std::int32_t* value, ErrStatus* status);
    // Part-number index of the feeder found by the three keys.
    int GetProgFdrPrtNumIndexByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                     std::int16_t* value, ErrStatus* status);
    // AVL index of the feeder found by the three keys.
    int GetProgFdrAVLDataIndexByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                      std::int16_t* value, ErrStatus* status);
    // Feeder name of the feeder found by the three keys.
    int GetProgFeederNameByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                                 ErrStatus* status);
    // Tray direction of the feeder found by the three keys.
    int GetProgTrayDirectionByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                    std::int16_t* value, ErrStatus* status);
    // Group-device name (64 characters) of the feeder.
    int GetProgFdrGroupDevNameByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                                      ErrStatus* status);
    // Feeder recognition code of the feeder.
    int GetProgFeederRecogCodeByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                      std::int32_t* value, ErrStatus* status);
    // AVL name (64 characters; empty without AVL data) of the feeder.
    int GetProgAVLName(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                       ErrStatus* status);
    // Part number (64 characters) of the feeder.
    int GetProgPartNum(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                       ErrStatus* status);
    // Barcode label (64 characters) of the feeder.
    int GetProgBarcodeLabel(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                            ErrStatus* status);
    // Pin-transfer flag of the feeder.
    int GetProgIsPinTransSeq(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, std::int8_t* value,
                             ErrStatus* status);
    // Package type (24 characters) of the feeder's part.
    int GetProgPackType(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                        ErrStatus* status);
    // Number of part numbers in the feeder's AVL data.
    int GetPartNumDataCnt(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, std::int16_t* value,
                          ErrStatus* status);
    // A part number of the feeder's AVL data (64 characters).
    int GetPartNumData(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, std::int16_t entry,
                       char* value, ErrStatus* status);
    // Largest and smallest squeegee height (um) of the flux-dipping shapes; 0 when none or no feeder data.
    int GetSqueegeeHeightRange(double* largest, double* smallest, ErrStatus* status);
    // The first record whose feeder ID modulo 10000 is side x 1000 + position, with the unit
    // position ID and sub-slot ID given; none: 0x5705 in ErrCode (sub-code kept), 0.
    int GetProgFeederDataIndex(std::int16_t side, std::int16_t position, std::int32_t unitPosId, std::int32_t subSlot,
                               std::int16_t* index, ErrStatus* status);

private:
    const void* m_pFeederRecords = nullptr;  // record area: null until a program is loaded
    std::int16_t m_sFeederCount = 0;
};
