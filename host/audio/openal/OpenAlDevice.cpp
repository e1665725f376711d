/*
 * Plays sources through OpenAL, which only pans, resamples and mixes; distance levels, Doppler and
 * playback positions are handled outside it. OnPlay loads a clip into a buffer shared by later
 * plays and starts a pooled voice on it at zero gain. Render then sets gain, pitch and direction
 * for the voices and collects ended voices, sources no longer live and buffers no longer needed.
 * The current OpenAL context is process-wide state, so playback calls first select this device's
 * own. In loopback mode Render also pulls the mixed samples into a capture buffer.
 */
#include "host/audio/openal/OpenAlDevice.h"

#include "host/audio/AudioClip.h"
#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/render/Camera.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <cmath>
#include <unordered_map>

namespace host
{
namespace
{

// OpenAL is right-handed with the listener looking down -z; ours is left-handed looking down +z.
ALfloat AlZ(float z)
{
    return -z;
}

// Converts interleaved floats to 16-bit samples and reports through channels how many channels the
// result has. Clamping comes before scaling, because a value beyond 1 would not fit: 1.5 becomes
// 32767 and not 49151.
std::vector<ALshort> ToPcm16(const AudioClip& clip, int& channels)
{
    // Mono and stereo go as they are; wider clips fold to mono (no game sound needs more).
    const std::span<const float> in = clip.Samples();
    const int n = clip.Channels();
    channels = n <= 2 ? n : 1;
    std::vector<ALshort> out;
    out.reserve(static_cast<std::size_t>(clip.FrameCount() * channels));
    for (int f = 0; f < clip.FrameCount(); ++f)
    {
        if (n <= 2)
        {
            for (int c = 0; c < n; ++c)
                out.push_back(static_cast<ALshort>(std::lround(
                    Mathf::Clamp(in[static_cast<std::size_t>(f * n + c)], -1.0f, 1.0f) * 32767.0f)));
        }
        else
        {
            float sum = 0.0f;
            for (int c = 0; c < n; ++c)
                sum += in[static_cast<std::size_t>(f * n + c)];
            // Dividing by the channel count keeps the fold in range: four channels of 1, 1, 0 and
            // 0 give 0.5.
            out.push_back(static_cast<ALshort>(std::lround(Mathf::Clamp(sum / n, -1.0f, 1.0f) * 32767.0f)));
        }
    }
    return out;
}

} // namespace

// Owns the device, the context and the voices. A voice is an OpenAL source, held either by one
// SourceState or by freeVoices, and voicesInUse counts the first kind. It must move between the
// two through TakeVoice and ReturnVoice, or the count goes wrong.
struct OpenAlDevice::Impl
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

    struct Voice
    {
        ALuint source = 0;
        float volumeScale = 1.0f;
        bool oneShot = false;
    };
    struct SourceState
    {
        std::vector<Voice> voices; // the main clip's first when it plays
        Vector3 lastPosition;
        bool hasLast = false;
        // Set by Render for each live source that has an entry; entries left unset are dropped in
        // the same call.
        bool seen = false;
        bool paused = false;
    };
    // The key serves only as an identity. Cleanup must not follow it, since the source may already
    // have been destroyed.
    std::unordered_map<const AudioSource*, SourceState> sources;
    std::vector<ALuint> freeVoices;
    int voicesInUse = 0;
    int maxVoices = 64;
    Vector3 listenerLast;
    bool listenerHasLast = false;

    // Hands out a voice, reusing a returned one before generating another. The result is 0, which
    // is no valid OpenAL source name, when the limit is reached or OpenAL has no more to give.
    ALuint TakeVoice()
    {
        if (voicesInUse >= maxVoices)
            return 0;
        ALuint source = 0;
        if (!freeVoices.empty())
        {
            source = freeVoices.back();
            freeVoices.pop_back();
        }
        else
        {
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR)
                return 0;
        }
        ++voicesInUse;
        // A reused voice still carries settings from its last use, so these are set each time. A
        // relative position is measured from the listener, and -1 on z is straight ahead.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, -1.0f);
        alSourcei(source, AL_LOOPING, AL_FALSE);
        return source;
    }
    void ReturnVoice(ALuint source)
    {
        // The voice is stopped first because OpenAL refuses to change the buffer of a playing
        // source. Detaching the buffer matters too: one that is still attached cannot be deleted.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        freeVoices.push_back(source);
        --voicesInUse;
    }
    void StopAll(SourceState& state)
    {
        for (const Voice& v : state.voices)
            ReturnVoice(v.source);
        state.voices.clear();
    }

    // Tears down from the inside out: voices need the context, and the context needs the device.
    // It also serves a creation that failed halfway, where there are no voices and the context may
    // be null.
    ~Impl()
    {
        for (auto& [source, state] : sources)
            StopAll(state);
        if (!freeVoices.empty())
            alDeleteSources(static_cast<ALsizei>(freeVoices.size()), freeVoices.data());
        if (context != nullptr)
        {
            // A context should not be current while it is destroyed, so it is released first.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr)
            alcCloseDevice(device);
    }
};

// Needs the new context to be current already, as both factories arrange, because it sets listener
// and context state at once.
OpenAlDevice::OpenAlDevice(std::unique_ptr<Impl> impl, bool loopback, int sampleRate,
                           const OpenAlSettings& settings)
    : m_impl(std::move(impl)), m_loopback(loopback), m_sampleRate(sampleRate), m_settings(settings)
{
    // At least one voice is allowed, even when the settings ask for 0 or fewer.
    m_impl->maxVoices = std::max(1, settings.maxVoices);
    // Distance fall-off and Doppler are worked out per source here; OpenAL only pans and mixes.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    // The OpenAL listener stays at the origin, facing -z with +y up. Render moves the sources
    // around it instead of moving it through the world.
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1.0f);
    // The fuller device name is tried first; the plain specifier serves where that query gives
    // null.
    const ALCchar* name = alcGetString(m_impl->device, ALC_ALL_DEVICES_SPECIFIER);
    if (name == nullptr)
        name = alcGetString(m_impl->device, ALC_DEVICE_SPECIFIER);
    m_deviceName = loopback ? "loopback" : (name != nullptr ? name : "default");
}

namespace
{
// Why the kernel has no sound card to offer (empty when it has one or we cannot tell).
std::string NoSoundCard()
{
    // Linux lists its ALSA cards here. A missing list counts as a missing driver only when /proc
    // itself exists; elsewhere the answer stays empty, meaning unknown.
    std::ifstream cards("/proc/asound/cards");
    if (!cards)
        return std::filesystem::exists("/proc") ? "no ALSA driver" : "";
    const std::string text((std::istreambuf_iterator<char>(cards)), std::istreambuf_iterator<char>());
    return text.find("no soundcards") != std::string::npos ? "no sound card" : "";
}
} // namespace

// Opens the named output, or the default one for an empty name. A failure is logged and gives
// nullptr, and the half-built Impl closes what it had opened as it goes out of scope.
std::unique_ptr<OpenAlDevice> OpenAlDevice::Create(const OpenAlSettings& settings)
{
    auto impl = std::make_unique<Impl>();
    // OpenAL Soft reports every backend it fails to open, and the ALSA library prints a page of its
    // own when the machine has no sound card; our own one line says it instead. Settings the player
    // made in the environment stay.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    // (A configuration file of the player's, such as a wave recorder, picks its own drivers.)
    if (std::getenv("ALSOFT_CONF") == nullptr && !NoSoundCard().empty())
        ::setenv("ALSOFT_DRIVERS", "-alsa,-oss", 0);
    impl->device = alcOpenDevice(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
    if (impl->device == nullptr)
    {
        LogWarning("audio: no sound device could be opened; sounds are not heard (null audio device)");
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (impl->context == nullptr || alcMakeContextCurrent(impl->context) == ALC_FALSE)
    {
        LogWarning("audio: the sound device refused a context; sounds are not heard (null audio device)");
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> device(new OpenAlDevice(std::move(impl), false, 0, settings));
    LogInfo("audio: OpenAL on " + device->m_deviceName);
    return device;
}

// Opens a device that renders only when asked, so the mix can be read back as samples. Its
// functions belong to an extension and have to be looked up by name at run time.
std::unique_ptr<OpenAlDevice> OpenAlDevice::CreateLoopback(int sampleRate, const OpenAlSettings& settings)
{
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE)
    {
        LogWarning("audio: OpenAL has no loopback device (ALC_SOFT_loopback)");
        return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || impl->renderSamples == nullptr)
    {
        LogWarning("audio: OpenAL's loopback functions are missing");
        return nullptr;
    }
    impl->device = openLoopback(nullptr);
    if (impl->device == nullptr)
    {
        LogWarning("audio: the OpenAL loopback device did not open");
        return nullptr;
    }
    // Name and value pairs ended by a 0. They fix what renderSamples writes: interleaved stereo
    // floats at sampleRate, the layout RenderLoopback captures.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (impl->context == nullptr || alcMakeContextCurrent(impl->context) == ALC_FALSE)
    {
        LogWarning("audio: the OpenAL loopback device refused stereo float at " + std::to_string(sampleRate) +
                   " Hz");
        return nullptr;
    }
    // The sample rate is kept because RenderLoopback turns elapsed time into frames with it.
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl), true, sampleRate, settings));
}

OpenAlDevice::~OpenAlDevice()
{
    // Another device may have made its own context current, and the deletions below would then act
    // on that one.
    if (m_impl->context != nullptr)
        alcMakeContextCurrent(m_impl->context);
    // Voices let go of their buffers before the buffers go.
    for (auto& [source, state] : m_impl->sources)
        m_impl->StopAll(state);
    // Emptied so that ~Impl, which runs after this body, does not return the same voices again. It
    // still deletes the pooled voices and closes the context and device.
    m_impl->sources.clear();
    for (const BufferEntry& entry : m_buffers)
        alDeleteBuffers(1, &entry.buffer);
}

// Counts voices handed out. One that has ended still counts until the next Render collects it, and
// a paused one counts as well.
int OpenAlDevice::ActiveVoices() const
{
    return m_impl->voicesInUse;
}

// Relies on the source having updated its state before the call: a one-shot must already be the
// last in its list, and Time must hold the position to start from.
void OpenAlDevice::OnPlay(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot)
{
    alcMakeContextCurrent(m_impl->context);
    // The clip's owner: the source's main clip, or the one-shot it has just queued.
    std::shared_ptr<AudioClip> shared;
    if (!oneShot && source.clip.get() == &clip)
        shared = source.clip;
    else if (oneShot && !source.OneShots().empty() && source.OneShots().back().clip.get() == &clip)
        shared = source.OneShots().back().clip;
    // A clip that the source does not hold in either place is not played, since there would be no
    // owner to tell when its buffer can go.
    if (shared == nullptr)
        return;

    ALuint buffer = 0;
    // The address alone is not enough: a new clip can be allocated where a dead one was, and would
    // then play the old sound. An expired owner rules that entry out.
    for (const BufferEntry& entry : m_buffers)
        if (entry.clip == &clip && !entry.owner.expired())
            buffer = entry.buffer;
    if (buffer == 0)
    {
        int channels = 1;
        const std::vector<ALshort> pcm = ToPcm16(clip, channels);
        alGenBuffers(1, &buffer);
        // OpenAL copies the samples, so the converted vector may go at the end of this block.
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.SampleRate());
        if (alGetError() != AL_NO_ERROR)
        {
            LogWarning("audio: clip '" + clip.Name() + "' could not be loaded into OpenAL");
            alDeleteBuffers(1, &buffer);
            return;
        }
        // The entry does not keep the clip alive; it only notices when the last holder lets go,
        // and Render then deletes the buffer.
        m_buffers.push_back(BufferEntry{&clip, shared, buffer});
    }

    // Creates the entry on the first play. From then on Render tracks the source's position and
    // pans its voices.
    Impl::SourceState& state = m_impl->sources[&source];
    if (!oneShot)
    {
        // A restart replaces the main voice; one-shots keep sounding.
        auto main = std::find_if(state.voices.begin(), state.voices.end(),
                                 [](const Impl::Voice& v) { return !v.oneShot; });
        if (main != state.voices.end())
        {
            // The voice goes back before the new one is taken, so restarting a clip works even
            // when the limit is reached.
            m_impl->ReturnVoice(main->source);
            state.voices.erase(main);
        }
    }
    const ALuint voice = m_impl->TakeVoice();
    // With no voice free the sound is not heard, but the source still counts as playing and its
    // position goes on.
    if (voice == 0)
        return;
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    // A one-shot does not loop, even on a looping source.
    alSourcei(voice, AL_LOOPING, !oneShot && source.loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice, AL_GAIN, 0.0f); // the frame's mix sets the level before anything is heard
    // Picks up where the source stands, so Play after Pause goes on from the same place. One-shots
    // start at their beginning.
    if (!oneShot)
        alSourcef(voice, AL_SEC_OFFSET, source.Time());
    state.voices.push_back(Impl::Voice{voice, volumeScale, oneShot});
    state.paused = false;
    alSourcePlay(voice);
}

// Returns the main voice and the one-shots at once. The emptied entry stays, with its last
// position, until the source is no longer live.
void OpenAlDevice::OnStop(AudioSource& source)
{
    alcMakeContextCurrent(m_impl->context);
    auto it = m_impl->sources.find(&source);
    if (it != m_impl->sources.end())
        m_impl->StopAll(it->second);
}

void OpenAlDevice::OnPause(AudioSource& source, bool paused)
{
    alcMakeContextCurrent(m_impl->context);
    // Looked up without creating an entry: a source that has not played here has no voices to
    // pause.
    auto it = m_impl->sources.find(&source);
    if (it == m_impl->sources.end())
        return;
    // The flag keeps Render from collecting this source's voices while it is paused.
    it->second.paused = paused;
    for (const Impl::Voice& v : it->second.voices)
        paused ? alSourcePause(v.source) : alSourcePlay(v.source);
}

// Runs once a frame with the live sources. It first works out the ears and their velocity, then
// updates each source and its voices, then clears away what is no longer used, and in loopback
// mode renders last so the samples carry this frame's settings.
void OpenAlDevice::Render(World& world, std::span<AudioSource* const> sources, float realDeltaSeconds)
{
    alcMakeContextCurrent(m_impl->context);
    // The ears: the first listener, else the main camera, else the world's origin.
    const Transform* ears = nullptr;
    if (const AudioListener* listener = world.FindObjectOfType<AudioListener>())
        ears = &listener->GetTransform();
    else if (const Camera* camera = Camera::Main(world))
        ears = &camera->GetTransform();
    const Vector3 earPosition = ears != nullptr ? ears->Position() : Vector3::Zero();
    // The inverse rotation turns world directions into directions as the ears see them, which
    // suits the fixed OpenAL listener.
    const Quaternion earInverse =
        ears != nullptr ? Quaternion::Inverse(ears->Rotation()) : Quaternion::Identity();
    // Velocities come from dividing by the frame time, so a frame of almost no length uses zero
    // velocity instead of a huge one.
    const bool canDifference = realDeltaSeconds > 1e-6f;
    // Moving 0.5 m in 0.02 s gives 25 m/s. The first frame has no earlier position and counts as
    // standing still.
    const Vector3 earVelocity = canDifference && m_impl->listenerHasLast
                                    ? (earPosition - m_impl->listenerLast) / realDeltaSeconds
                                    : Vector3::Zero();
    // Stored on short frames too, so the next difference covers one frame only.
    m_impl->listenerLast = earPosition;
    m_impl->listenerHasLast = true;

    // Marks are cleared before the walk; whatever is still unmarked after it was not among the
    // live sources.
    for (auto& [source, state] : m_impl->sources)
        state.seen = false;
    for (AudioSource* source : sources)
    {
        // Playback positions and the end of clips follow real time as the null device's do.
        source->AdvancePlayback(realDeltaSeconds * Mathf::Abs(source->LastMix().pitch));
        // Comes after AdvancePlayback on purpose: a source without an entry here still has to
        // reach the end of its clip.
        auto it = m_impl->sources.find(source);
        if (it == m_impl->sources.end())
            continue;
        Impl::SourceState& state = it->second;
        state.seen = true;
        const Vector3 position = source->GetTransform().Position();
        const Vector3 velocity = canDifference && state.hasLast
                                     ? (position - state.lastPosition) / realDeltaSeconds
                                     : Vector3::Zero();
        state.lastPosition = position;
        state.hasLast = true;

        const float blend = Mathf::Clamp01(source->spatialBlend);
        // World offset turned into ear space, where +z is ahead.
        const Vector3 local = earInverse * (position - earPosition);
        // Only the direction is kept, since distance is already part of the mix's gain. Within 0.1
        // mm there is no direction to normalize, so the sound counts as straight ahead.
        const Vector3 direction = local.SqrMagnitude() > 1e-8f ? local.Normalized() : Vector3::Forward();
        // A 2D sound sits straight ahead; a 3D one where it is; a blend in between.
        const Vector3 pan = (direction * blend + Vector3::Forward() * (1.0f - blend));

        float doppler = 1.0f;
        // The blend scales the effect, so a flat 2D sound gets no Doppler shift however fast its
        // object moves.
        const float level = Mathf::Max(0.0f, source->dopplerLevel) * blend;
        if (level > 0.0f && (position - earPosition).SqrMagnitude() > 1e-8f)
        {
            // Both speeds are measured along this line from source to ears: vs is positive when
            // the source approaches, vl is positive when the ears move away.
            const Vector3 toListener = (earPosition - position).Normalized();
            const float c = m_settings.speedOfSound;
            // Keeps level times speed at or below 99 percent of c, so the divisor below stays
            // positive. With c 340 and level 1 the limit is 336.6, and the shift from a fast
            // approaching source tops out at 100 times.
            const float limit = c / level * 0.99f;
            const float vs = Mathf::Min(Vector3::Dot(velocity, toListener), limit);
            const float vl = Mathf::Min(Vector3::Dot(earVelocity, toListener), limit);
            // With c 340 and level 1, a source approaching at 34 m/s gives 340 / 306, about 1.11.
            // Ears moving away from a still source at 34 m/s give 306 / 340, or 0.9.
            doppler = (c - level * vl) / (c - level * vs);
        }
        // The floor keeps the value given to OpenAL above 0. A frozen source thus still creeps
        // along in OpenAL, which is why it is also muted below.
        const float pitch = Mathf::Max(Mathf::Abs(source->LastMix().pitch) * doppler, 1e-3f);
        const bool silent = Mathf::Abs(source->LastMix().pitch) < 1e-4f; // "MasterPitch" 0 freezes sound
        for (const Impl::Voice& v : state.voices)
        {
            // volumeScale belongs to the single voice, so one-shots of different loudness share
            // the source's gain.
            alSourcef(v.source, AL_GAIN, silent ? 0.0f : source->LastMix().gain * v.volumeScale);
            alSourcef(v.source, AL_PITCH, pitch);
            alSource3f(v.source, AL_POSITION, pan.x, pan.y, AlZ(pan.z));
            // Written every frame, so changing loop on a playing source takes effect here without
            // a restart.
            if (!v.oneShot)
                alSourcei(v.source, AL_LOOPING, source->loop ? AL_TRUE : AL_FALSE);
        }
        // Voices that reached their end go back to the pool.
        std::erase_if(state.voices,
                      [&](const Impl::Voice& v)
                      {
                          // Starts as stopped, so a failed query counts as an ended voice.
                          ALint playing = AL_STOPPED;
                          alGetSourcei(v.source, AL_SOURCE_STATE, &playing);
                          if (playing != AL_STOPPED || state.paused)
                              return false;
                          // Returned before the entry is erased, since the entry holds the only
                          // record of the voice being in use.
                          m_impl->ReturnVoice(v.source);
                          return true;
                      });
    }
    // Sources that are no longer live (disabled, destroyed) let go of their voices.
    for (auto it = m_impl->sources.begin(); it != m_impl->sources.end();)
    {
        // Erasing gives the next iterator, so the loop steps forward only when it keeps an entry.
        if (!it->second.seen)
        {
            m_impl->StopAll(it->second);
            it = m_impl->sources.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // Buffers whose clips nobody holds any more, and that no voice plays.
    std::erase_if(m_buffers,
                  [](const BufferEntry& entry)
                  {
                      if (!entry.owner.expired())
                          return false;
                      // OpenAL refuses to delete a buffer still attached to a voice. The entry
                      // then stays and the deletion is tried again next frame, after the voice may
                      // have ended.
                      alDeleteBuffers(1, &entry.buffer);
                      return alGetError() == AL_NO_ERROR;
                  });

    if (m_loopback)
        RenderLoopback(realDeltaSeconds);
}

// Renders as many frames as the elapsed time is worth and appends them to the capture. Parts of a
// frame are carried over, so the capture keeps pace with time over many calls.
void OpenAlDevice::RenderLoopback(float realDeltaSeconds)
{
    // At 22050 Hz a step of 0.01 s is worth 220.5 frames: the first call renders 220 and leaves
    // 0.5, and the next renders 221.
    m_loopbackDebt += static_cast<double>(realDeltaSeconds) * m_sampleRate;
    const auto frames = static_cast<std::size_t>(m_loopbackDebt);
    if (frames == 0)
        return;
    m_loopbackDebt -= static_cast<double>(frames);
    const std::size_t start = m_captured.size();
    // Resized before the write pointer is taken, because growing may move the data.
    m_captured.resize(start + frames * kLoopbackChannels);
    m_impl->renderSamples(m_impl->device, m_captured.data() + start, static_cast<ALCsizei>(frames));
    // When the capture is too long its oldest samples go. Both sizes are multiples of the channel
    // count, so whole frames are cut and the channels stay in step.
    const std::size_t limit = kMaxCapturedFrames * kLoopbackChannels;
    if (m_captured.size() > limit)
        m_captured.erase(m_captured.begin(),
                         m_captured.begin() + static_cast<std::ptrdiff_t>(m_captured.size() - limit));
}

} // namespace host
