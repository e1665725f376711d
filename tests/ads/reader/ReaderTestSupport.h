#pragma once
// Helpers for the reader tests: documents written from attribute lists, enciphered with the build's
// phrase; a world with the platform services of one test (temporary folders, reachability and
// platform name set by the test, links recorded instead of opened); the reader made the way the game
// makes it, from a template.

#include "support/TempDir.h"

#include "ads/AdImageCache.h"
#include "ads/AdOrderData.h"
#include "ads/AdscallerStandIn.h"
#include "ads/DocumentPassPhrase.h"
#include "ads/ReaderXMLController.h"
#include "ads/StringCipher.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/PlatformRuntime.h"
#include "host/platform/WebPollSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace reader_test
{

using Attributes = std::vector<std::pair<std::string, std::string>>;

inline std::string EscapeAttribute(const std::string& value)
{
    std::string out;
    for (const char c : value)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A plain document with one "ADDIDs" element per entry of elements, under a root named root.
inline std::string Document(const std::vector<Attributes>& elements,
                            const std::string& root = "AdConfiguration")
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root + ">\n";
    for (const Attributes& element : elements)
    {
        xml += "  <ADDIDs";
        for (const auto& [name, value] : element)
            xml += "\n    " + name + "=\"" + EscapeAttribute(value) + "\"";
        xml += " />\n";
    }
    return xml + "</" + root + ">\n";
}

inline std::string Encipher(const std::string& plain)
{
    return EncryptStringSample::StringCipher::Encrypt(plain, ads::BuildDocumentPassPhrase());
}

// The rows of one order list, in their stored order.
inline std::vector<std::string> ListOf(const std::vector<AdOrderData>& rows, int order)
{
    std::vector<std::string> pieces;
    for (const AdOrderData& row : rows)
        if (row.AdOrder == order)
            pieces.push_back(row.AdOrderName);
    return pieces;
}

inline std::vector<std::string> Pieces(std::initializer_list<const char*> pieces)
{
    return {pieces.begin(), pieces.end()};
}

using TempDir = test_support::TempDir;

inline void WriteText(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// An image cache that counts the fills the reader starts (the real cache has tests of its own).
class RecordingImageCache final : public ads::AdImageCache
{
public:
    void save_Adicon(ReaderXMLController&) override { ++iconFills; }
    void save_FullInterstAd(ReaderXMLController&) override { ++fullscreenFills; }
    int iconFills = 0;
    int fullscreenFills = 0;
};

struct HarnessOptions
{
    std::string platformName = "LinuxPlayer";
    host::Reachability reachability = host::Reachability::ViaLocalAreaNetwork;
    std::set<std::string, std::less<>> installedPackages;
    long totalTimeoutSeconds = 5; // (s) web requests of the test
    std::string streamingFolderName = "streaming";
};

// One test's world and platform. The platform is installed for the harness's lifetime; the world is
// destroyed first, so nothing in it outlives the services it uses.
class ReaderHarness
{
public:
    explicit ReaderHarness(HarnessOptions options = {}) : m_runtime(MakeSettings(m_dir, options))
    {
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
        m_runtime.Install();
        m_world = std::make_unique<host::World>();
        m_poll = std::make_unique<host::WebPollSystem>(m_runtime.Web());
        m_world->AddSystem(m_poll.get());
        adsCallerTemplate = &ads::CreateAdsCallerStandInTemplate(*m_world);
    }
    ~ReaderHarness()
    {
        m_world->RemoveSystem(m_poll.get());
        m_world.reset();
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
    }

    host::World& World() { return *m_world; }
    host::PlatformRuntime& Runtime() { return m_runtime; }
    std::filesystem::path StreamingDir() { return m_runtime.Folders().StreamingAssetsDir(); }

    void ShipLocalCopy(const std::string& enciphered) { WriteText(StreamingDir() / "Data.xml", enciphered); }
    void ShipLocalDocument(const std::vector<Attributes>& elements)
    {
        ShipLocalCopy(Encipher(Document(elements)));
    }

    // Makes the reader as the game's loader does: a template, set up, then one copy of it. configure
    // runs on the template, before the copy awakes and reads its local copy.
    ReaderXMLController& CreateReader(const std::function<void(ReaderXMLController&)>& configure = {})
    {
        host::GameObject& readerTemplate = m_world->CreateTemplate("ReaderXML");
        auto& prototype = readerTemplate.AddComponent<ReaderXMLController>();
        prototype.AdsCaller = adsCallerTemplate->GetHandle();
        prototype.imageCache = imageCache;
        if (configure)
            configure(prototype);
        host::GameObject& copy = m_world->Instantiate(readerTemplate);
        return *copy.GetComponent<ReaderXMLController>();
    }

    // Dispatcher objects created so far.
    std::size_t DispatcherCount()
    {
        std::vector<ads::AdscallerStandIn*> found;
        m_world->FindObjectsOfType(found);
        return found.size();
    }

    // Runs frames of 1/60 s of game time, letting the real network catch up, until done() or the
    // real-time deadline. Returns whether done() became true.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds deadline = std::chrono::seconds(10))
    {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (!done())
        {
            if (std::chrono::steady_clock::now() > until)
                return false;
            m_world->RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    // Runs seconds of game time in frames of 1/60 s.
    void RunGameTime(float seconds) { m_world->RunFor(seconds); }

    host::GameObject* adsCallerTemplate = nullptr;
    // Handed to every reader CreateReader makes (before configure, which may replace it).
    std::shared_ptr<RecordingImageCache> imageCache = std::make_shared<RecordingImageCache>();

private:
    static host::PlatformSettings MakeSettings(const TempDir& dir, const HarnessOptions& options)
    {
        host::PlatformSettings settings;
        settings.folders.dataDir = dir.path() / "data";
        settings.folders.streamingAssetsDir = dir.path() / options.streamingFolderName;
        settings.web.connectTimeoutSeconds = 2;
        settings.web.totalTimeoutSeconds = options.totalTimeoutSeconds;
        settings.web.maxResponseBytes = 1u << 20;
        settings.app.platformName = options.platformName;
        settings.app.packageIdentifier = "com.example.stuntdrive.test";
        settings.app.linkOpenerEnabled = false;
        settings.reachabilityOverride = options.reachability;
        settings.installedPackages = options.installedPackages;
        std::filesystem::create_directories(settings.folders.streamingAssetsDir);
        return settings;
    }

    TempDir m_dir;
    host::PlatformRuntime m_runtime;
    std::unique_ptr<host::World> m_world;
    std::unique_ptr<host::WebPollSystem> m_poll;
};

} // namespace reader_test
