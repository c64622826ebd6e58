#pragma once
// WoxHost's command line: the options, their checks and the usage text.
#include <string>

namespace woxhost {

struct Options {
    std::string root;
    std::string release = "0540";
    std::string job = "SampleJob";
    std::string revision = "1";
    std::string model;
    bool modelGiven = false;
    std::string group;
    std::string jobFile;
    int lanes = 1;
    int kinds[3] = {1, 1, 1};
    int bottom[3] = {0, 0, 0};
    bool cancelEntry = true;
    int cancelAfter = 0;
    bool startBase = false;  // start the root's resident base and end, checking nothing
    bool endBase = false;    // end the root's resident base and end, checking nothing

    // True when a lane in use reads through the virtual base.
    bool UsesBase() const;
};

enum class Parsed { kRun, kHelp, kError };

// Reads the command line into `options`. On kError `error` holds the one line that says what is
// wrong (without the program's name).
Parsed ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The text of --help.
extern const char kUsage[];

}  // namespace woxhost
