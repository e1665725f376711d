#pragma once
// TempDir: a fresh folder under the system's temporary folder, removed with everything in it when
// the test is done.

#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace test_support
{

class TempDir
{
public:
    explicit TempDir(std::string_view prefix = "stunt-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace test_support
