#pragma once
// One backup pin kept for the module being loaded (job section "BACKUPPIN").
#include <cstdint>

struct BackupPinSeqRecord {
    std::int32_t SeqID;
    std::int16_t Class;  // 0 global pin, 1 local pin
    char Ref[32];
    double PinPosX;  // mm; after the position check the machine X of the pin
    double PinPosY;  // mm; after the position check the machine Y of the pin
    std::int32_t InsertOrder;  // -1: not given
};

// The defaults of a record that the job may leave unset.
void InitBackupPinSeqRecord(BackupPinSeqRecord* record);
