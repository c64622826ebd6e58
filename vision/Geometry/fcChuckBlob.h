#pragma once
// The lead model of chuck-type lead parts: the lead data is first validated by the lead-group
// rules, then the leads' centres and sizes are sorted onto X and Y coordinate lists, cut into a
// grid of cells in which every lead needs a cell of its own, and the grid's resolution tested.
// Whether the model can be built is what the element checks rely on; the model stays in the
// vision data pool (nothing reads it afterwards).
#include <cstdint>

class BVaAlloc;

// The first fifteen fields of an element record, in their order.
struct fcGroupData {
    std::uint32_t angle, quantity, pPattern, leadCheckArea, optionBits;
    std::int32_t width, length, x, y, pitch, pitchLimit;
    std::int32_t widthTolerance, lengthTolerance, centreTolX, centreTolY;
};

// The part record of the lead models, as the element checks fill it.
struct fcPartData {
    std::int32_t visionType, bodyPolar, minNumSeg;
    std::uint32_t elementCount;
    std::uint32_t bodySizeX, bodySizeY, bodyTolX, bodyTolY;
    std::uint32_t leadBrightness, leadBrightnessMin, leadBrightnessMax;
    std::uint32_t modelTolX, modelTolY;
    std::uint32_t lmodelCount, rectmodelCount, polymodelCount, arcmodelCount, bumpmodelCount;
    fcGroupData* groups;  // elementCount copies in the vision data pool; null for no elements
    std::int32_t visionOffsetX, visionOffsetY;
};

class fcLead {
public:
    explicit fcLead(const fcPartData* part) : m_part(part) {}
    virtual ~fcLead() = default;
    virtual std::uint32_t CheckMask() const { return 251; }
    // 0 when the data may be modelled, else the number of the first rule broken.
    std::int32_t Validate() { return Check(CheckMask()); }
    std::int32_t Check(std::uint32_t mask);

protected:
    std::int32_t CheckPartValues() const;
    std::uint64_t SumLeadQuantity() const;
    std::int32_t CheckGroups(std::uint32_t mask) const;
    void ClearResult() { m_result0 = m_result1 = 0, m_result2 = 0; }

    const fcPartData* m_part;
    std::int32_t m_result0 = 0, m_result1 = 0;
    std::int16_t m_result2 = 0;
};

struct fcChuckBlobModel {
    std::uint32_t cellsX, cellsY;
    std::int32_t *gapsX, *sizesX, *gapsY, *sizesY;  // one entry per cell
    std::uint8_t* occupancy;                        // cellsX x cellsY
};

struct fcChuckBlobResult {
    std::int32_t reserved0, kind, reserved1;
    fcChuckBlobModel* model;
};

class fcChuckBlobCPL : public fcLead {
public:
    fcChuckBlobCPL(const fcPartData* part, BVaAlloc* pool) : fcLead(part), m_pool(pool) {}
    // 0 built; 1 no result record; 2 no part data; 42 the model cannot be built; else the
    // validation's result kind. An earlier result in `result` is released first.
    std::int32_t CreateResult(fcChuckBlobResult*& result);
    std::int32_t FreeResult(fcChuckBlobResult* result);
    fcChuckBlobModel* CreateModel();

private:
    void FreeModel(fcChuckBlobModel* model);
    BVaAlloc* m_pool;
};
