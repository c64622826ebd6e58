// msgcat: reads the message catalogue files and writes the string table, the builders' tables
// and the generated test cases.
//   msgcat <strings.txt> <tables.cpp> <cases.inc> <catalogue>...
//   msgcat --vision <strings.txt> <marker-strings.txt> <tables.cpp> <cases.inc> <catalogue>...
#include <cstdio>
#include <cstring>

#include "Catalogue.h"
#include "Emit.h"
#include "Vision.h"

namespace {

std::string Checker(int argc, char** argv) {
    msgcat::Catalogue cat;
    std::string error;
    for (int i = 4; i < argc; ++i)
        if (!msgcat::ReadCatalogue(argv[i], cat, error)) break;
    if (error.empty()) msgcat::Validate(cat, error);
    if (error.empty() && msgcat::WriteStrings(cat, argv[1], error) && msgcat::WriteTables(cat, argv[2], error))
        msgcat::WriteCases(cat, argv[3], error);
    return error;
}

std::string Vision(int argc, char** argv) {
    msgcat::VisionCatalogue cat;
    std::string error;
    for (int i = 6; i < argc; ++i)
        if (!msgcat::ReadVisionCatalogue(argv[i], cat, error)) break;
    if (error.empty()) msgcat::ValidateVision(cat, error);
    if (error.empty() && msgcat::WriteVisionStrings(cat, argv[2], false, error) &&
        msgcat::WriteVisionStrings(cat, argv[3], true, error) && msgcat::WriteVisionTables(cat, argv[4], error))
        msgcat::WriteVisionCases(cat, argv[5], error);
    return error;
}

}  // namespace

int main(int argc, char** argv) {
    const bool vision = argc > 1 && std::strcmp(argv[1], "--vision") == 0;
    if (argc < (vision ? 7 : 5)) {
        std::fprintf(stderr,
                     "usage: msgcat <strings.txt> <tables.cpp> <cases.inc> <catalogue>...\n"
                     "       msgcat --vision <strings.txt> <marker-strings.txt> <tables.cpp> <cases.inc> <catalogue>...\n");
        return 2;
    }
    const std::string error = vision ? Vision(argc, argv) : Checker(argc, argv);
    if (!error.empty()) {
        std::fprintf(stderr, "msgcat: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
