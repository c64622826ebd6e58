/* WoxChk.h - the interface of the checker library WoxChk<release>.so for host programs (C and C++).
 *
 * A host loads the library, hands it a look-up function through which the library finds the
 * host's entries by name, starts a check with a start record and reads the check's message lines
 * from its message entries. docs/host-api.md shows the steps. Every layout here is a binary
 * interface: little-endian, texts zero-terminated, sizes and offsets as asserted. */
#ifndef WOXCHK_H
#define WOXCHK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define WOXCHK_STATIC_ASSERT(cond, why) static_assert(cond, why)
#define WOXCHK_EXTERN extern "C"
#else
#define WOXCHK_STATIC_ASSERT(cond, why) _Static_assert(cond, why)
#define WOXCHK_EXTERN extern
#endif
#define WOXCHK_API WOXCHK_EXTERN __attribute__((visibility("default")))

/* ---- Start records ---------------------------------------------------------------------- */

#define WOXCHK_LANE_NAME_SIZE 128

/* Lane kinds: how the lane's job is read. */
#define WOXCHK_LANE_HOST 1 /* through the host's job-reader entries */
#define WOXCHK_LANE_BASE 2 /* through the virtual base, from the host's job server */

/* One production lane (648 bytes). */
typedef struct DtchkLaneEntry {
    char jobName[WOXCHK_LANE_NAME_SIZE];
    char revision[WOXCHK_LANE_NAME_SIZE];
    uint16_t side;           /* 0 top, any other value bottom */
    uint16_t secondNameFlag; /* non-zero: the job is opened with name3 as its second name (its job group) */
    char name3[WOXCHK_LANE_NAME_SIZE];
    char name4[WOXCHK_LANE_NAME_SIZE]; /* the lane's machine model name */
    char name5[WOXCHK_LANE_NAME_SIZE];
    int32_t laneKind; /* WOXCHK_LANE_HOST, WOXCHK_LANE_BASE; any other value: not checked */
} DtchkLaneEntry;
WOXCHK_STATIC_ASSERT(sizeof(DtchkLaneEntry) == 648, "lane entry size");
WOXCHK_STATIC_ASSERT(offsetof(DtchkLaneEntry, side) == 256 && offsetof(DtchkLaneEntry, secondNameFlag) == 258,
                     "lane entry side");
WOXCHK_STATIC_ASSERT(offsetof(DtchkLaneEntry, name3) == 260 && offsetof(DtchkLaneEntry, name4) == 388,
                     "lane entry names");
WOXCHK_STATIC_ASSERT(offsetof(DtchkLaneEntry, name5) == 516 && offsetof(DtchkLaneEntry, laneKind) == 644,
                     "lane entry kind");

/* DtchkStart and DtchkStartTempJob: two lanes (a lane not used has a kind of 0). */
typedef struct DtchkStartRecord {
    DtchkLaneEntry lane[2];
} DtchkStartRecord;
WOXCHK_STATIC_ASSERT(sizeof(DtchkStartRecord) == 1296, "start record size");

/* One listed module of DtchkStartEx (8 bytes). */
typedef struct DtchkModuleEntry {
    int16_t moduleNumber;
    int16_t companion;
    uint8_t unused[4];
} DtchkModuleEntry;
WOXCHK_STATIC_ASSERT(sizeof(DtchkModuleEntry) == 8, "module entry size");

/* DtchkStartEx and DtchkStartExTempJob: two lanes and the modules to check, which follow the
 * record's fixed part back to back (moduleCount entries from offset 1312). */
typedef struct DtchkStartExRecord {
    DtchkLaneEntry lane[2];
    int32_t unused1;
    uint8_t unused2[4];
    int32_t unused3;
    int16_t moduleCount;
    int16_t pad;
} DtchkStartExRecord;
WOXCHK_STATIC_ASSERT(offsetof(DtchkStartExRecord, moduleCount) == 1308 && sizeof(DtchkStartExRecord) == 1312,
                     "extended start record layout");

/* DtchkmultiStart: lane entries back to back and their number (1 to 3), in natural layout. */
typedef struct DtchkMultiStartRecord {
    const DtchkLaneEntry* lanes;
    int32_t count;
} DtchkMultiStartRecord;

/* ---- Host entries ------------------------------------------------------------------------ */

/* Section handle of the host's job reader; 0 is a failure. */
typedef intptr_t ZibSectionHandle;

/* The job reader: a simple item by its dotted path, and sections walked record by record. */
typedef const char* (*JeZibReadSimpleItemFn)(int32_t kind, const char* key, const char* itemPath);
typedef ZibSectionHandle (*JeZibMOpenFn)(int32_t kind, const char* key, const char* sectionPath, int32_t side,
                                         const char* extraKey);
typedef int32_t (*JeZibMCloseFn)(ZibSectionHandle handle);
typedef int32_t (*JeZibMMoveFn)(ZibSectionHandle handle); /* JeZibMFirst, JeZibMLast, JeZibMNext */
typedef void (*JeZibMGetRecordFn)(void);
typedef const char* (*JeZibMGetValueFn)(ZibSectionHandle handle, const char* itemName);
/* Moves to record `record` of the section (0 the first): 1 on it, 0 when there is none. Optional:
 * without it the library moves record by record. */
typedef int32_t (*JeZibMGoToFn)(ZibSectionHandle handle, int32_t record);
/* Column-resolved reads, optional (both or neither): JeZibMColumn answers the column of an item
 * name in the section of the handle (0 up), fixed until the handle is closed, or -1 when the
 * section has no such item, whose reads by name then answer null on every record.
 * JeZibMColumnValue answers the value of a column of the handle's current record as
 * JeZibMGetValue answers it for the name that gave the column: 1 with the text in *text (not
 * copied, not zero-terminated; read up to *length bytes or its first zero byte) valid until the
 * handle's next call, or 0 when that read answers null (a short row, no record). Without them
 * the library reads every item by name. */
typedef int32_t (*JeZibMColumnFn)(ZibSectionHandle handle, const char* itemName);
typedef int32_t (*JeZibMColumnValueFn)(ZibSectionHandle handle, int32_t column, const char** text, size_t* length);
/* The values of `count` columns of the handle's current record at once, optional (used only beside
 * JeZibMColumn and JeZibMColumnValue): texts[i] and lengths[i] as JeZibMColumnValue answers them
 * for columns[i], texts[i] null (lengths[i] 0) where that answers 0; all valid until the handle's
 * next call. Answers the number of texts given. Without it the library reads column by column. */
typedef int32_t (*JeZibMColumnValuesFn)(ZibSectionHandle handle, int32_t count, const int32_t* columns,
                                        const char** texts, size_t* lengths);
/* The values of one column of `count` records from record `first` (0 the first) on, optional (used
 * only beside JeZibMColumn and JeZibMColumnValue): texts[i] and lengths[i] as JeZibMColumnValue
 * answers them for `column` on record first + i, texts[i] null (lengths[i] 0) where that answers 0;
 * all valid until the handle's next call. The handle's current record stays as it is. Answers the
 * number of records given: `count`, fewer where the section ends before, 0 from its end on.
 * Without it the library moves through the records to read a column of all of them. */
typedef int32_t (*JeZibMColumnRecordsFn)(ZibSectionHandle handle, int32_t column, int32_t first, int32_t count,
                                         const char** texts, size_t* lengths);
/* Message lines (code page 932): error, warning, information and log lines; `zero` is 0. */
typedef void (*JeZibMsgFn)(int32_t zero, const char* line);
typedef void (*JeZibNotifyTerminationFn)(void);
/* Non-zero: the user cancelled the check. */
typedef int32_t (*JeZibIsCancelFn)(void);

/* The host's look-up function: the entry of that exact name, or null. */
typedef void* (*ZibGetApiFn)(const char* name);

/* The host entries the library looks up: X(name, type, required). A missing required entry
 * makes every start answer 0; JeZibMGoTo, JeZibMColumn, JeZibMColumnValue, JeZibMColumnValues,
 * JeZibMColumnRecords and JeZibIsCancel may be missing (the check is never cancelled). */
#define WOXCHK_HOST_ENTRIES(X)                            \
    X(JeZibReadSimpleItem, JeZibReadSimpleItemFn, 1)      \
    X(JeZibMOpen, JeZibMOpenFn, 1)                        \
    X(JeZibMClose, JeZibMCloseFn, 1)                      \
    X(JeZibMFirst, JeZibMMoveFn, 1)                       \
    X(JeZibMLast, JeZibMMoveFn, 1)                        \
    X(JeZibMNext, JeZibMMoveFn, 1)                        \
    X(JeZibMGetRecord, JeZibMGetRecordFn, 1)              \
    X(JeZibMGetValue, JeZibMGetValueFn, 1)                \
    X(JeZibMGoTo, JeZibMGoToFn, 0)                        \
    X(JeZibMColumn, JeZibMColumnFn, 0)                    \
    X(JeZibMColumnValue, JeZibMColumnValueFn, 0)          \
    X(JeZibMColumnValues, JeZibMColumnValuesFn, 0)        \
    X(JeZibMColumnRecords, JeZibMColumnRecordsFn, 0)      \
    X(JeZibMsgError, JeZibMsgFn, 1)                       \
    X(JeZibMsgWarning, JeZibMsgFn, 1)                     \
    X(JeZibMsgInformation, JeZibMsgFn, 1)                 \
    X(JeZibMsgLogInformation, JeZibMsgFn, 1)              \
    X(JeZibNotifyTermination, JeZibNotifyTerminationFn, 1) \
    X(JeZibIsCancel, JeZibIsCancelFn, 0)

/* ---- Exports of the library --------------------------------------------------------------- */

/* Hands the library the host's look-up function (call first); answers it back, null on failure. */
WOXCHK_API ZibGetApiFn ZibRegisterToGetAPI(ZibGetApiFn getApi);
/* Binds the host entries and loads the language and vision-data libraries (second call). */
WOXCHK_API int32_t DtchkInitializeDll(void);
/* Frees what DtchkInitializeDll made (last call). */
WOXCHK_API void DtchkTerminateDll(void);
/* Each start checks the lanes of its record (a DtchkStartRecord, DtchkStartExRecord or
 * DtchkMultiStartRecord); 1 when the check passed, 0 when it failed or could not run. The
 * TempJob forms take the names of the lanes from a second record of the same kind. */
WOXCHK_API int32_t DtchkStart(void* record);
WOXCHK_API int32_t DtchkStartEx(void* record);
WOXCHK_API int32_t DtchkmultiStart(void* record);
WOXCHK_API int32_t DtchkStartTempJob(void* record, void* nameRecord);
WOXCHK_API int32_t DtchkStartExTempJob(void* record, void* nameRecord);
/* Writes the release number ("0540") into a buffer of at least 8 bytes. */
WOXCHK_API void DtchkGetVersion(char* buffer);
WOXCHK_API void DtchkDisplayWarning(int32_t value);
WOXCHK_API void DtchkDisplayWarning2(int32_t first, int32_t second);

/* The same exports as the types of the pointers that dlsym answers. */
typedef ZibGetApiFn (*ZibRegisterToGetAPIFn)(ZibGetApiFn getApi);
typedef int32_t (*DtchkInitializeDllFn)(void);
typedef void (*DtchkTerminateDllFn)(void);
typedef int32_t (*DtchkStartFn)(void* record);
typedef int32_t (*DtchkStartTempJobFn)(void* record, void* nameRecord);
typedef void (*DtchkGetVersionFn)(char* buffer);
typedef void (*DtchkDisplayWarningFn)(int32_t value);
typedef void (*DtchkDisplayWarning2Fn)(int32_t first, int32_t second);

/* ---- The stand-in job reader WoxJobReader.so ------------------------------------------------ */

/* For trying the library without a job database of one's own: WoxJobReader.so answers the
 * job-reader entries (JeZibReadSimpleItem to JeZibMColumnRecords) from one job file and exports them
 * under their entry names and types, so that a look-up function can hand them out as they are.
 * WoxJobReaderLoad loads a job image or its text form; 1 when loaded, 0 when the file cannot be
 * read or holds no job. */
WOXCHK_API int32_t WoxJobReaderLoad(const char* path);
typedef int32_t (*WoxJobReaderLoadFn)(const char* path);

#endif
