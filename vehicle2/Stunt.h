#pragma once
// Stunt: one flip definition of the stunt catalogue, also the record of a flip in progress. Copies
// (the copy constructor) take every authored field but start with no progress. Plain value type.
// Units: rotationAxis in vehicle space, angleThreshold in degrees, progress in radians.

#include "host/core/math/Vector3.h"

#include <string>

struct Stunt
{
    std::string name;
    host::Vector3 rotationAxis;
    float precision = 0.8f;
    float scoreRate = 0.0f;
    float multiplier = 1.0f;
    float angleThreshold = 0.0f;
    float progress = 0.0f;
    float boostAdd = 0.0f;

    Stunt() = default;
    Stunt(const Stunt& oldStunt) { CopyFrom(oldStunt); }
    Stunt& operator=(const Stunt& other)
    {
        CopyFrom(other);
        return *this;
    }

    // Takes the definition's fields into this record, keeping this record's own string storage when
    // it is large enough (running copies are reused, so a step never allocates).
    void CopyFrom(const Stunt& d)
    {
        name.assign(d.name);
        rotationAxis = d.rotationAxis;
        precision = d.precision;
        scoreRate = d.scoreRate;
        angleThreshold = d.angleThreshold;
        multiplier = d.multiplier;
        boostAdd = d.boostAdd;
        progress = 0.0f;
    }
};
