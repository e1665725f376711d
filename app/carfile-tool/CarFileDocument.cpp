#include "CarFileDocument.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>

struct CarFileDocument::Impl
{
    nlohmann::json document;
};

CarFileDocument::CarFileDocument() : m_impl(std::make_unique<Impl>()) {}
CarFileDocument::~CarFileDocument() = default;

bool CarFileDocument::Load(const std::string& path, std::string& error)
{
    m_path = path;
    std::ifstream file(path);
    if (!file)
    {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    m_impl->document = nlohmann::json::parse(text.str(), nullptr, false);
    if (m_impl->document.is_discarded() || !m_impl->document.is_object())
    {
        error = path + ": not a JSON object";
        return false;
    }
    return true;
}

bool CarFileDocument::Save(std::string& error) const
{
    std::string text = m_impl->document.dump(2);
    // Keep short numeric arrays on one line, as the car files are written.
    static const std::regex array(R"(\[\s+([-0-9.eE]+(?:,\s+[-0-9.eE]+)*)\s+\])");
    std::string out;
    std::sregex_iterator it(text.begin(), text.end(), array), end;
    std::size_t last = 0;
    for (; it != end; ++it)
    {
        out += text.substr(last, static_cast<std::size_t>(it->position()) - last);
        std::string inner = (*it)[1].str();
        std::string compact;
        bool space = false;
        for (char c : inner)
        {
            if (c == '\n' || c == ' ')
            {
                space = true;
                continue;
            }
            if (space && !compact.empty() && compact.back() == ',')
                compact += ' ';
            space = false;
            compact += c;
        }
        out += "[" + compact + "]";
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    out += text.substr(last) + "\n";
    std::ofstream file(m_path, std::ios::trunc);
    if (!(file << out))
    {
        error = m_path + ": cannot be written";
        return false;
    }
    return true;
}

bool CarFileDocument::ParseController(Kestrel::ControllerSettings& out, std::string& error) const
{
    const nlohmann::json& doc = m_impl->document;
    if (!doc.contains("controller"))
    {
        error = m_path + ": controller: missing";
        return false;
    }
    return Kestrel::ParseControllerSection(doc["controller"], m_path, out, error);
}

namespace
{
float NumberOr(const nlohmann::json& object, const char* key, float fallback)
{
    if (object.is_object() && object.contains(key) && object[key].is_number())
        return object[key].get<float>();
    return fallback;
}
} // namespace

float CarFileDocument::BodyMass() const
{
    const nlohmann::json& doc = m_impl->document;
    return doc.contains("body") ? NumberOr(doc["body"], "mass", 1200.0f) : 1200.0f;
}

std::vector<CarFileWheel> CarFileDocument::Wheels() const
{
    std::vector<CarFileWheel> wheels;
    const nlohmann::json& doc = m_impl->document;
    if (!doc.contains("wheels") || !doc["wheels"].is_array())
        return wheels;
    for (const nlohmann::json& w : doc["wheels"])
    {
        CarFileWheel wheel;
        if (w.contains("name") && w["name"].is_string())
            wheel.name = w["name"].get<std::string>();
        if (w.contains("position") && w["position"].is_array() && w["position"].size() == 3)
            wheel.position = {w["position"][0].get<float>(), w["position"][1].get<float>(),
                              w["position"][2].get<float>()};
        wheel.radius = NumberOr(w, "radius", 0.35f);
        wheel.width = NumberOr(w, "width", 0.25f);
        wheel.suspensionDistance = NumberOr(w, "suspensionDistance", 0.2f);
        wheel.spring = NumberOr(w, "spring", 35000.0f);
        wheel.damper = NumberOr(w, "damper", 4500.0f);
        wheel.targetPosition = NumberOr(w, "targetPosition", 0.5f);
        wheel.mass = NumberOr(w, "mass", 20.0f);
        wheels.push_back(wheel);
    }
    return wheels;
}

void CarFileDocument::SetWheelShape(const std::string& name, host::Vector3 position, float radius)
{
    nlohmann::json& doc = m_impl->document;
    if (!doc.contains("wheels") || !doc["wheels"].is_array())
        return;
    for (nlohmann::json& w : doc["wheels"])
        if (w.contains("name") && w["name"] == name)
        {
            w["position"] = {position.x, position.y, position.z};
            w["radius"] = radius;
        }
}

void CarFileDocument::SetControllerSetting(const std::string& key, float value)
{
    m_impl->document["controller"]["settings"][key] = value;
}

void CarFileDocument::SetControllerSetting(const std::string& key, int value)
{
    m_impl->document["controller"]["settings"][key] = value;
}
