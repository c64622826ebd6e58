/*
 * Checks, section reads and row-report arguments that do not depend on a unit's record type, so
 * they stand outside the templates. Getter checks run from position to socket, and both end a
 * refusal in the same trace and status write. The section reads leave the section open, so closing
 * it stays with the caller.
 */
#include "ModuleClasses/Unit/ProdProg/Shared/StationUnit.h"

int ReadStationHeader(CUnitSection& section, const char* func, const char* rowsFunc, const UnitRow* rows,
                      ErrStatus* status) {
    section.Name(rowsFunc);
    // Folds any answer other than 0 into 1, so the caller can hand it straight to the section's
    // close.
    const int walked = section.Rows(rows, 0, status) == 0 ? 0 : 1;
    section.Name(func);
    return walked;
}

int StationRecordArgs(const UnitRow& row, const char* typeName, const char* nickname, const char* socket,
                      const char* text, const char* (&args)[BUnitProdProg::kMaxArgs]) {
    // The text goes last in both layouts, so the answer is also the number of slots filled; the
    // remaining slots stay unset.
    if (row.area != StationAreas::kSocketArea) {
        args[0] = typeName;
        args[1] = text;
        return 2;
    }
    args[0] = nickname;
    args[1] = socket;
    args[2] = text;
    return 3;
}

void TraceStationType(const char* label, const char* spec, int position) {
    TracePrintf("%s is", label);
    TracePrintf("[%s]", spec);
    TracePrintf("Posistion Index [%d]", position);
}

// Writes through status unchecked: ChkStationPos, which refuses a null one, has to come first.
int StationParamFails(const BUnitCore& unit, const char* func, std::uint32_t code, ErrStatus* status) {
    TracePrintf("   %s", func);
    TracePrintf("m_eOwnJobArea:%ld", static_cast<long>(unit.CoreIndex()));
    *status = {code, 0};
    return 0;
}

int ChkStationSocket(const BUnitCore& unit, const StationCodes& codes, const char* func, const void* sockets,
                     std::int16_t socket, std::int16_t total, ErrStatus* status) {
    if (sockets == nullptr) {
        Trace("ChkParam:[Null Data Object]");
        return StationParamFails(unit, func, codes.noData, status);
    }
    // Socket indexes count from 0: a total of 4 admits 0 to 3, and a total of 0 refuses every
    // index.
    if (socket >= 0 && socket < total) return 1;
    Trace("ChkParam:[Index Range Error]");
    TracePrintf("   Index:[%d]", socket);
    return StationParamFails(unit, func, codes.indexRange, status);
}

int WalkStationEntries(CUnitSection& section, const UnitRow* rows, std::int16_t entries, std::int16_t* read,
                       ErrStatus* status) {
    *read = 0;
    const int walked = section.Walk(entries, status, [&](std::int32_t record) {
        // A record whose rows fail is not counted: a failure on the third leaves *read at 2.
        if (section.Rows(rows, record, status) == CUnitSection::kFailed) return CUnitSection::kFailed;
        ++*read;
        return CUnitSection::kDone;
    });
    // A failed move also answers 1, so the caller must compare *read with the number it expects.
    return walked == CUnitSection::kFailed ? 0 : 1;
}
