// stuntdrive-manpage: writes the manual page of stuntdrive (troff, section 6) to standard output,
// from the same option table as `stuntdrive --help`. The build runs it; it is not installed.

#include "app/BuildInfo.h"
#include "app/LaunchOptions.h"

#include <cstdio>
#include <string>

namespace
{

// troff reads a leading '.' or '\'' as a request and '\' as an escape; '-' must be "\-" to stay a
// hyphen-minus in options.
std::string Escape(const char* text)
{
    std::string out;
    for (const char* c = text; *c; ++c)
    {
        if (*c == '\\')
            out += "\\e";
        else if (*c == '-')
            out += "\\-";
        else
            out += *c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

} // namespace

int main()
{
    std::printf(".TH STUNTDRIVE 6 \"\" \"stuntdrive %s\" \"Games\"\n", app::GameVersion());
    std::printf(".SH NAME\nstuntdrive \\- a stunt-driving game over ramps, gaps and bridges\n");
    std::printf(".SH SYNOPSIS\n.B stuntdrive\n[\\fIoptions\\fR]\n");
    std::printf(".SH DESCRIPTION\n"
                "Pick a car in the garage, choose a mode and a level of one of three tiers, and drive over "
                "ramps to the finish past fail zones, checkpoints and coins. Progress is kept in the "
                "per-user data folder ($XDG_DATA_HOME/stuntdrive, else ~/.local/share/stuntdrive).\n"
                "Without a display the program can run headless, on a virtual clock.\n");
    std::printf(".SH OPTIONS\n");
    for (const app::OptionHelp& option : app::OptionTable())
    {
        std::printf(".TP\n.B %s", Escape(option.name).c_str());
        if (*option.argument)
            std::printf(" \\fI%s\\fR", Escape(option.argument).c_str());
        std::printf("\n%s.\n", Escape(option.text).c_str());
    }
    std::printf(".SH EXIT STATUS\n0 when the run ended normally (with \\fB\\-\\-autopilot\\fR: the level was "
                "finished), 1 when it failed, 2 for a bad command line.\n");
    std::printf(".SH FILES\n.TP\n.I ~/.local/share/stuntdrive/\nthe store of progress, the host settings "
                "file, logs and caches.\n");
    return 0;
}
