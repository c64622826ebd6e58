// Fuzz target: the part-shape readers' text operations on one multi-line value. The first byte
// picks the keyword list (and the wanted camera type); the rest is the value: it is prepared and
// cut into lines, the first line maps the columns, every further line goes to that list's parser
// and through the field cutter, and the value is decoded as Base64. A first byte of 0xFF makes
// the rest a Vision.ini text instead: its table is read and applied to a shape. What must hold:
// no access outside the buffers, a line count that matches the lines cut, no decode that writes
// more than its buffer's bound.
#include "Builders/VaPartShapeBuilder.h"
#include "Convert/CVaConvert.h"
#include "Readers/CVaArchivePartInfo.h"
#include "Readers/VaLineCursor.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Records {
    VaShapeRecordE l;
    VaShapeRecordD rect;
    VaShapeRecordB polygons[2];
    VaShapeRecordC point;
    VaShapeRecordA arc;
    VaBumpRecord bump;
    VaShapeRecordF element;
    VaBrightCheckRecord bright;
    VaSolderCheckRecord solder;
    VaTemplateLine line;
    VaBodyImageRecord image;
    VaSpecialLeadRecord lead;
    VaSpecialElementRecord special;
};

void Parse(const CVaArchivePartInfo& r, int list, std::int32_t wanted, char* line, Records& x) {
    std::uint32_t area = 0;
    switch (list) {
    case kVaColLModel: x.l.Init(); r.ProSetLmodelLine(line, x.l); break;
    case kVaColRectModel: x.rect.Init(); r.ProSetRectmodelLine(line, x.rect); break;
    case kVaColPolyModel: r.ProSetPolymodelLine(line, x.polygons[0]); break;
    case kVaColPolyPoint: x.point.Init(); r.ProSetPolyPointLine(line, x.polygons, 2, x.point); break;
    case kVaColArcModel: x.arc.Init(); r.ProSetArcmodelLine(line, x.arc); break;
    case kVaColBumpModel: x.bump.Init(); r.ProSetBumpmodelLine(line, x.bump); break;
    case kVaColElement: x.element.Init(); r.ProSetElementInfoLine(line, x.element); break;
    case kVaColElementEx: r.ProSetElementInfoExLine(line, x.element); break;
    case kVaColAlignment:
    case kVaColInspection: x.line.Clear(); r.ProSetTemplateLine(line, x.line); break;
    case kVaColBrightCheck: r.ProSetBrightCheckLine(line, x.bright); break;
    case kVaColBodyImage: r.ProSetBodyImageLine(line, wanted, x.image); break;
    case kVaColSpecialLead: r.ProSetSpecialLeadLine(line, wanted, x.lead); break;
    case kVaColSpecialElement: r.ProSetSpecialElementLine(line, wanted, x.special); break;
    case kVaColSolderBump: r.ProSetSolderAreaBumpLine(line, x.solder, &area); break;
    case kVaColSolderInfo: r.ProSetSolderCheckInfoLine(line, x.solder, &area); break;
    default: break;
    }
}

// A Vision.ini text: its table, applied to a shape of every old vision type it names.
void ConversionTable(const std::uint8_t* data, std::size_t size) {
    static VaPartShapeBuilder* shape = new VaPartShapeBuilder;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CVaConvert table;
    ERROR_INFO status{};
    table.ReadTable(text.c_str(), &status);
    VaShapeRecordF elements[3];
    for (auto& e : elements) {
        e.Init();
        e.pPattern = 1;
    }
    for (const VaConvertRow& row : table.Rows()) {
        if (std::memchr(row.patternEdit, '\0', sizeof row.patternEdit) == nullptr) std::abort();
        shape->m_elements = elements;
        shape->m_elementCount = 3;
        table.Convert(*shape, row.oldType, &status);
        table.GetConvertType(row.oldType);
    }
    shape->m_elements = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 300000) return 0;
    if (data[0] == 0xFF) {
        ConversionTable(data + 1, size - 1);
        return 0;
    }
    static ERROR_INFO status{};
    static std::int32_t result = 0;
    static CVaArchivePartInfo reader("FUZZ", 0, &status, &result);
    static Records* records = [] {
        auto* r = new Records{};
        if (r->image.Init() != 1) std::abort();
        r->lead.Init();
        r->solder.Init();
        for (auto& p : r->polygons) p.Init();
        return r;
    }();
    const int list = (data[0] & 0x1F) % kVaColumnListCount;
    const std::int32_t wanted = (data[0] >> 5) == 1 ? 9 : (data[0] >> 5) == 2 ? 26 : 0;

    // The value with its terminator and the two spare bytes the preparation may use.
    // The value ends at its first terminator, as a text read from the job does.
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(data + 1, 0, size - 1));
    std::vector<char> text(data + 1, end != nullptr ? end : data + size);
    const auto n = static_cast<std::uint32_t>(text.size());
    std::vector<char> raw = text;  // unprepared, as the LF-only readers see it
    raw.push_back('\0');
    text.resize(n + 2, '\0');
    std::uint32_t length = n, count = 0;
    BVaArchivePartInfo::ProGetLineNumOfElementInfo_OddFormData(&length, text.data(), &count);

    // The prepared text has exactly `count` lines; the image lines use the larger buffers.
    const bool bodyImage = list == kVaColBodyImage;
    char* buffer = bodyImage ? records->image.lineBuffer : nullptr;
    VaLineCursor lines(text.data(), length, buffer, bodyImage ? VaBodyImageRecord::kLineBufferSize : 0);
    std::uint32_t cut = 0;
    bool header = true;
    while (lines.Next()) {
        ++cut;
        if (header) {
            BVaArchivePartInfo::ProMakeColumnMap(list, lines.Line());
            header = false;
            continue;
        }
        char field[BVaArchivePartInfo::kFieldSize];
        std::uint32_t position = 0;
        for (int i = 0; i < 40 && lines.Line()[position] != '\0'; ++i)
            BVaArchivePartInfo::ProCutOutField(lines.Line(), field, &position);
        Parse(reader, list, wanted, lines.Line(), *records);
    }
    // A leading LF gives an empty first line that the count does not hold.
    if (cut != count + (n > 0 && text[0] == '\n' ? 1 : 0) && n != 0) std::abort();

    // The LF-only cutting of the raw text ends too.
    VaLineCursor rawLines(raw.data(), n);
    for (std::uint32_t guard = 0; rawLines.Next(); ++guard)
        if (guard > n) std::abort();

    // Base64 of the raw value into a buffer of the size the image parsers take.
    std::vector<std::uint8_t> bytes((static_cast<std::size_t>(n) * 3 + 6) / 4 + 2);
    std::uint32_t decoded = 0;
    if (VaBase64Decode(raw.data(), bytes.data(), &decoded) == 1 && decoded > bytes.size()) std::abort();
    records->image.Release();
    if (records->image.Init() != 1) std::abort();
    records->lead.Release();
    return 0;
}
