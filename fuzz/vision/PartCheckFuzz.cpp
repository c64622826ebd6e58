// Fuzz target: random shape records through the part checks and the part-size, lead-extent and
// 3D coplanarity values, and random template lines through the mark-template check. The bytes
// give the shape's fields and up to 16 element records (and a few models); what must hold: no
// access outside the records, no hang.
#include "Builders/VaPartShapeBuilder.h"
#include "Geometry/VaTemplateAngleCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Spends the input as one stream of small draws, in code order, to fill a shape builder, its
// element and arc records and a template model, then calls the checks on them. Since every field
// draws from the same position, adding, dropping or moving a read changes what all later bytes
// mean. Once the bytes run out each draw gives 0, so short inputs still fill everything. The
// builder only borrows the records, which are locals of the entry function.
class Bytes {
public:
    Bytes(const std::uint8_t* d, std::size_t n) : m_d(d), m_n(n) {}
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return v;
    }
    std::uint8_t Byte() { return m_i < m_n ? m_d[m_i++] : 0; }
    std::int32_t Small() { return static_cast<std::int16_t>(Byte() << 8 | Byte()); }
    bool Empty() const { return m_i >= m_n; }

private:
    const std::uint8_t* m_d;
    std::size_t m_n, m_i = 0;
};

constexpr std::uint32_t kAngles[] = {0, 90000, 180000, 270000, 45000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8 || size > 4096) return 0;
    Bytes in(data, size);
    static const std::int32_t kTypes[] = {0,   18,  19,  66,  70,  73,  75,  123, 128, 140, 142, 145, 147, 170,
                                          180, 185, 190, 210, 211, 240, 241, 243, 244, 245, 253, 245, 152, 157};
    VaPartShapeBuilder b;
    // The table has 28 entries, so byte 30 gives index 2, type 19. Type 245 is listed twice and is
    // drawn twice as often.
    b.m_visionType = kTypes[in.Byte() % (sizeof kTypes / sizeof kTypes[0])];
    for (auto& w : b.m_words) w = static_cast<VaReadFlag>(in.Byte() % 3);
    b.m_bodySizeX = in.Byte() * 100u;
    b.m_bodySizeY = in.Byte() * 100u;
    b.m_bodyPolar = in.Byte() % 3;
    b.m_minNumSeg = in.Byte();
    b.m_pinCheckMode = in.Byte() % 10;
    b.m_pinUpperLeftX = in.Small(), b.m_pinUpperLeftY = in.Small();
    b.m_pinLowerRightX = in.Small(), b.m_pinLowerRightY = in.Small();
    b.m_algBottomMark = in.Byte() % 6;
    b.m_copla3DMeasurementMode = in.Byte() % 4;
    b.m_pickupX = in.Small(), b.m_pickupY = in.Small();
    char sequence[] = "<x><CoarseTypeChuckBlobCPL><FineTypeBumpCheck><CoarseTypePinInsp>";
    // The extra byte is drawn only for type 0, so later fields sit one byte further on for that
    // type.
    if (b.m_visionType == 0 && in.Byte() % 2 == 0) b.m_visionSequence = sequence;

    const std::uint32_t count = in.Byte() % 17;
    std::vector<VaShapeRecordF> elements(count);
    for (VaShapeRecordF& e : elements) {
        e.Init();
        for (auto& f : e.flags) f = 0;
        e.sideAngle = kAngles[in.Byte() % 5];
        e.leadQuantity = in.Byte();
        e.pPattern = in.Byte() % 36;
        // An even first byte takes the next byte as the bits; an odd one gives 128 and draws
        // nothing more, so element records differ in length.
        e.optionBits = in.Byte() % 2 == 0 ? in.Byte() : 128;
        e.width = in.Small(), e.length = in.Small(), e.x = in.Small(), e.y = in.Small(), e.pitch = in.Small();
        e.widthTolerance = in.Small(), e.lengthTolerance = in.Small();
        e.elementType = in.Byte() % 4;
        e.fot = static_cast<std::int32_t>(in.U32());
    }
    b.m_elementCount = in.Byte() % 8 == 0 ? count + 1 : count;  // sometimes a count without records
    // A count one too high goes with a null pointer, never with the shorter array: 3 elements and
    // a drawn 8 give count 4 and no records.
    b.m_elements = elements.empty() || b.m_elementCount != count ? nullptr : elements.data();
    VaShapeRecordA arc{};
    arc.centreX = in.Small();
    if (in.Byte() % 2 == 0) b.m_arcmodels = &arc, b.m_arcmodelCount = 1;

    ERROR_INFO st{};
    b.CheckPartShape("FUZZ", -1, -1, &st);
    b.CheckVisionType("FUZZ", &st);
    std::uint32_t x = 0, y = 0;
    b.GetPartSize(&x, &y);
    double extent = 0;
    b.CalcLeadExtent(&extent);
    std::int32_t cx = 0, cy = 0;
    b.Get3DCoplaLeadCenterOffset(&cx, &cy);
    std::uint16_t mode = 0, flag = 0;
    b.Get3DCoplaAcqMode(&mode);
    b.Get3DCoplaNMode(&x, &y, &flag);

    // Template lines: values in mm and degrees, now and then far out of any range.
    static const double kFar[] = {1e300, -1e300, 1e18, 0.0};
    std::vector<VaTemplateLine> lines(in.Byte() % 8);
    for (VaTemplateLine& l : lines) {
        l = {};
        l.lineType = in.Byte() % 3;
        l.vf = in.Byte() % 8;
        // One draw in 16 picks from kFar with a further byte; otherwise the value lies within
        // -32.768 to 32.767.
        l.x = in.Byte() % 16 == 0 ? kFar[in.Byte() % 4] : in.Small() / 1000.0;
        l.y = in.Small() / 1000.0, l.angle = in.Small() / 10.0, l.hs = in.Small() / 1000.0;
    }
    VaModelRecord model{};
    model.alignmentLines = lines.data();
    model.alignmentLineCount = static_cast<std::uint32_t>(lines.size());
    CheckTemplateAngleCorrection(&model);
    // The builder is declared before the buffers it points to and so is destroyed after them;
    // clearing the pointers keeps its destruction from meeting dangling ones.
    b.m_elements = nullptr;
    b.m_visionSequence = nullptr;
    b.m_arcmodels = nullptr;
    return 0;
}
