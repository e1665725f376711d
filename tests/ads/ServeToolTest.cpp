// stuntdrive-adconfig serve end to end: the real tool serving a folder on a loopback port, asked
// with raw HTTP requests so that every path reaches it exactly as written.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace
{

// The build must define STUNT_ADCONFIG_TOOL as a string literal with the tool's path; posix_spawn
// does no PATH search.
constexpr const char* kTool = STUNT_ADCONFIG_TOOL;

void Write(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct Response
{
    // Stays 0 when the connection fails or the reply does not begin with "HTTP/1.1 ", so no
    // expected status can match by accident.
    int status = 0;
    std::string body;
};

// One GET of target, sent byte for byte.
Response Get(int port, const std::string& target)
{
    Response response;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        close(fd);
        return response;
    }
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    (void)send(fd, request.data(), request.size(), 0);
    std::string reply;
    char buffer[4096];
    // Reading goes on until the peer closes, which the request asks for with "Connection: close";
    // an error ends the loop too and keeps what has arrived.
    for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    // The prefix is nine characters long, so "HTTP/1.1 404 Not Found" yields "404".
    if (reply.starts_with("HTTP/1.1 "))
        response.status = std::stoi(reply.substr(9, 3));
    if (const std::size_t end = reply.find("\r\n\r\n"); end != std::string::npos)
        response.body = reply.substr(end + 4);
    return response;
}

// The tool serving folder on a free port, without any pass phrase in its environment; stopped at the
// end of the test.
class ServedFolder
{
public:
    explicit ServedFolder(const std::filesystem::path& folder)
    {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // With /dev/null as standard input, a read there meets end of file at once and does not
        // hold up the test.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // argv keeps a pointer into this string, so it has to live until posix_spawn has returned.
        const std::string folderText = folder.string();
        std::vector<char*> argv = {
            const_cast<char*>(kTool),    const_cast<char*>("serve"), const_cast<char*>(folderText.c_str()),
            const_cast<char*>("--port"), const_cast<char*>("0"),     nullptr};
        std::vector<char*> environment;
        for (char** e = environ; *e != nullptr; ++e)
            if (!std::string_view(*e).starts_with("STUNTDRIVE_AD_PASSPHRASE="))
                environment.push_back(*e);
        environment.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&m_pid, kTool, &actions, nullptr, argv.data(), environment.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up its own write end; otherwise a tool that exits without printing
        // would leave the read below waiting for an end of file that never comes.
        close(out[1]);
        // The first line names the address: "serving DIR at http://127.0.0.1:PORT".
        std::string line;
        char c = 0;
        // Blocks until the first line is complete, so the constructor returns only once the tool
        // has announced its address or closed its output. Going byte by byte takes nothing beyond
        // that line.
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line.push_back(c);
        close(out[0]);
        // The last colon is the one before the port, even if the folder's path contains colons. A
        // line without any colon gives port 0, which the tests refuse before sending requests.
        const std::size_t colon = line.rfind(':');
        EXPECT_NE(line.find(" at http://127.0.0.1:"), std::string::npos) << line;
        port = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
    }
    ~ServedFolder()
    {
        kill(m_pid, SIGTERM);
        int status = 0;
        // Waiting after the signal reaps the child, so the tool has ended before the fixture
        // removes its folder.
        waitpid(m_pid, &status, 0);
    }

    int port = 0;

private:
    pid_t m_pid = 0;
};

class ServeToolTest : public testing::Test
{
protected:
    ServeToolTest()
    {
        // The process id keeps simultaneous runs apart; the removal that follows clears whatever
        // an earlier process with the same id left behind.
        root = std::filesystem::temp_directory_path() / ("stuntdrive-serve-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        site = root / "site";
        Write(site / "img" / "com.example.a.png", "\x89PNG picture bytes");
        Write(site / "Data.xml", "QmFzZTY0IGNpcGhlciB0ZXh0");
        Write(root / "outside.txt", "private");
        std::filesystem::create_symlink(root / "outside.txt", site / "link-out.txt");
        std::filesystem::create_directory_symlink(root, site / "dir-out");
        std::filesystem::create_symlink(site / "img" / "com.example.a.png", site / "link-in.png");
    }
    // remove_all deletes symbolic links without following them, so dir-out, which points back at
    // root, causes no loop.
    ~ServeToolTest() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    std::filesystem::path site;
};

TEST_F(ServeToolTest, ServesFilesOfTheFolderAndNothingOutsideIt)
{
    ServedFolder server(site);
    ASSERT_GT(server.port, 0) << "started without asking for a pass phrase";
    // Both separators are tried, plain and percent-encoded: "%2E%2E%5C" stands for "..\". The
    // links test the same boundary with paths that contain no dots to climb with.
    const struct
    {
        const char* target;
        int status;
        const char* body; // checked when not null
    } cases[] = {
        {"/img/com.example.a.png", 200, "\x89PNG picture bytes"},
        {"/Data.xml", 200, "QmFzZTY0IGNpcGhlciB0ZXh0"}, // served as it lies, never deciphered
        {"/img/com.example.a.png?v=2", 200, "\x89PNG picture bytes"},
        {"/link-in.png", 200, "\x89PNG picture bytes"}, // a link that stays inside is fine
        {"/../outside.txt", 404, nullptr},
        {"/img/../../outside.txt", 404, nullptr},
        {"/%2e%2e/outside.txt", 404, nullptr},
        {"/img/..%2F..%2Foutside.txt", 404, nullptr},
        {"/img/%2E%2E%5C%2E%2E%5Coutside.txt", 404, nullptr},
        {"/img\\..\\..\\outside.txt", 404, nullptr},
        {"/link-out.txt", 404, nullptr},
        {"/dir-out/outside.txt", 404, nullptr},
        {"/img", 404, nullptr},
        {"/", 404, nullptr},
        {"/missing.png", 404, nullptr},
    };
    for (const auto& c : cases)
    {
        const Response response = Get(server.port, c.target);
        EXPECT_EQ(response.status, c.status) << c.target;
        if (c.body != nullptr)
        {
            EXPECT_EQ(response.body, c.body) << c.target;
        }
        // Checked for each case, because a 404 whose body still carried the outside file's text
        // would pass the status check.
        EXPECT_EQ(response.body.find("private"), std::string::npos) << c.target;
    }
}

TEST_F(ServeToolTest, ListensOnTheLoopbackAddressOnly)
{
    ServedFolder server(site);
    ASSERT_GT(server.port, 0);
    char port[8];
    // The kernel's tables print ports as four upper-case hex digits: 8080 becomes ":1F90", which
    // with its terminator fits the eight bytes.
    std::snprintf(port, sizeof port, ":%04X", server.port);
    int listening = 0;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"})
    {
        std::ifstream in(table);
        for (std::string line; std::getline(in, line);)
        {
            // "sl local_address rem_address st ...": a listening socket has state 0A.
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            if (state != "0A" || !local.ends_with(port))
                continue;
            ++listening;
            EXPECT_EQ(local, "0100007F" + std::string(port)) << table << ": " << line;
        }
    }
    EXPECT_EQ(listening, 1);
}

TEST_F(ServeToolTest, ABadCommandLineOrFolderIsRefused)
{
    // Exit code 2 stands for a command line that cannot be accepted, 1 for a well-formed one whose
    // folder is missing or is a file.
    const struct
    {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"serve"}, 2},
        {{"serve", site.string(), "--port", "70000"}, 2},
        {{"serve", site.string(), "--host", "0.0.0.0"}, 2},
        {{"serve", (root / "missing").string()}, 1},
        {{"serve", (site / "Data.xml").string()}, 1},
    };
    for (const auto& c : cases)
    {
        testing_support::ChildRun run;
        run.args = {kTool};
        run.args.insert(run.args.end(), c.args.begin(), c.args.end());
        // A command line accepted by mistake would go on serving, hence a limit on the run.
        run.timeoutSeconds = 10.0;
        const testing_support::ChildResult result = testing_support::RunChild(run);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args.back() << "\n" << result.err;
    }
}

} // namespace
