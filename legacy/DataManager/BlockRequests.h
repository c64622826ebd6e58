#pragma once
// The block requests of the in-library data manager (builds that read the job block by block):
// one job block, or a selection of records that the host's job server makes, at a time. Each
// call checks its arguments and the opened job, sends one request on the job (manager type 1)
// or line (3) request channel and reads the answer.
//
// Answers 1 with code 0, or 0 with the code word 0x6E00 plus the status (0x6F00 plus it for
// manager type 3): 17 bad argument, 18 no such open job, 22 answer parameter missing or short,
// 145 block too large, 146 lock, task or head failure, 177 send failure or negative answer, any
// other the server's result byte. A missing status record answers 0.
#include <cstdint>

#include <platform/ErrorInfo.h>

// One block (data type, data name, block path) into the read area; its JobDataKey.
int ZDMAPI_MgrReadBlock(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t dataType, const char* dataName,
                        const char* blockPath, std::uint32_t* jobDataKey, ERROR_INFO* info);
// The records of a block that meet one condition (connector 0) or two (1 both, 2 either).
int ZDMAPI_MgrCountBlockFilter(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t dataType,
                               const char* dataName, const char* blockPath, const char* itemName1,
                               const char* itemValue1, std::uint32_t operator1, const char* itemName2,
                               const char* itemValue2, std::uint32_t operator2, std::uint32_t connector,
                               std::uint32_t* recordCount, std::uint32_t* filterId, ERROR_INFO* info);
// The records of the first block whose item equals the item of a record of the second.
int ZDMAPI_MgrCountBlockConnect(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t dataType1,
                                const char* dataName1, const char* blockPath1, const char* itemName1,
                                std::uint32_t dataType2, const char* dataName2, const char* blockPath2,
                                const char* itemName2, std::uint32_t* recordCount, std::uint32_t* filterId,
                                ERROR_INFO* info);
// The records of the second block that the reference lists of the selected records of the first
// point to.
int ZDMAPI_MgrCountRefListId(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t dataType1,
                             const char* dataName1, const char* blockPath1, const char* itemName1,
                             const char* itemValue1, std::uint32_t operator1, const char* itemName2,
                             const char* itemValue2, std::uint32_t operator2, std::uint32_t connector,
                             std::uint32_t dataType2, const char* dataName2, const char* blockPath2,
                             std::uint32_t* recordCount, std::uint32_t* filterId, ERROR_INFO* info);
// The records of a selection into the read area as one block image; its JobDataKey.
int ZDMAPI_MgrReadBlockFilterId(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t filterId,
                                std::uint32_t* jobDataKey, ERROR_INFO* info);
// Releases a selection on the server.
int ZDMAPI_MgrFreeFilterId(std::uint8_t managerType, std::uint32_t fileId, std::uint32_t filterId, ERROR_INFO* info);

// Request kinds of the block requests.
namespace blockreq {
inline constexpr std::uint8_t kReadBlock = 0x2A, kCountFilter = 0xB1, kCountConnect = 0xB2, kReadFilter = 0xB5,
                              kFreeFilter = 0xB7, kCountRefList = 0xB8;
}  // namespace blockreq
