// GhostRun: pose streams of recorded runs and their files.
#include "game/GhostRun.h"

#include "host/core/Log.h"
#include "host/platform/DataFolders.h"
#include "host/platform/FileHelpers.h"
#include "host/platform/Services.h"

#include <cmath>
#include <cstring>

namespace game
{

namespace
{
// Turns a run into one flat byte string and back. Save appends the fields through Put and writes
// the string in one call; Load reads the whole file and takes the fields out through Reader in the
// same order. A change to the layout therefore has to be made on both sides, together with a new
// kVersion.
constexpr char kMagic[8] = {'S', 'D', 'G', 'H', 'O', 'S', 'T', '\0'};

// Copies the value's bytes as they lie in memory, so T must be trivially copyable and as wide as
// the type Load reads; Save casts to fixed-width integers for that reason.
template <class T> void Put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T)); // the game's platforms are little-endian
    out.append(bytes, sizeof(T));
}

// The cursor m_at moves only when a Get succeeds; a read past the end returns false and leaves the
// target unchanged. It keeps a reference, so the string must outlive it.
class Reader
{
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    template <class T> bool Get(T& value)
    {
        if (m_at + sizeof(T) > m_bytes.size())
            return false;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }
    bool Get(std::string& text, std::uint32_t length)
    {
        // The length comes from the file, so it is bounded before any text is copied.
        if (length > 256 || m_at + length > m_bytes.size())
            return false;
        text.assign(m_bytes.data() + m_at, length);
        m_at += length;
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }
    std::size_t Left() const { return m_bytes.size() - m_at; }

private:
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

bool Finite(const GhostPose& p)
{
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z) &&
           std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) &&
           std::isfinite(p.rotation.w);
}
} // namespace

std::optional<std::filesystem::path> GhostRun::FileFor(std::string_view scene, int level, int car)
{
    const host::DataFolders* folders = host::Platform().folders;
    // The scene becomes part of the file name, so it is tested first; scene MySceneMobile, level 3
    // and car 0 give MySceneMobile-3-car0.ghost.
    if (folders == nullptr || !host::IsSafeFileName(scene))
        return std::nullopt;
    return folders->DataDir() / "ghosts" /
           (std::string(scene) + "-" + std::to_string(level) + "-car" + std::to_string(car) + ".ghost");
}

bool GhostRun::Save(const std::filesystem::path& file) const
{
    // The size is passed because the magic ends in a zero byte, which a plain C string constructor
    // would drop, shifting all later fields.
    std::string out(kMagic, sizeof kMagic);
    Put(out, kVersion);
    Put(out, static_cast<std::uint32_t>(scene.size()));
    out += scene;
    Put(out, static_cast<std::int32_t>(level));
    Put(out, static_cast<std::int32_t>(car));
    Put(out, stepSeconds);
    Put(out, static_cast<std::uint32_t>(poses.size()));
    for (const GhostPose& p : poses)
        for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z,
                        p.rotation.w})
            Put(out, v);
    // The error code is not examined: if the folder cannot be made, the write below reports it.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!host::WriteFileAtomic(file, out))
    {
        host::LogWarning("ghost: could not write " + file.string());
        return false;
    }
    return true;
}

std::optional<GhostRun> GhostRun::Load(const std::filesystem::path& file, std::string_view scene, int level,
                                       int car)
{
    const std::optional<std::string> bytes = host::ReadFile(file);
    if (!bytes)
        return std::nullopt; // no ghost yet: nothing to say
    Reader in(*bytes);
    GhostRun run;
    char magic[8] = {};
    std::uint32_t version = 0, length = 0, count = 0;
    std::int32_t fileLevel = 0, fileCar = 0;
    const char* problem = nullptr;
    // A file of 3 bytes leaves the other five zero, and the comparison below refuses it.
    for (char& c : magic)
        if (!in.Get(c))
            break;
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        problem = "not a ghost file";
    else if (!in.Get(version) || version != kVersion)
        problem = "another version";
    else if (!in.Get(length) || !in.Get(run.scene, length) || !in.Get(fileLevel) || !in.Get(fileCar) ||
             !in.Get(run.stepSeconds) || !in.Get(count))
        problem = "a short header";
    else if (run.scene != scene || fileLevel != level || fileCar != car)
        problem = "another scene, level or car";
    else if (count > kMaxPoses || in.Left() != static_cast<std::size_t>(count) * 7u * sizeof(float))
        problem = "a pose count that does not match its length";
    else if (!std::isfinite(run.stepSeconds) || run.stepSeconds <= 0.0f)
        problem = "a bad step";
    // Here count is at most 90,000 and matches the bytes left, so resize is bounded and the reads
    // in the loop cannot run short: 2 poses need exactly 2 * 7 * 4 = 56 bytes.
    if (problem == nullptr)
    {
        run.poses.resize(count);
        for (GhostPose& p : run.poses)
        {
            (void)(in.Get(p.position.x) && in.Get(p.position.y) && in.Get(p.position.z) && in.Get(p.rotation.x) &&
                   in.Get(p.rotation.y) && in.Get(p.rotation.z) && in.Get(p.rotation.w));
            if (!Finite(p))
                problem = "a value that is not finite";
        }
    }
    if (problem != nullptr)
    {
        host::LogWarning("ghost: " + file.string() + " ignored (" + problem + ")");
        return std::nullopt;
    }
    // The arguments equal the file's values by the check above; scene and stepSeconds were read
    // straight into run.
    run.level = level;
    run.car = car;
    return run;
}

} // namespace game
