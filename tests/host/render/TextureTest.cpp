/*
 * Checks how textures are created, read, written, decoded from PNG, and released and restored. Bad
 * input gives a null texture, a false result or an ignored call, and the tests count the logged
 * errors in several of these cases. Row 0 is the bottom row, so decoded images are upside down
 * compared with the order in the file. Texels can be dropped while the texture object lives on,
 * and only a whole image brings them back.
 */
#include "host/render/Texture.h"
#include "host/core/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace
{

TEST(Texture, CreateRefusesSizesOutsideTheLimit)
{
    // A zero, a negative and a size one past the limit, each refused with one error of its own.
    for (auto [w, h] : {std::array{0, 4}, std::array{4, -1}, std::array{host::Texture::kMaxSize + 1, 1}})
    {
        host::LogCapture log;
        EXPECT_EQ(host::Texture::Create(w, h), nullptr) << w << "x" << h;
        EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
    }
    auto t = host::Texture::Create(3, 2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Pixels().size(), 6u);
    // The far corner of a 3 x 2 image. New texels are opaque black, unlike the transparent black
    // of a read outside the image.
    EXPECT_EQ(t->GetPixel(2, 1), (host::Rgba8{0, 0, 0, 255}));
}

TEST(Texture, PixelAccessIgnoresOutOfRangeAndChecksWholeImages)
{
    auto t = host::Texture::Create(2, 2);
    t->SetPixel(1, 0, {10, 20, 30, 40});
    t->SetPixel(2, 0, {1, 1, 1, 1}); // off the edge: ignored
    // Had the write to x = 2 wrapped around or been clamped to the edge, a texel of the image
    // would have changed.
    EXPECT_EQ(t->GetPixel(1, 0), (host::Rgba8{10, 20, 30, 40}));
    EXPECT_EQ(t->GetPixel(-1, 0), (host::Rgba8{0, 0, 0, 0}));
    host::LogCapture log;
    // Three texels cannot fill a 2 x 2 image, so the call is refused; only exactly width * height
    // texels are taken.
    EXPECT_FALSE(t->SetPixels(std::vector<host::Rgba8>(3)));
    EXPECT_TRUE(t->SetPixels(std::vector<host::Rgba8>(4, {9, 9, 9, 9})));
    EXPECT_EQ(t->GetPixel(0, 1), (host::Rgba8{9, 9, 9, 9}));
}

// 2x2 RGBA PNG; file rows top first: red, green / blue, white at half alpha.
constexpr std::uint8_t kPng2x2[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49, 0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A well-formed header that declares a 9000 x 1 image.
constexpr std::uint8_t kPngTooWide[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x23, 0x28, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xb3, 0x23, 0x05, 0x45, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x80, 0x01, 0x00, 0x00, 0x0a, 0x00,
    0x01, 0x7f, 0x80, 0x74, 0x5e, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(Texture, FromPngDecodesWithTheBottomRowFirst)
{
    auto t = host::Texture::FromPng(kPng2x2, "icon");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 2);
    EXPECT_EQ(t->Height(), 2);
    // The file's last row becomes y = 0: blue and white sit at the bottom, red and green at the
    // top.
    EXPECT_EQ(t->GetPixel(0, 0), (host::Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(t->GetPixel(1, 0), (host::Rgba8{255, 255, 255, 128}));
    EXPECT_EQ(t->GetPixel(0, 1), (host::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(t->GetPixel(1, 1), (host::Rgba8{0, 255, 0, 255}));
}

TEST(Texture, FromPngRefusesWhatIsNotAUsableImage)
{
    const std::uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // The start of the valid image above, cut off before its end, so it begins like a PNG but
    // cannot be decoded.
    const std::span<const std::uint8_t> truncated(kPng2x2, 40);
    // Four ways to fail: no bytes at all, bytes of another kind, a file cut short and a declared
    // width over the limit. Each must return null and log once.
    for (std::span<const std::uint8_t> bytes :
         {std::span<const std::uint8_t>(), std::span<const std::uint8_t>(garbage), truncated,
          std::span<const std::uint8_t>(kPngTooWide)})
    {
        // A fresh capture for each input keeps the count at one per failure.
        host::LogCapture log;
        EXPECT_EQ(host::Texture::FromPng(bytes, "bad"), nullptr) << bytes.size() << " bytes";
        EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
    }
}

// A released texture keeps its size and change count, reads transparent black, refuses single texels
// (logged) and takes whole images again; a restore gives back what the GPU held.
TEST(Texture, ReleasedTexelsReadEmptyUntilWholeTexelsComeBack)
{
    const auto texture = host::Texture::Create(2, 2, "t");
    ASSERT_NE(texture, nullptr);
    texture->Fill({10, 20, 30, 255});
    // Taken after Fill, so the equal counts below show that neither the release nor the restore
    // counts as a change.
    const std::uint64_t count = texture->ChangeCount();
    texture->ReleasePixels();
    EXPECT_TRUE(texture->PixelsReleased());
    EXPECT_TRUE(texture->Pixels().empty());
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->ChangeCount(), count);
    EXPECT_EQ(texture->GetPixel(1, 1), (host::Rgba8{0, 0, 0, 0}));
    {
        host::LogCapture log;
        // With no texels held there is nothing to write one into; the error is logged and the
        // storage stays empty.
        texture->SetPixel(0, 0, {1, 2, 3, 4});
        EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
        EXPECT_TRUE(texture->Pixels().empty());
    }
    texture->RestorePixels(std::vector<host::Rgba8>(3)); // the wrong count: ignored
    EXPECT_TRUE(texture->PixelsReleased());
    texture->RestorePixels(std::vector<host::Rgba8>(4, {10, 20, 30, 255}));
    EXPECT_FALSE(texture->PixelsReleased());
    EXPECT_EQ(texture->GetPixel(1, 1), (host::Rgba8{10, 20, 30, 255}));
    // The restore brings back the same content, so anything that compares change counts sees
    // nothing new.
    EXPECT_EQ(texture->ChangeCount(), count);

    texture->ReleasePixels();
    // Fill sets every texel, so it needs none of the old ones and can end the released state by
    // itself: 2 * 2 = 4 texels again.
    texture->Fill({0, 0, 0, 255});
    EXPECT_FALSE(texture->PixelsReleased());
    EXPECT_EQ(texture->Pixels().size(), 4u);
}

} // namespace
