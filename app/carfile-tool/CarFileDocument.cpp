/*
 * Keeps one car file as a JSON tree between Load and Save, so keys that no setter touches survive.
 * Load remembers the path, the setters change the tree in memory, and Save writes it back to that
 * path. Load must succeed before the other calls make sense.
 */
#include "CarFileDocument.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>

struct CarFileDocument::Impl
{
    // This type keeps object keys sorted, so Save writes them alphabetically, whatever their order
    // in the file.
    nlohmann::json document;
};

CarFileDocument::CarFileDocument() : m_impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header just
// declares it.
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
    // The false turns a syntax error into a discarded value instead of an exception; the check
    // below catches it.
    m_impl->document = nlohmann::json::parse(text.str(), nullptr, false);
    if (m_impl->document.is_discarded() || !m_impl->document.is_object())
    {
        error = path + ": not a JSON object";
        return false;
    }
    return true;
}

// dump puts each array element on its own line. The loop copies the text between matches unchanged
// and rewrites each matched array, so 0.5, 1 and 2 on three lines become [0.5, 1, 2]. Arrays
// holding strings or objects do not match and stay spread out.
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
            // A run of line breaks and indentation shrinks to one space, written just after a
            // comma.
            if (space && !compact.empty() && compact.back() == ',')
                compact += ' ';
            space = false;
            compact += c;
        }
        out += "[" + compact + "]";
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    // Adds what follows the last match, or the whole text when nothing matched, as last is then 0.
    out += text.substr(last) + "\n";
    std::ofstream file(m_path, std::ios::trunc);
    // A file that could not be opened fails this insertion too, so it needs no check of its own.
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
    // Reading a missing key from a const document is undefined behaviour, so the test must come
    // first.
    if (!doc.contains("controller"))
    {
        error = m_path + ": controller: missing";
        return false;
    }
    return Kestrel::ParseControllerSection(doc["controller"], m_path, out, error);
}

// Updates each wheel entry with this name and adds none: an unknown name or a missing "wheels"
// array leaves the document as it was.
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

// Indexing creates "controller" and "settings" when they are missing, but throws if either holds
// something like a number or an array.
void CarFileDocument::SetControllerSetting(const std::string& key, float value)
{
    m_impl->document["controller"]["settings"][key] = value;
}

// A separate overload, so whole-number settings are written as 1 and not as 1.0.
void CarFileDocument::SetControllerSetting(const std::string& key, int value)
{
    m_impl->document["controller"]["settings"][key] = value;
}
