/*
 * Turns numeric setting codes into fixed display texts. Constant tables pair codes with texts;
 * lookup searches one table and returns either the matching text or the fallback chosen by the
 * formatter, and put copies it into the caller's buffer. GetModuleTypeName first picks a table by
 * kind, and GetHeadTypeNameWithTool can join two looked-up texts. No state changes between calls,
 * so the formatters can be called in any order.
 */
#include "DisplayName.h"

#include <cstdio>
#include <span>

namespace {

// The code is a plain int, so signed and unsigned 16-bit arguments both widen to it without
// changing value.
struct Name {
    int code;
    const char* text;
};

// Two spellings of the fallback text are the system's own: both are shown to users.
constexpr const char* kUnknown = "Unknown";
constexpr const char* kUnknow = "Unknow";

// Searches instead of indexing because the codes have gaps: kHead has no 14 or 24 and jumps from
// 27 to 101. The first match wins, so a second row with the same code would never be reached.
const char* lookup(std::span<const Name> table, int code, const char* fallback) {
    for (const Name& n : table)
        if (n.code == code) return n.text;
    return fallback;
}

// Writes nothing for a null buffer or size 0. Otherwise the text is cut and still terminated: size
// 4 turns "SOVE" into "SOV".
void put(char* buf, std::size_t size, const char* text) {
    if (buf && size) std::snprintf(buf, size, "%s", text);
}

// Covers other kinds than GetModuleTypeName: 11 gives "JAV" here but "Unknown" there, while 6 and
// 7 give "Unknown" here but "Kes" there.
constexpr Name kModuleKind[] = {{1, "JAV"}, {11, "JAV"}, {21, "JAV"}, {2, "JEK"}, {12, "JEK"}, {22, "JEK"}};
constexpr Name kJavRevision[] = {{1, "JAVS"},  {2, "JAV-2"}, {4, "JAV-2C"}, {5, "JAV-3"},
                                 {6, "JAV-3C"}, {8, "JAV-3S"}, {9, "JAV-3SE"}};
constexpr Name kJekRevision[] = {{1, "JEKS"},  {2, "JEK-2"},  {3, "JEK-2SP"}, {4, "JEK-2C"},
                                 {5, "JEK-3"}, {6, "JEK-3C"}, {7, "JEK-3L"},  {49, "JEK-3i"}};
constexpr Name kStage[] = {{0, "None"},      {1, "SOKA"},     {2, "SOVE"},     {3, "TUW"},       {4, "TUW2"},
                           {5, "TUK"},       {6, "TUKZ"},     {7, "TUKZE"},    {11, "SOKA-W"},   {12, "SOVE-W"},
                           {13, "TUW-W"},    {20, "TUKZ2"},   {22, "SOVE-W2"}, {23, "TUW-W2"},   {32, "SOVE-W3"},
                           {102, "SOVE-K"},  {103, "TUW-K"},  {112, "SOVE-WK"}, {122, "SOVE-W2K"}, {202, "SOVE-K2"},
                           {1001, "SOVE-S"}, {1002, "SOVE-S2"}};
constexpr Name kTraySize[] = {{0, "None"},          {1, "2inch"},         {2, "3inch"},
                              {3, "4inch(Standard)"}, {4, "4inch(Custom)"}, {5, "Strip Tape"}};
constexpr Name kHead[] = {{0, "None"},    {1, "ZIV"},    {2, "ZOK"},    {3, "ZUR"},      {4, "ZUP"},
                          {5, "ZEJ"},     {6, "ZQ"},     {7, "ZIVS"},   {8, "ZOM"},      {9, "ZIVHS"},
                          {10, "ZUV"},    {11, "ZURS"},  {12, "ZOD"},   {13, "ZOKM"},    {15, "ZAN"},
                          {16, "ZUPF"},   {17, "ZOMF"},  {18, "ZURSF"}, {19, "ZUVF"},    {20, "ZK"},
                          {21, "ZODD"},   {22, "CAMERA"}, {23, "DUMMY"}, {25, "ZW"},      {26, "ZIVL"},
                          {27, "ZUPV"},   {101, "ZG"},   {102, "ZH"},   {201, "ZR"},     {301, "ZIR-15"},
                          {302, "ZUT-10"}, {303, "ZUT-15"}, {304, "ZUT-20"}, {305, "ZIR-10"}, {999, "ZQ ATTACHER"}};
constexpr Name kTool[] = {{0, "None"}, {1, "VK"}, {2, "VY"}, {3, "VYJ"}};
// The row for -1 is reachable only because GetCameraTypeName takes a signed code; as an unsigned
// 16-bit value it would arrive as 65535 and match nothing.
constexpr Name kCamera[] = {{-1, "None"},     {0, "Standard"}, {1, "Side Light"}, {2, "Wide View"},
                            {3, "High Resolution"}, {4, "LOQ"}, {5, "LAQ"},        {6, "LJOI"},
                            {7, "LJOE"},      {8, "LJOA"},     {9, "LUQCL"},       {10, "LJOICL"},
                            {11, "LJOECL"},   {19, "LVUQCL"},  {23, "LAQCL"},      {24, "Side Light CL"},
                            {26, "LVJUQCL"}};
constexpr Name kCameraPos[] = {{0, "Center"}, {1, "Right"}};
constexpr Name kYesNo[] = {{0, "No"}, {1, "Yes"}};
constexpr Name kConveyor[] = {{0, "Standard"}, {1, "Single S"}, {2, "Extended Conveyor"}};
constexpr Name kSpeed[] = {{0, "High"}, {1, "Middle"}, {2, "Low"}, {3, "ULow"}};
constexpr Name kCoplanarity[] = {{1, "Sensor"}, {2, "3DVer1"}, {3, "3DVer2"}};
constexpr Name kNozzle[] = {{0, "Custom"}, {1, "Standard"}, {2, "Tool"}};
constexpr Name kTvrStand[] = {{1, "Standard"}};
// The last five formatters fall back on the first text of their list.
constexpr Name kHeadOperation[] = {{0, "Standard"}, {1, "TypeS"}, {2, "TypeA"}};
// A listed "unsupported" differs from an unlisted code: 2 gives "unsupported", but 3 gives "No".
constexpr Name kVacuumControl[] = {{0, "No"}, {1, "Auto"}, {2, "unsupported"}};
// The two assist mode texts are the longest in these tables, 27 characters plus the terminator, so
// they fit in DISPLAY_NAME_MAX.
constexpr Name kVacuumMode[] = {
    {0, "Low tackiness assist mode 1"}, {1, "Low tackiness assist mode 2"}, {2, "unsupported"}};
constexpr Name kSideBarcode[] = {{0, "None"}, {1, "GUMIX"}};
// There is no row for 0, so position 0 comes out as "Left", just like position 1.
constexpr Name kSidePosition[] = {{1, "Left"}, {2, "Right"}, {3, "Front"}, {4, "Back"}};

// The row order matters for tables used here: putting another row first changes the text of every
// unlisted code. Taking the array by reference keeps its size, so the first row is known to exist.
template <std::size_t N>
const char* first_fallback(const Name (&table)[N], int code) {
    return lookup(table, code, table[0].text);
}

}  // namespace

// The revision counts only for kinds 1 and 2, and an unlisted one falls back to the bare family
// text. Kind 1 with revision 5 gives "JAV-3", with revision 3 "JAV"; kind 2 with revision 49 gives
// "JEK-3i".
void GetModuleTypeName(std::uint16_t kind, std::uint16_t revision, char* buf, std::size_t size) {
    const char* text = kUnknown;
    if (kind == 1) text = lookup(kJavRevision, revision, "JAV");
    else if (kind == 2) text = lookup(kJekRevision, revision, "JEK");
    else if (kind == 6 || kind == 7) text = "Kes";
    put(buf, size, text);
}

void GetModuleKindName(std::uint16_t kind, char* buf, std::size_t size) {
    put(buf, size, lookup(kModuleKind, kind, kUnknown));
}
void GetStageTypeName(std::uint16_t type, char* buf, std::size_t size) {
    put(buf, size, lookup(kStage, type, kUnknown));
}
void GetTraySizeName(std::uint16_t tray, char* buf, std::size_t size) {
    put(buf, size, lookup(kTraySize, tray, kUnknow));
}
void GetHeadTypeName(std::uint16_t type, char* buf, std::size_t size) { put(buf, size, lookup(kHead, type, kUnknow)); }
void GetToolTypeName(std::uint16_t type, char* buf, std::size_t size) { put(buf, size, lookup(kTool, type, kUnknown)); }

// Head 20 with tool 2 gives "ZK(VY)", and head 25 with an unlisted tool gives "ZW(Unknown)". Head
// 1 gives "ZIV" whatever the tool.
void GetHeadTypeNameWithTool(std::uint16_t head, std::uint16_t tool, char* buf, std::size_t size) {
    const char* headText = lookup(kHead, head, kUnknow);
    if (head != 20 && head != 25) return put(buf, size, headText);
    // This path bypasses put, so it needs the same test of buffer and size.
    if (buf && size) std::snprintf(buf, size, "%s(%s)", headText, lookup(kTool, tool, kUnknown));
}

void GetCameraTypeName(std::int16_t type, char* buf, std::size_t size) {
    put(buf, size, lookup(kCamera, type, kUnknow));
}
void GetCameraPosName(std::uint16_t pos, char* buf, std::size_t size) {
    put(buf, size, lookup(kCameraPos, pos, kUnknow));
}
void GetYesNoName(std::int32_t flag, char* buf, std::size_t size) { put(buf, size, lookup(kYesNo, flag, kUnknow)); }
void GetConveyorTypeName(std::uint16_t type, char* buf, std::size_t size) {
    put(buf, size, lookup(kConveyor, type, kUnknow));
}
void GetSpeedName(std::uint16_t speed, char* buf, std::size_t size) { put(buf, size, lookup(kSpeed, speed, kUnknow)); }
// Code 0 has no row and reads "None", and so does any other unlisted code.
void GetCoplanaritySensorName(std::int32_t sensor, char* buf, std::size_t size) {
    put(buf, size, lookup(kCoplanarity, sensor, "None"));
}
void GetNozzleTypeName(std::uint16_t type, char* buf, std::size_t size) {
    put(buf, size, lookup(kNozzle, type, kUnknown));
}
void GetTvrStandName(std::uint16_t stand, char* buf, std::size_t size) {
    put(buf, size, lookup(kTvrStand, stand, "None"));
}
// Negative codes are unlisted too, so -1 reads "Standard".
void GetHeadOperationTypeName(std::int16_t type, char* buf, std::size_t size) {
    put(buf, size, first_fallback(kHeadOperation, type));
}
void GetVacuumBreakPressureControlName(std::int16_t control, char* buf, std::size_t size) {
    put(buf, size, first_fallback(kVacuumControl, control));
}
void GetVacuumBreakPressureModeName(std::int16_t mode, char* buf, std::size_t size) {
    put(buf, size, first_fallback(kVacuumMode, mode));
}
void GetSideBarcodeReaderName(std::int16_t reader, char* buf, std::size_t size) {
    put(buf, size, first_fallback(kSideBarcode, reader));
}
void GetSidePositionName(std::int16_t position, char* buf, std::size_t size) {
    put(buf, size, first_fallback(kSidePosition, position));
}
