#pragma once
// The data-manager interface of the module: open, read and close a job on the base's data
// manager, and hand out the job image that a read copied into the NC data area.
//
// Every call fills the status record: status 0 clears the code and answers 1; any other
// data-manager status s gives the code 0x6E00 + s (0x6F00 + s for the line manager) and
// answers 0. Statuses: 17 invalid argument, 18 invalid file id, 22 data missing or short,
// 145 data too large, 146 lock or module address failure, 161 logon id given, 163 slot in use,
// 164 image still being built, 177 send failure or negative response, others a result code of
// the base. A missing status record answers 0.
#include <cstdint>
#include <mutex>

#include <platform/ErrorInfo.h>

inline constexpr std::uint8_t ZDMAPI_MGR_JOB = 1;
inline constexpr std::uint8_t ZDMAPI_MGR_LINE = 3;
inline constexpr std::uint32_t ZDMAPI_IMAGE_CAPACITY = 22527968;

// The control data of the one job slot, at the start of the read area; the image buffer follows
// it. The builds that read the job block by block also read and write it (legacy/DataManager),
// always under ZDMAPI_Lock().
struct NcReadArea {
    std::uint32_t fileId;
    std::uint32_t ncDataKey;   // the key of the image (JobDataKey)
    std::uint32_t size;        // valid bytes of the image
    std::uint32_t inUse;       // open flag
    std::uint32_t building;    // set while data analysed from the image is open; the close refuses
    std::uint32_t serverType;
    std::uint32_t dataType;
    std::uint8_t dataId[4];
};
static_assert(sizeof(NcReadArea) == 32, "control data of the read area");

struct ZdmAreas {
    NcReadArea* read = nullptr;
    std::uint8_t* image = nullptr;  // behind the control data
    std::uint32_t imageCapacity = 0;
    std::uint8_t* data = nullptr;   // the data area of the block analysis (null when not used)
    std::uint32_t dataSize = 0;
};

// Sizes of the image buffer and of the data area (0: none) that the first ZDMAPI_Init allocates;
// without a call the image holds ZDMAPI_IMAGE_CAPACITY bytes and there is no data area. False
// once the areas exist.
bool ZDMAPI_SetAreaSizes(std::uint32_t imageCapacity, std::uint32_t dataAreaSize);
// The areas (ZDMAPI_Init first). The data area starts with its key word, set to 0x01000000.
const ZdmAreas& ZDMAPI_Areas();
// The data manager's lock over the control data and both areas.
std::timed_mutex& ZDMAPI_Lock();
void ZDMAPI_SetLastErrorText(const char* text);

int ZDMAPI_MgrOpen(std::uint8_t managerType, const char* logonId, std::uint32_t openType, std::uint32_t serverType,
                   const char* fileName, const char* revision, std::uint32_t upperType, const char* upperName,
                   std::uint32_t dataType, std::uint32_t* fileId, ERROR_INFO* status);
int ZDMAPI_MgrClose(std::uint8_t managerType, std::uint32_t fileId, ERROR_INFO* status);
int ZDMAPI_MgrRead(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t* lineDataKey, ERROR_INFO* status);
// Address and size of the image read under `ncDataKey`; valid until the next read or close.
int ZDMAPI_GetNcData(std::uint8_t managerType, std::uint32_t ncDataKey, const void** image, std::uint32_t* size,
                     ERROR_INFO* status);

// Sets up the data manager once per load: the areas allocated and cleared, counters at 0x01000000.
void ZDMAPI_Init();
// The text of the last failure.
const char* ZDMAPI_LastErrorText();
