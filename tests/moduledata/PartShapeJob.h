#pragma once
// Part-shape jobs for the shape tests: the road job with the tests' own shapes (a generic block
// and an optional OVERRIDE_WOX block each), and their load as the download loads a shape: the
// module data, records and names, the generic pass, the override pass, the machine-process
// combination and the validation call. The findings are the shapes' alone.
#include "ModuleDataHarness.h"
#include "RoadJobs.h"

#include "JobAccess/JobAccessByMode.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace shapejob {

using moduledata::Finding;
using moduledata::Mode;

inline CUnitCorePartShape& Shapes() { return *CUnitCorePartShape::GetInstance(0); }

struct Shape {
    std::string name;
    std::string generic;    // the sections of GENERIC, as job text
    std::string over = {};  // the sections of OVERRIDE_WOX; none when empty
};

// The required items of a shape, valid.
inline const std::string kBody =
    "BLOCK 3 \"BODY\" {\nitem \"PTPSZBX\" \"1.6\"\nitem \"PTPSZBY\" \"0.8\"\nitem \"PTPMNH\" \"0.45\"\n"
    "item \"PTPFPBC\" \"0\"\nitem \"PTPTLBX\" \"0.1\"\nitem \"PTPTLBY\" \"0.1\"\n}\n";
inline const std::string kProcessItems =
    "item \"PTPCRAPO\" \"0\"\nitem \"PTPCRPRT\" \"0\"\nitem \"PENCRPLZ\" \"0\"\nitem \"PTPCRRPT\" \"0\"\n"
    "item \"PTPCRRCV\" \"3\"\n"
    "item \"PENNMI\" \"0.4\"\nitem \"PENNMA\" \"1.0\"\nitem \"PTPCRDCT\" \"0\"\n";

// The generic sections of a valid shape with further process, vision and other sections.
inline std::string Generic(const std::string& process = "", const std::string& vision = "", const std::string& more = "",
                    const std::string& body = kBody) {
    return "BLOCK 2 \"INFORMATION\" {\n" + body + "BLOCK 3 \"LEAD\" {\nitem \"PTPVIPL\" \"10\"\n}\n}\n" +
           "BLOCK 2 \"PROCESS\" {\nBLOCK 3 \"BODY\" {\nitem \"PTPSZAPL\" \"0\"\n}\n"
           "BLOCK 3 \"PROCESS\" {\n" + kProcessItems + process + "}\n" +
           (vision == "-" ? std::string() : "BLOCK 3 \"VISION\" {\nitem \"PTPVICVT\" \"10\"\n" + vision + "}\n") +
           more + "BLOCK 3 \"NOTE\" {\n}\n}\n";
}

// The road job with these shapes in place of its own (and a sibling, so that a missing name is
// not taken for the only child), without its Mark blocks, which the tests give themselves.
inline std::string Job(const std::vector<Shape>& shapes) {
    std::string t = roadjobs::Job({});
    t.erase(t.find(roadjobs::kMarkBlocks), std::strlen(roadjobs::kMarkBlocks));
    t.erase(t.find(roadjobs::kPartShapes), std::strlen(roadjobs::kPartShapes));
    t += "group 5 {\nfile 5 \"SIBLING\" {\nBLOCK 0 \"NOTE\" {\n}\n}\n";
    for (const Shape& s : shapes) {
        t += "file 5 \"" + s.name + "\" {\nBLOCK 0 \"PARTSHAPE\" {\nBLOCK 1 \"GENERIC\" {\n" + s.generic + "}\n";
        t += "BLOCK 1 \"" + std::string(s.over.empty() ? "NOTE" : "OVERRIDE_WOX") + "\" {\n" + s.over + "}\n";
        t += "}\n}\n";
    }
    return t + "}\n";
}

// One block of the shape through the loader; 1 when there is none.
inline int Block(std::uint32_t job, const std::string& name, const char* section,
          const std::function<int(std::uint32_t)>& loader, std::int32_t kind = 5) {
    ERROR_INFO s{0, 0};
    std::uint32_t block = 0, local = 0;
    if (!JobReadBlockByMode(job, kind, name.c_str(), section, &block, &s)) return 1;
    EXPECT_EQ(JobLocalCreateDataByMode(block, &local, &s), 1);
    const int answer = loader(local);
    EXPECT_EQ(JobLocalCloseDataByMode(local, &s), 1) << "a section was left open";
    return answer;
}

// The module data, then records for the shapes, their names and each shape as the download loads it.
inline int LoadShapes(std::uint32_t job, std::uint32_t machine, const std::vector<std::string>& names, ERROR_INFO* st) {
    EXPECT_EQ(moduledata::Core().CreateModuleData(machine, st), CUnitCoreModuleData::kLoaded);
    CUnitCorePartShape& core = Shapes();
    core.InitPerJob();
    if (!core.AllocPartShapeMono(static_cast<std::int16_t>(names.size()), st)) return 0;
    for (const std::string& name : names) {
        std::int16_t index = -1;
        if (!core.SetPartShapeName(name.c_str(), &index, st)) return 0;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto n = static_cast<std::int16_t>(i);
        core.ClearItemsInHand();
        if (!Block(job, names[i], "PARTSHAPE.GENERIC", [&](std::uint32_t l) { return core.SetGenePrtShpDt(0, l, n, st); }) ||
            !Block(job, names[i], "PARTSHAPE.OVERRIDE_WOX",
                   [&](std::uint32_t l) { return core.SetOverPartShape(0, l, n, st); }) ||
            !Block(job, names[i], "PARTSHAPE.GENERIC",
                   [&](std::uint32_t l) { return core.SetGenePrtShpDt_McnPrcCmb(0, l, n, st); }) ||
            !core.CheckAllPartShapeItems(n, st))
            return 0;
    }
    return 1;
}

// The load's findings of the shapes alone (the module data's are its own tests').
inline moduledata::LoadResult LoadJob(Mode mode, const std::string& text, const std::vector<std::string>& names) {
    auto r = moduledata::LoadWith(text, mode, [&](std::uint32_t job, std::uint32_t machine, ERROR_INFO* st) {
        return LoadShapes(job, machine, names, st);
    });
    std::erase_if(r.findings, [](const Finding& f) { return (f.code >> 8) == 0x54; });
    return r;
}

inline moduledata::LoadResult Load(Mode mode, const std::vector<Shape>& shapes) {
    std::vector<std::string> names;
    for (const Shape& s : shapes) names.push_back(s.name);
    return LoadJob(mode, Job(shapes), names);
}

inline const PartShapeRecord& Record(int n) { return Shapes().Records()[n]; }

}  // namespace shapejob
