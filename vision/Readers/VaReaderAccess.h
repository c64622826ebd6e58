#pragma once
// The job access that every vision reader shares (part shapes, top views, marks): reading a key's
// data block and making its data handle with the reader's own codes, opening and closing a list
// of sections, the short and long item reads into buffers the reader keeps, and the reports of a
// read fault and of missing data.
#include "MessageCodes.gen.h"
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t kVaNoSection = 210;
inline constexpr std::uint32_t kVaCloseDataFailed = kMsg2120;

// Hands the status and a finding without texts (layout 0) to the vision relay, then clears the
// status; answers 1.
std::int32_t VaReportItemError(ERROR_INFO* status);
// Hands the status and a warning (layout 2, severity "W") naming the reader's key to the relay,
// then clears the status; answers 1.
std::int32_t VaReportDataName(ERROR_INFO* status, const char* key);

// The codes a reader reports for its block: no data for the key (warning with the key, not
// reported by a tolerant reader), the block read failed, making the data handle failed.
struct VaBlockCodes {
    std::uint32_t noData, readFailed, createFailed;
};

// The handles of one reader's block.
struct VaBlockHandles {
    std::int32_t block = 0;
    std::int32_t data = 0;
    std::int32_t created = 0;  // 1 once the data handle was made (the reader closes it)
};

// Reads the block and makes its data handle, reporting a failure with the reader's codes (status
// {code, job-access code}, then cleared); answers 1 whatever happened (no data handle after a
// failure). Low byte 193 or 97 of the block read, or 193 of the data handle, is "no data".
std::int32_t VaOpenBlock(std::int32_t jobHandle, std::int32_t recordKind, const char* key, const char* blockPath,
                         bool tolerant, const VaBlockCodes& codes, VaBlockHandles& handles, ERROR_INFO* status);
// Closes the data handle when the reader made it, reporting a failure as {kMsg2120, code}.
void VaCloseBlock(VaBlockHandles& handles);

// Opens `count` sections (section index i for name i); a missing one (210) stays closed with
// the status cleared. 0 at once after another failure. Nothing is opened without a data handle.
std::int32_t VaOpenSections(std::int32_t dataHandle, const char (*names)[128], std::int32_t* sectionHandles,
                            int count, ERROR_INFO* status);
// Closes the open sections in order; a failure's status is kept and the rest still closed; 0 if
// any failed. Every handle is 0 afterwards.
std::int32_t VaCloseSections(std::int32_t dataHandle, std::int32_t* sectionHandles, int count, ERROR_INFO* status);

// Where an item is read: the data handle, the open section's handle and index, the item's name.
struct VaItemPlace {
    std::int32_t dataHandle;
    std::int32_t sectionHandle;
    std::uint32_t sectionIndex;
    const char* name;
};

// A reader's item buffers: a fixed buffer for short values and a long buffer from the vision
// data pool, taken when a value does not fit and kept for the reader's later long reads.
class VaItemBuffer {
public:
    static constexpr std::size_t kItemBufferSize = 1024;
    static constexpr std::uint32_t kFirstLongCapacity = 1022;  // two bytes stay for the line preparation
    static constexpr std::uint32_t kLongTextMin = 10;          // a shorter long value is no text

    VaItemBuffer() = default;
    ~VaItemBuffer();
    VaItemBuffer(const VaItemBuffer&) = delete;
    VaItemBuffer& operator=(const VaItemBuffer&) = delete;

    // A value of up to 1,023 characters. Answers 1: the text on success (empty for length 0), no
    // text for a missing item or value (its code stays in the status), and no text after any
    // other failure, reported as {faultCode, code}. A closed section gives status code 210.
    std::int32_t ReadShort(const VaItemPlace& at, const char** text, std::uint32_t faultCode, ERROR_INFO* status);
    // A value of any length; the text is set only for a length of 10 or more (any length after a
    // second read into a grown buffer of the reported length + 2). 0 when the second read failed
    // or the pool gave no buffer (the old one is kept). Two spare bytes follow the text.
    std::int32_t ReadLong(const VaItemPlace& at, char** text, std::uint32_t* length, std::uint32_t faultCode,
                          ERROR_INFO* status);

private:
    std::int32_t Get(const VaItemPlace& at, char* buffer, std::uint32_t capacity, ERROR_INFO* status);

    char m_itemBuffer[kItemBufferSize] = {};
    char* m_longBuffer = nullptr;
    std::uint32_t m_longCapacity = 0;
    std::uint32_t m_itemLength = 0;
    std::int32_t m_valueType = 0;
};
