#pragma once
// VehicleSounds: the second family's one-shot sounds, made once per process from noise and tones:
// tire landings, a rim landing, a crash, a tire losing air and a tire popping. The vehicle builder
// hands them to the wheels and the hub. Main thread only.

#include <memory>
#include <vector>

namespace host
{
class AudioClip;
}

struct VehicleSounds
{
    std::vector<std::shared_ptr<host::AudioClip>> tireHits;
    std::shared_ptr<host::AudioClip> rimHit, tireAir, tirePop;
    std::vector<std::shared_ptr<host::AudioClip>> crashes;

    static const VehicleSounds& Shared();
};
