// msgcat: reads the message catalogue files and writes the string table, the builders' tables
// and the generated test cases.
//   msgcat <strings.txt> <tables.cpp> <cases.inc> <codes.h> <catalogue>...
//   msgcat --vision <release> <strings.txt> <marker-strings.txt> <tables.cpp> <cases.inc> <catalogue>...
//   msgcat --vision-data <release> <Vision.ini> <table.txt>
#include <cstdio>
#include <cstring>
#include <string>

#include "Catalogue.h"
#include "Emit.h"
#include "Vision.h"

namespace {

// Runs the default mode. The error string carries the state: once a step fills it, the later steps
// are skipped, and an empty string at the end means success. Outputs are written in argument
// order, so a failure while writing the tables leaves the strings file already written.
std::string Checker(int argc, char** argv) {
    msgcat::Catalogue cat;
    std::string error;
    // Arguments 1 to 4 are the outputs, and all catalogues gather in one object, so the checks
    // after the loop see them together.
    for (int i = 5; i < argc; ++i)
        if (!msgcat::ReadCatalogue(argv[i], cat, error)) break;
    if (error.empty()) msgcat::Validate(cat, error);
    if (error.empty() && msgcat::WriteStrings(cat, argv[1], error) && msgcat::WriteTables(cat, argv[2], error) &&
        msgcat::WriteCases(cat, argv[3], error))
        msgcat::WriteCodes(cat, argv[4], error);
    return error;
}

// Arguments 3 to 6 are the outputs and 7 onwards the catalogues. The release is parsed first, so a
// bad one ends the run before a file is read or written.
std::string Vision(int argc, char** argv) {
    msgcat::VisionCatalogue cat;
    vismsg::VisionRelease release;
    if (!vismsg::ParseVisionRelease(argv[2], release)) return std::string("bad release ") + argv[2];
    std::string error;
    for (int i = 7; i < argc; ++i)
        if (!msgcat::ReadVisionCatalogue(argv[i], cat, error)) break;
    // Selection waits for the last file, because repeated kinds and "like" references can span
    // files. It fills the tables of the chosen build, which validation and the writers then take.
    if (error.empty() && msgcat::SelectVisionRelease(cat, release, error)) msgcat::ValidateVision(cat, error);
    if (error.empty() && msgcat::WriteVisionStrings(cat, argv[3], false, error) &&
        msgcat::WriteVisionStrings(cat, argv[4], true, error) && msgcat::WriteVisionTables(cat, argv[5], error))
        msgcat::WriteVisionCases(cat, argv[6], error);
    return error;
}

// The result of the writer is not looked at; its error text alone decides the outcome.
std::string VisionData(char** argv) {
    vismsg::VisionRelease release;
    if (!vismsg::ParseVisionRelease(argv[2], release)) return std::string("bad release ") + argv[2];
    std::string error;
    msgcat::WriteVisionData(argv[3], release, argv[4], error);
    return error;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool vision = mode == "--vision", visionData = mode == "--vision-data";
    // The minimum counts include the program name: 8 is the program, the switch, the release, four
    // outputs and one catalogue.
    if (argc < (vision ? 8 : visionData ? 5 : 6)) {
        std::fprintf(stderr,
                     "usage: msgcat <strings.txt> <tables.cpp> <cases.inc> <codes.h> <catalogue>...\n"
                     "       msgcat --vision <release> <strings.txt> <marker-strings.txt> <tables.cpp> <cases.inc> "
                     "<catalogue>...\n"
                     "       msgcat --vision-data <release> <Vision.ini> <table.txt>\n");
        return 2;
    }
    const std::string error = vision ? Vision(argc, argv) : visionData ? VisionData(argv) : Checker(argc, argv);
    if (!error.empty()) {
        std::fprintf(stderr, "msgcat: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
