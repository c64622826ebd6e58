/*
 * Gives the readers one set of calls over two sources. In image mode the calls pass to the job
 * API. Otherwise opening a block only records its names, opening a section composes a path into a
 * slot, and reading an item completes that path and asks the host. Mode, names and slots are
 * shared by all callers, so the mode has to stay the same from opening to closing, and in the
 * host-reader mode one block is worked on at a time.
 */
#include "Readers/VaSectionAccess.h"

#include "Interface/LibraryContext.h"
#include "JobAccess/ZibJob.h"
#include "platform/TextCopy.h"

#include <cstdio>
#include <cstring>

namespace {

// Any value but 0 would do as a mark, since 0 makes the later calls return without doing anything.
constexpr std::int32_t kHostHandle = -1;

bool ImageMode() { return VaGetSectionAccessState().accessMode == kVaImageAccess; }

void Fail(ERROR_INFO* status, std::uint32_t code) {
    if (status != nullptr) status->ErrCode = code;
}

// The slot of a section index (used modulo 2^24), or null outside the slots.
char* Slot(std::uint32_t sectionIndex) {
    // The mask drops the top byte: 0x1000003 uses slot 3, while index 12 is outside the slots.
    const std::uint32_t index = sectionIndex & 0xFFFFFF;
    if (index >= kVaSectionSlots) return nullptr;
    return VaGetSectionAccessState().sectionPaths[index];
}

template <class T>
void Put(T* out, T value) {
    if (out != nullptr) *out = value;
}

std::uint32_t* AsHandle(std::int32_t* handle) { return reinterpret_cast<std::uint32_t*>(handle); }
std::uint32_t Handle(std::int32_t handle) { return static_cast<std::uint32_t>(handle); }

}  // namespace

VaSectionAccessState& VaGetSectionAccessState() {
    // Static storage starts zeroed, so the host-reader mode applies until a mode is set.
    static VaSectionAccessState state{};
    return state;
}

void VaSetAccessMode(std::int32_t mode) { VaGetSectionAccessState().accessMode = mode; }

void VaSetPartShapeBlock(std::int32_t recordKind, const char* blockPrefix, const char* recordName) {
    VaSectionAccessState& s = VaGetSectionAccessState();
    // A prefix too long for the path is cut, and a null one leaves just "PARTSHAPE.".
    std::snprintf(s.blockPath, sizeof s.blockPath, "PARTSHAPE.%s", blockPrefix != nullptr ? blockPrefix : "");
    s.recordKind = recordKind;
    CopyText(s.recordName, recordName);
}

void VaSetPartNoBlock(std::int32_t recordKind, const char* recordName) {
    VaSectionAccessState& s = VaGetSectionAccessState();
    CopyText(s.blockPath, "PARTNO.");
    s.recordKind = recordKind;
    CopyText(s.recordName, recordName);
}

std::int32_t VaReadBlock(std::int32_t jobHandle, std::int32_t recordKind, const char* recordName,
                         const char* blockPath, std::int32_t* blockHandle, ERROR_INFO* status) {
    // Answers 1 without touching the block handle, so the caller must have set it to 0 beforehand.
    if (jobHandle == 0) return 1;
    if (ImageMode())
        return ZibJobReadBlock(Handle(jobHandle), recordKind, recordName, blockPath, AsHandle(blockHandle), status);
    // Nothing is fetched here, so a record without data is not noticed until its items are read.
    // These names replace those of the block before, and item reads use the newest kind and record
    // name even for sections opened earlier.
    VaSectionAccessState& s = VaGetSectionAccessState();
    CopyText(s.recordName, recordName);
    s.recordKind = recordKind;
    CopyText(s.blockPath, blockPath);
    Put(blockHandle, kHostHandle);
    return 1;
}

std::int32_t VaCreateData(std::int32_t blockHandle, std::int32_t* dataHandle, ERROR_INFO* status) {
    if (blockHandle == 0) return 1;
    if (ImageMode()) return ZibJobLocalCreateData(Handle(blockHandle), AsHandle(dataHandle), status);
    Put(dataHandle, kHostHandle);
    return 1;
}

std::int32_t VaCloseData(std::int32_t dataHandle, ERROR_INFO* status) {
    // The host-reader mode holds nothing behind a data handle, so there is nothing to release.
    if (dataHandle == 0 || !ImageMode()) return 1;
    return ZibJobLocalCloseData(Handle(dataHandle), status);
}

std::int32_t VaOpenSection(std::int32_t dataHandle, const char* sectionName, std::int32_t* sectionHandle,
                           ERROR_INFO* status, std::int32_t namingFlag, std::uint32_t sectionIndex) {
    if (dataHandle == 0) return 1;
    if (ImageMode()) return ZibJobLocalOpenSection(Handle(dataHandle), sectionName, AsHandle(sectionHandle), status);
    char* slot = Slot(sectionIndex);
    if (slot == nullptr) {
        Fail(status, kVaBadArgument);
        return 0;
    }
    if (namingFlag == 1) {
        // The part before the first dot is replaced by the block path: "A.PROCESS.LEAD" with block
        // path "PARTSHAPE.A" gives "PARTSHAPE.A.PROCESS.LEAD". A dot inside the prefix would end
        // it too early.
        const char* suffix = sectionName != nullptr ? std::strchr(sectionName, '.') : nullptr;
        // A composed name longer than the slot is cut, as every slot text is.
        if (std::snprintf(slot, kVaPathSize, "%s%s", VaGetSectionAccessState().blockPath,
                          suffix != nullptr ? suffix : "") < 0)
            slot[0] = '\0';
    }
    // Section 0 gives -1 and section 3 gives -4, so no open section has handle 0. The handle is
    // not decoded again, and later calls find the slot by the section index they are given.
    Put(sectionHandle, static_cast<std::int32_t>(-1 - static_cast<std::int32_t>(sectionIndex & 0xFFFFFF)));
    return 1;
}

std::int32_t VaCloseSection(std::int32_t dataHandle, std::int32_t sectionHandle, ERROR_INFO* status,
                            std::int32_t /*unused*/, std::uint32_t sectionIndex) {
    if (dataHandle == 0 || sectionHandle == 0) return 1;
    if (ImageMode()) return ZibJobLocalCloseSection(Handle(dataHandle), Handle(sectionHandle), status);
    char* slot = Slot(sectionIndex);
    if (slot == nullptr) {
        Fail(status, kVaBadArgument);
        return 0;
    }
    // Empties the path, so items of this section cannot be found under it until it is opened
    // again.
    std::memset(slot, 0, kVaPathSize);
    return 1;
}

std::int32_t VaGetItem(std::int32_t dataHandle, std::int32_t sectionHandle, const char* itemName, char* buffer,
                       std::uint32_t* length, std::int32_t* valueType, ERROR_INFO* status,
                       std::int32_t namingFlag, std::uint32_t sectionIndex) {
    // Answers 1 with buffer and length untouched, so a caller has to check its handles to tell
    // this from a value that was read.
    if (dataHandle == 0 || sectionHandle == 0) return 1;
    if (ImageMode())
        return ZibJobLocalGetItemValue(Handle(dataHandle), Handle(sectionHandle), itemName, buffer, length, valueType,
                                       status);
    // From here on the value type is not written and keeps what the caller had in it.
    if (namingFlag != 1) return 1;
    const char* slot = Slot(sectionIndex);
    if (slot == nullptr || length == nullptr || buffer == nullptr) {
        Fail(status, kVaBadArgument);
        return 0;
    }
    char path[kVaPathSize];
    const int composed = std::snprintf(path, sizeof path, "%s.%s", slot, itemName != nullptr ? itemName : "");
    const VaSectionAccessState& s = VaGetSectionAccessState();
    // A cut path could name a different item, so the host is asked only when the whole path
    // fitted.
    const char* value = composed >= 0 && static_cast<std::size_t>(composed) < sizeof path
                            ? ReadSimpleItemWrapper(s.recordKind, s.recordName, path)
                            : nullptr;
    if (value == nullptr) {
        Fail(status, kVaNoItem);
        return 0;
    }
    const std::size_t n = std::strlen(value);
    // The capacity is saved first because the same variable then returns the length, which a
    // caller needs to size a larger buffer.
    const std::uint32_t capacity = *length;
    *length = static_cast<std::uint32_t>(n);
    // Equality fails too, as the terminator needs a byte: with capacity 1022 a value of 1021
    // characters fits and one of 1022 does not.
    if (n >= capacity) {
        Fail(status, kVaValueTooLong);
        return 0;
    }
    std::memcpy(buffer, value, n + 1);
    return 1;
}
