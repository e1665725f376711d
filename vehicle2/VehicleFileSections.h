#pragma once
// VehicleFileSections: readers of the vehicle file's sections shared between VehicleFile.cpp and
// VehicleFileHover.cpp: curves, the hover drive and the driving aids. Each records the first
// refusal in the reader (path inside the file and reason). Main thread only.

#include "game/detail/JsonReader.h"

#include "host/physics/AnimationCurve.h"

#include <string>

struct VehicleAssistData;
struct VehicleDamageData;
struct VehicleFile;

// A curve of [time, value] points joined by straight lines, times strictly increasing.
bool ReadCurve(game::detail::JsonReader& r, const game::detail::Json& object, const std::string& path, const char* key,
               host::AnimationCurve& out, bool required);
// The "hover" section: sets file.hover and file.hoverDrive.
void ReadHoverSection(game::detail::JsonReader& r, const game::detail::Json& node, VehicleFile& file);
// The "assist" section: sets assist.enabled and its strengths.
void ReadAssistSection(game::detail::JsonReader& r, const game::detail::Json& node, VehicleAssistData& assist);
// The "damage" section: sets damage.enabled and its strengths.
void ReadDamageSection(game::detail::JsonReader& r, const game::detail::Json& node, VehicleDamageData& damage);
