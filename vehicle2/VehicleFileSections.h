#pragma once
// VehicleFileSections: readers of the vehicle file's sections shared between VehicleFile.cpp and
// VehicleFileHover.cpp: curves, the hover drive and the driving aids. Each records the first
// refusal in the reader (path inside the file and reason). Main thread only.

#include "host/core/text/JsonReader.h"

#include "host/physics/AnimationCurve.h"

#include <string>

struct VehicleAssistData;
struct VehicleDamageData;
struct VehicleFile;

// A curve of [time, value] points joined by straight lines, times strictly increasing.
bool ReadCurve(host::JsonReader& r, const host::Json& object, const std::string& path, const char* key,
               host::AnimationCurve& out, bool required);
// The "hover" section: sets file.hover and file.hoverDrive.
void ReadHoverSection(host::JsonReader& r, const host::Json& node, VehicleFile& file);
// The "assist" section: sets assist.enabled and its strengths.
void ReadAssistSection(host::JsonReader& r, const host::Json& node, VehicleAssistData& assist);
// The "damage" section: sets damage.enabled and its strengths.
void ReadDamageSection(host::JsonReader& r, const host::Json& node, VehicleDamageData& damage);
