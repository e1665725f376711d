#pragma once
// Helpers for the cross-promotion and splash tests: PNG bytes made in the test, a loopback server of
// fixed bodies by path (counting the requests of each path), and a reader world with the input rig
// and UI system on top of the reader tests' harness.

#include "../reader/ReaderTestSupport.h"

#include "host/core/math/Color.h"
#include "host/core/math/Random.h"
#include "host/render/Rgba8.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/UiSystem.h"

#include <httplib.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace promotion_test
{

// A width x height PNG of one colour.
inline std::string PngBytes(int width, int height, host::Rgba8 colour)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = colour.r;
        pixels[i + 1] = colour.g;
        pixels[i + 2] = colour.b;
        pixels[i + 3] = colour.a;
    }
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size)
        {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

// Serves fixed bodies by path on 127.0.0.1; anything else is 404.
class BodyServer
{
public:
    BodyServer()
    {
        m_server.Get(".*",
                     [this](const httplib::Request& request, httplib::Response& response)
                     {
                         std::lock_guard lock(m_mutex);
                         ++m_hits[request.path];
                         const auto it = m_bodies.find(request.path);
                         if (it == m_bodies.end())
                         {
                             response.status = 404;
                             return;
                         }
                         response.set_content(it->second, "application/octet-stream");
                     });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BodyServer()
    {
        m_server.stop();
        m_thread.join();
    }
    BodyServer(const BodyServer&) = delete;
    BodyServer& operator=(const BodyServer&) = delete;

    void Serve(const std::string& path, std::string body)
    {
        std::lock_guard lock(m_mutex);
        m_bodies[path] = std::move(body);
    }
    void Remove(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        m_bodies.erase(path);
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int Port() const { return m_port; }
    int Hits(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        return m_hits[path];
    }

private:
    httplib::Server m_server;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_bodies;
    std::map<std::string, int> m_hits;
    int m_port = 0;
    std::thread m_thread;
};

// The reader harness with what the widgets need: the input rig (installed) and the UI system.
class PromotionHarness : public reader_test::ReaderHarness
{
public:
    explicit PromotionHarness(reader_test::HarnessOptions options = Android())
        : ReaderHarness(std::move(options))
    {
        World().AddSystem(&input);
        World().AddSystem(&ui);
        host::SetInput(&input);
        host::GlobalRandom().SetSeed(17);
    }
    ~PromotionHarness()
    {
        host::SetInput(nullptr);
        World().DestroyAllObjects();
        World().RemoveSystem(&ui);
        World().RemoveSystem(&input);
    }

    static reader_test::HarnessOptions Android()
    {
        reader_test::HarnessOptions options;
        options.platformName = "Android";
        return options;
    }

    std::filesystem::path DataDir() { return Runtime().Folders().DataDir(); }

    // Frames of 1/60 s until done() (or a real-time deadline), letting the loopback server answer.
    bool RunUntilDone(const std::function<bool()>& done) { return RunUntil(done, std::chrono::seconds(10)); }

    host::InputRig input;
    host::UiSystem ui;
};

} // namespace promotion_test
