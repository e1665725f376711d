// libFuzzer target over the headless runner's script parser: any bytes are either refused with a
// "line N: reason" message and no commands, or give commands whose numbers are finite and whose
// waits are not negative.
#include "app/Script.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

void Require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string source(reinterpret_cast<const char*>(data), size);
    const app::ScriptParse parse = app::ParseScript(source);
    if (!parse.error.empty())
    {
        Require(parse.error.rfind("line ", 0) == 0, "a refusal names its line");
        Require(parse.commands.empty(), "a refused script runs nothing");
        return 0;
    }
    for (const app::ScriptCommand& command : parse.commands)
    {
        Require(std::isfinite(command.number), "every number finite");
        const bool wait = command.op == app::ScriptOp::WaitGame || command.op == app::ScriptOp::WaitReal ||
                          command.op == app::ScriptOp::WaitFrames;
        Require(!wait || command.number >= 0.0, "waits are not negative");
        Require(command.line >= 1, "every command knows its line");
    }
    return 0;
}
