// msgcat: reads the message catalogue files and writes the string table, the builders' tables
// and the generated test cases.
//   msgcat <strings.txt> <tables.cpp> <cases.inc> <catalogue>...
#include <cstdio>

#include "Catalogue.h"
#include "Emit.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: msgcat <strings.txt> <tables.cpp> <cases.inc> <catalogue>...\n");
        return 2;
    }
    msgcat::Catalogue cat;
    std::string error;
    for (int i = 4; i < argc; ++i)
        if (!msgcat::ReadCatalogue(argv[i], cat, error)) break;
    if (error.empty()) msgcat::Validate(cat, error);
    if (error.empty() && msgcat::WriteStrings(cat, argv[1], error) && msgcat::WriteTables(cat, argv[2], error))
        msgcat::WriteCases(cat, argv[3], error);
    if (!error.empty()) {
        std::fprintf(stderr, "msgcat: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
