// TimeMaster: the fixed step under slow motion and the mixer pitch.
#include "vehicle2/TimeMaster.h"

#include "host/audio/AudioMixer.h"
#include "host/core/World.h"

void TimeMaster::Awake()
{
    initialFixedTime = GetWorld().GetTime().fixedDeltaTime;
    if (!destroyOnLoad)
        GetWorld().DontDestroyOnLoad(GetGameObject());
}

void TimeMaster::Update()
{
    if (masterMixer)
        (void)masterMixer->SetFloat("MasterPitch", GetWorld().GetTime().timeScale);
}

void TimeMaster::FixedUpdate()
{
    // At time scale 0 (pause) the step would be 0 s and every rate divided by it undefined: the last
    // step length is kept instead (no steps run while paused anyway).
    const float scale = GetWorld().GetTime().timeScale;
    if (scale > 0.0f)
        GetWorld().SetFixedDeltaTime(scale * initialFixedTime);
}
