#pragma once
// Package blocks of a text job loaded as the part-data coordinator loads them: after the module
// data of the road job's machine configuration, records for the packages, their names, then each
// one's PACKAGE block, in both job-access modes.
#include "ModuleDataHarness.h"

#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"

#include <string>
#include <utility>
#include <vector>

namespace package {

using Items = std::vector<std::pair<std::string, std::string>>;

struct Package {
    std::string name;
    Items information, process;
    bool hasInformation = true, hasProcess = true, hasTrayInfo = false;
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

}  // namespace package
