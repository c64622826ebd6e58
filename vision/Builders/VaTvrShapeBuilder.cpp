/*
 * Fills two builders with a part's top-view or direction-mark values by driving archive readers,
 * for a shape or for one image of a part number. Each build first resets the builder and makes its
 * pool. A shape build reads the generic data and then lays the override on top, while a
 * part-number build uses a single reader. The template records come from the pool, and the last
 * step checks the position line count. DeletePool ends the life of those records.
 */
#include "Builders/VaTvrShapeBuilder.h"

#include "Adapters/ServiceAdapters.h"
#include "Builders/VaTemplateBuild.h"
#include "Checks/VaErrorCodes.h"
#include "Checks/VaFieldChecks.h"
#include "MemoryAllocator/CVaDRamAlloc.h"
#include "platform/TextCopy.h"
#include "Readers/CVaArchiveTVRInfo.h"
#include "Readers/CVaArchiveTVRInfoOverride.h"

#include <cstdio>
#include <functional>
#include <initializer_list>

namespace {

using B = BVaArchiveTVRInfo;

// Also recorded when a part number has no template name for the image. Sub-kind 1 makes it 0xD440
// in both status words.
constexpr std::uint32_t kNoReader = 0x10010040;
// The recognition position, the direction-check position and the skip mark share these four codes,
// so the status alone does not tell which of them failed.
constexpr std::uint32_t kPositionX = 0x10060048, kPositionY = 0x10060049, kScanAreaX = 0x1006004A,
                        kScanAreaY = 0x1006004B;
constexpr std::uint32_t kSkipMarkColour = 0x1006004C;
constexpr std::uint32_t kCcdLevel = 0x100500A1;
// The shape-build lighting: fixed whatever the job holds.
constexpr std::uint32_t kLightingColour = 1, kLightingPattern = 0, kShutterSpeed = 18000;

struct BodyRow {
    std::int32_t (B::*get)(std::int32_t*, ERROR_INFO*);
    std::uint32_t code;
};
// Row order must follow VaTvrBodySizes::Flag, because the row index is also the index into value
// and flag. The pointers name members of the base reader, so one table serves the generic and the
// override reader.
constexpr BodyRow kBodyRows[VaTvrBodySizes::kCount] = {
    {&B::GetBodySizeX, 0x10010048},
    {&B::GetBodySizeY, 0x10010049},
    {&B::GetBodySizeTolX, 0x1001004A},
    {&B::GetBodySizeTolY, 0x1001004B},
};

bool Clear(const ERROR_INFO* status) { return status->ErrCode == 0 && status->SubErrCode == 0; }

// A value-initialised body has flag 0, which means read, so the flags need this explicit not-read
// mark before a reader runs.
void ClearBody(VaTvrBodySizes& body) {
    for (int i = 0; i < VaTvrBodySizes::kCount; ++i) {
        body.value[i] = 0;
        body.flag[i] = kVaNotRead;
    }
}

// Generic: the status cleared before each value; a failure stores 0 and marks the value.
void ReadBodyGeneric(B& r, VaTvrBodySizes& body, ERROR_INFO* status) {
    for (int i = 0; i < VaTvrBodySizes::kCount; ++i) {
        *status = {};
        if ((r.*kBodyRows[i].get)(&body.value[i], status) == 1) {
            body.flag[i] = 0;
            continue;
        }
        body.value[i] = 0;
        // Flag 1 means the getter failed without filling the status, 2 that it left an error
        // there. This has to be decided before VaSetErrorCode writes a non-zero code. Body size X
        // failing silently gets flag 1 and then the status 0xD448.
        body.flag[i] = Clear(status) ? 1 : 2;
        VaSetErrorCode(kBodyRows[i].code, status);
    }
}

// Override: the status kept; every value the reader answers for counts as read.
void ReadBodyOverride(B& r, VaTvrBodySizes& body, ERROR_INFO* status) {
    for (int i = 0; i < VaTvrBodySizes::kCount; ++i) {
        // A failed override getter leaves the flag as the generic pass set it, so a size read
        // there still counts as read.
        if ((r.*kBodyRows[i].get)(&body.value[i], status) == 1)
            body.flag[i] = 0;
        else
            VaSetErrorCode(kBodyRows[i].code, status);
    }
}

// Reads in order; the first failure records its code and ends the sequence. 0 after a failure.
struct Step {
    std::function<std::int32_t(ERROR_INFO*)> read;
    std::uint32_t code;
};
std::int32_t ReadUntilFailure(std::initializer_list<Step> steps, ERROR_INFO* status) {
    // Values after a failed one are not asked for and keep what they held. In the override pass,
    // if position Y fails, both scan areas stay generic.
    for (const Step& s : steps) {
        if (s.read(status) == 1) continue;
        VaSetErrorCode(s.code, status);
        return 0;
    }
    return 1;
}

// T is deduced from the getter and the target alike, so a signed getter cannot be paired with an
// unsigned member. The lambda refers to the reader and the member, so a step must run while both
// exist; the lists here are used up in the call that builds them.
template <class T>
Step Value(B& r, std::int32_t (B::*get)(T*, ERROR_INFO*), T& into, std::uint32_t code) {
    return {[&r, get, &into](ERROR_INFO* st) { return (r.*get)(&into, st); }, code};
}

using PartNoGetter = std::int32_t (B::*)(std::int32_t*, std::int32_t, std::int32_t, ERROR_INFO*);
Step PartNoValue(B& r, PartNoGetter get, std::int32_t image, std::int32_t direction, std::int32_t& into,
                 std::uint32_t code) {
    return {[&r, get, image, direction, &into](ERROR_INFO* st) { return (r.*get)(&into, image, direction, st); },
            code};
}

// The order is that of the VaTemplateCalls members: count, header, position, check, parse. The
// three in the middle have the same type, so a swap would compile and size the wrong line arrays.
// The reader is held by reference and must outlive the calls.
VaTemplateCalls TopViewCalls(B& r) {
    return {[&r](ERROR_INFO* st) { return r.GetTemplateLineNum(st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetHeaderLineNum(c, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetPosLineNum(c, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetChkLineNum(c, st); },
            [&r](VaModelRecord* m, std::uint32_t h, std::uint32_t p, std::uint32_t c, ERROR_INFO* st) {
                return r.GetTemplateLine(m, h, p, c, st);
            }};
}

VaTemplateCalls DirMarkCalls(B& r) {
    return {[&r](ERROR_INFO* st) { return r.GetDirMarkTempLineNum(st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetDirMarkHeaderLineNum(c, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetDirMarkPosLineNum(c, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetDirMarkChkLineNum(c, st); },
            [&r](VaModelRecord* m, std::uint32_t h, std::uint32_t p, std::uint32_t c, ERROR_INFO* st) {
                return r.GetDirMarkTemplateLine(m, h, p, c, st);
            }};
}

// Only the template count and the parse depend on image and direction; the line counts come from
// the same getters as in TopViewCalls, also for a direction mark.
VaTemplateCalls PartNoCalls(B& r, std::int32_t image, std::int32_t direction) {
    return {[&r, image, direction](ERROR_INFO* st) { return r.GetPartTvrTemplateLineNum(image, direction, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetHeaderLineNum(c, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetPosLineNum(c, st); },
            [&r](std::uint32_t* c, ERROR_INFO* st) { return r.GetChkLineNum(c, st); },
            [&r, image, direction](VaModelRecord* m, std::uint32_t h, std::uint32_t p, std::uint32_t c,
                                   ERROR_INFO* st) {
                return r.GetPartTvrTemplateLine(m, image, direction, h, p, c, st);
            }};
}

// The part-number values of one image: the template name, the position and the scan area, each
// failing the build when it is missing. 1 when all were read.
std::int32_t ReadPartNoValues(B& r, std::int32_t image, std::int32_t direction, char* templateName,
                              std::size_t nameSize, std::int32_t (&values)[4], ERROR_INFO* status) {
    if (r.GetPartTvrName(templateName, nameSize, image, direction, status) != 1) {
        VaSetErrorCode(kNoReader, status);
        return 0;
    }
    // The array positions are a contract with the store lambdas of both builders: 0 and 1 are
    // position X and Y, 2 and 3 scan area X and Y.
    return ReadUntilFailure({PartNoValue(r, &B::GetPartTvrPositionX, image, direction, values[0], kPositionX),
                             PartNoValue(r, &B::GetPartTvrPositionY, image, direction, values[1], kPositionY),
                             PartNoValue(r, &B::GetPartTvrScanAreaX, image, direction, values[2], kScanAreaX),
                             PartNoValue(r, &B::GetPartTvrScanAreaY, image, direction, values[3], kScanAreaY)},
                            status);
}

// The part-number build of one image (direction 0: the top view, 1: the direction mark): the
// reader's values handed to `store` and the template read when they all were. False, with the
// result 0, when the reader or a value is missing.
template <class Builder, class Store>
bool ReadPartNoBuild(Builder& b, std::int32_t jobHandle, const char* partNumber, std::int32_t image,
                     std::int32_t direction, Store store, ERROR_INFO* status, std::int32_t* result) {
    std::int32_t ok = 0;
    // The job handle comes first here; the shape builds pass the name first, and that order
    // selects a different constructor.
    CVaArchiveTVRInfo reader(jobHandle, partNumber, status, &ok);
    if (ok != 1) {
        VaSetErrorCode(kNoReader, status);
        *result = 0;
        return false;
    }
    *status = {};
    reader.GetOneValue(&b.m_one, status);
    std::int32_t values[4] = {};
    const std::int32_t read =
        ReadPartNoValues(reader, image, direction, b.m_templateName, sizeof b.m_templateName, values, status);
    // Runs before the failure is looked at, so values read until then are kept. If scan area X
    // fails, both positions are stored and scan area Y is 0.
    store(values);
    if (read != 1) {
        *result = 0;
        return false;
    }
    // Must run while the local reader exists. True is returned whatever the template read gives,
    // so m_template may still be null.
    b.m_template = VaReadTemplate(b.m_pcAlloc, PartNoCalls(reader, image, direction), VaCountAnswer::Required,
                                  b.m_positionLineCount, status);
    return true;
}

template <class Builder>
bool StartBuild(Builder& b, const char* name, ERROR_INFO* status, std::int32_t* result) {
    // Drops all results of the previous build, with the pointers to its pool and template, so
    // DeletePool has to be called before a builder is used again.
    b = Builder{};
    ClearBody(b.m_body);
    CopyText(b.m_name, name != nullptr ? name : "");
    b.m_pcAlloc = CVaDRamAlloc::GetInstance();
    if (b.m_pcAlloc == nullptr || b.m_pcAlloc->CreatePool(status) != 1) {
        // A build without its pool never reads as built.
        VaSetErrorCode(kVaPoolMissing, status);
        *result = 0;
        return false;
    }
    return true;
}

void DeleteBuilderPool(BVaAlloc* pool) {
    if (pool == nullptr) return;
    // A separate status keeps the outcome of the deletion out of the build's own. The template
    // records go with the pool, so m_template must not be used afterwards.
    ERROR_INFO ignored{};
    pool->DeletePool(&ignored);
}

}  // namespace

// --- VaTvrShapeBuilder -----------------------------------------------------------------------------

bool VaTvrShapeBuilder::Start(const char* name, ERROR_INFO* status, std::int32_t* result) {
    if (!StartBuild(*this, name, status, result)) return false;
    // The reset leaves these flags at 0, which would count as read.
    for (VaReadFlag& f : m_lightingFlags) f = kVaNotRead;
    return true;
}

void VaTvrShapeBuilder::Build(std::int32_t jobHandle, const char* shapeName, const char* overrideName,
                              std::int32_t skipMarkCheck, ERROR_INFO* status, std::int32_t* result) {
    if (!Start(shapeName, status, result)) return;
    // Set after Start, because Start resets the whole builder.
    m_skipMarkCheck = skipMarkCheck;
    auto readValues = [&](B& r) {
        // The answer is ignored: a missing position does not end the build but only leaves its
        // code in the status.
        ReadUntilFailure({Value(r, &B::GetTvrRecogPosX, m_lPositionX, kPositionX),
                          Value(r, &B::GetTvrRecogPosY, m_lPositionY, kPositionY),
                          Value(r, &B::GetTvrScanAreaX, m_lScanAreaX, kScanAreaX),
                          Value(r, &B::GetTvrScanAreaY, m_lScanAreaY, kScanAreaY)},
                         status);
        if (m_skipMarkCheck != 1) return;
        // A sequence of its own, so it runs even when a position above failed, and a failure here
        // replaces that code. Without the CCD level none of the other skip-mark values is read.
        ReadUntilFailure({Value(r, &B::GetTvrSkipMarkReadLevel, m_ccdLevel, kCcdLevel),
                          Value(r, &B::GetTvrSkipMarkPosX, m_lBsMarkPosX, kPositionX),
                          Value(r, &B::GetTvrSkipMarkPosY, m_lBsMarkPosY, kPositionY),
                          Value(r, &B::GetTvrSkipMarkScanAreaX, m_lBsMarkAreaX, kScanAreaX),
                          Value(r, &B::GetTvrSkipMarkScanAreaY, m_lBsMarkAreaY, kScanAreaY),
                          Value(r, &B::GetTvrSkipMarkColor, m_dwlBsMarkColor, kSkipMarkColour)},
                         status);
    };
    {
        std::int32_t ok = 0;
        CVaArchiveTVRInfo generic(shapeName, jobHandle, status, &ok);
        if (ok != 1) {
            VaSetErrorCode(kNoReader, status);
            *result = 0;
            return;
        }
        *status = {};
        generic.GetOneValue(&m_one, status);
        // The codes recorded here are cleared right afterwards; what remains of a failed size is
        // its flag, 1 or 2.
        ReadBodyGeneric(generic, m_body, status);
        *status = {};
        m_template = VaReadTemplate(m_pcAlloc, TopViewCalls(generic), VaCountAnswer::Required, m_positionLineCount,
                                    status);
        readValues(generic);
    }
    {
        std::int32_t ok = 0;
        CVaArchiveTVRInfoOverride override(shapeName, jobHandle, overrideName, status, &ok);
        if (ok != 1) {
            // A missing override only leaves its code in the status: the generic values stand and
            // the result still becomes 1.
            VaSetErrorCode(kNoReader, status);
        } else {
            ReadBodyOverride(override, m_body, status);
            readValues(override);
            // The answer replaces m_template even when it is null, which happens when a required
            // count of the override does not answer 1.
            m_template = VaReadOverrideTemplate(m_pcAlloc, m_template, TopViewCalls(override),
                                                VaCountAnswer::Required, m_positionLineCount, status);
        }
    }
    // Fixed values need no reader, so their flags are set to read. A part-number build does not
    // come here and keeps 0 with the not-read flags.
    m_lightingColor = kLightingColour;
    m_lightingPattern = kLightingPattern;
    m_shutterSp = kShutterSpeed;
    for (VaReadFlag& f : m_lightingFlags) f = 0;
    CheckTemplate(status, result);
}

void VaTvrShapeBuilder::BuildForPartNo(std::int32_t jobHandle, const char* partNumber, std::int32_t image,
                                       ERROR_INFO* status, std::int32_t* result) {
    if (!Start(partNumber, status, result)) return;
    const auto store = [this](const std::int32_t (&values)[4]) {
        m_lPositionX = values[0];
        m_lPositionY = values[1];
        m_lScanAreaX = values[2];
        m_lScanAreaY = values[3];
    };
    if (ReadPartNoBuild(*this, jobHandle, partNumber, image, 0, store, status, result)) CheckTemplate(status, result);
}

// After a shape build m_templateName is still empty and the check names the shape data; after a
// part-number build it names the part data and the template. An answer other than 0 from
// GetIgnoreVADataCheck skips the check, not the result of 1.
void VaTvrShapeBuilder::CheckTemplate(ERROR_INFO* status, std::int32_t* result) {
    *result = 1;
    // The check reports its own finding; the data was read either way.
    if (GetIgnoreVADataCheck() == 0) VaDataCheckCode_10060082(m_positionLineCount, 0, m_name, m_templateName, status);
}

void VaTvrShapeBuilder::DeletePool() { DeleteBuilderPool(m_pcAlloc); }

// --- VaDirMarkShapeBuilder -------------------------------------------------------------------------

bool VaDirMarkShapeBuilder::Start(const char* name, ERROR_INFO* status, std::int32_t* result) {
    return StartBuild(*this, name, status, result);
}

void VaDirMarkShapeBuilder::Build(std::int32_t jobHandle, const char* shapeName, const char* overrideName,
                                  ERROR_INFO* status, std::int32_t* result) {
    if (!Start(shapeName, status, result)) return;
    auto readPosition = [&](B& r) {
        ReadUntilFailure({Value(r, &B::GetTvrChkDirPosX, m_lCheckDirPosX, kPositionX),
                          Value(r, &B::GetTvrChkDirPosY, m_lCheckDirPosY, kPositionY),
                          Value(r, &B::GetTvrChkDirScanAreaX, m_dwScanAreaX, kScanAreaX),
                          Value(r, &B::GetTvrChkDirScanAreaY, m_dwScanAreaY, kScanAreaY)},
                         status);
    };
    {
        std::int32_t ok = 0;
        CVaArchiveTVRInfo generic(shapeName, jobHandle, status, &ok);
        if (ok != 1) {
            VaSetErrorCode(kNoReader, status);
            *result = 0;
            return;
        }
        *status = {};
        generic.GetOneValue(&m_one, status);
        ReadBodyGeneric(generic, m_body, status);
        *status = {};
        m_template = VaReadTemplate(m_pcAlloc, DirMarkCalls(generic), VaCountAnswer::Required, m_positionLineCount,
                                    status);
        *status = {};
        // The status was cleared just before, so a code from the generic template read does not
        // survive here; the top-view build does not clear it at this point.
        readPosition(generic);
    }
    {
        std::int32_t ok = 0;
        CVaArchiveTVRInfoOverride override(shapeName, jobHandle, overrideName, status, &ok);
        if (ok != 1) {
            VaSetErrorCode(kNoReader, status);
        } else {
            // This build asks the override for m_one as well; the top-view build keeps the generic
            // one.
            override.GetOneValue(&m_one, status);
            ReadBodyOverride(override, m_body, status);
            readPosition(override);
            m_template = VaReadOverrideTemplate(m_pcAlloc, m_template, DirMarkCalls(override),
                                                VaCountAnswer::Required, m_positionLineCount, status);
        }
    }
    CheckTemplate(status, result);
}

void VaDirMarkShapeBuilder::BuildForPartNo(std::int32_t jobHandle, const char* partNumber, std::int32_t image,
                                           ERROR_INFO* status, std::int32_t* result) {
    if (!Start(partNumber, status, result)) return;
    const auto store = [this](const std::int32_t (&values)[4]) {
        m_lCheckDirPosX = values[0];
        m_lCheckDirPosY = values[1];
        m_dwScanAreaX = values[2];
        m_dwScanAreaY = values[3];
    };
    // Direction 1 selects the direction mark. On false the helper has already set the result to 0.
    if (ReadPartNoBuild(*this, jobHandle, partNumber, image, 1, store, status, result)) CheckTemplate(status, result);
}

void VaDirMarkShapeBuilder::CheckTemplate(ERROR_INFO* status, std::int32_t* result) {
    *result = 1;
    if (GetIgnoreVADataCheck() == 0) VaDataCheckCode_10060081(m_positionLineCount, 0, m_name, m_templateName, status);
}

void VaDirMarkShapeBuilder::DeletePool() { DeleteBuilderPool(m_pcAlloc); }
