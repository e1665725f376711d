// The GL driver's shader cache is kept under the game's cache folder unless the user chose one.

#include "host/render/gl/GlShaderCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

// Checks that the driver's cache variable is pointed at the given folder only when the environment
// names none yet. Because the environment belongs to the whole process, the fixture clears the
// variable before a test and restores it afterwards.
constexpr const char* kVariable = "MESA_SHADER_CACHE_DIR";

class ShaderCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The text is copied into a string before unsetenv, which may invalidate the pointer from
        // getenv.
        const char* before = std::getenv(kVariable);
        m_had = before != nullptr;
        if (m_had)
            m_before = before;
        ::unsetenv(kVariable);
        m_folder = std::filesystem::path(testing::TempDir()) / "stunt-shader-cache" / "cache" / "gl-shaders";
        // Two parents up is "stunt-shader-cache", so neither "gl-shaders" nor its parent "cache"
        // exists when a test starts.
        std::filesystem::remove_all(m_folder.parent_path().parent_path());
    }
    void TearDown() override
    {
        if (m_had)
            ::setenv(kVariable, m_before.c_str(), 1);
        else
            ::unsetenv(kVariable);
    }
    std::filesystem::path m_folder;

private:
    // Kept apart from the text, since an empty value differs from an unset variable.
    bool m_had = false;
    std::string m_before;
};

TEST_F(ShaderCacheTest, TheDriverCacheMovesIntoTheGamesCacheFolder)
{
    EXPECT_TRUE(host::gl::KeepDriverShaderCache(m_folder));
    ASSERT_NE(std::getenv(kVariable), nullptr);
    EXPECT_EQ(std::filesystem::path(std::getenv(kVariable)), m_folder);
    EXPECT_TRUE(std::filesystem::is_directory(m_folder)) << "made, parents included";
}

TEST_F(ShaderCacheTest, AFolderTheUserChoseIsKept)
{
    ::setenv(kVariable, "/tmp/my-own-cache", 1);
    EXPECT_FALSE(host::gl::KeepDriverShaderCache(m_folder));
    EXPECT_STREQ(std::getenv(kVariable), "/tmp/my-own-cache");
    EXPECT_FALSE(std::filesystem::exists(m_folder));
}

} // namespace
