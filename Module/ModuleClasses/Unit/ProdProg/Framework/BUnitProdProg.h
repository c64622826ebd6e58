#pragma once
// The base of every data unit: identity (class name, error-code base, unit code), the error
// setters with their trace lines, the range-check front ends that honour "IgnoreRangeCheck",
// the reports that hand a finding to ReportError and clear the status, the evaluators of failed
// job-access calls, the getter parameter check, and the table-driven section loader.
//
// Every function takes the caller's function name (func) and source line (line) for its trace
// lines, and the error status last. A missing status is tolerated everywhere.
#include "platform/ErrorReport.h"

#include <cstdint>

// One row of a unit's item table; a table ends with a row whose id is 0.
struct UnitItem {
    std::uint16_t id;
    const char* name;
    bool mandatory = false;  // an absent mandatory item is reported and its record left
};

// A section that a unit loads through its item table.
struct UnitSection {
    const char* func;           // the loader's name, for its trace lines
    const char* path;           // section path handed to the open
    bool mandatory;             // a missing mandatory section is reported with missingCode
    std::uint32_t missingCode;  // check code of a missing section or mandatory item
    const UnitItem* items;      // ended by id 0
    std::int32_t dataType;      // job-access data type (1 to 13)
};

// The bounds of one numeric item: its check code and, when ranged, min, max and bound mode.
struct ItemRule {
    const char* func;    // the setter's name
    std::uint32_t code;  // check code of an empty mandatory item or a value out of range
    bool mandatory;
    bool ranged;
    double min, max;     // taken at the field's width
    std::uint32_t mode;  // bound mode 0 to 3
};

class BUnitProdProg {
public:
    static constexpr int kMaxArgs = 16;
    static constexpr std::uint32_t kItemValueSize = 256;  // value buffer of the section loader

    BUnitProdProg(const char* className, std::uint32_t errBase, std::uint32_t unitCode)
        : m_pszClassName(className), m_ulErrBase(errBase), m_ulUnitCode(unitCode) {}
    virtual ~BUnitProdProg() = default;
    // Binds the unit to the program pool of its core index and takes the sibling units it reads.
    virtual void InitPerJob() = 0;

    const char* ClassName() const { return m_pszClassName; }
    std::uint32_t ErrBase() const { return m_ulErrBase; }
    // The code of the unit's own faults (record area missing, item without setter).
    std::uint32_t UnitCode() const { return m_ulUnitCode; }

    // --- Error setters ---------------------------------------------------------------------
    // kind 1 "Null Data Object", 2 "Not Exist Essential Data", 3 "Value Range Error".
    void SetError(const char* func, std::uint32_t line, std::uint32_t code, int kind, ErrStatus* status) const;
    // ErrCode := code unless code is 0; the text is traced when not empty.
    void SetErrorWithText(const char* func, std::uint32_t line, std::uint32_t code, const char* text,
                          ErrStatus* status) const;
    // SubErrCode := first word of the call's status (of status itself when call is null),
    // ErrCode := the error-code base.
    void SetJobApiError(const char* callName, std::uint32_t line, ErrStatus* status,
                        const ErrStatus* call = nullptr) const;

    // --- Range-check front ends: result 0 while "IgnoreRangeCheck" is on --------------------
    void RangeCheckShort(std::int16_t v, std::int16_t min, std::int16_t max, std::uint32_t mode, std::int32_t* r) const;
    void RangeCheckUShort(std::uint16_t v, std::uint16_t min, std::uint16_t max, std::uint32_t mode,
                          std::int32_t* r) const;
    void RangeCheckLong(std::int32_t v, std::int32_t min, std::int32_t max, std::uint32_t mode, std::int32_t* r) const;
    void RangeCheckULong(std::uint32_t v, std::uint32_t min, std::uint32_t max, std::uint32_t mode,
                         std::int32_t* r) const;
    void RangeCheckDouble(double v, double min, double max, std::uint32_t mode, std::int32_t* r) const;
    void RangeCheckList(std::int16_t v, const std::int16_t* list, std::int32_t count, std::int32_t* r) const;
    void RangeCheckStrLen(const char* text, std::int16_t minLen, std::int16_t maxLen, std::int32_t* r) const;
    void RangeCheckStrList(const char* text, const char* const* list, std::int32_t* r) const;

    // --- Reports: hand the status and up to 16 texts to ReportError, clear it, answer 1 ------
    int ReportCheckError(int count, const char* const* args, ErrStatus* status) const;
    int ReportPrgNG(const char* func, ErrStatus* status) const;
    int ReportPrgNGArgs(const char* func, int count, const char* const* args, ErrStatus* status) const;
    int ReportPrgNGLine(const char* func, std::uint32_t line, ErrStatus* status) const;
    int ReportPrgNGArgsLine(const char* func, std::uint32_t line, int count, const char* const* args,
                            ErrStatus* status) const;
    int ReportEssentialDataError(const char* func, std::uint32_t line, std::uint32_t code, int count,
                                 const char* const* args, ErrStatus* status) const;
    int ReportValueRangeError(const char* func, std::uint32_t line, std::uint32_t code, int count,
                              const char* const* args, ErrStatus* status) const;

    // --- Evaluators of failed job-access calls (all answer 1 but the close) -----------------
    int ChkOpenSectionResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t code, int count,
                             const char* const* args, ErrStatus* status) const;
    int ChkMoveFirstRecordResult(bool mandatory, const char* func, std::uint32_t line, std::uint32_t code, int count,
                                 const char* const* args, ErrStatus* status) const;
    int ChkMoveRecordResult(const char* func, std::uint32_t line, ErrStatus* status) const;
    // *skip stays 1 when the caller must leave the record (and return the answer).
    int ChkGetItemResult(const char* func, std::uint32_t line, const char* itemName, std::uint32_t code, char* value,
                         int* skip, ErrStatus* status, bool mandatory) const;
    // 0 when a finding was pending, else the close failure is reported and 1.
    int ChkCloseSectionResult(const char* func, std::uint32_t line, ErrStatus* status, const ErrStatus* call) const;

    // The number of the module being checked (0 without an engine); answers 1.
    int GetOwnModuleNumber(std::int32_t* out) const;

    // Getter shape: 1 when out and status are given, the record area exists and, when count >= 0,
    // 0 <= index < count. Else 0: a missing pointer is the internal fault 0xEB0001 (sub-code the
    // unit code), a missing area "Null Data Object", a bad index "Index Range Error".
    int PriCheckProgParam(const char* func, std::uint32_t line, const void* area, const void* out, ErrStatus* status,
                          std::int32_t index = 0, std::int32_t count = -1) const;

    // The item dispatch of a section load: 1 or 0 from the setter, -1 when no setter has the id.
    using ItemDispatch = int (*)(BUnitProdProg& unit, const void* setters, std::uint16_t id, std::int32_t record,
                                 const char* text, ErrStatus* status);
    // Loads every record of the section through its item table (see docs/units.md); 1 when the
    // loader goes on with the next section, 0 when the load ends (setter 0, id without setter,
    // failed close with a finding pending).
    int LoadSection(const UnitSection& section, std::uint32_t localData, ItemDispatch dispatch, const void* setters,
                    std::uint32_t line, int count, const char* const* args, ErrStatus* status);

    // One numeric item of one record, the setter pattern: record area missing: kind 1 and 0;
    // empty mandatory text: SubErrCode := record, essential-data report, 1; empty optional text:
    // nothing stored, 1; else converted and range-checked: out of range reported, not stored, 1;
    // in range stored, 1.
    template <class T>
    int PriSetValue(const ItemRule& rule, std::uint32_t line, const void* area, std::int32_t record, const char* text,
                    T* field, int count, const char* const* args, ErrStatus* status) const;

protected:
    // Range check of a value at the width of T through the matching front end.
    std::int32_t PriRangeOf(std::int16_t v, const ItemRule& r) const;
    std::int32_t PriRangeOf(std::uint16_t v, const ItemRule& r) const;
    std::int32_t PriRangeOf(std::int32_t v, const ItemRule& r) const;
    std::int32_t PriRangeOf(std::uint32_t v, const ItemRule& r) const;
    std::int32_t PriRangeOf(double v, const ItemRule& r) const;
    static void PriConvert(const char* text, std::int16_t* v);
    static void PriConvert(const char* text, std::uint16_t* v);
    static void PriConvert(const char* text, std::int32_t* v);
    static void PriConvert(const char* text, std::uint32_t* v);
    static void PriConvert(const char* text, double* v);

private:
    const char* m_pszClassName;
    std::uint32_t m_ulErrBase;
    std::uint32_t m_ulUnitCode;
};

// A unit's setter table: {item id, PriSet member}.
template <class Unit>
struct UnitSetter {
    std::uint16_t id;
    int (Unit::*set)(std::int32_t record, const char* text, ErrStatus* status);
};

// Loads a section of `unit` with its setter table (ended by id 0).
template <class Unit>
int LoadUnitSection(Unit& unit, const UnitSection& section, const UnitSetter<Unit>* setters, std::uint32_t localData,
                    std::uint32_t line, ErrStatus* status, int count = 0, const char* const* args = nullptr) {
    auto dispatch = [](BUnitProdProg& u, const void* table, std::uint16_t id, std::int32_t record, const char* text,
                       ErrStatus* st) -> int {
        for (auto* row = static_cast<const UnitSetter<Unit>*>(table); row->id != 0; ++row)
            if (row->id == id) return (static_cast<Unit&>(u).*(row->set))(record, text, st);
        return -1;
    };
    return unit.LoadSection(section, localData, dispatch, setters, line, count, args, status);
}

template <class T>
int BUnitProdProg::PriSetValue(const ItemRule& rule, std::uint32_t line, const void* area, std::int32_t record,
                               const char* text, T* field, int count, const char* const* args,
                               ErrStatus* status) const {
    if (area == nullptr || field == nullptr) {
        SetError(rule.func, line, m_ulUnitCode, 1, status);
        return 0;
    }
    if (text == nullptr || text[0] == '\0') {
        if (!rule.mandatory) return 1;
        if (status != nullptr) status->SubErrCode = static_cast<std::uint32_t>(record);
        return ReportEssentialDataError(rule.func, line, rule.code, count, args, status);
    }
    T value{};
    PriConvert(text, &value);
    if (rule.ranged && PriRangeOf(value, rule) != 0)
        return ReportValueRangeError(rule.func, line, rule.code, count, args, status);
    *field = value;
    return 1;
}
