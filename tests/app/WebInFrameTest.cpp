// A routine awaits a web request across frames while the game loop keeps running.
#include "app/GameHost.h"
#include "host/core/World.h"
#include "host/platform/PlatformRuntime.h"
#include "host/platform/WebAwait.h"
#include "host/platform/WebClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{

// Start launches Fetch as a routine and Update counts frames for as long as result stays
// InProgress, so framesWhileWaiting shows how many frames ran before the answer arrived.
class Fetcher : public host::ComponentOf<Fetcher>
{
public:
    std::string url;
    std::string body;
    host::WebResult result = host::WebResult::InProgress;
    int framesWhileWaiting = 0;
    void Start() override { StartRoutine(Fetch()); }
    void Update() override
    {
        if (result == host::WebResult::InProgress)
            ++framesWhileWaiting;
    }

private:
    host::Routine Fetch()
    {
        auto request = host::Platform().web->Get(url);
        co_await host::Await(request);
        // Both fields are written after the await with no suspension between them, so the test
        // loop that stops on result finds body already filled.
        body = std::string(request->Text());
        result = request->result;
    }
};

TEST(WebInFrame, RoutineAwaitsRequestWhileFramesRun)
{
    httplib::Server server;
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("<ADDIDs/>", "text/xml");
    });
    // Binding comes before the thread starts, so the scene lambda below can copy a port that is
    // already known.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const auto dataDir = std::filesystem::temp_directory_path() / "stuntdrive-web-in-frame";
    std::filesystem::remove_all(dataDir);
    host::SceneCatalogue catalogue;
    catalogue.Add("Web", 0, [port](host::World& world) {
        world.CreateObject("fetcher").AddComponent<Fetcher>().url = "http://127.0.0.1:" + std::to_string(port) + "/slow";
    });
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    {
        // The inner scope destroys the game before the server stops and the data directory is
        // removed.
        app::GameHost game(options, catalogue);
        ASSERT_TRUE(game.OpenFirstScene());
        Fetcher* fetcher = game.World().FindObjectOfType<Fetcher>();
        // The deadline turns a request that gets no answer into a failed check on result instead
        // of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fetcher->result == host::WebResult::InProgress && std::chrono::steady_clock::now() < deadline)
        {
            game.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(fetcher->result, host::WebResult::Success);
        EXPECT_EQ(fetcher->body, "<ADDIDs/>");
        // The reply takes at least 300 ms and the loop sleeps about 1 ms per frame, so 20 leaves
        // wide room for slow frames.
        EXPECT_GT(fetcher->framesWhileWaiting, 20) << "the frame loop must not block on the network";
    }
    // Stopping the server makes listen_after_bind return, which lets the join below finish.
    server.stop();
    thread.join();
    std::filesystem::remove_all(dataDir);
}

} // namespace
