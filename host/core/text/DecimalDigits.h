#pragma once
// DecimalDigits: a number as a string of significant decimal digits and the place of its decimal point.
// Internal to host_text; shared by the default float text and the pattern formatter.

#include <cstdint>
#include <string>

namespace host::text_detail
{

// value = 0.d1 d2 d3 ... * 10^point, sign aside. digits has no leading or trailing zeros; empty is zero.
struct DecimalDigits
{
    std::string digits;
    int point = 0;
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
    // Rounds half away from zero so that at most `decimals` digits follow the decimal point.
    void RoundToDecimals(int decimals);
    // Rounds half away from zero to `count` significant digits.
    void RoundToSignificant(int count);
};

// Finite value to at most `significant` digits (correctly rounded from the binary value).
DecimalDigits ToDecimalDigits(double v, int significant);
DecimalDigits ToDecimalDigits(std::int64_t v);

} // namespace host::text_detail
