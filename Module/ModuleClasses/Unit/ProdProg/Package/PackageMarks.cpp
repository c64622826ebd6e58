// The marks on a tray package (item "MarkOnTray"): a heading line, then one line per mark,
// "number,name,x,y". Lines end at CR or NUL; a line is read up to its 79th character.
#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "platform/TextCopy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint32_t kTooManyMarks = kMsg5A42;
constexpr std::uint32_t kMarkOnOtherPackage = kMsg5A4B;
constexpr std::size_t kLineSize = 80;  // a line's buffer; the rest of a longer line is not read
constexpr int kFields = 4;

// The lines of the text that hold at least one character; CR and NUL end a line.
std::vector<std::string_view> Lines(const char* text) {
    std::vector<std::string_view> lines;
    const std::string_view all(text);
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find('\r', start), all.size());
        if (end > start) lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The four comma-separated fields of a mark line, blanks, tabs and double quotes dropped.
struct MarkFields {
    char field[kFields][kLineSize] = {};
};

MarkFields Split(std::string_view line) {
    MarkFields f;
    if (line.size() >= kLineSize) line = line.substr(0, kLineSize - 1);
    int index = 0;
    std::size_t length = 0;
    for (const char c : line) {
        if (c == ',') {
            if (++index == kFields) break;
            length = 0;
        } else if (c != ' ' && c != '\t' && c != '"') {
            f.field[index][length++] = c;
        }
    }
    return f;
}

bool IsTrayUnitStage(std::int16_t stage) { return stage == 6 || stage == 20 || stage == 7; }

}  // namespace

int CUnitCorePartPackage::PriSetMarkOnTrayInfo(const UnitRow& row, const ItemRead& read, ErrStatus* status) {
    if (PriRowRecord(row.area, read.record) == nullptr) return PriNoRecord(row, status);
    if (read.text[0] == '\0') return 1;
    PackageRecord& r = m_pRecords[read.record];
    r.markCount = 0;
    const std::vector<std::string_view> lines = Lines(read.text);
    const std::size_t marks = lines.empty() ? 0 : lines.size() - 1;  // the first line is a heading
    const char* args[] = {r.packageName, r.packType};
    if (StrCmpNoCase(r.packType, "Tray") != 0) {
        if (marks >= 1) ReportValueRangeError("PriIsMarkOnTrayPackage", __LINE__, kMarkOnOtherPackage, 2, args, status);
        return 1;
    }
    if (marks < 2) return 1;
    std::int16_t stage = 0;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    if (module == nullptr || !module->GetProgStageType1(&stage, status)) return 0;
    if (!IsTrayUnitStage(stage)) return 1;
    if (marks > kMarksOnPackage) return ReportValueRangeError(row.func, __LINE__, kTooManyMarks, 1, args, status);
    r.markCount = static_cast<std::int16_t>(marks);
    for (std::size_t m = 0; m < marks; ++m) {
        const MarkFields f = Split(lines[m + 1]);
        if (f.field[1][0] != '\0') CopyText(r.markName[m], f.field[1]);
        if (f.field[2][0] != '\0') r.markX[m] = std::strtod(f.field[2], nullptr);
        if (f.field[3][0] != '\0') r.markY[m] = std::strtod(f.field[3], nullptr);
    }
    return 1;
}
