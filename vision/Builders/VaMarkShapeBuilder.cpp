/*
 * Builds one mark in three steps that share the builder's members and read flags: the generic data
 * is read first, the override is laid over it, and the merged result is checked. The type read in
 * each step decides the path, either a template held in the pool or a set of plain values. Errors
 * of single getters are recorded in the status and the build goes on; only a missing pool ends it
 * early. The template lives in the pool, so it must be queried before the pool is deleted.
 */
#include "Builders/VaMarkShapeBuilder.h"

#include "Adapters/ServiceAdapters.h"
#include "Builders/VaTemplateBuild.h"
#include "Checks/VaErrorCodes.h"
#include "Checks/VaFieldChecks.h"
#include "Geometry/VaTemplateAngleCheck.h"
#include "MemoryAllocator/CVaDRamAlloc.h"
#include "platform/TextCopy.h"
#include "Readers/CVaArchiveMarkInfo.h"
#include "Readers/CVaArchiveMarkInfoOverride.h"

#include <cstdio>

namespace {

using B = BVaArchiveMarkInfo;

constexpr std::uint32_t kNoReader = 0x10010020;
constexpr std::uint32_t kTypeCode = 0x10010021;
constexpr std::uint32_t kUnivfAngleBit = 2;

// Looks at the whole status, so a code that was already there counts as well as one from the last
// getter.
bool Clear(const ERROR_INFO* status) { return status->ErrCode == 0 && status->SubErrCode == 0; }

// Types whose size B is no value of theirs.
bool WithoutSizeB(std::uint32_t type) { return type == 0 || type == 2 || type == 3 || type == 4; }

// The calls hold the reader by reference and must not outlive it. Taking the base class lets the
// generic and the override reader share them.
VaTemplateCalls MarkCalls(B& r) {
    return {[&r](ERROR_INFO* st) { return r.GetTemplateLineNum(st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetHeaderLineNum(c, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetPosLineNum(c, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetChkLineNum(c, st); },
            [&r](VaModelRecord* m, std::uint32_t h, std::uint32_t p, std::uint32_t c, ERROR_INFO* st) {
                return r.GetTemplateLine(m, h, p, c, st);
            }};
}

// The geometry checks of a mark type: the check mode, and whether the width (size B) and the
// centre colour are checked; a type without a row has no checks.
struct GeometryRow {
    std::uint32_t type;
    std::uint8_t mode;
    bool width, centreColour;
};
// Types 3 and 4 share mode 4, and types 5 and 6 share mode 5. Only types 1 and 7 have their size B
// checked, so neither may be listed in WithoutSizeB, which would zero the value before its check.
constexpr GeometryRow kGeometryRows[] = {
    {0, 1, false, true}, {1, 2, true, false}, {2, 3, false, false}, {3, 4, false, false},
    {4, 4, false, false}, {5, 5, false, false}, {6, 5, false, false}, {7, 6, true, false},
};

}  // namespace

// The reset forgets the former template and pool pointer without freeing them, so DeletePool
// belongs before a second Build. It also blanks m_markName before the name is copied, so markName
// must not point at that member.
void VaMarkShapeBuilder::Build(std::int32_t jobHandle, const char* markName, const char* overrideName,
                               ERROR_INFO* status, std::int32_t* result) {
    *this = VaMarkShapeBuilder{};
    // The reset leaves the flags at 0, which means read, so they have to be set to not read before
    // any getter runs.
    for (VaReadFlag& f : m_flags) f = kVaNotRead;
    CopyText(m_markName, markName != nullptr ? markName : "");
    m_pcAlloc = CVaDRamAlloc::GetInstance();
    if (m_pcAlloc == nullptr || m_pcAlloc->CreatePool(status) != 1) {
        // A build without its pool never reads as built.
        VaSetErrorCode(kVaPoolMissing, status);
        *result = 0;
        return;
    }
    ReadGeneric(jobHandle, status);
    ReadOverride(jobHandle, overrideName != nullptr && overrideName[0] != '\0' ? overrideName : kDefaultOverride,
                 status);
    // Runs after both reads so that it judges the values the override left, not the generic ones.
    if (GetIgnoreVADataCheck() == 0) CheckGeometry(status);
    *result = 1;
}

void VaMarkShapeBuilder::ReadGeneric(std::int32_t jobHandle, ERROR_INFO* status) {
    std::int32_t ok = 0;
    CVaArchiveMarkInfo reader(m_markName, jobHandle, status, &ok);
    // An unusable reader still answers its getters (every section closed).
    if (ok != 1) VaSetErrorCode(kNoReader, status);
    if (reader.GetType(&m_type, status) == 1) {
        m_flags[kTypeFlag] = 0;
    } else {
        // A type that could not be read becomes 0, so the mark goes on below as a plain one and
        // its values are still read.
        m_type = 0;
        m_flags[kTypeFlag] = Clear(status) ? 1 : 2;
        VaSetErrorCode(kTypeCode, status);
    }
    if (m_type == kTemplateType) {
        m_template = VaReadTemplate(m_pcAlloc, MarkCalls(reader), VaCountAnswer::Ignored, m_positionLineCount, status);
        // A template mark has no plain values: its sizes stay 0 and their flags stay not read,
        // which is why CheckGeometry branches off for this type too.
        return;
    }
    ReadValues(reader, true, status);
}

void VaMarkShapeBuilder::ReadOverride(std::int32_t jobHandle, const char* overrideName, ERROR_INFO* status) {
    std::int32_t ok = 0;
    CVaArchiveMarkInfoOverride reader(m_markName, jobHandle, overrideName, status, &ok);
    // Any value other than 0 turns into 0, and 0 turns into 1.
    auto invertPolarity = [this] { m_polarity = m_polarity == 0 ? 1 : 0; };
    if (ok != 1) {
        VaSetErrorCode(kNoReader, status);
        // The inversion is also due without override data. A plain mark is thus inverted exactly
        // once on either path, whether an override exists or not.
        invertPolarity();
        return;
    }
    // On failure the flag keeps the answer of the generic read, unlike there, where it is set to 1
    // or 2.
    if (reader.GetType(&m_type, status) == 1)
        m_flags[kTypeFlag] = 0;
    else
        VaSetErrorCode(kTypeCode, status);
    if (m_type == kTemplateType) {
        // m_template is still null here when the generic type was not the template type and only
        // the override made it one.
        m_template = VaReadOverrideTemplate(m_pcAlloc, m_template, MarkCalls(reader), VaCountAnswer::Ignored,
                                            m_positionLineCount, status);
        return;
    }
    ReadValues(reader, false, status);
    // Must follow ReadValues: an override that brings its own polarity would otherwise overwrite
    // the inverted one.
    invertPolarity();
}

void VaMarkShapeBuilder::ReadValues(B& reader, bool generic, ERROR_INFO* status) {
    // One getter: success marks its value read; a failed generic read of a value with a read
    // flag stores 0 and marks the flag; every failure records the getter's code.
    auto read = [&](std::int32_t answer, auto& value, int flag, std::uint32_t code) {
        // The getter has already run as an argument, so value holds whatever it wrote. A flag of
        // -1 stands for a value without a flag, whose failure leaves only the code.
        if (answer == 1) {
            if (flag >= 0) m_flags[flag] = 0;
            return;
        }
        if (generic && flag >= 0) {
            value = 0;
            m_flags[flag] = Clear(status) ? 1 : 2;
        }
        VaSetErrorCode(code, status);
    };
    read(reader.GetPolarity(&m_polarity, status), m_polarity, -1, 0x10010022);
    read(reader.GetCenterColor(&m_centerColor, status), m_centerColor, -1, 0x10010036);
    read(reader.GetSizeA(&m_sizeA, status), m_sizeA, kSizeAFlag, 0x10010023);
    read(reader.GetSizeB(&m_sizeB, status), m_sizeB, kSizeBFlag, 0x10010024);
    // Comes after the getter so that a generic size B is dropped when the override changes the
    // type, say from 1 to 3. Flag 0 keeps the absent size from counting as unread.
    if (WithoutSizeB(m_type)) {
        m_sizeB = 0;
        m_flags[kSizeBFlag] = 0;
    }
    read(reader.GetSizeC(&m_sizeC, status), m_sizeC, -1, 0x10010025);
    std::int32_t present = 0;
    // For the override, success alone is not enough: if present stays 0, a flag of 1 from the
    // generic read remains 1.
    const std::int32_t sizeD = reader.GetSizeD(&m_sizeD, &present, status);
    if (generic)
        read(sizeD, m_sizeD, kSizeDFlag, 0x10010026);
    else if (sizeD != 1)
        VaSetErrorCode(0x10010026, status);
    else if (present == 1)  // the override's size D counts as read only when its data held one
        m_flags[kSizeDFlag] = 0;
    read(reader.GetInnerTolerance(&m_innerTolerance, status), m_innerTolerance, -1, 0x10010027);
    read(reader.GetOuterTolerance(&m_outerTolerance, status), m_outerTolerance, -1, 0x10010028);
    read(reader.GetZeroValue(&m_zeroValue, status), m_zeroValue, -1, 0x10010029);
    read(reader.GetScanAreaX(&m_scanAreaX, status), m_scanAreaX, kScanXFlag, 0x1001002A);
    read(reader.GetScanAreaY(&m_scanAreaY, status), m_scanAreaY, kScanYFlag, 0x1001002B);
}

void VaMarkShapeBuilder::CheckGeometry(ERROR_INFO* status) {
    if (m_type == kTemplateType) {
        VaDataCheckCode_10060062(m_positionLineCount, 0, m_markName, status);
        return;
    }
    for (const GeometryRow& row : kGeometryRows) {
        if (row.type != m_type) continue;
        // The first failing check ends the row, so size D is compared with size A only after size
        // A has passed. Type 1, for example, checks A, B and D, all with mode 2.
        if (VaDataCheckCode_10060052(m_sizeA, m_flags[kSizeAFlag], row.mode, m_markName, status) != 0) return;
        if (row.width &&
            VaDataCheckCode_10060058(m_sizeB, m_flags[kSizeBFlag], row.mode, m_markName, status) != 0)
            return;
        if (VaDataCheckCode_1006005A(m_sizeD, m_flags[kSizeDFlag], row.mode, m_sizeA, m_markName, status) != 0)
            return;
        if (row.centreColour) VaDataCheckCode_10060065(m_centerColor, m_sizeA, m_markName, status);
        return;
    }
}

std::int32_t VaMarkShapeBuilder::HasUsableTemplate() const {
    if (m_type != kTemplateType || m_positionLineCount == 0 || m_template == nullptr) return 0;
    // A mode of 3 contains the bit and goes on to the angle check; a mode of 4 does not and
    // answers 0.
    if ((m_template->univf & kUnivfAngleBit) == 0) return 0;
    return CheckTemplateAngleCorrection(m_template) != -1 ? 1 : 0;
}

void VaMarkShapeBuilder::DeletePool() {
    // The pointer is null before any Build and when no allocator was available. m_template is not
    // cleared here, so it must not be used afterwards.
    if (m_pcAlloc == nullptr) return;
    ERROR_INFO ignored{};
    m_pcAlloc->DeletePool(&ignored);
}
