#pragma once
// Centre models of the 3D coplanarity step: the centre of a part's leads (lead models) or balls
// (ball models), chosen by the vision type; each object lives for one call.
#include "Geometry/VaLeadList.h"

#include <cstdint>
#include <vector>

struct fcDeviceInspectResult {
    double centreX = 0, centreY = 0;
};

// 0 or 1 from the model chosen (0 for a vision type without a model); the outputs are written
// only when a model delivers a centre.
int GetDeviceCentre(const VaLeadList& list, std::int32_t* x, std::int32_t* y);
int GetLeadDeviceCentre(const VaLeadList& list, std::int32_t* x, std::int32_t* y);
int GetBallDeviceCentre(const VaLeadList& list, std::int32_t* x, std::int32_t* y);

class fcPowerTR {
public:
    explicit fcPowerTR(const VaLeadList& list) : m_list(list) {}
    // 0 when the part has exactly three leads and its widest entry is at most twice its narrowest.
    int CheckThreeLeads() const;

protected:
    const VaLeadList& m_list;
};

// Centre of the tip box of the leads, inward entries turned outward first. An inward entry at
// another angle discards the copy: the model then has no centre (ComputeCentre answers 1).
class fcLead75 : public fcPowerTR {
public:
    fcLead75(const VaLeadList& list, fcDeviceInspectResult& result) : fcPowerTR(list), m_result(result) {}
    int ComputeCentre();

private:
    fcDeviceInspectResult& m_result;
};

// Centre of the box of the lead rows (the body box starts it for parts with leads on one side).
class fcLeadOther {
public:
    fcLeadOther(const VaLeadList& list, fcDeviceInspectResult& result) : m_list(list), m_result(result) {}
    int ComputeCentre();
    int CountSides() const;

private:
    const VaLeadList& m_list;
    fcDeviceInspectResult& m_result;
};

struct VaBallPoint {
    std::int32_t x, y;
};

struct fcBallGridResult {
    VaLeadList expanded;
    std::vector<VaBallPoint> normalBalls, extraBalls;
    double centreX = 0, centreY = 0;
};

// Ball grid: centre of the box of the normal balls and the origin.
class fcBallGrid {
public:
    fcBallGrid(const VaLeadList* list, fcDeviceInspectResult& result) : m_list(list), m_result(result) {}
    // 0 and a new result; non-zero on failure, with nothing delivered.
    int CreateResult(fcBallGridResult& out);

private:
    const VaLeadList* m_list;
    fcDeviceInspectResult& m_result;
};

// Ball box (vision type 147): centre of the box covered by every ball.
struct fcBallBox {
    const VaLeadList* list = nullptr;
    VaLeadList expanded;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, centreX = 0, centreY = 0;
    bool built = false;
    int Build();
    void GetCentre(std::int32_t* x, std::int32_t* y) const;
};

// Ball k of an entry (sides 1 and 3 along X, 0 and 2 along Y); nothing for a quantity of 0.
void VaPlaceBalls(const VaLeadEntry& e, std::vector<VaBallPoint>& out);
