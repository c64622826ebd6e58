#pragma once
// Jobs with trays: a tray package of its own, and the road job on a TUKZE tray unit whose reject
// tray takes every part, with flux units in the last slot of a side.
#include "SeqJobText.h"

#include <string>
#include <vector>

namespace trayjobs {

// The package file of a tray of 140 x 100 mm with one pickup at (`firstX`, 10) and the pitches
// given.
inline std::string TrayPackage(const std::string& name, const std::string& firstX, const std::string& thickness,
                               const std::string& collision, const std::string& pitch = "10") {
    using seqjob::Replaced;
    std::string t = roadjobs::kPackages;
    t = t.substr(std::string("group 6 {\n").size(), t.size() - std::string("group 6 {\n").size() - 2);
    t = Replaced(t, "\"PKG-T8\"", "\"" + name + "\"");
    t = Replaced(t, "item \"FeederType\" \"Emboss\"\n",
                 "item \"FeederType\" \"Tray\"\nitem \"PPCTRDX\" \"140\"\nitem \"PPCTRDY\" \"100\"\n"
                 "item \"PPCTRCPX\" \"" + pitch + "\"\nitem \"PPCTRCPY\" \"" + pitch +
                     "\"\nitem \"PPCTRCX\" \"1\"\nitem \"PPCTRCY\" \"1\"\n"
                     "item \"PPCTRTHN\" \"" + thickness + "\"\nitem \"PPCTRFPX\" \"" + firstX +
                     "\"\nitem \"PPCTRFPY\" \"10\"\n");
    return Replaced(t, "item \"PPCMNPT\" \"0\"\n",
                    "item \"PPCMNPT\" \"0\"\nitem \"PPCMNTT\" \"0\"\nitem \"DoTrayCollisionChk\" \"" + collision + "\"\n");
}

// A feeder of the KZE tray unit (unit position 10) at a tray position (901 to 924) with its
// placements.
struct KZEFeeder {
    int position;
    std::string part;
    std::string refList = "";
};

// The road job on a TUKZE tray unit (stage type 7), its part shape dipping in flux: the tape
// feeder of the module's slots (placements 1 and 2) and further KZE feeders; R-10K-0603-B, which a
// flux unit carries, lies on a tray of the pitch given (package PKG-T9).
struct FluxJob {
    std::string rejectTray = "2";
    std::string dips = "1";
    std::vector<KZEFeeder> feeders{};
    std::string fluxPitch = "10";
    int module = 1;  // 0: the module being checked outside a check run
};

inline std::string FluxStageJob(const FluxJob& f) {
    using seqjob::Replaced;
    roadjobs::JobParts p;
    p.moduleType = 2;
    p.stageType = 7;
    p.process = "item \"RejectTray\" \"" + f.rejectTray + "\"\n";
    if (f.module == 0) p = seqjob::OwnModule(p);
    for (const KZEFeeder& k : f.feeders)
        p.feederSetup.insert(p.feederSetup.size() - 2,
                             "cell \"1\"\ncell \"" + std::to_string(f.module * 10000 + k.position) +
                                 "\"\ncell \"10\"\ncell \"0\"\ncell \"" + k.part +
                                 "\"\ncell \"\"\ncell \"0\"\ncell \"\"\ncell \"0\"\ncell \"" + k.refList +
                                 "\"\ncell \"\"\ncell \"0\"\nendrow\n");
    p.partNumbers = "group 4 {\n" + roadjobs::PartNumberFile("R-10K-0603") +
                    Replaced(roadjobs::PartNumberFile("R-10K-0603-B"), "\"PKG-T8\"", "\"PKG-T9\"") + "}\n";
    p.shapes = Replaced(roadjobs::kPartShapes, "BLOCK 3 \"MARK\" {",
                        "BLOCK 3 \"FLUX\" {\nitem \"PENFCFD\" \"" + f.dips + "\"\n}\nBLOCK 3 \"MARK\" {");
    const std::string packages(roadjobs::kPackages);
    return Replaced(roadjobs::Job(p), packages,
                    packages.substr(0, packages.size() - 2) + TrayPackage("PKG-T9", "10", "5", "0", f.fluxPitch) + "}\n");
}

}  // namespace trayjobs
