// The item table of a backup pin and the defaults of its record.
#include "ModuleClasses/Unit/ProdProg/BackupPin/BackupPinSeqItems.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitCoreBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/Framework/RowNames.h"

namespace {
using namespace rownames;
using U = CUnitCoreBackupPinSeq;
}  // namespace

#define F(f) WOX_ROW_FIELD(BackupPinSeqRecord, f, 0)

// id, item (both layouts), setter name, setter, field, empty, default, check, min, max, code, note.
// The positions are checked against the ideal panel size, which the setter reads.
const UnitRow BackupPinSeqRows::kSequence[] = {
    {1, "GSQSC", "GSQSC", "PriSetRef", Set(&U::PriSetRef), F(Ref), E, 0, R, 0, 29, kMsg5C1D, nullptr},
    {2, "Id", "Id", "PriSetSeqID", &U::PriSetItem, F(SeqID), E, 0, R, 0, 2147483647.0, kMsg5C1E, nullptr},
    {3, "Class", "Class", "PriSetLevel", &U::PriSetItem, F(Class), E, 0, R, 0, 1, kMsg5C21, nullptr},
    {4, "GSQX", "GSQX", "PriSetPinPosX", Set(&U::PriSetPinPos), F(PinPosX), E, 0, R, 0, 0, kMsg5C1F, nullptr},
    {5, "GSQY", "GSQY", "PriSetPinPosY", Set(&U::PriSetPinPos), F(PinPosY), E, 0, R, 0, 0, kMsg5C20, nullptr},
    {},
};

void InitBackupPinSeqRecord(BackupPinSeqRecord* r) {
    if (r == nullptr) return;
    *r = BackupPinSeqRecord{};
    r->InsertOrder = -1;
}
