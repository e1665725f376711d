// VehicleFile: reading and checking vehicle and stunt-settings files.
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleFileSections.h"

#include "host/platform/AuthoredFile.h"
#include "host/core/text/JsonReader.h"

#include <limits>

using host::Json;
using host::JsonReader;

namespace
{
// Turns JSON text into a VehicleFile or a StuntSettingsFile, or into nullopt with an error
// message. The Load functions fetch the text and pass it to the matching Parse function, which
// walks the document section by section. One JsonReader is shared by the whole walk: section
// readers record refusals in it, and r.Ok() at the end chooses between result and error.
// ParseVehicleFile reads hover before wheels and both before the engine, because later checks look
// at what earlier sections stored.
constexpr float kBig = 1.0e6f;
// Upper bound that leaves angleThreshold without a finite cap. Its lower bound,
// numeric_limits<float>::min(), is the smallest positive normal float and not the most negative
// one, so that range shuts out 0 and negatives.
constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace

// A curve of [time, value] points joined by straight lines, times strictly increasing.
bool ReadCurve(JsonReader& r, const Json& object, const std::string& path, const char* key,
               host::AnimationCurve& out, bool required)
{
    // A missing optional curve leaves out untouched, so the caller's default curve stays. The
    // result is then r.Ok() and not plain true, which lets a missing required key, or a refusal
    // recorded earlier, come back as false.
    const Json* node = r.Member(object, path, key, required);
    if (node == nullptr)
        return r.Ok();
    const std::string at = JsonReader::Join(path, key);
    if (!r.ExpectArray(*node, at, 1, 64))
        return false;
    std::vector<host::Keyframe> keys;
    for (std::size_t i = 0; i < node->size(); ++i)
    {
        const Json& p = (*node)[i];
        const std::string pi = JsonReader::Join(at, i);
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return r.Fail(pi, "expected a [time, value] pair of numbers");
        // The checks below look at the narrowed floats: 1e39 is finite in the file but infinite as
        // a float, and two times that differ only beyond float precision become equal and are
        // refused.
        const float t = p[0].get<float>(), v = p[1].get<float>();
        if (!host::Mathf::IsFinite(t) || !host::Mathf::IsFinite(v))
            return r.Fail(pi, "not a finite number");
        // Equal times are refused too, because the slope loop divides by the difference of
        // neighbouring times. Times 0, 2, 2 fail at index 2.
        if (!keys.empty() && t <= keys.back().time)
            return r.Fail(pi, "times must increase");
        keys.push_back({t, v, 0.0f, 0.0f});
    }
    // Each segment writes its slope to the facing tangents of its two keys. Points [0, 0], [2, 1],
    // [3, 4] give slopes 0.5 and 3: the middle key enters with 0.5 and leaves with 3. The outer
    // tangents of the end keys stay 0, and a single point skips the loop.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    {
        const float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    out = host::AnimationCurve(std::move(keys));
    return true;
}

namespace
{

// Fills one wheel from its JSON object at path p. Nothing is returned: a refusal stays in r, and
// ParseVehicleFile discards the whole vehicle later. Optional values go into fields that already
// hold the defaults of VehicleWheelData.
void ReadWheel(JsonReader& r, const Json& w, const std::string& p, VehicleWheelData& d)
{
    if (!r.ExpectObject(w, p) || !r.OnlyKeys(w, p,
                                             {"name",
                                              "position",
                                              "left",
                                              "suspensionDistance",
                                              "springForce",
                                              "springDampening",
                                              "springExponent",
                                              "brakeForce",
                                              "ebrakeForce",
                                              "steerRange",
                                              "steered",
                                              "driven",
                                              "casterAngle",
                                              "sideAngle",
                                              "toeAngle",
                                              "tireRadius",
                                              "rimRadius",
                                              "tireWidth",
                                              "rimWidth",
                                              "forwardFriction",
                                              "sidewaysFriction",
                                              "forwardCurveStretch",
                                              "sidewaysCurveStretch",
                                              "forwardFrictionCurve",
                                              "sidewaysFrictionCurve",
                                              "axleFriction",
                                              "feedbackRpmBias",
                                              "canPop",
                                              "linkage",
                                              "rimGlow",
                                              "deformAmount"}))
        return;
    r.Name(w, p, "name", d.name);
    r.Vec3(w, p, "position", d.position);
    r.Bool(w, p, "left", d.left);
    r.Float(w, p, "suspensionDistance", d.suspensionDistance, 0.0f, 5.0f);
    r.Float(w, p, "springForce", d.springForce, 0.0f, kBig);
    r.OptionalFloat(w, p, "springDampening", d.springDampening, 0.0f, kBig);
    r.OptionalFloat(w, p, "springExponent", d.springExponent, 0.0f, 10.0f);
    r.OptionalFloat(w, p, "brakeForce", d.brakeForce, 0.0f, 10.0f);
    r.OptionalFloat(w, p, "ebrakeForce", d.ebrakeForce, 0.0f, 10.0f);
    // The file packs both steering limits into one vector: x becomes the minimum and y the
    // maximum, so [-35, 35, 0] gives limits of -35 and 35 degrees. Without the key the two fields
    // keep their 0.
    host::Vector3 range(0.0f, 0.0f, 0.0f);
    if (r.OptionalVec3(w, p, "steerRange", range))
    {
        d.steerRangeMin = range.x;
        d.steerRangeMax = range.y;
    }
    r.OptionalBool(w, p, "steered", d.steered);
    r.OptionalBool(w, p, "driven", d.driven);
    r.OptionalFloat(w, p, "casterAngle", d.casterAngle, -45.0f, 45.0f);
    r.OptionalFloat(w, p, "sideAngle", d.sideAngle, -45.0f, 45.0f);
    r.OptionalFloat(w, p, "toeAngle", d.toeAngle, -45.0f, 45.0f);
    // Sizes may be 0 (the wheel then reports a warning and no rotation); never negative.
    r.Float(w, p, "tireRadius", d.tireRadius, 0.0f, 5.0f);
    r.Float(w, p, "rimRadius", d.rimRadius, 0.0f, 5.0f);
    r.Float(w, p, "tireWidth", d.tireWidth, 0.0f, 5.0f);
    r.Float(w, p, "rimWidth", d.rimWidth, 0.0f, 5.0f);
    // The comparison waits for r.Ok() because a failed read leaves nothing meaningful to compare.
    // Equal radii pass, including 0 and 0; a rim of 0.4 in a tire of 0.35 is refused under the
    // rim's path.
    if (r.Ok() && d.rimRadius > d.tireRadius)
        r.Fail(JsonReader::Join(p, "rimRadius"), "larger than tireRadius");
    r.OptionalFloat(w, p, "forwardFriction", d.forwardFriction, 0.0f, 100.0f);
    r.OptionalFloat(w, p, "sidewaysFriction", d.sidewaysFriction, 0.0f, 100.0f);
    r.OptionalFloat(w, p, "forwardCurveStretch", d.forwardCurveStretch, 0.0f, kBig);
    r.OptionalFloat(w, p, "sidewaysCurveStretch", d.sidewaysCurveStretch, 0.0f, kBig);
    // The return values can be dropped because a bad curve is already recorded in r. A missing one
    // keeps the default line from (0, 0) to (1, 1).
    ReadCurve(r, w, p, "forwardFrictionCurve", d.forwardFrictionCurve, false);
    ReadCurve(r, w, p, "sidewaysFrictionCurve", d.sidewaysFrictionCurve, false);
    r.OptionalFloat(w, p, "axleFriction", d.axleFriction, 0.0f, 100.0f);
    r.OptionalFloat(w, p, "feedbackRpmBias", d.feedbackRpmBias, 0.0f, 1.0f);
    r.OptionalBool(w, p, "canPop", d.canPop);
    if (w.contains("linkage"))
    {
        std::string linkage;
        r.String(w, p, "linkage", linkage);
        if (r.Ok() && linkage != "arms" && linkage != "solidAxle" && linkage != "none")
            r.Fail(JsonReader::Join(p, "linkage"), "expected \"arms\", \"solidAxle\" or \"none\"");
        d.linkage = linkage == "solidAxle" ? WheelLinkage::solidAxle
                                          : (linkage == "none" ? WheelLinkage::none : WheelLinkage::arms);
    }
    r.OptionalFloat(w, p, "rimGlow", d.rimGlow, 0.0f, 10.0f);
    r.OptionalFloat(w, p, "deformAmount", d.deformAmount, 0.0f, 100.0f);
}

// Reads either form of transmission into the same struct. "continuous" takes the two ratio limits
// and returns early; "gearbox" takes the gear list and shift settings. The key list is common to
// both, so a key of the other form is accepted but its value is not read.
void ReadTransmission(JsonReader& r, const Json& t, const std::string& p, VehicleTransmissionData& d)
{
    if (!r.ExpectObject(t, p) ||
        !r.OnlyKeys(t, p,
                    {"kind", "gears", "startGear", "skipNeutral", "shiftDelay", "shiftThreshold", "minRatio",
                     "maxRatio", "automatic", "driveDividePower"}))
        return;
    std::string kind;
    r.String(t, p, "kind", kind);
    if (r.Ok() && kind != "gearbox" && kind != "continuous")
        r.Fail(JsonReader::Join(p, "kind"), "expected \"gearbox\" or \"continuous\"");
    d.continuous = kind == "continuous";
    r.OptionalBool(t, p, "automatic", d.automatic);
    r.OptionalFloat(t, p, "driveDividePower", d.driveDividePower, 0.0f, 10.0f);
    if (d.continuous)
    {
        r.Float(t, p, "minRatio", d.minRatio, -kBig, kBig);
        r.Float(t, p, "maxRatio", d.maxRatio, -kBig, kBig);
        return;
    }
    const Json* gears = r.Member(t, p, "gears", true);
    const std::string gp = JsonReader::Join(p, "gears");
    if (gears == nullptr || !r.ExpectArray(*gears, gp, 1, 16))
        return;
    for (std::size_t i = 0; i < gears->size(); ++i)
    {
        const Json& g = (*gears)[i];
        if (!g.is_number() || !host::Mathf::IsFinite(g.get<float>()))
        {
            r.Fail(JsonReader::Join(gp, i), "expected a gear ratio (negative reverse, 0 neutral)");
            return;
        }
        d.gears.push_back(Gear{g.get<float>(), 0.0f, 0.0f});
    }
    // This must follow the loop, because the upper bound is the last index of the list just read:
    // ratios -3, 0, 3, 2 allow startGear 0 to 3. At least one gear was demanded above, so the
    // bound is not negative.
    r.OptionalInt(t, p, "startGear", d.startGear, 0, static_cast<int>(d.gears.size()) - 1);
    r.OptionalBool(t, p, "skipNeutral", d.skipNeutral);
    r.OptionalFloat(t, p, "shiftDelay", d.shiftDelay, 0.0f, 1000.0f);
    r.OptionalFloat(t, p, "shiftThreshold", d.shiftThreshold, 0.0f, 10.0f);
}
} // namespace

// Reads the sections into v and checks rules that span sections once both sides are known. A
// refusal does not leave the function at once: reading goes on, and the gate at the end drops v.
std::optional<VehicleFile> ParseVehicleFile(const std::string& text, const std::string& file,
                                            std::string& error)
{
    JsonReader r(file);
    Json root;
    VehicleFile v;
    v.file = file;
    if (r.Parse(text, root) && r.Header(root, "stuntdrive.vehicle2", 1) &&
        r.OnlyKeys(root, "/", {"format", "version", "name", "body", "wheels", "root", "engine", "transmission", "steering",
                               "flip", "hitch", "tongue", "trailer", "hover", "assist", "damage"}))
    {
        r.Name(root, "/", "name", v.name);
        if (const Json* body = r.Member(root, "/", "body", true);
            body != nullptr && r.ExpectObject(*body, "/body") &&
            r.OnlyKeys(*body, "/body",
                       {"mass", "drag", "angularDrag", "centerOfMass", "suspensionCenterOfMass", "parts"}))
        {
            r.Float(*body, "/body", "mass", v.mass, 1.0f, 100000.0f);
            r.OptionalFloat(*body, "/body", "drag", v.drag, 0.0f, 100.0f);
            r.OptionalFloat(*body, "/body", "angularDrag", v.angularDrag, 0.0f, 100.0f);
            r.OptionalVec3(*body, "/body", "centerOfMass", v.centerOfMass);
            r.OptionalBool(*body, "/body", "suspensionCenterOfMass", v.suspensionCenterOfMass);
            if (const Json* parts = r.Member(*body, "/body", "parts", true);
                parts != nullptr && r.ExpectArray(*parts, "/body/parts", 1, 16))
                for (std::size_t i = 0; i < parts->size(); ++i)
                {
                    const std::string p = JsonReader::Join("/body/parts", i);
                    VehicleBodyPart part;
                    const Json& j = (*parts)[i];
                    if (r.ExpectObject(j, p) && r.OnlyKeys(j, p, {"name", "center", "size"}))
                    {
                        r.Name(j, p, "name", part.name);
                        r.Vec3(j, p, "center", part.center);
                        r.Size3(j, p, "size", part.size);
                    }
                    v.parts.push_back(part);
                }
        }
        // Every wheel hangs under its own suspension mount: the builder makes that pair, so a wheel
        // entry is the whole of both.
        // A hover vehicle floats on its units and has no wheels.
        if (const Json* hover = r.Member(root, "/", "hover", false))
            ReadHoverSection(r, *hover, v);
        // Wheels are required exactly when v.hover is not set, which is why hover is read first. A
        // wheels list beside a hover section is still read here and refused below.
        if (const Json* wheels = r.Member(root, "/", "wheels", !v.hover); wheels != nullptr && r.ExpectArray(*wheels, "/wheels", 1, 16))
            for (std::size_t i = 0; i < wheels->size(); ++i)
            {
                VehicleWheelData w;
                ReadWheel(r, (*wheels)[i], JsonReader::Join("/wheels", i), w);
                v.wheels.push_back(w);
            }
        if (const Json* rootSettings = r.Member(root, "/", "root", false);
            rootSettings != nullptr && r.ExpectObject(*rootSettings, "/root") &&
            r.OnlyKeys(*rootSettings, "/root",
                       {"accelAxisIsBrake", "brakeIsReverse", "holdEbrakePark", "burnoutThreshold",
                        "cameraDistanceChange", "cameraHeightChange"}))
        {
            r.OptionalBool(*rootSettings, "/root", "accelAxisIsBrake", v.accelAxisIsBrake);
            r.OptionalBool(*rootSettings, "/root", "brakeIsReverse", v.brakeIsReverse);
            r.OptionalBool(*rootSettings, "/root", "holdEbrakePark", v.holdEbrakePark);
            r.OptionalFloat(*rootSettings, "/root", "burnoutThreshold", v.burnoutThreshold, -1.0f, 1.0f);
            r.OptionalFloat(*rootSettings, "/root", "cameraDistanceChange", v.cameraDistanceChange, -100.0f,
                            100.0f);
            r.OptionalFloat(*rootSettings, "/root", "cameraHeightChange", v.cameraHeightChange, -100.0f,
                            100.0f);
        }
        if (const Json* a = r.Member(root, "/", "assist", false))
            ReadAssistSection(r, *a, v.assist);
        if (const Json* d = r.Member(root, "/", "damage", false))
            ReadDamageSection(r, *d, v.damage);
        // Presence of the keys is tested, not their content, so even an empty engine object is
        // refused beside hover. With both present the message names /engine. The conflict is
        // recorded ahead of errors inside the engine section.
        if (v.hover && r.Ok() && (root.contains("engine") || root.contains("wheels")))
            r.Fail(root.contains("engine") ? "/engine" : "/wheels", "a hover vehicle has neither wheels nor a wheel engine");
        // The else at the end of this block also runs when the engine section exists but was
        // refused; its r.Ok() test then keeps the message about a missing engine from being
        // raised. A trailer, with neither engine nor transmission, passes without entering either
        // branch.
        if (const Json* e = r.Member(root, "/", "engine", false); e != nullptr && r.ExpectObject(*e, "/engine") &&
                                                                  r.OnlyKeys(*e, "/engine", {"torqueCurve", "power", "inertia", "maxBoost", "boost", "boostBurnRate", "minPitch", "maxPitch"}))
        {
            v.hasEngine = true;
            ReadCurve(r, *e, "/engine", "torqueCurve", v.engine.torqueCurve, true);
            r.OptionalFloat(*e, "/engine", "power", v.engine.power, 0.0f, 100.0f);
            r.OptionalFloat(*e, "/engine", "inertia", v.engine.inertia, 0.0f, 1.0f);
            r.OptionalFloat(*e, "/engine", "maxBoost", v.engine.maxBoost, 0.0f, kBig);
            r.OptionalFloat(*e, "/engine", "boost", v.engine.boost, 0.0f, kBig);
            r.OptionalFloat(*e, "/engine", "boostBurnRate", v.engine.boostBurnRate, 0.0f, kBig);
            r.OptionalFloat(*e, "/engine", "minPitch", v.engine.minPitch, 0.0f, 10.0f);
            r.OptionalFloat(*e, "/engine", "maxPitch", v.engine.maxPitch, 0.0f, 10.0f);
            // Times increase, so the last key holds the highest rpm: [[0, 0.5], [8, 1]] tops out
            // at 8000 rpm, while a lone key at time 0 is refused. back() is valid because a curve
            // read without refusal has at least one key.
            if (r.Ok() && v.engine.torqueCurve.Keys().back().time <= 0.0f)
                r.Fail("/engine/torqueCurve", "the last key's time (top rpm in thousands) must be above 0");
            // The transmission is read inside the engine block, so it is required exactly when an
            // engine section was accepted.
            if (const Json* t = r.Member(root, "/", "transmission", true))
                ReadTransmission(r, *t, "/transmission", v.transmission);
            // driven defaults to false on each wheel, so a file with an engine that never mentions
            // the key is refused here. The wheels must have been read by this point.
            bool driven = false;
            for (const VehicleWheelData& w : v.wheels)
                driven = driven || w.driven;
            // The transmission averages over its driven wheels; it must have at least one.
            if (r.Ok() && !driven)
                r.Fail("/wheels", "a vehicle with an engine needs at least one driven wheel");
        }
        else if (r.Ok() && root.contains("transmission"))
            r.Fail("/transmission", "a transmission needs an engine");
        if (const Json* s = r.Member(root, "/", "steering", false);
            s != nullptr && r.ExpectObject(*s, "/steering") &&
            r.OnlyKeys(*s, "/steering", {"steerRate", "steerCurve"}))
        {
            r.OptionalFloat(*s, "/steering", "steerRate", v.steerRate, 0.0f, 1.0f);
            ReadCurve(r, *s, "/steering", "steerCurve", v.steerCurve, false);
        }
        if (const Json* f = r.Member(root, "/", "flip", false);
            f != nullptr && r.ExpectObject(*f, "/flip") &&
            r.OnlyKeys(*f, "/flip", {"flipPower", "rotationCorrection", "stopFlip"}))
        {
            r.OptionalVec3(*f, "/flip", "flipPower", v.flipPower);
            r.OptionalVec3(*f, "/flip", "rotationCorrection", v.rotationCorrection);
            r.OptionalBool(*f, "/flip", "stopFlip", v.stopFlip);
        }
        r.OptionalVec3(root, "/", "hitch", v.hitch);
        r.OptionalVec3(root, "/", "tongue", v.tongue);
        // Only the name is stored; the towed vehicle's file is not opened here. The hitch rule
        // tests for the key and not for a non-zero value, since a hitch at the origin of vehicle
        // space is a legitimate point.
        if (root.contains("trailer"))
        {
            r.Name(root, "/", "trailer", v.trailer);
            if (r.Ok() && !root.contains("hitch"))
                r.Fail("/hitch", "a vehicle that tows needs its hitch point");
        }
    }
    // The single gate for refusals from the sections above. error is written only here, so on
    // success it keeps what the caller had in it.
    if (!r.Ok())
    {
        error = r.Error();
        return std::nullopt;
    }
    return v;
}

// If the file cannot be read, the parser is not called and error is what ReadAuthoredFile left
// there. Otherwise the path becomes both the stored VehicleFile::file and the source name given to
// the reader.
std::optional<VehicleFile> LoadVehicleFile(const std::filesystem::path& file, std::string& error)
{
    std::optional<std::string> text = host::ReadAuthoredFile(file, error);
    if (!text)
        return std::nullopt;
    return ParseVehicleFile(*text, file.string(), error);
}

// Works like ParseVehicleFile, with one reader and one gate at the end. No section depends on
// another here, so the order of reading affects only which refusal comes first.
std::optional<StuntSettingsFile> ParseStuntSettings(const std::string& text, const std::string& file,
                                                    std::string& error)
{
    JsonReader r(file);
    Json root;
    StuntSettingsFile s;
    if (r.Parse(text, root) && r.Header(root, "stuntdrive.stunts", 1) &&
        r.OnlyKeys(root, "/", {"format", "version", "driftScoreRate", "driftConnectDelay", "driftBoostAdd", "jumpScoreRate",
                               "jumpBoostAdd", "stunts", "tireMarks"}))
    {
        r.Float(root, "/", "driftScoreRate", s.driftScoreRate, 0.0f, kBig);
        r.Float(root, "/", "driftConnectDelay", s.driftConnectDelay, 0.0f, kBig);
        r.Float(root, "/", "driftBoostAdd", s.driftBoostAdd, 0.0f, kBig);
        r.Float(root, "/", "jumpScoreRate", s.jumpScoreRate, 0.0f, kBig);
        r.Float(root, "/", "jumpBoostAdd", s.jumpBoostAdd, 0.0f, kBig);
        if (const Json* m = r.Member(root, "/", "tireMarks", false);
            m != nullptr && r.ExpectObject(*m, "/tireMarks") && r.OnlyKeys(*m, "/tireMarks", {"length", "gap", "height", "fadeTime"}))
        {
            // A strip needs four edges to make its joining triangles.
            r.OptionalInt(*m, "/tireMarks", "length", s.tireMarkLength, 4, 10000);
            r.OptionalFloat(*m, "/tireMarks", "gap", s.tireMarkGap, 0.0f, 10.0f);
            r.OptionalFloat(*m, "/tireMarks", "height", s.tireMarkHeight, 0.0f, 1.0f);
            // The range reaches below 0 to admit the negative values that mean a strip never
            // fades.
            r.OptionalFloat(*m, "/tireMarks", "fadeTime", s.tireFadeTime, -1.0f, 3600.0f);
        }
        // The key is required but the list may be empty, which gives a course with drift and jump
        // scoring only.
        if (const Json* list = r.Member(root, "/", "stunts", true); list != nullptr && r.ExpectArray(*list, "/stunts", 0, 64))
            for (std::size_t i = 0; i < list->size(); ++i)
            {
                const Json& j = (*list)[i];
                const std::string p = JsonReader::Join("/stunts", i);
                Stunt st;
                // A malformed entry ends the loop with break and not with a return, so the gate
                // after it still turns the refusal into error and nullopt.
                if (!r.ExpectObject(j, p) || !r.OnlyKeys(j, p,
                                                         {"name", "rotationAxis", "precision", "scoreRate",
                                                          "multiplier", "angleThreshold", "boostAdd"}))
                    break;
                r.String(j, p, "name", st.name);
                r.Vec3(j, p, "rotationAxis", st.rotationAxis);
                r.OptionalFloat(j, p, "precision", st.precision, -1.0f, 1.0f);
                r.Float(j, p, "scoreRate", st.scoreRate, 0.0f, kBig);
                r.OptionalFloat(j, p, "multiplier", st.multiplier, 0.0f, kBig);
                // One completion needs some rotation: a threshold of 0 would complete without turning.
                r.Float(j, p, "angleThreshold", st.angleThreshold, std::numeric_limits<float>::min(), kInf);
                r.Float(j, p, "boostAdd", st.boostAdd, 0.0f, kBig);
                // A zero axis has no direction to turn about. The axis is stored with the length
                // it has in the file: [0, 2, 0] passes and is not normalised here.
                if (r.Ok() && st.rotationAxis.SqrMagnitude() == 0.0f)
                    r.Fail(JsonReader::Join(p, "rotationAxis"), "must not be zero");
                s.stunts.push_back(st);
            }
    }
    if (!r.Ok())
    {
        error = r.Error();
        return std::nullopt;
    }
    return s;
}

// An unreadable file returns before parsing, as in LoadVehicleFile. The path serves only to name
// the source in errors, since StuntSettingsFile does not store it.
std::optional<StuntSettingsFile> LoadStuntSettings(const std::filesystem::path& file, std::string& error)
{
    std::optional<std::string> text = host::ReadAuthoredFile(file, error);
    if (!text)
        return std::nullopt;
    return ParseStuntSettings(*text, file.string(), error);
}
