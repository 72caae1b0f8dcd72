#include "app/option_walk.hpp"

#include <cstddef>
#include <optional>

#include <getopt.h>

namespace app {
namespace {

// getopt_long's code for the long option at index i: above every
// character, so that no short option can share it.
constexpr int long_code_base = 0x100;

bool is_long(const Option& option) { return option.name.starts_with("--"); }

// The options as getopt_long takes them; the long options' names point
// into `long_names`.
struct GetoptTable {
    std::string short_options;
    std::vector<std::string> long_names;
    std::vector<struct option> long_options;
};

GetoptTable getopt_table(std::span<const Option> options) {
    GetoptTable table;
    // '+': getopt_long is only ever given an option, and never moves an
    // argument, whatever POSIXLY_CORRECT says. ':': a missing value is
    // told from an unknown option, and getopt_long prints nothing.
    table.short_options = "+:";
    table.long_names.reserve(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& option = options[i];
        if (is_long(option)) {
            table.long_names.emplace_back(option.name.substr(2));
            table.long_options.push_back({table.long_names.back().c_str(),
                                          option.value.empty() ? no_argument : required_argument, nullptr,
                                          long_code_base + static_cast<int>(i)});
        } else {
            table.short_options += option.name.substr(1);
            if (!option.value.empty()) {
                table.short_options += ':';
            }
        }
    }
    table.long_options.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// The option getopt_long's `code` stands for.
std::optional<int> option_of(int code, std::span<const Option> options) {
    if (code >= long_code_base) {
        return code - long_code_base;
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!is_long(options[i]) && options[i].name.size() == 2 && options[i].name[1] == code) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Whether `word` names `option` whole: getopt_long would also take the
// start of a long option's name ("--track" for "--track-out"), which a
// later option could make ambiguous under a script that relies on it.
bool names_whole(std::string_view word, const Option& option) {
    if (!is_long(option)) {
        return true;
    }
    return word.substr(0, word.find('=')) == option.name;
}

// getopt_long started afresh, as glibc and musl both do when optind is 0:
// nothing is left of an earlier walk (a cluster half read). The call sees
// no argument, so it only resets.
void reset_getopt() {
    char name[] = "trkedit";
    char* const no_arguments[] = {name, nullptr};
    optind = 0;
    opterr = 0;
    static_cast<void>(getopt_long(1, no_arguments, "+:", nullptr, nullptr));
}

// Whether getopt_long is to read `word` as an option of a program whose
// options stand in `order`.
bool is_option_word(std::string_view word, OptionOrder order) {
    if (order == OptionOrder::long_options_first) {
        return word.starts_with("--");
    }
    return word.size() > 1 && word.front() == '-';  // "-" alone is no option: it is an argument
}

}  // namespace

std::string in_quotes(std::string_view argument) {
    std::string text(1, '\'');
    text += argument;
    text += '\'';
    return text;
}

std::string needs_value(const Option& option) {
    return std::string(option.name) + " needs " + std::string(option.value);
}

OptionWalk walk_options(const std::vector<std::string>& arguments, std::span<const Option> options,
                        OptionOrder order) {
    // getopt_long's argument vector: a program's name first, as main's.
    std::vector<std::string> words{"trkedit"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    const GetoptTable table = getopt_table(options);

    OptionWalk walk;
    reset_getopt();
    optind = 1;
    while (optind < argc) {
        const std::string_view word = argv[static_cast<std::size_t>(optind)];
        if (word == "--") {
            ++optind;
            break;
        }
        if (!is_option_word(word, order)) {
            if (order == OptionOrder::long_options_first) {
                break;
            }
            walk.arguments.push_back({Argument::not_an_option, std::string(word), false});
            ++optind;
            continue;
        }
        // A cluster ("-nx") is read a character a call; optind stays on it
        // until its last character.
        const int code =
            getopt_long(argc, argv.data(), table.short_options.c_str(), table.long_options.data(), nullptr);
        if (code == -1) {
            break;
        }
        // On a fault getopt_long names the option in optopt (0: none it knows).
        const bool failed = code == '?' || code == ':';
        const std::optional<int> index = option_of(failed ? optopt : code, options);
        if (!index || !names_whole(word, options[static_cast<std::size_t>(*index)])) {
            walk.fault = "unknown option " + in_quotes(word);
            return walk;
        }
        const Option& option = options[static_cast<std::size_t>(*index)];
        if (code == ':') {
            walk.fault = needs_value(option);
            return walk;
        }
        if (code == '?') {
            walk.fault = std::string(option.name) + " takes no value";  // "--no-mouse=1"
            return walk;
        }
        walk.arguments.push_back({*index, optarg != nullptr ? std::string(optarg) : std::string(), false});
    }
    for (int i = optind; i < argc; ++i) {
        walk.arguments.push_back({Argument::not_an_option, std::string(argv[static_cast<std::size_t>(i)]), true});
    }
    return walk;
}

}  // namespace app
