/*
 * Carries one value of several possible types in a small tagged object. The constructor chosen by
 * the argument's type sets the kind and fills the matching slot, with bool and char sharing the
 * integer slot. The accessors do not check the kind, so a reader must branch on GetKind first;
 * AsFloat on a double argument yields 0.
 */
#pragma once
// FormatArg: one argument of FormatComposite: a float, double, integer, bool, character or string.
// It borrows string data (string_view); build it inside the call, as an initializer-list element.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace host
{

class FormatArg
{
public:
    enum class Kind
    {
        Float,
        Double,
        Integer,
        Bool,
        Char,
        String,
    };

    FormatArg(float v) : m_kind(Kind::Float), m_float(v) {}
    FormatArg(double v) : m_kind(Kind::Double), m_double(v) {}
    FormatArg(bool v) : m_kind(Kind::Bool), m_integer(v ? 1 : 0) {}
    // Going through unsigned char keeps bytes above 127 positive, so 0xE9 is stored as 233.
    FormatArg(char v) : m_kind(Kind::Char), m_integer(static_cast<unsigned char>(v)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : m_kind(Kind::Integer), m_integer(static_cast<std::int64_t>(v))
    {
    }
    // Without this overload a string literal would convert to bool, since that pointer conversion
    // outranks a user-defined one. Null becomes empty text.
    FormatArg(const char* v) : m_kind(Kind::String), m_string(v != nullptr ? v : "") {}
    FormatArg(std::string_view v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(const std::string& v) : m_kind(Kind::String), m_string(v) {}

    Kind GetKind() const { return m_kind; }
    float AsFloat() const { return m_float; }
    double AsDouble() const { return m_double; }
    std::int64_t AsInteger() const { return m_integer; }
    bool AsBool() const { return m_integer != 0; }
    char AsChar() const { return static_cast<char>(m_integer); }
    std::string_view AsString() const { return m_string; }

private:
    Kind m_kind;
    float m_float = 0.0f;
    double m_double = 0.0;
    std::int64_t m_integer = 0;
    std::string_view m_string;
};

} // namespace host
