/*
 * Saves settings as JSON and reads them back through a second object, so the values must have gone
 * through the file. Typed getters take a fallback, which they return when the key is absent or
 * holds another kind. Load answers false both for a missing file and for an unusable one, and the
 * latter is renamed.
 */
#include "host/platform/HostSettings.h"

#include "host/platform/FileHelpers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

TEST(HostSettings, ValuesSurviveAReopenAndKeepTheirKind)
{
    test_support::TempDir dir;
    {
        host::HostSettings settings(dir / "host-settings.json");
        EXPECT_FALSE(settings.Load()); // no file yet: defaults
        EXPECT_EQ(settings.GetInt("quality", 3), 3);
        EXPECT_TRUE(settings.SetInt("quality", 1));
        EXPECT_TRUE(settings.SetFloat("musicVolume", 0.25f));
        EXPECT_TRUE(settings.SetBool("fullscreen", true));
        EXPECT_TRUE(settings.SetString("key.pause", "P"));
    }
    host::HostSettings reopened(dir / "host-settings.json");
    ASSERT_TRUE(reopened.Load());
    EXPECT_EQ(reopened.GetInt("quality", 3), 1);
    EXPECT_FLOAT_EQ(reopened.GetFloat("musicVolume", 1.0f), 0.25f);
    EXPECT_TRUE(reopened.GetBool("fullscreen", false));
    EXPECT_EQ(reopened.GetString("key.pause", "Escape"), "P");
    // A value of another kind reads as the fallback rather than as a converted guess.
    EXPECT_EQ(reopened.GetInt("key.pause", 7), 7);
    // The stored value is the integer 1, which could pass for true; the fallback comes back
    // because the kinds differ.
    EXPECT_FALSE(reopened.GetBool("quality", false));
}

TEST(HostSettings, ADamagedFileIsSetAsideAndTheDefaultsStand)
{
    test_support::TempDir dir;
    // The first text isn't JSON at all. The other two are valid JSON, but an array and a number
    // can't hold named settings, so parsing alone isn't enough to accept a file.
    for (const char* bytes : {"{ not json", "[1, 2, 3]", "42"})
    {
        // From the second pass on, a ".bad" file from the pass before is already there, so setting
        // a file aside must also work when that name is taken.
        ASSERT_TRUE(host::WriteFileAtomic(dir / "host-settings.json", bytes));
        host::HostSettings settings(dir / "host-settings.json");
        EXPECT_FALSE(settings.Load()) << bytes;
        EXPECT_EQ(settings.GetInt("quality", 3), 3);
        EXPECT_TRUE(std::filesystem::exists(dir / "host-settings.json.bad")) << bytes;
        EXPECT_TRUE(settings.SetInt("quality", 2)); // and the file is usable again
    }
}

TEST(HostSettings, NonFiniteFloatsAreRefused)
{
    test_support::TempDir dir;
    host::HostSettings settings(dir / "host-settings.json");
    // JSON has no way to write a NaN. Refusing it leaves the key absent instead of storing
    // something that can't be read back as a number.
    EXPECT_FALSE(settings.SetFloat("musicVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(settings.Has("musicVolume"));
}

} // namespace
