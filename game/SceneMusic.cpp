/*
 * Each frame Update glides a duck factor toward its target, multiplies it by the stored volume and
 * writes the product to the AudioSource, so a changed setting is heard without any notification.
 * The clip takes a separate path: the first Update that finds a loop name asks for a job, which is
 * polled from that frame on until its clip can be handed to the source and the job dropped. Both
 * paths need an AudioSource on the same object; without one, Start and Update do nothing.
 */
#include "game/SceneMusic.h"

#include "game/CanvasControl_734.h"
#include "game/MusicLoops.h"
#include "host/audio/AudioDevice.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

#include <algorithm>

namespace game
{

namespace
{
// Panels of a level under which the music steps back: the countdown, success and failure.
bool DucksMusic(int panel) { return panel == 1 || panel == 5 || panel == 6; }
} // namespace

host::AudioSource* SceneMusic::Source() const { return GetGameObject().GetComponent<host::AudioSource>(); }

bool SceneMusic::Ducked() const
{
    const CanvasControl_734* canvas = panels.Get();
    return canvas != nullptr && DucksMusic(canvas->m_currentPanel);
}

void SceneMusic::Start()
{
    host::AudioSource* source = Source();
    if (source == nullptr)
        return;
    source->loop = true;
    source->spatialBlend = 0.0f;
    source->dopplerLevel = 0.0f;
    // Begins at the target itself, so a scene that opens under a ducking panel starts quiet
    // instead of gliding down from full volume.
    m_duck = Ducked() ? duckedLevel : 1.0f;
}

void SceneMusic::StartLoop(host::AudioSource& source)
{
    // Set before the device check, so the null device is asked about once and not again every
    // frame.
    m_loopStarted = true;
    const host::AudioDevice* device = GetWorld().GetSystem<host::AudioDevice>();
    if (device == nullptr || device->BackendName() == "null")
        return; // nothing would hear it
    m_loop = MusicLoop(loopName);
}

void SceneMusic::Update()
{
    host::AudioSource* source = Source();
    if (source == nullptr)
        return;
    host::HostSettings* settings = host::Platform().settings;
    if (const host::InputRig* input = host::Input(); input != nullptr && input->GetKeyDown(kMusicKey) && settings)
        static_cast<void>(settings->SetBool("musicMuted", !settings->GetBool("musicMuted", false)));

    const float target = Ducked() ? duckedLevel : 1.0f;
    const float step = duckSeconds > 0.0f ? GetWorld().GetTime().unscaledDeltaTime / duckSeconds : 1.0f;
    // Scaled by the distance between the two levels so the whole change takes duckSeconds: with
    // 0.3 and 0.6 s, a 0.06 s frame gives step 0.1 and glide 0.07, and ten such frames cover the
    // 0.7.
    const float glide = step * (1.0f - duckedLevel);
    m_duck = m_duck < target ? std::min(target, m_duck + glide) : std::max(target, m_duck - glide);
    const float volume = settings ? host::Mathf::Clamp01(settings->GetFloat("musicVolume", kDefaultVolume)) : kDefaultVolume;
    const bool muted = settings && settings->GetBool("musicMuted", false);
    // Muting leaves m_duck gliding, so unmuting comes back at the level the panels call for by
    // then.
    m_level = muted ? 0.0f : volume * m_duck;
    source->volume = m_level;
    // On the first frame rather than at start: a level's look names the tier's loop in its own start.
    if (!m_loopStarted && !loopName.empty())
        StartLoop(*source);
    if (m_loop && m_loop->Poll())
    {
        source->clip = m_loop->Clip();
        if (source->clip)
            source->Play();
        m_loop.reset();
    }
}

} // namespace game
