// The item tables of the INSPECTION section.
#include "ModuleClasses/Unit/ProdProg/IspSeq/IspSeqItems.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"

// The lighting pattern is the record's own field (area 1).
const IspSeqTables InspectionSeqRows::kTables = MakeIspSeqTables<InspectionSeqRecord>(
    {kMsg5C74, kMsg5C75, kMsg5C76, kMsg5C84, kMsg5C7A, kMsg5C7B, kMsg5C7C, kMsg5C7D, kMsg5C7E, kMsg5C7F, kMsg5C80});

// Objects of one file are initialised in the order they are defined, so kTables has to stay above
// this scheme, which takes its order, skip and rest tables from it. The values are positional: one
// added or dropped shifts the meaning of those after it.
const SeqScheme InspectionSeqRows::kScheme = {
    "INSPECTION", 10, 11, kLine215C, kLine215C, kLine215C, kLine215C, false, kFault5C82, kLine215C, 0, kMsg5C77, kMsg5C78, kMsg5C79, kMsg5C81,
    kFault5C82, true, InspectionSeqRows::kTables.order, InspectionSeqRows::kTables.skip,
    InspectionSeqRows::kTables.rest, "AllocateIspSeq",
    "AddOrderData No Isp Seq", "AddInspectionSeqData", "Isp Order LineNum=%d", "Isp Seq LineNum=%d",
    "CheckMaxInspectionSeq NoSeq", kMsg5CA2, false,
};
