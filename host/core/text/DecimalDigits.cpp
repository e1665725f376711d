/*
 * Breaks a double or a 64-bit integer into a sign, a string of decimal digits and a decimal point
 * position, then rounds in decimal on request. The value is 0.digits times 10 to the power point,
 * so 125 is "125" with point 3. Conversions and rounding finish in Trim, which strips zeros at
 * both ends and gives zero a single form: no digits, point 0.
 */
#include "host/core/text/DecimalDigits.h"

#include <charconv>
#include <cstdlib>

namespace host::text_detail
{
namespace
{

void Trim(DecimalDigits& d)
{
    const std::size_t last = d.digits.find_last_not_of('0');
    if (last == std::string::npos)
    {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.resize(last + 1);
    const std::size_t first = d.digits.find_first_not_of('0');
    d.digits.erase(0, first);
    // Only leading zeros move the point: "00120" with point 5 becomes "12" with point 3, still
    // 120.
    d.point -= static_cast<int>(first);
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void RoundAt(DecimalDigits& d, long keep)
{
    if (keep >= static_cast<long>(d.digits.size()))
    {
        return;
    }
    // The cut lies above the first digit's neighbour, so the value is below half a unit: 0.04 to 0
    // decimals has point -1 and becomes zero.
    if (keep < 0)
    {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up)
    {
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
        {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0)
        {
            ++d.digits[static_cast<std::size_t>(i)];
        }
        else
        {
            // The carry ran off the front. 9.96 to one decimal keeps "99", turns it into "00",
            // then "100" with point 2, which is 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    Trim(d);
}

} // namespace

void DecimalDigits::RoundToDecimals(int decimals)
{
    // point digits stand before the decimal point, so point + decimals are kept.
    RoundAt(*this, static_cast<long>(point) + decimals);
}

void DecimalDigits::RoundToSignificant(int count)
{
    RoundAt(*this, count);
}

DecimalDigits ToDecimalDigits(double v, int significant)
{
    DecimalDigits d;
    d.negative = v < 0.0;
    // Scientific form "d.ddddde+XX" from to_chars: exact rounding of the binary value, no locale.
    char buffer[64];
    // The precision counts digits after the point, and scientific form has one before it, hence
    // significant - 1.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), d.negative ? -v : v,
                                         std::chars_format::scientific, significant - 1);
    if (ec != std::errc())
    {
        return d;
    }
    const char* p = buffer;
    while (p < end && *p != 'e')
    {
        if (*p >= '0' && *p <= '9')
        {
            d.digits.push_back(*p);
        }
        ++p;
    }
    int exponent = 0;
    if (p < end)
    {
        ++p;
        // from_chars accepts a minus sign but not a plus, so the plus is skipped.
        const char* start = (*p == '+') ? p + 1 : p;
        std::from_chars(start, end, exponent);
    }
    d.point = exponent + 1;
    Trim(d);
    return d;
}

DecimalDigits ToDecimalDigits(std::int64_t v)
{
    DecimalDigits d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic also handles the smallest int64, whose magnitude does not
    // fit in the signed type.
    const std::uint64_t magnitude =
        d.negative ? 0ull - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    d.digits.assign(buffer, end);
    d.point = static_cast<int>(d.digits.size());
    Trim(d);
    return d;
}

} // namespace host::text_detail
