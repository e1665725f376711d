#pragma once
// StageChainCommand: "stuntdrive-adconfig inspect" runs the game's own configuration reader over a local
// document and the account and game copies, and reports what each stage left behind.
//
// The local copy is standard input (enciphered, as shipped). The online copies are the addresses the
// documents carry, or files or addresses given with --account and --game; files are served to the
// reader from a temporary streaming-assets folder, so it reads them exactly as it reads a download.
// The run has its own temporary data folder and never touches the user's game data. The report, one
// JSON document on standard output, lists after each stage the reader's properties, the order table,
// both cross-promotion lists and the log lines written until the next stage. Single-threaded tool code.

#include "app/adconfig/AdConfigCommands.h"

namespace adconfig
{

int RunInspect(const CommandInput& input);

} // namespace adconfig
