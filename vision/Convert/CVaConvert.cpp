#include "Convert/CVaConvert.h"

#include "Interface/LibraryContext.h"
#include "Convert/VisionIniFile.h"
#include "Builders/VaPartShapeBuilder.h"
#include "Interface/BDataCheckIF.h"
#include "legacy/Release/ReleaseProfile.h"
#include "w32/module.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// The machine-kind name of line 1 and a numeric field have these bounds; longer ones are outside
// the format (a name fails the table, a field drops its row).
constexpr std::size_t kMachineKindMax = 54;
constexpr std::size_t kNumberMax = 51;
constexpr std::size_t kEditMax = 50;
// A row's shutter speed that stands for its alternative shutter value (field 10).
constexpr std::uint32_t kAlternativeShutter = 0xFFFFFFFFu;

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool LineEnd(char c) { return c == '\r' || c == '\n'; }

// A number with automatic base (0x hex, leading 0 octal), read up to its first non-digit.
unsigned long Unsigned(const std::string& text) { return std::strtoul(text.c_str(), nullptr, 0); }
long Signed(const std::string& text) { return std::strtol(text.c_str(), nullptr, 0); }

// Reads one comma-separated field of a row from `p`, dropping blanks and line ends (a row may
// run over a line end). False when the text ends first; `fits` false when it is longer than `max`.
bool Field(const char*& p, std::string& out, std::size_t max, bool& fits) {
    out.clear();
    for (; *p != '\0'; ++p) {
        if (*p == ',') {
            ++p;
            fits = fits && out.size() <= max;
            return true;
        }
        if (!Blank(*p) && !LineEnd(*p)) out += *p;
    }
    return false;
}

// Field 3: at most 50 characters; once it holds 50, the next character ends it whatever it is.
bool EditField(const char*& p, char (&edit)[VaConvertRow::kEditSize]) {
    std::size_t n = 0;
    for (; *p != '\0'; ++p) {
        if (n == kEditMax || *p == ',') {
            ++p;
            if (n != 0) edit[n++] = ',';
            edit[n] = '\0';
            return true;
        }
        if (!Blank(*p) && !LineEnd(*p)) edit[n++] = *p;
    }
    return false;
}

// The last field of a row: ends at a comma or a line end; then the rest of the line is skipped.
bool LastField(const char*& p, std::string& out, std::size_t max, bool& fits) {
    out.clear();
    for (; *p != '\0' && *p != ',' && !LineEnd(*p); ++p)
        if (!Blank(*p)) out += *p;
    if (*p == '\0') return false;
    while (*p != '\0' && *p != '\n') ++p;
    if (*p == '\n') ++p;
    fits = fits && out.size() <= max;
    return true;
}

// The fields of a row by the columns of the table's heading line: the eleven of Vision.ini, or the
// nine and eight of the older builds' embedded tables, which have no second shutter speed and
// lighting (and the eight no window mode, the row's type). -1: the layout has no such field.
struct RowLayout {
    std::size_t columns;
    int type, description, shutter2, lighting2;
};
constexpr RowLayout kLayouts[] = {{11, 7, 8, 9, 10}, {9, 7, 8, -1, -1}, {8, -1, 7, -1, -1}};

const RowLayout& LayoutOf(const char* heading, const char* text) {
    const char* start = heading;
    while (start > text && start[-1] != '\n') --start;
    std::size_t columns = 1;
    for (const char* p = start; *p != '\0' && *p != '\n'; ++p) columns += *p == ',' ? 1 : 0;
    for (const RowLayout& layout : kLayouts)
        if (layout.columns == columns) return layout;
    return kLayouts[0];
}

bool RowLine(const char* from, const char* to) {
    for (const char* p = from; p < to; ++p)
        if (!Blank(*p) && *p != ',' && !LineEnd(*p)) return true;
    return false;
}

}  // namespace

CVaConvert* CVaConvert::GetInstance(std::int32_t* result, ERROR_INFO* status) {
    static CVaConvert* instance = nullptr;
    if (result == nullptr || status == nullptr) {
        if (result != nullptr) *result = 0;
        return nullptr;
    }
    if (instance != nullptr) return instance;
    instance = new (std::nothrow) CVaConvert(result, status);
    if (instance == nullptr) *result = 0;
    return instance;
}

CVaConvert::CVaConvert(std::int32_t* result, ERROR_INFO* status) {
    std::vector<char> text;
    const std::int32_t loaded = LoadIniText(text, status);
    *result = loaded == 1 ? ReadTable(text.data(), status) : 0;
}

std::int32_t CVaConvert::LoadIniText(std::vector<char>& text, ERROR_INFO* status) {
    if (wox::Profile().visionIniFile) return ReadVisionIniFile(text, status);
    // The library the checker loaded at its start, never a search for its bare file name.
    BDataCheckIF* dataCheck = LibraryDataCheckIF();
    HMODULE module = dataCheck != nullptr ? dataCheck->VisionModule() : nullptr;
    auto entry = module != nullptr
                     ? reinterpret_cast<VaGetVisionIniDataFn>(GetProcAddress(module, "VaGetVisionIniData"))
                     : nullptr;
    const char* data = entry != nullptr ? entry() : nullptr;
    if (data == nullptr) {
        status->ErrCode = kVaConvertNoText;
        return 0;
    }
    // The whole text: the library hands out at most 10,239 characters.
    text.assign(data, data + std::strlen(data) + 1);
    return 1;
}

std::int32_t CVaConvert::ReadTable(const char* text, ERROR_INFO* status) {
    m_switch = 0;
    m_rows.clear();
    const char* comma = text != nullptr ? std::strchr(text, ',') : nullptr;
    if (comma != nullptr && static_cast<std::size_t>(comma - text) > kMachineKindMax) comma = nullptr;
    std::string value;
    if (comma != nullptr)
        for (const char* p = comma + 1; *p != '\0' && !LineEnd(*p); ++p)
            if (!Blank(*p)) value += *p;
    if (!value.empty() && value[0] == '0') return 1;
    if (!value.empty() && value[0] == '1') {
        m_switch = 1;
        return ParseTable(text, status);
    }
    status->ErrCode = kVaConvertBadText;
    return 0;
}

std::int32_t CVaConvert::ParseTable(const char* text, ERROR_INFO* status) {
    const char* heading = std::strstr(text, "\"Type\"");
    const char* rows = heading != nullptr ? std::strchr(heading, '\n') : nullptr;
    if (rows == nullptr || rows[1] == '\0') {
        status->ErrCode = kVaConvertBadText;
        m_switch = 0;
        return 0;
    }
    const RowLayout& layout = LayoutOf(heading, text);
    const auto last = static_cast<int>(layout.columns) - 1;
    ++rows;
    std::size_t counted = 0;
    for (const char* line = rows; *line != '\0';) {
        const char* end = line + std::strcspn(line, "\n");
        if (RowLine(line, end)) ++counted;
        line = *end == '\n' ? end + 1 : end;
    }
    m_rows.reserve(counted);
    const char* p = rows;
    std::string f[11];
    const auto field = [&f](int index) -> const std::string& {
        static const std::string none;
        return index < 0 ? none : f[index];
    };
    while (*p != '\0' && m_rows.size() < counted) {
        VaConvertRow row{};
        // The fields before the last (the third is the edit), then the last; a row that runs out
        // of text is not taken, one with a numeric field too long is dropped.
        bool fits = true;
        bool ok = true;
        for (int i = 0; ok && i < last; ++i)
            ok = i == 2 ? EditField(p, row.patternEdit)
                        : Field(p, f[i], i == layout.description ? std::string::npos : kNumberMax, fits);
        if (!ok || !LastField(p, f[last], last == layout.description ? std::string::npos : kNumberMax, fits)) break;
        if (!fits) continue;
        row.oldType = static_cast<std::uint16_t>(Unsigned(f[0]));
        row.newType = static_cast<std::uint16_t>(Unsigned(f[1]));
        row.shutter1 = static_cast<std::uint32_t>(Unsigned(f[3]));
        row.lighting1 = static_cast<std::uint16_t>(Unsigned(f[4]));
        row.bodyPolar = f[5].empty() ? -1 : static_cast<std::int16_t>(Unsigned(f[5]));
        row.convertValue = static_cast<std::int16_t>(Signed(f[6]));
        row.type = field(layout.type).empty() ? 0 : static_cast<std::uint16_t>(Unsigned(field(layout.type)));
        row.shutter2 = field(layout.shutter2).empty() ? 0 : static_cast<std::uint32_t>(Unsigned(field(layout.shutter2)));
        row.lighting2 = static_cast<std::uint16_t>(Unsigned(field(layout.lighting2)));
        m_rows.push_back(row);
    }
    return 1;
}

void CVaConvert::ApplyPatternEdit(const char* edit, std::uint32_t* patterns, std::size_t count, std::size_t stride) {
    enum class Mode { Replace, AddOdd, Subtract } mode = Mode::Replace;
    std::string digits;
    std::uint32_t n = 0;
    auto take = [&digits] {
        const auto v = static_cast<std::uint32_t>(Unsigned(digits.empty() ? "0" : digits));
        digits.clear();
        return v;
    };
    auto at = [&](std::size_t i) -> std::uint32_t& {
        return *reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(patterns) + i * stride);
    };
    for (const char* p = edit; *p != '\0'; ++p) {
        const char c = *p;
        if (Blank(c)) continue;
        if (c == '+') {
            mode = Mode::AddOdd;
        } else if (c == '-') {
            mode = Mode::Subtract;
        } else if (c == '>') {
            n = take();
        } else if (c == '/') {
            const std::uint32_t m = take();
            for (std::size_t i = 0; i < count; ++i)
                if (at(i) == n) at(i) = m;
        } else if (c == ',') {
            const std::uint32_t m = take();
            for (std::size_t i = 0; i < count; ++i) {
                std::uint32_t& v = at(i);
                if (mode == Mode::Replace && v == n) v = m;
                if (mode == Mode::AddOdd && (v & 1) != 0) v += m;
                if (mode == Mode::Subtract) v -= m;
            }
            return;  // only the first comma is obeyed
        } else {
            digits += c;
        }
    }
}

std::int32_t CVaConvert::Convert(VaPartShapeBuilder& b, std::uint32_t visionType, ERROR_INFO* /*status*/) const {
    if (m_switch == 0) return 1;
    const VaConvertRow* row = nullptr;
    bool replaces = false;
    for (const VaConvertRow& r : m_rows) {
        if (r.oldType == visionType || (r.oldType == 0 && r.newType == visionType)) {
            row = &r;
            replaces = r.oldType == visionType;
            break;
        }
    }
    if (row == nullptr) return 1;
    if (replaces) {
        b.SetVisionType(row->newType);
        if (b.GetElementNum() != 0 && b.GetElements() != nullptr && row->patternEdit[0] != '\0')
            ApplyPatternEdit(row->patternEdit, &b.GetElements()->pPattern, b.GetElementNum(), sizeof(VaShapeRecordF));
        if (row->bodyPolar != -1) b.SetBodyPolar(row->bodyPolar);
    }
    if (wox::Profile().shapeAndSlotRevision0200) {
        // One pair over the shape's: the second lighting before the first, a shutter speed of -1
        // the row's alternative; a value 0 keeps the shape's.
        const std::uint16_t lighting = row->lighting2 != 0 ? row->lighting2 : row->lighting1;
        if (lighting != 0) b.SetLighting1(lighting);
        const std::uint32_t shutter = row->shutter1 == kAlternativeShutter ? row->shutter2 : row->shutter1;
        if (shutter != 0) b.SetShutterSpeed1(shutter);
    } else {
        b.SetShutterSpeed1(row->shutter1);
        b.SetLighting1(row->lighting1);
        b.SetShutterSpeed2(row->shutter2);
        b.SetLighting2(row->lighting2);
    }
    b.SetConvertValue(static_cast<std::uint16_t>(row->convertValue));
    return 1;
}

std::uint16_t CVaConvert::GetConvertType(std::uint32_t visionType) const {
    for (const VaConvertRow& r : m_rows)
        if (r.oldType == visionType) return r.type;
    return 0;
}
