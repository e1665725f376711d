#pragma once
// TextFormat: number and composite formatting that reproduces the game's authored text formats, and
// locale-independent parsing. Pure functions, safe from any thread; nothing here reads the C locale.
//
// Patterns (FormatNumber, and the ":pattern" part of a composite item):
//   0  digit, shown even when it is a leading / trailing zero    #  digit, shown only when significant
//   .  decimal point (left out when no decimal digit follows)    ,  thousands groups ("#,##0")
//   %  multiplies by 100 and shows '%'                            'x' "x" \x  literal text
//   ;  sections: positive;negative;zero                           anything else is copied as it is
//   F<n> N<n> D<n> standard forms: fixed with n decimals, grouped with n decimals, n-digit integer.
// Pattern rounding is half away from zero on the decimal digits (0.125 with "0.00" is "0.13"); floats
// are first taken to 7 significant digits and doubles to 15, as the game's text always has been, so
// 0.45f with "0.0" is "0.5". A value that rounds to zero shows no minus sign.

#include "host/core/text/FormatArg.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace host
{

// The default text of a float: general form with up to 7 significant digits and no trailing zeros
// ("3", "0.5", "-1.25", "0.3333333"). Decimal exponents of 7 or more, or below -4, switch to scientific form
// with at least two exponent digits ("1E+07", "1.5E-05"); 0.0001 is still "0.0001". "NaN", "Infinity",
// "-Infinity"; -0 shows as "0".
std::string FormatFloat(float v);
// The same for a double, with up to 15 significant digits.
std::string FormatDouble(double v);

std::string FormatNumber(double v, std::string_view pattern);
std::string FormatNumber(float v, std::string_view pattern);
std::string FormatNumber(std::int64_t v, std::string_view pattern);
inline std::string FormatNumber(int v, std::string_view pattern)
{
    return FormatNumber(static_cast<std::int64_t>(v), pattern);
}

// Composite formatting: "{index[,alignment][:pattern]}" items are replaced by the formatted argument,
// right-aligned in alignment columns (left-aligned when negative); "{{" and "}}" are literal braces.
// Floats and doubles without a pattern use FormatFloat / FormatDouble, integers plain decimal, bools
// "True" / "False"; strings ignore patterns. A malformed format (unbalanced brace, bad or missing
// index, alignment beyond kMaxAlignment) returns the format text unchanged.
inline constexpr int kMaxAlignment = 1024;
std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args);

std::string ToString(int v);
std::string ToString(std::int64_t v);

// Whole-string parsers; surrounding whitespace is allowed, nothing else. On failure the output is
// left untouched and false is returned. ParseFloat takes "1.5", "-2e3", "Infinity", "NaN"; values
// beyond the float range fail.
[[nodiscard]] bool ParseInt(std::string_view text, int& out);
[[nodiscard]] bool ParseFloat(std::string_view text, float& out);

} // namespace host
