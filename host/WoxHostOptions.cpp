/*
 * Turns the command line into an Options record or one error line. ParseOptions walks the words,
 * SetOption looks each option up in two tables, and the row found either sets a flag or runs a
 * setter that stores and checks the value. An empty string from SetOption means success, and the
 * first error ends the parse. The rules that span several options come after all words are read,
 * so they do not depend on the order in which the options were given.
 */
#include "WoxHostOptions.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace woxhost {

// The defaults stand here as plain text and have to be changed together with the initial values in
// Options. The largest job image follows from the numbers given: 1,572,864 less a heading of 14
// bytes is 1,572,850.
const char kUsage[] =
    "Usage: WoxHost --job-file FILE --model NAME [options]\n"
    "Checks one job with a checker library build and prints every message line it sends.\n"
    "\n"
    "  --job-file FILE     the job that the host's job reader answers from: a job image or\n"
    "                      its text form (see tools/jobtext/README.md); needed unless every\n"
    "                      lane reads through the virtual base of a root given\n"
    "  --model NAME        machine model name of every lane: names the job's machine\n"
    "                      configuration (needed)\n"
    "  --root DIR          installation root (the folder that holds drive C); default: the\n"
    "                      environment variable WOX_ROOT, else a default root laid out below\n"
    "                      the temporary folder with this program's libraries. A root given\n"
    "                      is used as it is: for lanes of kind 2 it must already name the\n"
    "                      launcher in module.ini, hold Zibcfclt.ini and WoxBase.ini, and\n"
    "                      have a job server listening on the user port\n"
    "  --release NNNN      checker release to load (default 0540: WoxChk0540.dll); the builds for\n"
    "                      older releases carry \"_US\" behind the number (0300_US)\n"
    "  --job NAME          job name of every lane (default SampleJob)\n"
    "  --revision REV      job revision of every lane (default 1)\n"
    "  --group NAME        the job lies in the job group NAME (default: the root)\n"
    "  --lanes N           number of lanes, 1 to 3 (default 1); 3 uses DtchkmultiStart\n"
    "  --kinds K1,K2,K3    lane kinds, 1 host reader or 2 virtual base (default 1 for every\n"
    "                      lane). With a lane of kind 2 the default root is a fresh one for\n"
    "                      the run: the base programs are installed in it, its ini files get\n"
    "                      free loopback ports, and WoxJobServer serves the job file as job\n"
    "                      NAME; the server and any base left are ended, and the root\n"
    "                      removed, when the run ends. The host link carries a job image of\n"
    "                      at most 1,572,850 bytes (its frame limit of 1,572,864 bytes less\n"
    "                      the answer's heading); the job server refuses a larger one\n"
    "  --bottom LANE       lane LANE (1 to 3) checks the bottom side\n"
    "  --start-base        starts a resident base (WoxBaseEx) for the root and ends, checking\n"
    "                      nothing: on the default root (no --root, no WOX_ROOT) with the base\n"
    "                      programs and a job server installed in it; a root given must be\n"
    "                      laid out for lanes of kind 2 already. While it runs, lanes of kind 2\n"
    "                      on that root are relayed to it (the job file is served from the\n"
    "                      default root) in place of a fresh base for the run\n"
    "  --end-base          ends the root's resident base (and the job server started with it)\n"
    "  --no-cancel         the host has no cancel entry\n"
    "  --cancel-after N    the cancel entry answers 1 from its N-th call on (N from 1)\n"
    "  --help              this text\n"
    "\n"
    "Message lines go to standard output, the program's own notes to standard error; the last\n"
    "note counts the error and warning messages received (\"WoxHost: check failed: 3 errors,\n"
    "1 warning\" or \"WoxHost: check passed\").\n"
    "Exit status: 0 the check passed, 1 it failed, 2 usage or set-up error; with --start-base\n"
    "or --end-base 0 done, 2 not done.\n";

// Looks at the first `lanes` entries only: kinds 1,1,2 with one or two lanes gives false. The
// index stays inside `kinds` because --lanes admits no more than 3.
bool Options::UsesBase() const {
    for (int lane = 0; lane < lanes; ++lane)
        if (kinds[lane] == 2) return true;
    return false;
}

namespace {

// A whole decimal number from `low` to `high`, no sign and nothing after it.
bool Number(std::string_view text, int low, int high, int& value) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that is no digit, so the end has to be compared:
    // "2x" is refused, while "02" gives 2. A number too large for int comes back with an error
    // code. `value` keeps its old content on a refusal.
    if (text.empty() || text[0] == '+' || text[0] == '-' || ec != std::errc() || end != text.data() + text.size() ||
        v < low || v > high)
        return false;
    value = v;
    return true;
}

std::string Bad(const char* option, std::string_view value, const char* expected) {
    return std::string(option) + ": \"" + std::string(value) + "\" is not " + expected;
}

using Setter = std::string (*)(Options&, std::string_view);

// The options that take a value; each setter answers the error line when the value is not one
// the option takes.
const struct {
    const char* name;
    Setter set;
} kValueOptions[] = {
    {"--job-file", [](Options& o, std::string_view v) {
         o.jobFile = v;
         return v.empty() ? Bad("--job-file", v, "a file name") : "";
     }},
    {"--model", [](Options& o, std::string_view v) {
         o.model = v;
         // Kept apart from the text, so that an empty model name counts as given.
         o.modelGiven = true;
         return std::string();
     }},
    {"--root", [](Options& o, std::string_view v) {
         o.root = v;
         // In ParseOptions an empty `root` stands for no root given, so an empty word is refused
         // here.
         return v.empty() ? Bad("--root", v, "a folder") : "";
     }},
    {"--release", [](Options& o, std::string_view v) {
         o.release = v;
         // Builds for older releases carry "_US" behind the number ("0300_US").
         const std::string_view number = v.substr(0, 4);
         // The size test comes first, since substr(4) throws on a text shorter than 4 characters.
         // "0540" and "0300_US" pass, "540" and "0300_us" do not.
         const bool digits = number.size() == 4 && number.find_first_not_of("0123456789") == std::string_view::npos &&
                             (v.size() == 4 || v.substr(4) == "_US");
         return digits ? "" : Bad("--release", v, "a release number of 4 digits");
     }},
    {"--job", [](Options& o, std::string_view v) {
         o.job = v;
         return std::string();
     }},
    {"--revision", [](Options& o, std::string_view v) {
         o.revision = v;
         return std::string();
     }},
    {"--group", [](Options& o, std::string_view v) {
         o.group = v;
         return std::string();
     }},
    {"--lanes", [](Options& o, std::string_view v) {
         return Number(v, 1, 3, o.lanes) ? "" : Bad("--lanes", v, "1, 2 or 3");
     }},
    {"--kinds", [](Options& o, std::string_view v) {
         std::string_view rest = v;
         // Each turn takes one kind and cuts it off with its comma. "2,1" sets the first two lanes
         // and leaves the third as it was; "1," fails on the empty second kind, and a comma still
         // found after the third kind leads to the error below the loop.
         for (int lane = 0; lane < 3; ++lane) {
             const std::size_t comma = rest.find(',');
             const std::string_view kind = rest.substr(0, comma);
             if (!Number(kind, 1, 2, o.kinds[lane])) return Bad("--kinds", kind, "1 or 2");
             if (comma == std::string_view::npos) return std::string();
             rest.remove_prefix(comma + 1);
         }
         return Bad("--kinds", v, "a list of at most 3 lane kinds");
     }},
    {"--bottom", [](Options& o, std::string_view v) {
         int lane = 0;
         if (!Number(v, 1, 3, lane)) return Bad("--bottom", v, "1, 2 or 3");
         // The option counts lanes from 1, the array from 0. Given more than once, the option can
         // mark several lanes.
         o.bottom[lane - 1] = 1;
         return std::string();
     }},
    {"--cancel-after", [](Options& o, std::string_view v) {
         // The lower limit is 1, so the initial 0 remains only where the option was not given.
         return Number(v, 1, INT_MAX, o.cancelAfter) ? "" : Bad("--cancel-after", v, "a number from 1 on");
     }},
};

// The error line of one option and its value (`value` null when the option is the last word).
// The options that take no value.
const struct {
    const char* name;
    bool Options::*flag;
    // What the option stores: --no-cancel turns off a field that starts as true.
    bool value;
} kFlagOptions[] = {
    {"--no-cancel", &Options::cancelEntry, false},
    {"--start-base", &Options::startBase, true},
    {"--end-base", &Options::endBase, true},
};

bool IsFlag(std::string_view name) {
    for (const auto& row : kFlagOptions)
        if (name == row.name) return true;
    return false;
}

std::string SetOption(Options& o, std::string_view name, const char* value) {
    for (const auto& row : kFlagOptions) {
        if (name != row.name) continue;
        o.*row.flag = row.value;
        return "";
    }
    for (const auto& row : kValueOptions) {
        if (name != row.name) continue;
        // The null comes from ParseOptions when no word follows. The setters take a string_view
        // built from this pointer, which must not be null.
        if (value == nullptr) return std::string(name) + " needs a value";
        return row.set(o, value);
    }
    return "unknown option \"" + std::string(name) + "\"";
}

}  // namespace

Parsed ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    // A pass of its own, so that --help wins over an error in an earlier word. It also matches
    // where the word stands as the value of another option.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") return Parsed::kHelp;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // An unknown word counts as taking a value too, but SetOption's error returns before the
        // skip below.
        const bool takesValue = !IsFlag(a);
        // The next word is the value whatever it looks like: --job --lanes names the job
        // "--lanes".
        error = SetOption(o, a, takesValue && i + 1 < argc ? argv[i + 1] : nullptr);
        if (!error.empty()) return Parsed::kError;
        if (takesValue) ++i;
    }
    // --root goes before the environment. This has to precede the job file rule below, which
    // depends on whether a root is known.
    if (o.root.empty() && std::getenv("WOX_ROOT") != nullptr) o.root = std::getenv("WOX_ROOT");
    if (o.startBase && o.endBase) {
        error = "--start-base and --end-base: give one of them";
        return Parsed::kError;
    }
    // Neither action checks a job, so model and job file are not asked for.
    if (o.startBase || o.endBase) return Parsed::kRun;
    if (!o.modelGiven) {
        error = "no --model: name the machine model of the lanes";
        return Parsed::kError;
    }
    // Lanes read through the virtual base of a given root get their job from that root's server.
    bool allBase = !o.root.empty();
    // Only lanes in use count. With a root, two lanes and kinds 2,1, the second lane makes this
    // false and a job file is needed.
    for (int lane = 0; lane < o.lanes; ++lane) allBase = allBase && o.kinds[lane] == 2;
    if (o.jobFile.empty() && !allBase) {
        error = "no --job-file: name the job to check";
        return Parsed::kError;
    }
    return Parsed::kRun;
}

}  // namespace woxhost
