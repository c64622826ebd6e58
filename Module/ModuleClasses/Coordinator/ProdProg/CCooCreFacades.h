/*
 * Gives each job area one facade per kind of loader, all with the behaviour of a single template.
 * A derived class passes itself as Self, which supplies the class name for the instance lookup,
 * and names the Core that InitPerJob reaches. The selected side is only stored here: InitPerJob
 * neither reads nor resets it.
 */
#pragma once
// The per-area facades of the loaders: the selected side, and a per-job initialisation that
// runs the initialisation of the area's side-0 and side-1 loader cores.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"

#include <cstdint>

template <class Self, class Core>
class TCooCreFacade : public BCooProdProg {
public:
    static Self* GetInstance(int area) { return UnitInstances<Self, kJobAreas>::Get(area, Self::kClassName, kFault2101); }
    static void DeleteInstance(int area) { UnitInstances<Self, kJobAreas>::Delete(area); }
    explicit TCooCreFacade(int area) : BCooProdProg(Self::kClassName, area) {}
    void InitPerJob() override {
        // Cores are numbered two per area, so area 3 has cores 6 and 7. A core that can't be had
        // is skipped and the other is still initialised.
        for (int side = 0; side < 2; ++side)
            if (Core* core = Core::GetInstance(Index() * 2 + side)) core->InitPerJob();
    }
    void SetSide(std::int16_t side) { m_sSide = side; }
    std::int16_t GetSide() const { return m_sSide; }

private:
    std::int16_t m_sSide = 0;
};

class CCooCreMachineConfig : public TCooCreFacade<CCooCreMachineConfig, CCooCoreCreMachineConfig> {
public:
    static constexpr const char* kClassName = "CCooCreMachineConfig";
    using TCooCreFacade::TCooCreFacade;
};

class CCooCrePartData : public TCooCreFacade<CCooCrePartData, CCooCoreCrePartData> {
public:
    static constexpr const char* kClassName = "CCooCrePartData";
    using TCooCreFacade::TCooCreFacade;
};

class CCooCreSeqData : public TCooCreFacade<CCooCreSeqData, CCooCoreCreSeqData> {
public:
    static constexpr const char* kClassName = "CCooCreSeqData";
    using TCooCreFacade::TCooCreFacade;
};
