/*
 * Turns the words after "serve" into options and answers GET requests on the loopback address with
 * the files of one folder. ParseServeArguments fills the ServeOptions that RunServe reads.
 * RunServe makes the folder canonical once, and its handler passes each request's path through
 * ResolveServedFile, which returns either a canonical file inside that folder or an empty path
 * that becomes a 404. The handler shares just the constant folder path between requests, so the
 * server's threads need no lock for it.
 */
#include "app/adconfig/ServeCommand.h"

#include "app/adconfig/AdConfigCommands.h"

#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace adconfig
{

namespace
{
constexpr const char* kLoopback = "127.0.0.1";

// Compares whole path elements, not text, so with folder /srv/ads the file /srv/ads2/a.png fails
// at "ads" against "ads2". Both paths must be canonical, since a link or ".." would make the
// comparison meaningless.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end(); ++f, ++p)
        if (p == file.end() || *f != *p)
            return false;
    // Elements left over mean the file lies below the folder; the folder itself does not count as
    // inside.
    return p != file.end();
}

const char* ContentType(const std::filesystem::path& file)
{
    // This is the last suffix with its dot, and the comparisons below are case-sensitive.
    const std::string extension = file.extension().string();
    if (extension == ".png")
        return "image/png";
    if (extension == ".jpg" || extension == ".jpeg")
        return "image/jpeg";
    // Enciphered copies are Base64 text, whatever their name says.
    return "text/plain";
}
} // namespace

// first is the index of the word after the command. options is written while parsing, so after a
// false return it may be partly filled. A port that is not given keeps its default, and a repeated
// --port lets the last one win.
bool ParseServeArguments(int argc, char** argv, int first, ServeOptions& options, std::string& error)
{
    bool folderGiven = false;
    for (int i = first; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--port")
        {
            // argv[argc] is a null pointer, so this check has to come before the next word is made
            // into a string.
            if (i + 1 >= argc)
            {
                error = "--port needs a number";
                return false;
            }
            const std::string value = argv[++i];
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character it cannot use: "80x" leaves end at the x and is
            // refused. An empty value leaves end at the terminator, hence its own test. A number
            // too large for long is clamped to the largest long, which the range test refuses.
            if (value.empty() || *end != '\0' || port < 0 || port > 65535)
            {
                error = "--port needs a number from 0 to 65535";
                return false;
            }
            options.port = static_cast<int>(port);
        }
        else if (arg.starts_with("-"))
        {
            // A folder whose name begins with a dash must be given as ./-name to get past this
            // branch.
            error = "unknown serve option " + std::string(arg);
            return false;
        }
        else if (!folderGiven)
        {
            options.folder = std::string(arg);
            folderGiven = true;
        }
        else
        {
            error = "serve takes one folder";
            return false;
        }
    }
    if (!folderGiven)
    {
        error = "serve needs the folder to serve";
        return false;
    }
    return true;
}

// Checks the text of the path first and the file system second. "/img//a.png" splits into "img",
// "" and "a.png" and gives img/a.png below the folder.
std::filesystem::path ResolveServedFile(const std::filesystem::path& folder, std::string_view path)
{
    // Plain paths only: whatever a percent sign or a backslash would smuggle past the checks below
    // is refused before it can be decoded anywhere.
    if (!path.starts_with('/') || path.find_first_of("%\\") != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return {};
    std::filesystem::path relative;
    std::size_t start = 1;
    // start may equal the size: "/img/" ends with one empty segment at 5, which is skipped, and
    // then start becomes 6 and the loop ends.
    while (start <= path.size())
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..")
            return {};
        // Segments hold no slash and empty ones are dropped, so relative cannot become an absolute
        // path, which would replace folder in the join below.
        if (!segment.empty())
            relative /= std::string(segment);
        start = end + 1;
    }
    // "/" names the folder itself, and there is no index page or listing to answer with.
    if (relative.empty())
        return {};
    // The overloads taking an error code do not throw for a missing file, which is an ordinary
    // outcome here.
    std::error_code error;
    // canonical follows every symbolic link, so a link leading out of the folder lands outside it.
    const std::filesystem::path file = std::filesystem::canonical(folder / relative, error);
    if (error || !IsInside(folder, file) || !std::filesystem::is_regular_file(file, error))
        return {};
    return file;
}

int RunServe(const ServeOptions& options)
{
    std::error_code error;
    // ResolveServedFile needs a canonical folder: its files come back with links resolved and
    // would not match a folder path that still contained one.
    const std::filesystem::path folder = std::filesystem::canonical(options.folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
    {
        ReportError("cannot serve " + options.folder.string() + ": not a folder");
        return kExitFailure;
    }
    httplib::Server server;
    server.Get(".*",
               [&folder](const httplib::Request& request, httplib::Response& response)
               {
                   // The raw target, before the server decoded it, is what gets checked.
                   std::string target = request.target;
                   // "/a.png?v=2" looks up /a.png, while the log line below keeps the whole
                   // target.
                   if (const std::size_t query = target.find('?'); query != std::string::npos)
                       target.resize(query);
                   const std::filesystem::path file = ResolveServedFile(folder, target);
                   if (file.empty())
                   {
                       response.status = 404;
                   }
                   else
                   {
                       std::ifstream in(file, std::ios::binary);
                       // The extra parentheses keep this from being parsed as a function
                       // declaration.
                       std::string body((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
                       response.set_content(body, ContentType(file));
                       response.status = 200;
                   }
                   std::fprintf(stderr, "GET %s %d\n", request.target.c_str(), response.status);
               });
    int port = options.port;
    if (port == 0)
    {
        // Returns the port the system chose, or a negative number on failure, which the check
        // below catches together with a failed fixed port.
        port = server.bind_to_any_port(kLoopback);
    }
    else if (!server.bind_to_port(kLoopback, port))
    {
        port = -1;
    }
    if (port <= 0)
    {
        // Names the requested port, since port holds the failure value by now.
        ReportError("cannot listen on " + std::string(kLoopback) + ":" + std::to_string(options.port));
        return kExitFailure;
    }
    std::printf("serving %s at http://%s:%d\n", folder.string().c_str(), kLoopback, port);
    // Output to a pipe is buffered and the listen call blocks, so without the flush a script
    // waiting for the address would not see it.
    std::fflush(stdout);
    // Nothing to flush or tidy: an interrupt simply ends the process.
    return server.listen_after_bind() ? kExitOk : kExitFailure;
}

} // namespace adconfig
