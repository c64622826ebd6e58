#pragma once
// A shape set up directly for the part and element checks: valid basic fields (no finding), and
// valid lead elements to change one field at a time; findings are captured.
#include "Builders/VaPartShapeBuilder.h"
#include "VaFindingCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace shapechecks {

using vafind::F;
using vafind::Finding;
using vafind::Findings;

// A lead element of element type 1 with option bit 0 and every field read and valid.
inline VaShapeRecordF Lead(std::uint32_t angle = 0, std::uint32_t quantity = 1, std::int32_t pitch = 500,
                           std::int32_t width = 300, std::int32_t length = 500) {
    VaShapeRecordF e;
    e.Init();
    std::fill(std::begin(e.flags), std::end(e.flags), VaReadFlag{0});
    e.sideAngle = angle, e.leadQuantity = quantity, e.pitch = pitch, e.width = width, e.length = length;
    e.pPattern = 1, e.optionBits = 1, e.elementType = 1;
    e.widthTolerance = e.lengthTolerance = 50, e.centreTolX = e.centreTolY = 50;
    return e;
}

class ShapeChecks : public ::testing::Test {
protected:
    void Shape(std::int32_t type, std::vector<VaShapeRecordF> e = {}) {
        elements = std::move(e);
        b.m_visionType = type;
        b.m_bodySizeX = b.m_bodySizeY = 5000;
        b.m_bodyTolX = b.m_bodyTolY = 100;
        b.m_modelTolX = b.m_modelTolY = 100;
        b.m_shutter1 = 25000;
        b.m_lighting1 = 3;
        b.m_minNumSeg = 1;
        std::fill(std::begin(b.m_words), std::end(b.m_words), VaReadFlag{0});
        b.m_elementCount = static_cast<std::uint32_t>(elements.size());
        b.m_elements = elements.empty() ? nullptr : elements.data();
        Findings().clear();
    }
    // The findings of the whole check run of the shape.
    std::vector<Finding> Run() {
        Findings().clear();
        ERROR_INFO st{};
        EXPECT_EQ(b.CheckPartShape("P", -1, -1, &st), 1);
        return Findings();
    }
    std::vector<Finding> RunElements(int mode, std::int32_t* answer = nullptr) {
        Findings().clear();
        ERROR_INFO st{};
        const std::int32_t rc = b.CheckElements("P", mode, &st);
        if (answer != nullptr) *answer = rc;
        return Findings();
    }
    vafind::CaptureScope capture;
    VaPartShapeBuilder b;
    std::vector<VaShapeRecordF> elements;
};

}  // namespace shapechecks
