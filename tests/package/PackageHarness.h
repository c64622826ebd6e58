#pragma once
// Package blocks of a text job loaded as the part-data coordinator loads them: after the module
// data of the road job's machine configuration, records for the packages, their names, then each
// one's PACKAGE block, in both job-access modes.
#include "ModuleDataHarness.h"

#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace package {

using Items = std::vector<std::pair<std::string, std::string>>;

struct Package {
    std::string name;
    Items information, process;
    bool hasInformation = true, hasProcess = true, hasTrayInfo = false;
    bool hasBlock = true;  // the job holds the package's PACKAGE block
    std::string trayInfo;
};

// The group 6 of a job with the packages' PACKAGE blocks.
std::string Blocks(const std::vector<Package>& packages);
// The road job with its module's stage 1 of this type (a module of the second type unless 1) and
// the packages' blocks.
std::string Job(const std::vector<Package>& packages, int stageType1 = 1);

// A valid package of each kind: every item given and within its range.
Package Tape(const std::string& name);        // Emboss, 8 mm
Package MatrixTray(const std::string& name);  // tray type 0, 10 columns and 5 rows
Package CavityTray(const std::string& name);  // tray type 6 with its cavity map
// The package with item `item` (of either section) set to value; added when it is not there.
Package With(Package p, const std::string& item, const std::string& value);

// Loads the packages of the names of `packages` from `jobText`.
moduledata::LoadResult LoadJob(moduledata::Mode mode, const std::string& jobText,
                               const std::vector<std::string>& names);
moduledata::LoadResult Load(moduledata::Mode mode, const std::vector<Package>& packages, int stageType1 = 1);

CUnitCorePartPackage& Core();

// --- A module with feeders: the download's own road ---------------------------------------------

// A feeder of the module's set-up holding the part number of one package (a tape slot takes the
// road job's 8 mm tape feeder).
struct Feeder {
    std::int32_t id;
    std::int32_t unit;  // UnitPosId
    std::string package;
    int direction = 0;  // tray direction 0 to 3
    std::int32_t sub = 0;
};

struct Module {
    int type = 1;
    int head = 8;
    int stage1 = 1;
    std::string items;  // further item lines of the module's GENERAL section, without a last line break
    std::string offsetZ = "0.0";  // the tray pickup offset Z of the part numbers' shape
    std::string partItems{};      // further item lines of each part number's INFORMATION section
    Items shapeItems{};           // shape items set (where the shape has them) or added to its PROCESS
    Items dieItems{};             // the shape's die section (GENERIC.PROCESS.Die) in place of the road's
};

// The road job with this module, its feeders, one part number "PN-<package>" per package (all of
// the road job's shape) and the packages' blocks.
std::string ModuleJob(const std::vector<Package>& packages, const std::vector<Feeder>& feeders,
                      const Module& module);

// Loads the module data, the feeders and the part data as the download does, then runs `checks`
// (the findings and lines of all of it; answer: the part data's, else the checks').
using Checks = std::function<int(CUnitCorePartPackage& core, ERROR_INFO* status)>;
moduledata::LoadResult LoadModule(moduledata::Mode mode, const std::string& jobText, const Checks& checks);

}  // namespace package
