// The one place that includes <term.h>: its macros (columns, lines, ...) would
// clash with ordinary names anywhere else.
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include "platform/terminal/terminfo_query.hpp"

namespace platform::terminal {

TerminfoFacts terminfo_facts(const char* term) {
    TerminfoFacts facts;
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) {
        return facts;
    }
    facts.found = true;
    facts.colours = tigetnum(const_cast<char*>("colors"));
    const char* kmous = tigetstr(const_cast<char*>("kmous"));
    facts.kmous = kmous != nullptr && kmous != reinterpret_cast<const char*>(-1) && *kmous != '\0';
    del_curterm(cur_term);
    return facts;
}

}  // namespace platform::terminal
