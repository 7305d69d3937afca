#pragma once
// The vocabulary of kembrix-cli as data: every option (a flag, or one that takes a value) and
// every command with its arguments and the options of its own. The parser refuses an option
// that the command does not take; the help and the completion can be read from here too.

#include <QString>

namespace kembrix {

struct CliOptionEntry {
    const char* name;   // the long name without "--"
    char shortName;     // '\0': none
    const char* value;  // the value's placeholder ("PATH"); nullptr: a flag
};

struct CliCommandEntry {
    const char* name;
    const char* arguments;  // as the usage shows them: "FILE", "A B", "NAME..."
    int minArgs;
    int maxArgs;
    const char* options;    // its own options, blank-separated ("pdf landscape only")
};

inline constexpr int UnlimitedArgs = 1000000;  // get, set: as many names as the line holds

inline constexpr CliOptionEntry CliOptionTable[] = {
    {"ini", '\0', "PATH"},        {"version", '\0', "NAME"}, {"art", '\0', "NAME"},
    {"device", '\0', "PATH"},     {"address", '\0', "N"},    {"choose", '\0', "pc|other"},
    {"uncheck", '\0', "IDENT"},   {"no-log", '\0', nullptr}, {"verbose", 'v', nullptr},
    {"quiet", 'q', nullptr},      {"only", '\0', "PATTERN"}, {"format", '\0', "text|csv|json"},
    {"pdf", '\0', "OUT"},         {"landscape", '\0', nullptr}, {"csv", '\0', "OUT"},
    {"json", '\0', "OUT"},        {"verify", '\0', nullptr}, {"complete", '\0', nullptr},
    {"since", '\0', "DATE"},     {"xlsx", '\0', "OUT"},    {"changed-only", '\0', nullptr},
    {"dry-run", '\0', nullptr},
};

// Taken by every command: the configuration, the line, the answers to choices, the output.
inline constexpr const char* GeneralOptions = "ini version art device address choose uncheck no-log verbose quiet";

inline constexpr CliCommandEntry CliCommandTable[] = {
    {"versions", "", 0, 0, ""},
    {"arts", "", 0, 0, ""},
    {"show", "[FILE]", 0, 1, ""},
    {"convert", "IN OUT", 2, 2, ""},
    {"receive", "OUT", 1, 1, "only format"},
    {"send", "FILE", 1, 1, "only format verify changed-only dry-run"},
    {"compare", "FILE", 1, 1, "only format"},
    {"print", "FILE", 1, 1, "only pdf landscape"},
    {"diff", "A B", 2, 2, "only format"},
    {"export", "FILE", 1, 1, "only csv json xlsx"},
    {"import", "IN.csv OUT", 2, 2, "complete"},
    {"check", "", 0, 0, ""},
    {"log", "", 0, 0, "since"},
    {"get", "NAME...", 1, UnlimitedArgs, "format"},
    {"set", "NAME=VALUE...", 1, UnlimitedArgs, "format"},
    {"help", "[COMMAND]", 0, 1, ""},
};

// The command of this name, or nullptr.
const CliCommandEntry* FindCliCommand(const QString& name);
// The option of this long or short name, or nullptr.
const CliOptionEntry* FindCliOption(const QString& name);
// True when the command takes the option (one of its own, or a general one).
bool CommandTakes(const CliCommandEntry& command, const CliOptionEntry& option);

}  // namespace kembrix
