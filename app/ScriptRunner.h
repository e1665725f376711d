#pragma once
// ScriptRunner: runs a parsed headless script against a GameHost (docs/headless.md) and tells
// whether every expectation held. Output (dumps, prints, failures) goes to the given stream.

#include "app/Script.h"

#include <functional>
#include <iosfwd>
#include <optional>

namespace host
{
class LogCapture;
}

namespace app
{

class GameHost;

struct ScriptOutcome
{
    bool succeeded = false;
    std::string failure; // "line N: ..." when it did not
};

class ScriptRunner
{
public:
    // secondsLimit: the run's --seconds; a wait that would pass it ends the script as failed.
    ScriptRunner(GameHost& host, std::ostream& out, std::optional<double> secondsLimit);
    ScriptOutcome Run(const std::vector<ScriptCommand>& commands);

private:
    bool RunFramesUntil(const std::function<bool()>& done);
    std::string Execute(const ScriptCommand& command); // "" when it held, else the failure
    bool WriteOrPrint(const std::string& file, const std::string& text);
    // A pad button as the window's controller mapping gives it: its code (Start also Escape, Back
    // also the repair key), the pad noted as the device in hand.
    void Pad(int button, bool held);

    GameHost& m_host;
    std::ostream& m_out;
    double m_limit;
    const host::LogCapture* m_log = nullptr; // lines logged since Run began
};

} // namespace app
