// The default ("general") text of numbers, and the whole-string number parsers.

#include "host/core/text/DecimalDigits.h"
#include "host/core/text/TextFormat.h"

#include <charconv>
#include <cmath>

namespace host
{
namespace
{

// Picks fixed or exponent form from the size of the number. The digits stand for 0.d1d2... times
// 10^point, so the exponent of the form d1.d2... is point - 1. With 7 significant digits, 1234567
// has exponent 6 and stays fixed, while 10000000 has exponent 7 and becomes 1E+07.
std::string General(double v, int significant)
{
    if (std::isnan(v))
    {
        return "NaN";
    }
    if (std::isinf(v))
    {
        return v > 0.0 ? "Infinity" : "-Infinity";
    }
    const text_detail::DecimalDigits d = text_detail::ToDecimalDigits(v, significant);
    // Must come before digits[0] is read; it also drops the sign of a negative zero.
    if (d.IsZero())
    {
        return "0";
    }
    const int digitCount = static_cast<int>(d.digits.size());
    const int exponent = d.point - 1;
    std::string out = d.negative ? "-" : "";
    // The lower bound keeps 0.0001 (exponent -4) fixed and turns 0.00001 into 1E-05.
    if (exponent >= significant || exponent < -4)
    {
        out += d.digits[0];
        if (digitCount > 1)
        {
            out += '.';
            out.append(d.digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
        {
            out += '0';
        }
        out += std::to_string(magnitude);
    }
    else if (d.point <= 0)
    {
        // 0.0025 has digits 25 and point -2, so two zeros go in front of the digits.
        out += "0.";
        out.append(static_cast<std::size_t>(-d.point), '0');
        out += d.digits;
    }
    else if (d.point >= digitCount)
    {
        // Puts back the trailing zeros that digits never holds: 1200 is digits 12 with point 4.
        out += d.digits;
        out.append(static_cast<std::size_t>(d.point - digitCount), '0');
    }
    else
    {
        out.append(d.digits, 0, static_cast<std::size_t>(d.point));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(d.point));
    }
    return out;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view TrimSpace(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
    {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back()))
    {
        s.remove_suffix(1);
    }
    return s;
}

// from_chars takes a leading '-' but not '+': drop a '+' that is followed by the number itself.
bool StripPlus(std::string_view& s)
{
    if (!s.empty() && s.front() == '+')
    {
        s.remove_prefix(1);
        // from_chars would accept the minus left over from "+-5", so a second sign is refused
        // here.
        if (s.empty() || s.front() == '-' || s.front() == '+')
        {
            return false;
        }
    }
    return !s.empty();
}

} // namespace

std::string FormatFloat(float v)
{
    // Seven digits hide the widening: 0.1f is about 0.10000000149 as a double and still prints
    // 0.1.
    return General(static_cast<double>(v), 7);
}

std::string FormatDouble(double v)
{
    return General(v, 15);
}

std::string ToString(int v)
{
    return std::to_string(v);
}

std::string ToString(std::int64_t v)
{
    return std::to_string(v);
}

// from_chars does not skip leading spaces itself, hence the trim. out is written only on success.
bool ParseInt(std::string_view text, int& out)
{
    std::string_view s = TrimSpace(text);
    if (!StripPlus(s))
    {
        return false;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Text left after the number, as in "12px", fails, and so does a value that int cannot hold.
    if (ec != std::errc() || end != s.data() + s.size())
    {
        return false;
    }
    out = value;
    return true;
}

bool ParseFloat(std::string_view text, float& out)
{
    std::string_view s = TrimSpace(text);
    if (!StripPlus(s))
    {
        return false;
    }
    float value = 0.0f;
    // The general format takes both 1500 and 1.5e3.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size())
    {
        return false;
    }
    out = value;
    return true;
}

} // namespace host
