#pragma once
// XMLType: the stage of the ad configuration chain, i.e. which copy of the document is being read.
//
// The values are those of the document format: 0 the copy shipped in the streaming assets, 1 the
// account-wide online copy, 2 the game-specific online copy. Each stage may set a different subset of
// the document's attributes (AdConfigKeys.h).

#include <string_view>

enum class XMLType
{
    local = 0,
    Acount = 1,
    Global = 2,
};

// "local", "Acount" or "Global".
constexpr std::string_view ToString(XMLType type)
{
    switch (type)
    {
    case XMLType::local:
        return "local";
    case XMLType::Acount:
        return "Acount";
    case XMLType::Global:
        return "Global";
    }
    return "?";
}
