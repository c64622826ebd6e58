// Construction, the pool and heap records, and the reading of the generic and override sections.
#include "Builders/VaPartShapeBuilder.h"

#include "Checks/VaErrorCodes.h"
#include "MemoryAllocator/CVaDRamAlloc.h"
#include "platform/TextCopy.h"
#include "Readers/CVaArchivePartInfo.h"
#include "Readers/CVaArchivePartInfoOverride.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t kNoPool = 0x10000002;
constexpr std::uint32_t kNoReader = 0x10010040;

}  // namespace

// One set of slots serves every builder in the process. Create fills it and CreateByName reads it,
// so another builder's Create must not come between the two calls for one shape.
VaLightingSlots& VaGetLightingSlots() {
    static VaLightingSlots slots{};
    return slots;
}

VaPartShapeBuilder::VaPartShapeBuilder() : VaPartShapeValues{} {
    Reset();
    // A failure is dropped here because a constructor has no status to hand it to; Create calls
    // CreatePool again and records the failure then.
    if (m_pcAlloc != nullptr) {
        ERROR_INFO ignored{};
        m_pcAlloc->CreatePool(&ignored);
    }
}

// Uses the same allocator instance but neither creates the pool nor, in the destructor, deletes
// it: both are up to the lender.
VaPartShapeBuilder::VaPartShapeBuilder(BorrowedPool) : VaPartShapeValues{}, m_ownsPool(false) { Reset(); }

VaPartShapeBuilder::~VaPartShapeBuilder() {
    // Heap records belong to this object even when the pool is borrowed, so they are freed in both
    // cases.
    ReleaseHeapRecords();
    if (m_ownsPool && m_pcAlloc != nullptr) {
        ERROR_INFO ignored{};
        m_pcAlloc->DeletePool(&ignored);
    }
}

void VaPartShapeBuilder::Reset() {
    // Must come first, so that the blanking below cannot overwrite a pointer that still owns heap
    // memory.
    ReleaseHeapRecords();
    // Assigns only the base part. m_ownsPool belongs to the derived class and keeps its value,
    // which the constructor for a borrowed pool relies on, as it sets it before calling Reset.
    static_cast<VaPartShapeValues&>(*this) = VaPartShapeValues{};
    m_visionType = -1;
    // The zeros just assigned would count as read, so each flag is set to not read.
    for (VaReadFlag& w : m_words) w = kVaNotRead;
    std::snprintf(m_shapeName, sizeof m_shapeName, "NoName");
    m_pcAlloc = CVaDRamAlloc::GetInstance();
}

// Leaves null pointers and zero counts behind, so a second call does nothing; Reset and the
// destructor can both call it.
void VaPartShapeBuilder::ReleaseHeapRecords() {
    if (m_bodyImage != nullptr) {
        m_bodyImage->Release();
        delete m_bodyImage;
        m_bodyImage = nullptr;
    }
    if (m_specialLeads != nullptr) {
        // Runs over the allocated number, not m_specialLeadCount, so that entries allocated beyond
        // the count are released too.
        for (std::uint32_t i = 0; i < m_specialLeadAllocated; ++i) m_specialLeads[i].Release();
        delete[] m_specialLeads;
        m_specialLeads = nullptr;
    }
    delete[] m_specialElements;
    m_specialElements = nullptr;
    m_specialLeadCount = m_specialElementCount = m_specialLeadAllocated = 0;
}

// Clears less than Reset: the shape name, vision type, read flags, heap records and m_elementCount
// stay. The lists are only set to null, not deleted, because pool memory is given back with the
// pool as a whole.
void VaPartShapeBuilder::ClearForCreate() {
    m_lmodelCount = m_rectmodelCount = m_polymodelCount = m_polyPointCount = m_arcmodelCount = m_bumpmodelCount = 0;
    m_elements = nullptr;
    m_lmodels = nullptr;
    m_rectmodels = nullptr;
    m_polymodels = nullptr;
    m_polyPoints = nullptr;
    m_arcmodels = nullptr;
    m_bumpmodels = nullptr;
    m_partSizeX = m_partSizeY = 0;
    m_illuminationMode = m_smallLeadFlag = m_pinCheckLightingMode = 0;
    m_templatePosLineCount = 0;
    m_pinCheckMode = 0;
    m_ccdLevel = 0;
    m_pinUpperLeftX = m_pinUpperLeftY = m_pinLowerRightX = m_pinLowerRightY = 0;
    m_algBottomMark = m_algBump = m_algMark = m_algCcga = 0;
    m_brightCheckCount = 0;
    m_brightChecks = nullptr;
    m_useSpecialLighting = m_pinCheckShutterSpeed = m_pinCheckLighting = 0;
    m_solderAreaCount = 0;
    m_solderAreas = nullptr;
    m_bridgeCheck = 0;
    m_bridgeBrightness = m_partLogicalLevel = 0;
    // Also wipes what an earlier Create of any builder left for its CreateByName.
    VaGetLightingSlots() = VaLightingSlots{};
}

void VaPartShapeBuilder::SetShapeName(const char* name) {
    // A null name becomes an empty one, not the NoName that Reset sets.
    CopyText(m_shapeName, name != nullptr ? name : "");
}

char* VaPartShapeBuilder::PoolText(const char* text) {
    const std::size_t n = std::strlen(text);
    // A text of 5 characters takes 7 bytes, with 5 and 6 both zero, so it stays terminated after
    // one character is appended. The text must not be null.
    auto* copy = static_cast<char*>(PoolAlloc(static_cast<std::uint32_t>(n + 2), m_pcAlloc));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text, n);
    copy[n] = copy[n + 1] = '\0';  // two spare bytes: the line preparation may append a line end
    return copy;
}

void* VaPartShapeBuilder::PoolBlock(std::uint64_t bytes) {
    // The size comes in 64 bits so that a product too large for the allocator is refused rather
    // than cut: 0x100000010 would otherwise shrink to 16 bytes. Null therefore means an empty
    // request, an oversized one or a failed allocation.
    if (bytes == 0 || bytes > 0xFFFFFFFFu) return nullptr;
    void* block = PoolAlloc(static_cast<std::uint32_t>(bytes), m_pcAlloc);
    if (block == nullptr) return nullptr;
    std::memset(block, 0, static_cast<std::size_t>(bytes));
    m_arraysAllocated = 1;
    return block;
}

bool VaPartShapeBuilder::SequenceHas(const char* word) const {
    // Matches any part of the text, so a word is also found inside a longer one. Without a
    // sequence the answer is false.
    return m_visionSequence != nullptr && std::strstr(m_visionSequence, word) != nullptr;
}

VaShapeRecordF* VaPartShapeBuilder::FindElement(const VaDontInspectRecord& keys) const {
    // The null test is needed because ClearForCreate drops the list but not its count. The first
    // match wins, and the pointer returned leads into the list itself, so it is valid only as long
    // as the list is.
    for (std::uint32_t i = 0; m_elements != nullptr && i < m_elementCount; ++i)
        if (m_elements[i].MatchesDontInspect(keys) == 1) return &m_elements[i];
    return nullptr;
}

// --- Creation ---------------------------------------------------------------------------------

std::int32_t VaPartShapeBuilder::Create(std::int32_t jobKey, std::int32_t blockHandle, std::int32_t dataHandle,
                                        const char* shapeName, std::int32_t cameraFilter, ERROR_INFO* status) {
    // Runs before the pool is requested, so even a failed Create leaves no list pointers or slots
    // from the previous shape.
    ClearForCreate();
    m_pcAlloc = CVaDRamAlloc::GetInstance();
    if (m_pcAlloc == nullptr || m_pcAlloc->CreatePool(status) != 1) {
        VaSetErrorCode(kNoPool, status);
        return 0;
    }
    VaLightingSlots& s = VaGetLightingSlots();
    // Preset to zero because a load that finds no usable reader returns before touching them; the
    // slots below then receive zeros.
    std::uint32_t outputs[6] = {};
    const std::int32_t answer =
        LoadGenericFromBlock(jobKey, blockHandle, dataHandle, shapeName, cameraFilter, outputs, status);
    s.leadCheckArea = outputs[0];
    s.leadPitchLimit = outputs[1];
    s.lighting1 = outputs[2];
    s.shutter1 = outputs[3];
    s.lighting2 = outputs[4];
    s.shutter2 = outputs[5];
    return answer;
}

std::int32_t VaPartShapeBuilder::CreateByName(std::int32_t jobKey, std::int32_t blockHandle, std::int32_t dataHandle,
                                              const char* shapeName, const char* overrideSection,
                                              ERROR_INFO* status) {
    // Neither clears the builder nor creates the pool, so it has to follow Create, whose values it
    // overlays and whose lead check area and pitch limit it passes on.
    VaLightingSlots& s = VaGetLightingSlots();
    const std::uint32_t inputs[2] = {s.leadCheckArea, s.leadPitchLimit};
    std::uint32_t outputs[4] = {};
    const std::int32_t answer = LoadOverrideFromBlock(jobKey, blockHandle, dataHandle, shapeName, inputs, outputs,
                                                      overrideSection, status);
    // Without override data the answer is still 1 and these four slots become 0.
    s.overrideLighting1 = outputs[0];
    s.overrideShutter1 = outputs[1];
    s.overrideLighting2 = outputs[2];
    s.overrideShutter2 = outputs[3];
    return answer;
}

std::int32_t VaPartShapeBuilder::LoadGeneric(std::int32_t jobKey, const char* shapeName, std::int32_t cameraFilter,
                                             std::uint32_t outputs[6], ERROR_INFO* status) {
    // Unlike Create, this makes no pool and clears nothing; the builder must already have its
    // pool.
    return LoadGenericFromBlock(jobKey, 0, 0, shapeName, cameraFilter, outputs, status);
}

// A reader on a data handle made elsewhere, or (data handle 0) on the named shape's own block. A
// reader without data counts as one that could not be set up.
std::int32_t VaPartShapeBuilder::LoadGenericFromBlock(std::int32_t jobKey, std::int32_t blockHandle,
                                                      std::int32_t dataHandle, const char* shapeName,
                                                      std::int32_t cameraFilter, std::uint32_t outputs[6],
                                                      ERROR_INFO* status) {
    SetShapeName(shapeName);
    std::int32_t usable = 0;
    // The data handle alone decides: when it is 0, a block handle is ignored.
    CVaArchivePartInfo reader = dataHandle != 0
                                    ? CVaArchivePartInfo(m_shapeName, jobKey, blockHandle, dataHandle, status, &usable)
                                    : CVaArchivePartInfo(m_shapeName, jobKey, status, &usable);
    if (usable != 1 || !reader.HasData()) {
        VaSetErrorCode(kNoReader, status);
        return 0;
    }
    ReadGenericPartInfo(reader, cameraFilter, outputs, status);
    // Says only that the reader was usable. Errors met while reading the values show in the
    // status, not here.
    return 1;
}

std::int32_t VaPartShapeBuilder::LoadOverride(std::int32_t jobKey, const char* shapeName,
                                              const std::uint32_t inputs[2], std::uint32_t outputs[4],
                                              const char* overrideSection, ERROR_INFO* status) {
    return LoadOverrideFromBlock(jobKey, 0, 0, shapeName, inputs, outputs, overrideSection, status);
}

std::int32_t VaPartShapeBuilder::LoadOverrideFromBlock(std::int32_t jobKey, std::int32_t blockHandle,
                                                       std::int32_t dataHandle, const char* shapeName,
                                                       const std::uint32_t inputs[2], std::uint32_t outputs[4],
                                                       const char* overrideSection, ERROR_INFO* status) {
    // The copy comes first because the reader is given m_shapeName, which is never null, instead
    // of the caller's pointer.
    SetShapeName(shapeName);
    std::int32_t usable = 0;
    CVaArchivePartInfoOverride reader =
        dataHandle != 0
            ? CVaArchivePartInfoOverride(m_shapeName, jobKey, blockHandle, dataHandle, overrideSection, status, &usable)
            : CVaArchivePartInfoOverride(m_shapeName, jobKey, overrideSection, status, &usable);
    // On this path outputs is left untouched although the answer is 1, so the caller has to preset
    // it, as CreateByName does.
    if (usable != 1 || !reader.HasData()) {
        VaSetErrorCode(kNoReader, status);  // a shape without override data is normal
        return 1;
    }
    ReadOverridePartInfo(reader, inputs, outputs, status);
    return 1;
}
