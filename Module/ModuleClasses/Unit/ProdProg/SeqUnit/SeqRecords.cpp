/*
 * Brings a sequence record to its start values: all bytes zeroed first, then the fields whose
 * neutral value is not zero, such as -1 for no mark.
 */
#include "ModuleClasses/Unit/ProdProg/SeqUnit/SeqRecords.h"

#include <cstring>

namespace {
void NoRefMarks(std::int16_t (&indexes)[4]) {
    for (std::int16_t& i : indexes) i = -1;
}
}  // namespace

void InitSeqRecord(GlueSeqRecord* r) {
    std::memset(r, 0, sizeof *r);
    r->ApplyCheck = 1;
    NoRefMarks(r->RefMarkIndex);
    r->GlueCheckMarkIndex = -1;
}

void InitSeqRecord(InspectionSeqRecord* r) {
    std::memset(r, 0, sizeof *r);
    NoRefMarks(r->RefMarkIndex);
}

void InitSeqRecord(SolderInspSeqRecord* r) {
    std::memset(r, 0, sizeof *r);
    NoRefMarks(r->RefMarkIndex);
}
