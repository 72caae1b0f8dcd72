#pragma once
// The one walk over a program's command line that every program of the
// editor makes, by getopt_long: its options with their values, its other
// arguments in the order they came, and the first fault, said the same way
// by every program ("unknown option '-x'", "-o needs a file").
//
// The rules, for every program: an option is named whole ("--track-out",
// never "--track"); a long option's value follows it as the next argument
// or after '=' ("--scale 2", "--scale=2"), a short one's as the next
// argument or joined to it ("-o x.png", "-ox.png"); a repeated option counts
// each time; "--" ends the options. --help and --version are answered
// before the walk, as the first argument only (help_or_version.hpp).

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One option a program takes.
struct Option {
    std::string_view name;   // as typed: "-n", "-o", "--scale"
    std::string_view value;  // what its value must be ("a file"); empty: it takes none
};

// Where a program's options may stand.
enum class OptionOrder {
    // Anywhere among the other arguments, up to "--".
    mixed,
    // First, all of them long: the first other argument ("-n" included)
    // begins what the program hands on as it is, and so does "--".
    long_options_first,
};

// One argument as the walk met it.
struct Argument {
    static constexpr int not_an_option = -1;
    int option = not_an_option;   // its place in the program's options, or not_an_option
    std::string text;             // the option's value, or the argument itself
    bool after_options = false;   // came after the options ended
};

struct OptionWalk {
    std::vector<Argument> arguments;  // those before the fault, in their order
    std::string fault;                // the first fault; empty when the walk got through
};

// The walk over `arguments` (the command line after the program's name).
// Uses getopt_long's state, which it resets first: one walk at a time.
OptionWalk walk_options(const std::vector<std::string>& arguments, std::span<const Option> options,
                        OptionOrder order);

// "--scale needs a number from 1 to 16": a missing or unfit value.
std::string needs_value(const Option& option);

// `argument` as the faults quote it, so that blanks and an empty one show.
std::string in_quotes(std::string_view argument);

}  // namespace app
