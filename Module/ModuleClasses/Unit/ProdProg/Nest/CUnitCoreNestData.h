#pragma once
// Nests of the module: the nozzle changers and autotool stations at the six nest positions, each
// with its entry in MACHINECONFIG.NESTCONFIG, its nest type's HEADER, MARK, NOZZLEID and NEST
// sections and the nozzles that MACHINECONFIG.NESTSETUP puts into its sockets. The nest "ZGNSC"
// of the glue head is a built-in one-socket nest. One core per core index (job area x 2 + side);
// findings use the codes of group 0x55, are reported and loading goes on.
//
// Getters answer 1 with the value, or 0 with the status {code, 0} and the output untouched:
// kFault5504 position above 5, kFault5502 no nest (or no socket array) at the position, kFault5503 socket
// index outside the socket total, kFault5505 a socket without nozzle; a null output or status is
// the internal fault kFault5501.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Nest/NestRecords.h"

#include <cstdint>

class CUnitCoreNestData : public BUnitCore, public StationAreas {
public:
    static constexpr std::uint32_t kErrBase = kMsg5507;
    static constexpr std::uint32_t kUnitCode = kFault5501;  // a setter without its record, an entry index too big
    static constexpr std::uint32_t kNoData = kFault5502;
    static constexpr std::uint32_t kIndexRange = kFault5503;
    static constexpr std::uint32_t kPosRange = kFault5504;
    static constexpr std::uint32_t kMarkRange = kFault5528;  // a mark index outside the marks read
    static constexpr std::uint32_t kNoNozzle = kFault5505;
    static constexpr std::uint32_t kAllocFailed = kFault5506;
    static constexpr std::uint32_t kNoModuleNumber = kFault5508;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreNestData* GetInstance(int coreIndex);

    explicit CUnitCoreNestData(int coreIndex) : BUnitCore("CUnitCoreNestData", kErrBase, kUnitCode, coreIndex) {}

    // Loads the nests of the six names (an empty name or "None" leaves its position empty; "ZGNSC"
    // is the built-in nest; "XAMOA" and "XAMEC" bring their partner two positions on) from the
    // MACHINECONFIG block's local data. 0 only for a failed allocation (kFault5506), a setter without
    // its record (kFault5501), the own module number not known (kFault5508), a NESTSETUP socket number
    // outside the socket total (after its kMsg5519) or a failed job-access walk.
    int CreateNestData(std::int16_t index, const char (*names)[kNestNameSize], std::uint32_t localData,
                       ErrStatus* status);
    // Gives the records of every position back to the program pool (the index is not read).
    void ClearInsideData(std::int16_t index = 0);
    void ClearInsideDataNestIndex(std::int16_t position);

    // --- Getters (position 0 to 5 first, status last) ---------------------------------------
    int GetProgNestNickname(std::int16_t position, char* value, ErrStatus* status);  // 36 characters
    // The mark position Y of mark m at nest position p, negated for an odd p (die-pickup builds).
    // 0 and {code, 0}: p above 5 kFault5504, m outside the marks read kFault5528, no nest record kFault5502.
    int GetProgMarkNumber(std::int16_t position, std::int16_t mark, double* value, ErrStatus* status);
    // 1 with the flag: either of marks 0 and 1 of the position lies below -158.0 mm (a long
    // nozzle station); 0 when a mark cannot be had (the getter's status).
    int IsLongNozzleStation(std::int16_t position, std::int32_t* flag, ErrStatus* status);
    int GetProgSocketTotal(std::int16_t position, std::uint16_t* value, ErrStatus* status);
    int GetProgNestUnitID(std::int16_t position, char* value, ErrStatus* status);  // 8 characters
    int GetProgHeadType(std::int16_t position, std::int16_t* value, ErrStatus* status);
    // Negated at the odd positions 1, 3 and 5 (the nests facing the other side).
    int GetProgSocketPosY(std::int16_t position, std::int16_t socket, double* value, ErrStatus* status);
    int GetProgToolType(std::int16_t position, std::int16_t socket, char* value, ErrStatus* status);  // 8 characters
    // 16 characters; a socket without nozzle fails with kFault5505.
    int GetProgNzlNickname(std::int16_t position, std::int16_t socket, char* value, ErrStatus* status);
    int GetProgSocketInterfereStatus(std::int16_t position, std::int16_t socket, std::int16_t* value,
                                     ErrStatus* status);
    int SetProgSocketInterfereStatus(std::int16_t position, std::int16_t socket, std::int16_t value,
                                     ErrStatus* status);

    // --- Socket queries ------------------------------------------------------------------------
    // *exists 1 for a nest with a nickname, answer 1; no nest: 0 with kFault5502 left, answer 1; an
    // empty nickname or another failure: 0, answer 0.
    int IsExistNest(std::int16_t position, std::int32_t* exists, ErrStatus* status);
    // 1 when the socket is the first of a socket group of its nest unit ("XEBU" groups by three,
    // "XEBO" and "XIRO" by two), else 0.
    int IsSocketGroupTop(std::int16_t position, std::int16_t socket) const;
    // "VK" 1, "VY" 2, "VYJ" 3 (any case), anything else 0.
    static std::int32_t GetToolTypeCode(const char* toolType);
    // Heads other than 20 (ZK) and 25 (ZW): 1. These two: 1 when the nozzle's tool type (5 when
    // the nozzle is unknown) is the wanted code, else 0.
    int IsNozzleToolTypeMatch(std::int16_t headType, std::int32_t wanted, const char* nozzle, ErrStatus* status);

    // --- Consistency checks (each reports its findings and answers 1) -------------------------
    // Releases 0020 to 0026 (NestBalance.cpp): the two heads of equal type stock each nozzle in
    // as many stations of their nests (kMsg5532, sub-code the head with fewer, texts the nozzle and
    // both counts); not with "IgnoreRangeCheck", on a line of machine type 1 or without both
    // nests. Answers 1.
    int CheckNestBalance(ErrStatus* status);
    // On the check floor, Check/ProdProg/Nest/NestChecks.cpp:
    // Every holder's nozzle in a socket of the nest positions in use, one socket a holder: kMsg5530
    // [nozzle, head number, nozzle-changer hint]. Off with "IgnoreRangeCheck".
    int CheckHolderNozzleInNest(ErrStatus* status);
    // Head 1 of type 20 (ZK) or 25 (ZW): every holder's nozzle of the tool sockets of station 0 in
    // a socket of nest 1 of its tool type, one socket a holder: kMsg5530 [nozzle, "", "1"]. Off
    // with "IgnoreRangeCheck".
    int CheckToolSetupNozzleInNest(ErrStatus* status);
    // The first set-up nozzle that the available nozzles do not know: kMsg5534 [nozzle].
    int CheckNestNozzleAvail(ErrStatus* status);
    // Machine type 1, head 1 of type 3, 4, 8, 11, 16, 17 or 18: each set-up nozzle of nest 1 that
    // does not fit the head: kMsg553A [head name, nozzle].
    int IsNozzleMatchForHeadType(ErrStatus* status);
    // The first part with placements whose load check, pressure sensor, place pressure or
    // pressure-control nozzle asks for a nozzle that the nests cannot give for it: kMsgB001 [shape,
    // nozzle] on tool heads, else kMsg5533 [shape, nozzle, minimum, maximum].
    int CheckLoadCheckNozzleOfParts(ErrStatus* status);
    // 0 when a nozzle of the nests that could pick the shape cannot do the load check, else 1.
    int PriCheckLoadCheckNozzleSize(std::int16_t shape);
    // Large custom nozzles on the two holders of a ZOM head: kMsg560B {holder} [holder]. Off with
    // "IgnoreRangeCheck".
    int CheckInterfereNeighbourHolder(ErrStatus* status);
    // Head 1 of type 13 (ZOKM): each nozzle of nest 1 of 24.0 mm backlight diameter or more: kMsg5543.
    int CheckNestNozzleDiameterLimit(ErrStatus* status);
    // Each tool nozzle (or unknown nozzle) of nest 1: kMsg5545 [nozzle, "Tool"].
    int CheckNestNozzleType(ErrStatus* status);
    // Each nozzle of nest 1 whose tool type is not its socket's: kMsg5546 ["1", nickname, socket
    // number, socket tool type, nozzle tool-type name].
    int CheckNestSocketToolType(ErrStatus* status);

    // --- Nozzle availability of a part (lengths in micrometres) -------------------------------
    // Whether a holder of the head type (with the autotool type code of tool heads) can fetch a
    // nozzle that picks and places the part of the part-number index from the nests in use. The
    // findings are reports (kMsg5531, kMsg553B to kMsg553D, kMsgAB72 for no nozzle; kMsg5535 to kMsg5539, kMsg5542
    // and kMsg5544 for a named nozzle that cannot serve the part); always 1. Off with
    // "IgnoreRangeCheck".
    int PriIsExistNeedNozzle(std::int16_t headType, std::int32_t toolType, std::int16_t part, ErrStatus* status);
    // The nozzle length the part needs when its shape names no nozzle (0: any length); 0 when the
    // part is too tall for the head.
    int GetNeedNozzleLength(std::int16_t headType, std::int16_t part, std::int32_t* length, ErrStatus* status);
    // The nozzle length needed by the head type for part height, pin length and board excess
    // (`nozzle` empty: none named). 1 with *length set; 0 after a report (kMsg5535, kMsg5536, kMsg5542),
    // for a part too tall or a named nozzle that is not available.
    int PriGetNozzleLength(std::int16_t headType, std::int16_t part, const char* nozzle, std::int32_t height,
                           std::int32_t pin, std::int32_t excess, std::int32_t* length, ErrStatus* status);
    // A claw nozzle on a ZQ head (6) against the part's heights: 0 after kMsg5542 or for an unknown
    // nozzle; other heads 1.
    int PriCheckClawHeight(std::int16_t headType, std::int16_t part, std::int16_t shape, const char* nozzle,
                           std::int32_t height, std::int32_t pin, std::int32_t excess, ErrStatus* status);
    // A big custom or tool nozzle on ZUP or ZOM heads against part height plus pin length: 0 after
    // kMsg5537 or kMsg5538, else 1.
    int PriCheckPartSize(std::int16_t headType, std::int16_t part, const char* nozzle, std::int32_t height,
                         std::int32_t pin, ErrStatus* status);
    // The side check the part asks of its nozzle on the head type: 0 none, 1 place check, 2 part
    // height check, 3 upside-down check, 4 skew check with part height check. 0 when a setting
    // of the part cannot be read.
    int IsNeedSideCheckNozzle(std::int16_t headType, std::int32_t toolType, std::int16_t sensorType,
                              std::int16_t part, std::int32_t* sideCheck, ErrStatus* status);
    // A socket of the position that serves the part's side check with the named nozzle (tip
    // position 0); without side check any socket. 1 also when the check cannot be made.
    int IsExistSideCheckNozzle(std::int16_t headType, std::int32_t toolType, std::int16_t part,
                               std::int16_t position, const char* nozzle);

    // --- Nozzle searches of one nest position (1 found, 0 not; they never report) --------------
    // A flag of 0 or more passes over the first sockets of the socket groups; a negative flag
    // searches every socket. Lengths in micrometres, sizes in millimetres.
    // The window (maximum, and minimum above which) of part height plus pin length that a chuck
    // nozzle of the length and chuck depth can pick: 25400 and 0, on ZOM heads (8, 17) less the
    // length beyond 18400 and 15490 for a nozzle shorter than 26000.
    static void PriGetChuckLengthLimit(std::int16_t headType, std::uint32_t length, std::uint32_t depth,
                                       std::uint32_t* maximum, std::uint32_t* minimum);
    // A socket holds the nozzle (any case).
    int IsExistNozzleInNest(std::int16_t position, const char* nozzle, std::int32_t flag) const;
    // A socket holds the nozzle, the nozzle is available and, with a length, of that length.
    int IsExistSameNzlInNestSetup(std::int16_t position, std::int32_t length, const char* nozzle,
                                  std::int32_t flag) const;
    // A socket holds a Standard nozzle of the tool type, not wide-range, of the length (when not
    // 0) and a size in the window; with the tip flag, of tip position 0.
    int IsExistNozzleInSizeRange(std::int16_t position, double minimum, double maximum, std::int32_t length,
                                 std::int32_t tipFlag, std::int32_t flag, std::int16_t headType, std::int32_t toolType);
    // As IsExistNozzleInSizeRange, the tip position 0 always asked; no such socket answers 0.
    int IsExistSkewCheckNozzleInSizeRange(std::int16_t position, double minimum, double maximum, std::int32_t length,
                                          std::int32_t tipFlag, std::int32_t flag, std::int16_t headType,
                                          std::int32_t toolType);
    // A socket holds a wide-range nozzle (not Custom) of a size in the window (a window of 0 to 0
    // asks for none: 0); with the tip flag, of tip position 0. Every socket is searched.
    int IsExistWideRangeNozzle(double minimum, double maximum, std::int16_t position, std::int32_t tipFlag,
                               std::int32_t toolType);

    // Read access for the tests and the checks of the nests.
    const NestRecord* Record(int position) const;
    const NestSocketRecord* Sockets(int position) const;

    // Item setters of the nest being loaded with steps of their own (the other rows of
    // NestSetters.cpp name the shared setter); the read's record is the socket index.
    int PriSetNestNickname(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetNzlClnBrushPos(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetSocketNum(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetClawMax(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Rows of the HEADER passed over: at positions 2 to 5 an item that is absent.
    bool PriSkipsAbsent(const UnitRow& row, const ItemRead& read) const;

private:
    int ChkParam(const char* func, std::int16_t position, const void* out, ErrStatus* status) const;
    int ChkParamPosMarkIdx(const char* func, std::int16_t position, std::int16_t mark, ErrStatus* status) const;
    // The nest positions (and heads) in use: 1 on a line of machine type 1, else 2.
    std::int16_t PriNestPositionsInUse() const;
    // The stations of the nest at `position` that hold the nozzle `name` (whole texts).
    int PriStationsWithNozzle(int position, const char* name) const;
    // The type of head 0 or 1 from the module data; 0 when it cannot be had.
    std::int16_t PriHeadType(int head) const;
    // The nozzle in a socket; null for none.
    const char* PriSocketNozzle(int position, int socket) const;
    bool PriSearched(std::int16_t position, std::int16_t socket, std::int32_t flag) const;
    int PriInSizeWindow(std::int16_t position, std::int16_t socket, double minimum, double maximum,
                        std::int32_t length, std::int16_t headType, std::int32_t toolType, std::int32_t* tip);
    // Reports the finding with its texts (the status cleared after).
    void PriReport(std::uint32_t code, std::uint32_t sub, int count, const char* const* args, ErrStatus* status);
    int ChkParam(const char* func, std::int16_t position, std::int16_t socket, const void* out,
                 ErrStatus* status) const;

    // The part's shape index, height and pin length (micrometres, cut) and the board excess; a
    // failed height or pin-length read is traced with the caller's name and counts as 0. False
    // when the part has no shape.
    bool PriPartHeights(std::int16_t part, const char* caller, std::int16_t* shape, std::int32_t* height,
                        std::int32_t* pin, std::int32_t* excess) const;
    // The side check at the position: with a part sensor on head 1 at position 0 the part's, else
    // 0. -1 when the module data are missing, 0 when a setting cannot be read, else 1.
    int PriSideCheck(std::int16_t headType, std::int32_t toolType, std::int16_t part, std::int16_t position,
                     std::int32_t* sideCheck, ErrStatus* status);
    int PriCreateNestData(std::int16_t position, const char* name, std::uint32_t localData, ErrStatus* status);
    int PriCreateNestData_NoSpec(std::int16_t position, const char* name, ErrStatus* status);
    int PriCreateCompatibleNestData(std::int16_t position, const char* name, std::uint32_t localData,
                                    ErrStatus* status);
    int PriAlocNstMonoDt(ErrStatus* status);
    int PriAllocPolyData(ErrStatus* status);
    int PriSetNestSpecName(const char* name, std::uint32_t localData, ErrStatus* status);
    // True (the status cleared) at the positions 2 to 5, whose sections may be missing.
    bool PriOptionalPosition(ErrStatus* status) const;
    int PriSetNestMonoDt(std::uint32_t localData, ErrStatus* status);
    int PriSetNestSpecHeader(std::uint32_t localData, ErrStatus* status);
    int PriSetNestEntries(std::uint32_t localData, bool marks, ErrStatus* status);
    int PriSetNestSpecData(std::uint32_t localData, ErrStatus* status);
    int PriSet1NestRec(CUnitSection& section, ErrStatus* status);
    int PriSetNestSetUpDt(std::uint32_t localData, ErrStatus* status);
    int PriSetMyNestSetupDt(CUnitSection& section, std::int32_t module, ErrStatus* status);
    int PriSet1NstSetupRec(CUnitSection& section, std::int32_t nestId, ErrStatus* status);
    // The section path of the nest type; false when the type name cannot
    // name a section of its own (empty, holding "." or too long).
    bool PriSpecPath(char* path, std::size_t size, const char* suffix) const;

    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // The rows' reports name the nest type, a socket's the nickname and the socket number.
    const char* PriRecordName(const UnitRow& row, std::int32_t record) const override;
    int PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                      const char* (&args)[kMaxArgs]) const override;
    // The number step of BUnitCore, an essential item's report keeping the status's SubErrCode:
    // kStore when *value is to be stored.
    int PriSetNumber(const UnitRow& row, const void* area, const char* text, int count, const char* const* args,
                     ErrStatus* status, double* value, bool checked = true);
    NestRecord* Nest() const { return m_pNest[m_sPos]; }
    NestSocketRecord* Socket(std::int32_t record) const;

    NestRecord* m_pNest[kNestPositions] = {};
    NestSocketRecord* m_pSockets[kNestPositions] = {};

    // State of the nest being loaded.
    std::int16_t m_sPos = 0;
    std::int32_t m_lSocket = -1;  // index of the NEST record's socket; -1 when it names none
    char m_szSocketNum[CUnitSection::kValueSize] = {};  // the record's "NESN", for the messages
};

// The item tables of the nest sections.
struct NestRows {
    WOX_STATION_TABLES
    static const UnitRow kNozzle;  // NESTSETUP: NCFNAME of a socket
};
