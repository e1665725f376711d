#pragma once
// ServeCommand: `stuntdrive-adconfig serve DIR [--port N]`, the publisher's local ad server. It
// serves the files of DIR (enciphered configuration copies and promotion images, as they will lie on
// the real server) over plain HTTP on 127.0.0.1 only, so a development launch of the game
// (`stuntdrive --ad-origin http://127.0.0.1:PORT`) runs the whole ad chain against them.
//
// It never deciphers anything and never asks for the pass phrase. Only regular files inside DIR are
// served: paths with "..", "." or backslash segments, percent-encoded bytes, and files or folders
// that are symbolic links leading out of DIR are all answered 404, as a missing file is. Each
// request is logged on standard error; the first line on standard output is the address it serves.
// Runs until the process is interrupted. Main thread plus the server's worker threads.

#include <filesystem>
#include <string>
#include <string_view>

namespace adconfig
{

struct ServeOptions
{
    std::filesystem::path folder;
    int port = 8765; // 0: any free port
};

// Parses the arguments after "serve"; false with error set on a bad command line.
bool ParseServeArguments(int argc, char** argv, int first, ServeOptions& options, std::string& error);

// The file of folder that path (the request's path, as sent) names, or empty when the path is
// refused or names no regular file inside folder. folder must be canonical.
std::filesystem::path ResolveServedFile(const std::filesystem::path& folder, std::string_view path);

// Serves until a signal; the exit status of the command.
int RunServe(const ServeOptions& options);

} // namespace adconfig
