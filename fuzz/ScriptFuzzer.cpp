// libFuzzer target over the headless runner's script parser: any bytes are either refused with a
// "line N: reason" message and no commands, or give commands whose numbers are finite and whose
// waits are not negative.
#include "FuzzChecks.h"
#include "app/Script.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string source(reinterpret_cast<const char*>(data), size);
    const app::ScriptParse parse = app::ParseScript(source);
    if (!parse.error.empty())
    {
        fuzz::Require(parse.error.rfind("line ", 0) == 0, "a refusal names its line");
        fuzz::Require(parse.commands.empty(), "a refused script runs nothing");
        return 0;
    }
    for (const app::ScriptCommand& command : parse.commands)
    {
        fuzz::Require(std::isfinite(command.number), "every number finite");
        const bool wait = command.op == app::ScriptOp::WaitGame || command.op == app::ScriptOp::WaitReal ||
                          command.op == app::ScriptOp::WaitFrames;
        fuzz::Require(!wait || command.number >= 0.0, "waits are not negative");
        fuzz::Require(command.line >= 1, "every command knows its line");
    }
    return 0;
}
