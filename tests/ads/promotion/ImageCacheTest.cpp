// The reader's image cache fill against a loopback server: what is kept, under which name, what a
// failure leaves behind, and that no address ever becomes a file name outside the cache.
#include "PromotionTestSupport.h"

#include "ads/promotion/PromotionImageCache.h"
#include "ads/promotion/PromotionImages.h"
#include "host/render/Texture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using promotion_test::BodyServer;
using promotion_test::PngBytes;
using promotion_test::PromotionHarness;

// Runs the reader's real image cache against a server in the same process and judges a fill by the
// files on disk, the requests counted and the reader's progress fields. save_Adicon starts the
// fill and requests complete as frames run. iterateicon counts finished entries, icon_firstload
// turns true with the first one and icon_iterate with the whole list, so after a failure they show
// where the fill stopped. RestartFill resets these fields but leaves the files, which imitates a
// later run.
const host::Rgba8 kRed{200, 20, 20, 255};
const host::Rgba8 kGreen{20, 200, 20, 255};
const host::Rgba8 kBlue{20, 20, 200, 255};

// Every file under folder (recursively), as paths relative to it.
std::set<std::string> FilesUnder(const std::filesystem::path& folder)
{
    // Relative paths in a set let two snapshots be compared whatever order the folder is read in.
    // Folders are skipped, so a new empty one would go unnoticed.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

// A reader (offline, so nothing else is fetched) with the real image cache and cross-promotion on.
class ImageCacheTest : public ::testing::Test
{
protected:
    ImageCacheTest() : harness(Offline())
    {
        harness.ShipLocalDocument({{}});
        reader = &harness.CreateReader([](ReaderXMLController& r)
                                       { r.imageCache = std::make_shared<ads::PromotionImageCache>(); });
        EXPECT_TRUE(harness.RunUntilDone([this] { return reader->is_Available_adscallerobj; }));
        reader->checkAdIcon = true;
    }

    static reader_test::HarnessOptions Offline()
    {
        reader_test::HarnessOptions options = PromotionHarness::Android();
        // Keeps the reader from fetching on its own. Requests of the image fill still reach the
        // loopback server, as the hit counts show.
        options.reachability = host::Reachability::NotReachable;
        return options;
    }

    // Runs the icon fill until the whole list is cached or no request has been in flight for a few
    // frames (the fill stopped at a failure).
    void FillIcons()
    {
        reader->save_Adicon();
        int idle = 0;
        (void)harness.RunUntilDone(
            [&]
            {
                // A frame with nothing in flight may just be the gap between two entries, so only
                // an unbroken run counts: in-flight values 1, 0, 0, 1 give idle 0, 1, 2, 0.
                idle = harness.Runtime().Web().InFlight() == 0 ? idle + 1 : 0;
                // The idle limit also ends a fill that never sends a request. The result is
                // dropped, so callers must check the reader's fields themselves.
                return reader->icon_iterate || idle > 5;
            });
    }

    void RestartFill()
    {
        // Needed before a second fill in one test: with icon_iterate still true, FillIcons would
        // stop waiting at its first check.
        reader->iterateicon = 0;
        reader->icon_firstload = false;
        reader->icon_iterate = false;
    }

    std::filesystem::path IconFile(const std::string& package)
    {
        // For example, /i/com.example.a.png on the server becomes com.example.a#icon.png in the
        // data folder.
        return harness.DataDir() / (package + "#icon.png");
    }

    // Declared before the harness and so destroyed after it: the server is still there while the
    // reader and its requests are torn down.
    BodyServer server;
    PromotionHarness harness;
    ReaderXMLController* reader = nullptr;
};

TEST_F(ImageCacheTest, CachesEachIconOnceUnderItsPackageAndKeepsItForLaterRuns)
{
    server.Serve("/i/com.example.a.png", PngBytes(8, 8, kRed));
    server.Serve("/i/com.example.b.png", PngBytes(8, 8, kGreen));
    reader->Iconlist = {server.Url("/i/com.example.a.png"), server.Url("/i/com.example.b.png")};

    FillIcons();
    EXPECT_TRUE(reader->icon_firstload);
    EXPECT_TRUE(reader->icon_iterate);
    EXPECT_EQ(reader->iterateicon, 2);
    const std::shared_ptr<host::Texture> a = ads::LoadCachedImage(IconFile("com.example.a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetPixel(0, 0), kRed);
    EXPECT_NE(ads::LoadCachedImage(IconFile("com.example.b")), nullptr);

    // The next run finds both files: nothing is downloaded again, even when the server's picture
    // changed in between (cached images are never refreshed).
    server.Serve("/i/com.example.a.png", PngBytes(8, 8, kBlue));
    RestartFill();
    FillIcons();
    EXPECT_TRUE(reader->icon_iterate);
    // The single hit comes from the first fill. The server now offers blue, so red below shows
    // that the file was not overwritten either.
    EXPECT_EQ(server.Hits("/i/com.example.a.png"), 1);
    EXPECT_EQ(server.Hits("/i/com.example.b.png"), 1);
    EXPECT_EQ(ads::LoadCachedImage(IconFile("com.example.a"))->GetPixel(0, 0), kRed);
}

TEST_F(ImageCacheTest, HouseImagesAreCachedUnderTheirOwnSuffix)
{
    server.Serve("/f/com.example.full.png", PngBytes(16, 9, kBlue));
    reader->FullInst_list = {server.Url("/f/com.example.full.png")};
    reader->save_FullInterstAd();
    // FillIcons watches the icon fields, so the house fill is awaited through its own flag.
    ASSERT_TRUE(harness.RunUntilDone([this] { return reader->fullinters_iterate; }));
    EXPECT_TRUE(reader->fullinters_firstload);
    EXPECT_NE(ads::LoadCachedImage(harness.DataDir() / "com.example.full%fulladd.png"), nullptr);
}

TEST_F(ImageCacheTest, AFailedSecondEntryStopsTheFillAndLeavesNoFile)
{
    const std::string png = PngBytes(32, 32, kGreen);
    const struct
    {
        const char* what;
        std::optional<std::string> body; // none: 404
    } cases[] = {
        {"missing on the server", std::nullopt},
        {"an error page that is no image", std::string("<html>moved</html>")},
        {"a truncated picture", png.substr(0, png.size() / 2)},
        {"an empty body", std::string()},
    };
    int round = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The round number goes into path and package because files and hit counts carry over
        // between rounds. Round 0 uses /r0/com.example.first0.png; with a repeated name, the file
        // cached earlier would satisfy the entry without a request.
        const std::string first =
            "/r" + std::to_string(round) + "/com.example.first" + std::to_string(round) + ".png";
        const std::string second =
            "/r" + std::to_string(round) + "/com.example.second" + std::to_string(round) + ".png";
        const std::string third =
            "/r" + std::to_string(round) + "/com.example.third" + std::to_string(round) + ".png";
        // Advanced before the checks, which is why the expected file name below uses round - 1.
        ++round;
        server.Serve(first, png);
        if (c.body)
            server.Serve(second, *c.body);
        server.Serve(third, png);
        reader->Iconlist = {server.Url(first), server.Url(second), server.Url(third)};
        RestartFill();
        host::LogCapture log;
        // Taken anew in each round, so files cached by earlier rounds do not count as added.
        const std::set<std::string> before = FilesUnder(harness.DataDir());

        FillIcons();
        EXPECT_TRUE(reader->icon_firstload);
        EXPECT_FALSE(reader->icon_iterate);
        // Entry 0 was stored, and the index stays at 1, the entry that failed.
        EXPECT_EQ(reader->iterateicon, 1) << "nothing advances past the failed entry";
        EXPECT_TRUE(log.Contains(ads::PromotionImageCache::kFillFailed));
        EXPECT_EQ(server.Hits(third), 0) << "the rest of the list waits for a later run";
        std::set<std::string> added;
        for (const std::string& file : FilesUnder(harness.DataDir()))
            if (!before.contains(file))
                added.insert(file);
        EXPECT_EQ(added,
                  (std::set<std::string>{"com.example.first" + std::to_string(round - 1) + "#icon.png"}))
            << "no partial or temporary file is left for the failed entry";
    }
}

TEST_F(ImageCacheTest, ACachedFileThatNoLongerDecodesIsReplaced)
{
    server.Serve("/i/com.example.a.png", PngBytes(8, 8, kRed));
    // Starts like a PNG, so neither the file's presence nor its first bytes are enough to accept
    // it; it has to decode.
    reader_test::WriteText(IconFile("com.example.a"), "\x89PNG broken on disk");
    reader->Iconlist = {server.Url("/i/com.example.a.png")};

    FillIcons();
    EXPECT_TRUE(reader->icon_iterate);
    EXPECT_EQ(server.Hits("/i/com.example.a.png"), 1) << "the damaged file counts as missing";
    const std::shared_ptr<host::Texture> icon = ads::LoadCachedImage(IconFile("com.example.a"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetPixel(0, 0), kRed);

    // No fill runs in this part: LoadCachedImage itself returns null and deletes the file.
    reader_test::WriteText(IconFile("com.example.a"), "not a picture");
    {
        host::LogCapture quiet;
        EXPECT_EQ(ads::LoadCachedImage(IconFile("com.example.a")), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(IconFile("com.example.a")))
        << "deleted, so the next fill fetches it";
}

TEST_F(ImageCacheTest, AddressesThatAreNoSafeFileNameNeverBecomeFiles)
{
    const std::string png = PngBytes(4, 4, kRed);
    const std::string origin = server.Url("");
    // In turn: a leading dot, encoded slashes around "..", backslashes, no name before the query,
    // a name of over 300 characters, and an encoded climb out of the folder.
    const std::string addresses[] = {
        origin + "/.hidden.png",
        origin + "/a%2F..%2Fb.png",
        origin + "/a\\..\\b.png",
        origin + "/?q=x.png",
        origin + "/" + std::string(300, 'p') + ".png",
        origin + "/..%2F..%2Fescape.png",
    };
    // One level above the data folder, so a file written beside it is noticed too.
    const std::filesystem::path root = harness.DataDir().parent_path();
    for (const std::string& address : addresses)
    {
        SCOPED_TRACE(address);
        EXPECT_EQ(ads::CacheFileOf(address, "#icon"), std::nullopt);
        // Even if such an address reached the list, the fill fails at it without a request or a file.
        reader->Iconlist = {address};
        RestartFill();
        const std::set<std::string> before = FilesUnder(root);
        host::LogCapture log;
        FillIcons();
        // The bad address is the only entry, so the fill fails before a first image is stored.
        EXPECT_FALSE(reader->icon_firstload);
        EXPECT_TRUE(log.Contains(ads::PromotionImageCache::kFillFailed));
        EXPECT_EQ(FilesUnder(root), before);
    }
}

TEST_F(ImageCacheTest, NothingIsCachedWhileCrossPromotionIsOff)
{
    server.Serve("/i/com.example.a.png", PngBytes(8, 8, kRed));
    reader->Iconlist = {server.Url("/i/com.example.a.png")};
    reader->checkAdIcon = false;
    // With nothing sent, this returns through the idle count and not through icon_iterate.
    FillIcons();
    EXPECT_FALSE(reader->icon_firstload);
    EXPECT_EQ(server.Hits("/i/com.example.a.png"), 0);
}

} // namespace
