// The one walk over every program's command line: what it hands the
// program, in order, and the fault it stops at. The programs' own lines and
// their messages are in tests/programs/*.cases.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/option_walk.hpp"
#include "support/scoped_env.hpp"

namespace {

// Options of both kinds, as trkedit and trkedit-render have them.
constexpr app::Option mixed_options[] = {
    {"-n", ""},
    {"-o", "a file"},
    {"--scale", "a number"},
    {"--track-only", ""},
};

// Long options first, as trkedit-headless has them.
constexpr app::Option leading_options[] = {
    {"--keys", "a script"},
    {"--no-mouse", ""},
};

// A walk as one line: an option with its value after '=', an argument in
// quotes, "|" where the options ended, "!" before the fault.
std::string shown(const app::OptionWalk& walk, std::span<const app::Option> options) {
    std::string line;
    bool ended = false;
    for (const app::Argument& argument : walk.arguments) {
        if (argument.after_options && !ended) {
            line += "| ";
            ended = true;
        }
        if (argument.option == app::Argument::not_an_option) {
            line += app::in_quotes(argument.text);
        } else {
            const app::Option& option = options[static_cast<std::size_t>(argument.option)];
            line += option.name;
            if (!option.value.empty()) {
                line += "=" + argument.text;
            }
        }
        line += ' ';
    }
    if (!walk.fault.empty()) {
        line += "! " + walk.fault;
    } else if (!line.empty()) {
        line.pop_back();
    }
    return line;
}

struct Case {
    std::vector<std::string> arguments;
    const char* walk;
};

void expect_walks(const std::vector<Case>& cases, std::span<const app::Option> options, app::OptionOrder order) {
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) {
            line += " " + app::in_quotes(argument);
        }
        EXPECT_EQ(shown(app::walk_options(c.arguments, options, order), options), c.walk) << line;
    }
}

// Run one after another in one process: a walk that stopped inside a
// cluster ("-qn") leaves nothing for the next.
const std::vector<Case> mixed_cases = {
    {{"-qn"}, "! unknown option '-qn'"},
    {{}, ""},
    {{"-n", "city"}, "-n 'city'"},
    {{"city", "-n"}, "'city' -n"},
    {{"city", "-o", "x.png", "--track-only"}, "'city' -o=x.png --track-only"},
    {{"-ox.png", "-nox.png"}, "-o=x.png -n -o=x.png"},
    {{"--scale=2", "--scale", "3", "--scale="}, "--scale=2 --scale=3 --scale="},
    {{"-o", "--", "-o", "-n"}, "-o=-- -o=-n"},
    {{"-n", "-n", "--track-only", "--track-only"}, "-n -n --track-only --track-only"},
    {{"-", "", "a b"}, "'-' '' 'a b'"},
    {{"a", "--", "-x", "--", "-n"}, "'a' | '-x' '--' '-n'"},
    {{"-o"}, "! -o needs a file"},
    {{"city", "--scale"}, "'city' ! --scale needs a number"},
    {{"city", "-x", "b"}, "'city' ! unknown option '-x'"},
    {{"-nx"}, "-n ! unknown option '-nx'"},
    {{"--sc", "2"}, "! unknown option '--sc'"},
    {{"--track", "city"}, "! unknown option '--track'"},
    {{"--track-only=1"}, "! --track-only takes no value"},
    {{"--foo=bar"}, "! unknown option '--foo=bar'"},
    {{"--help"}, "! unknown option '--help'"},
};

TEST(OptionWalk, OptionsStandAnywhereUpToTheDoubleDash) {
    expect_walks(mixed_cases, mixed_options, app::OptionOrder::mixed);
}

TEST(OptionWalk, PosixlyCorrectChangesNothing) {
    const test_support::ScopedEnv posixly_correct("POSIXLY_CORRECT", "1");
    expect_walks(mixed_cases, mixed_options, app::OptionOrder::mixed);
}

TEST(OptionWalk, LeadingOptionsEndAtTheFirstOtherArgument) {
    expect_walks(
        {
            {{"--no-mouse", "-n"}, "--no-mouse | '-n'"},
            {{"--keys", "-n", "x"}, "--keys=-n | 'x'"},
            {{"--keys=<Enter>", "--keys", "--no-mouse"}, "--keys=<Enter> --keys=--no-mouse"},
            {{"x", "--no-mouse"}, "| 'x' '--no-mouse'"},
            {{"--", "--no-mouse"}, "| '--no-mouse'"},
            {{"-", "--keys"}, "| '-' '--keys'"},
            {{"", "-n"}, "| '' '-n'"},
            {{"--no-mouse", "--mouse"}, "--no-mouse ! unknown option '--mouse'"},
            {{"--no-mouse=1"}, "! --no-mouse takes no value"},
            {{"--keys"}, "! --keys needs a script"},
            {{"--key", "x"}, "! unknown option '--key'"},
        },
        leading_options, app::OptionOrder::long_options_first);
}

}  // namespace
