// The item tables of the SolderInspection section.
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/SolderIspSeqItems.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"

// No lighting pattern; the positions carry the inspection's codes.
const IspSeqTables SolderInspectionSeqRows::kTables = MakeIspSeqTables<SolderInspSeqRecord>(
    {kMsg5CB0, kMsg5CB1, kMsg5CB2, kMsg5CBB, kMsg5C7A, kMsg5C7B, 0, kMsg5CB6, kMsg5CB7, kMsg5CB8, kMsg5CB9});

// The initialisers are positional and must keep the order of SeqScheme's fields. kTables has to
// stay defined above this object: dynamic initialisation within one source file runs in order of
// definition, so values copied from a table set up later could still be zero here.
const SeqScheme SolderInspectionSeqRows::kScheme = {
    "SolderInspection", 12, 13, kLine2160, kLine2160, kLine2160, kLine2160, true, kFault5C8C, kLine2160, 0, kMsg5CB3, kMsg5CB4, kMsg5CB5,
    kMsg5CBA, kFault5C8C, true, SolderInspectionSeqRows::kTables.order, SolderInspectionSeqRows::kTables.skip,
    SolderInspectionSeqRows::kTables.rest, "AllocateIspSeq", "AddOrderData No Isp Seq", "AddSldIspSeqData",
    "Isp Order LineNum=%d", "Isp Seq LineNum=%d", "CheckMaxSolderInspectionSeq NoSeq", kMsg5CBC, true,
};
