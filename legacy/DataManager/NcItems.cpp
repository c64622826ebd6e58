/*
 * Reads item values from open sections and moves the row cursor of list sections. Both calls check
 * their arguments, take the lock, and prove the key and the open section before they touch any
 * table. The cursor is stored with the list in the data area, so a move sets the row that later
 * reads use until the next move or the close of the section. Values are copied to the caller's
 * buffer before the lock is released.
 */
#include "RUV/DATAAPI/ZDMAPI.h"
#include "legacy/DataManager/DmFault.h"
#include "legacy/DataManager/NcData.h"
#include "legacy/DataManager/NcSections.h"

#include <cctype>
#include <cstring>

namespace {

using namespace legacydm;
constexpr const char* kSource = "MGRfuncEx";

// Takes an offset and a length instead of a record, so it serves single items and list columns
// alike. Different lengths end the comparison at once, so a prefix does not match.
bool SameName(DataArea& area, std::uint32_t at, std::uint32_t length, const char* name, std::size_t n) {
    if (length != n) return false;
    const std::uint8_t* p = area.Bytes(at);
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(p[i]) != std::tolower(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Locates a value in the heap without copying it, so it is of use only while the lock is held and
// the data object stays open.
struct Cell {
    std::uint32_t value = 0, length = 0, type = 0;
};

// Searches the linked items in order, so of several items with the same name the first one
// answers.
std::uint32_t SingleItem_(DataArea& area, const NcSection& s, const char* name, Cell& cell, const char* op) {
    if (s.table == kNone) return DM_FAULT(op, "Single Data don't exist."), 146;
    const SingleData& data = area.At<SingleData>(s.table);
    if (data.count == 0) return DM_FAULT(op, "Item Num is Zero."), 97;
    const std::size_t n = std::strlen(name);
    for (std::uint32_t at = data.first; at != kNone; at = area.At<SingleItem>(at).next) {
        const SingleItem& item = area.At<SingleItem>(at);
        if (!SameName(area, item.name, item.nameLength, name, n)) continue;
        cell = {item.value, item.valueLength, item.valueType};
        return 0;
    }
    return DM_FAULT(op, "Item Name don't exist."), 97;
}

// Finds the column first and the row second, then takes the cell at the column's position. With
// columns A, B, C and cursor 1, the name "c" gives k = 2: one step from the first row, then two
// steps along its cells. An unknown name therefore answers 97 even when the list has no rows.
std::uint32_t MultiItem(DataArea& area, const NcSection& s, const char* name, Cell& cell, const char* op) {
    if (s.table == kNone) return DM_FAULT(op, "Multiple Data don't exist."), 146;
    const MultipleData& data = area.At<MultipleData>(s.table);
    if (data.columns == 0) return DM_FAULT(op, "Item Name is NULL."), 207;
    const std::size_t n = std::strlen(name);
    std::uint32_t k = 0, at = data.firstColumn;
    // Both at and k advance together, so at the break k is the column's 0-based position. Cells
    // carry no names, and their order in the row is the only tie to the column.
    for (; at != kNone; at = area.At<MultipleHeaderItem>(at).next, ++k) {
        const MultipleHeaderItem& column = area.At<MultipleHeaderItem>(at);
        if (SameName(area, column.name, column.nameLength, name, n)) break;
    }
    if (at == kNone) return DM_FAULT(op, "Item Name don't exist."), 97;
    // Comes before the cursor test, because cursor 0 in an empty list would otherwise be reported
    // as an invalid position (203) instead of as no records (206).
    if (data.rows == 0) return DM_FAULT(op, "Record Num is Zero."), 206;
    if (data.cursor >= data.rows) {
        DM_FAULT(op, "Current Position[%ld] is invalid.Record Num is %ld", static_cast<long>(data.cursor),
                 static_cast<long>(data.rows));
        return 203;
    }
    if (data.firstRow == kNone) return DM_FAULT(op, "Current Record is NULL."), 206;
    std::uint32_t row = data.firstRow;
    // Rows are reached by following links from the first one, so reading a row takes longer the
    // further down the cursor stands.
    for (std::uint32_t i = 0; i < data.cursor && row != kNone; ++i) row = area.At<MultipleItemRecord>(row).next;
    if (row == kNone) return DM_FAULT(op, "CurrentData failed to search."), 206;
    std::uint32_t c = area.At<MultipleItemRecord>(row).first;
    for (std::uint32_t i = 0; i < k && c != kNone; ++i) c = area.At<ItemValue>(c).next;
    // A row closed early lacks the cells of its last columns: the item is absent there.
    if (c == kNone) return DM_FAULT(op, "Item Name don't exist."), 97;
    const ItemValue& v = area.At<ItemValue>(c);
    cell = {v.value, v.length, v.type};
    return 0;
}

std::uint32_t GetItem(std::uint8_t type, std::uint32_t key, std::uint32_t index, const char* name, char* buffer,
                      std::uint32_t* size, std::int32_t* valueType) {
    constexpr const char* kOp = "ZDMAPI_GetNcItemValue";
    if (const std::uint32_t s = CheckManagerType(type, kOp, kSource)) return s;
    if (name == nullptr) return DM_FAULT(kOp, "Invalid Value, Item Name is NULL."), 17;
    if (buffer == nullptr) return DM_FAULT(kOp, "Invalid Value, Item Data is NULL."), 17;
    if (size == nullptr) return DM_FAULT(kOp, "Invalid Value, Item Data Size is NULL."), 17;
    if (valueType == nullptr) return DM_FAULT(kOp, "Invalid Value, Item Type is NULL."), 17;
    if (!Lock(kOp, kSource)) return 146;
    DataArea area = TheDataArea();
    // Stays null unless FindOpenSection finds a section, and is used below only when the status is
    // 0.
    NcSection* s = nullptr;
    std::uint32_t status = CheckDataKey(key, kOp, StaleText::Other);
    if (status == 0) status = FindOpenSection(area, index, kOp, s);
    if (status != 0) {
        Unlock();
        return status;
    }
    Cell cell;
    if (s->itemType == 1) {
        status = SingleItem_(area, *s, name, cell, kOp);
        // Adds to the fault the helper has already raised. A missing name thus gives three texts
        // in turn: the helper's, this one and the general one before the unlock.
        if (status != 0) DM_FAULT(kOp, "Single Item don't exist.");
    } else if (s->itemType == 2) {
        status = MultiItem(area, *s, name, cell, kOp);
        if (status != 0) DM_FAULT(kOp, "Multiple Item don't exist.");
    } else {
        // The parentheses are needed: assignment binds tighter than the comma, so without them
        // status would not receive 146.
        status = (DM_FAULT(kOp, "Item Type[%02X] is invaluid.", s->itemType), 146);
    }
    // On 212 the buffer and *valueType stay untouched. A 12-byte value with *size 8 sets *size to
    // 12, and the caller can retry with that capacity.
    if (status == 0 && cell.length > *size) {
        *size = cell.length;  // the length the caller needs
        status = 212;
    } else if (status == 0) {
        if (cell.length != 0) std::memcpy(buffer, area.Bytes(cell.value), cell.length);
        // The NUL is added only if there is room and is not counted in *size. An 8-byte value in a
        // buffer of 8 succeeds without one, so callers must go by the length.
        if (cell.length < *size) buffer[cell.length] = '\0';
        *valueType = static_cast<std::int32_t>(cell.type);
        *size = cell.length;
    }
    // A short buffer is an ordinary answer that tells the needed size, so it raises no fault.
    if (status != 0 && status != 212) DM_FAULT(kOp, "Record failed to get item.");
    Unlock();
    return status;
}

// Changes the cursor only after the table, column and row tests have passed. Statuses 204 and 205
// can still come with a moved cursor, as it is set to the first or last row when the step is too
// long.
std::uint32_t MoveCursor(DataArea& area, const NcSection& s, std::uint32_t method, std::uint32_t count, const char* op) {
    if (s.itemType != 2) return DM_FAULT(op, "Item Type is not Multiple Item."), 202;
    if (s.table == kNone) return DM_FAULT(op, "Multiple Item don't exist."), 146;
    MultipleData& data = area.At<MultipleData>(s.table);
    if (data.columns == 0) return DM_FAULT(op, "Multiple Header Item don't exist."), 206;
    // Only the relative moves depend on the present cursor. First and last set it outright, so
    // they also work from a position outside the list.
    if ((method == 3 || method == 4) && data.cursor >= data.rows) {
        DM_FAULT(op, "Current Record Pos is invalud.Record Num is [%ld].Current Pos is [%ld].",
                 static_cast<long>(data.rows), static_cast<long>(data.cursor));
        return 203;
    }
    if (data.firstRow == kNone) return DM_FAULT(op, "Record don't exist."), 206;
    if (data.rows == 0) return DM_FAULT(op, "Multiple Item Record is Zero."), 206;
    switch (method) {
        case 1: data.cursor = 0; return 0;
        // Cannot wrap, since rows of 0 has been turned away above.
        case 2: data.cursor = data.rows - 1; return 0;
        case 3: {
            // Compares the count with the rows left instead of adding first, so a huge count
            // cannot overflow. With 5 rows and cursor 3, one row is behind: count 1 moves to 4
            // with status 0, while count 2 also lands on 4 but answers 205.
            const std::uint32_t behind = data.rows - data.cursor - 1;
            if (behind == 0) return 205;
            if (behind < count) {
                data.cursor = data.rows - 1;
                return 205;
            }
            data.cursor += count;
            return 0;
        }
        // Only method 4 arrives here, because Move refuses values outside 1 to 4.
        default:
            // From cursor 2, count 2 reaches row 0 with status 0, while count 3 stops at row 0
            // with 204. The test also keeps the unsigned subtraction from wrapping.
            if (data.cursor < count) {
                data.cursor = 0;
                return 204;
            }
            data.cursor -= count;
            return 0;
    }
}

std::uint32_t Move(std::uint8_t type, std::uint32_t key, std::uint32_t index, std::uint32_t method, std::uint32_t count) {
    constexpr const char* kOp = "ZDMAPI_MoveNcRecord";
    if (const std::uint32_t s = CheckManagerType(type, kOp, kSource)) return s;
    if (method < 1 || method > 4) return DM_FAULT(kOp, "Invalid Value, Move Methoid[%02lX].", static_cast<unsigned long>(method)), 17;
    // A count of 0 would otherwise succeed on a middle row without moving, and a loop that steps
    // until 205 would not end.
    if ((method == 3 || method == 4) && count == 0) count = 1;
    if (!Lock(kOp, kSource)) return 146;
    DataArea area = TheDataArea();
    NcSection* s = nullptr;
    std::uint32_t status = CheckDataKey(key, kOp, StaleText::Other);
    if (status == 0) status = FindOpenSection(area, index, kOp, s);
    if (status == 0) {
        status = MoveCursor(area, *s, method, count, kOp);
        if (status != 0) DM_FAULT(kOp, "Record failed to move.");
    }
    Unlock();
    return status;
}

}  // namespace

int ZDMAPI_GetNcItemValue(std::uint8_t managerType, std::uint32_t dataKey, std::uint32_t index, const char* name,
                          char* buffer, std::uint32_t* size, std::int32_t* type, ERROR_INFO* info) {
    if (info == nullptr) return DM_FAULT("ZDMAPI_GetNcItemValue", "ERROR_INFO is NULL."), 0;
    *info = ERROR_INFO{0, 0};
    ZDMAPI_Init();
    return Answer(managerType, GetItem(managerType, dataKey, index, name, buffer, size, type), info);
}

// A caller can step through a list with method 3 until the code word carries 205, reading the
// items of each row in between.
int ZDMAPI_MoveNcRecord(std::uint8_t managerType, std::uint32_t dataKey, std::uint32_t index, std::uint32_t method,
                        std::uint32_t count, ERROR_INFO* info) {
    if (info == nullptr) return DM_FAULT("ZDMAPI_MoveNcRecord", "ERROR_INFO is NULL."), 0;
    *info = ERROR_INFO{0, 0};
    ZDMAPI_Init();
    return Answer(managerType, Move(managerType, dataKey, index, method, count), info);
}
