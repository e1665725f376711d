// Pattern formatting of numbers ("0.00", "#,##0", "0%", sections, F/N/D standard forms).

#include "host/core/text/DecimalDigits.h"
#include "host/core/text/TextFormat.h"

#include <cmath>
#include <string>
#include <vector>

namespace host
{
namespace
{

using text_detail::DecimalDigits;

// What the placeholders of one pattern section ask for.
struct SectionLayout
{
    int intPlaceholders = 0;
    // Counts from the first '0' to the units place: "#,##0" gives 1 and "0##" gives 3.
    int minIntDigits = 0;
    int maxDecimals = 0;
    // Trailing zeros are cut no further than this: "0.0#" gives 1, with maxDecimals 2.
    int minDecimals = 0;
    bool grouping = false;
    int powerOfTen = 0; // net shift from '%' (+2 each) and scaling commas (-3 each)
};

// Calls onChar(c, quoted) for each character of a section, with quotes and backslash escapes resolved.
template <typename Fn> void WalkSection(std::string_view section, Fn&& onChar)
{
    for (std::size_t i = 0; i < section.size(); ++i)
    {
        const char c = section[i];
        if (c == '\\')
        {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < section.size())
            {
                onChar(section[++i], true);
            }
        }
        else if (c == '\'' || c == '"')
        {
            std::size_t j = i + 1;
            // A backslash is plain text inside quotes. SplitSections reads quotes the same way,
            // and the two must agree, or a ';' would split a section in the wrong place.
            while (j < section.size() && section[j] != c)
            {
                onChar(section[j], true);
                ++j;
            }
            i = j; // past the closing quote (or the end when it is missing)
        }
        else
        {
            onChar(c, false);
        }
    }
}

// Returns one to three views into pattern, which must outlive them. A ';' splits only outside
// quotes and escapes, and after two splits any further ';' stays in the third section. An empty
// pattern still gives one empty section, so FormatDigits can read sections[0] without a test.
std::vector<std::string_view> SplitSections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        if (quote != 0)
        {
            if (c == quote)
            {
                quote = 0;
            }
        }
        else if (c == '\\')
        {
            ++i;
        }
        else if (c == '\'' || c == '"')
        {
            quote = c;
        }
        else if (c == ';' && sections.size() < 2)
        {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

// What a comma means depends on what follows it: another integer placeholder makes it a grouping
// mark, the point or the end of the section makes it a scaling mark. Commas are therefore only
// counted in pendingCommas until that is known.
SectionLayout ReadLayout(std::string_view section)
{
    SectionLayout layout;
    bool afterPoint = false;
    int firstZero = -1;
    int pendingCommas = 0;
    WalkSection(section,
                [&](char c, bool quoted)
                {
                    if (quoted)
                    {
                        return;
                    }
                    if (!afterPoint)
                    {
                        if (c == '0' || c == '#')
                        {
                            // A comma ahead of the first placeholder has no digit place to its
                            // left, so it does not turn grouping on.
                            if (pendingCommas > 0 && layout.intPlaceholders > 0)
                            {
                                layout.grouping = true;
                            }
                            pendingCommas = 0;
                            if (c == '0' && firstZero < 0)
                            {
                                firstZero = layout.intPlaceholders;
                            }
                            ++layout.intPlaceholders;
                        }
                        else if (c == ',')
                        {
                            ++pendingCommas;
                        }
                        else if (c == '.')
                        {
                            afterPoint = true;
                            // "0,.0" shows thousands: 12345 is shifted by -3 to 12.345 and prints
                            // as 12.3.
                            layout.powerOfTen -= 3 * pendingCommas;
                            pendingCommas = 0;
                        }
                    }
                    else if (c == '0')
                    {
                        ++layout.maxDecimals;
                        // The last '0' sets the minimum, so a '#' before it counts too: "0.#0"
                        // shows two decimals even for 5.
                        layout.minDecimals = layout.maxDecimals;
                    }
                    else if (c == '#')
                    {
                        ++layout.maxDecimals;
                    }
                    // Stands outside the chain above so that '%' counts on either side of the
                    // point. Emit still prints the character itself.
                    if (c == '%')
                    {
                        layout.powerOfTen += 2;
                    }
                });
    // Commas right after the last integer digit (with no point) scale too: "#,," is millions.
    if (!afterPoint && layout.intPlaceholders > 0)
    {
        layout.powerOfTen -= 3 * pendingCommas;
    }
    // With "#0#", firstZero is 1 and intPlaceholders is 3, so at least two integer digits are
    // printed.
    layout.minIntDigits = firstZero < 0 ? 0 : layout.intPlaceholders - firstZero;
    return layout;
}

// Writes an already rounded number into the section's placeholders.
std::string Emit(std::string_view section, const SectionLayout& layout, const DecimalDigits& d)
{
    // Digits 12345 with point 4 give the integer part 1234; digits 12 with point 4 give 1200. A
    // point of 0 or less leaves it empty, so 0.5 under "#.0" prints .5.
    std::string intDigits;
    if (d.point > 0)
    {
        intDigits = d.digits.substr(
            0, static_cast<std::size_t>(std::min<int>(d.point, static_cast<int>(d.digits.size()))));
        intDigits.append(
            static_cast<std::size_t>(std::max<int>(0, d.point - static_cast<int>(d.digits.size()))), '0');
    }
    if (static_cast<int>(intDigits.size()) < layout.minIntDigits)
    {
        intDigits.insert(0, static_cast<std::size_t>(layout.minIntDigits) - intDigits.size(), '0');
    }
    std::string fraction;
    for (int k = 0; k < layout.maxDecimals; ++k)
    {
        // The index is negative for the zeros that open a small fraction: 0.05 has digits 5 and
        // point -1, so k = 0 reads index -1 and gives '0', and k = 1 gives '5'.
        const int index = d.point + k;
        fraction.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0');
    }
    while (static_cast<int>(fraction.size()) > layout.minDecimals && fraction.back() == '0')
    {
        fraction.pop_back();
    }

    const int intCount = static_cast<int>(intDigits.size());
    std::string out;
    auto emitIntDigit = [&](int position) { // position counted from the units digit (0)
        out.push_back(intDigits[static_cast<std::size_t>(intCount - 1 - position)]);
        // The comma follows a digit that has a multiple of three digits to its right: in 1234 the
        // 1 stands at position 3, which gives 1,234.
        if (layout.grouping && position > 0 && position % 3 == 0)
        {
            out.push_back(',');
        }
    };
    int intSeen = 0;
    int decSeen = 0;
    bool afterPoint = false;
    WalkSection(section,
                [&](char c, bool quoted)
                {
                    if (quoted)
                    {
                        out.push_back(c);
                        return;
                    }
                    if (!afterPoint && (c == '0' || c == '#'))
                    {
                        // Placeholders are matched to digits from the units place, so the first of
                        // four stands for position 3.
                        const int position = layout.intPlaceholders - 1 - intSeen;
                        // 1234567 under "#,##0" has seven digits for four placeholders: positions
                        // 6 to 4 are written here as 1,23 and the placeholders then add 4,567.
                        if (intSeen == 0)
                        {
                            // Digits beyond the placeholders all go where the first one stands.
                            for (int p = intCount - 1; p > position; --p)
                            {
                                emitIntDigit(p);
                            }
                        }
                        // A placeholder left of the number prints nothing; the zeros that '0' asks
                        // for are already in intDigits.
                        if (position < intCount)
                        {
                            emitIntDigit(position);
                        }
                        ++intSeen;
                    }
                    else if (!afterPoint && c == '.')
                    {
                        afterPoint = true;
                        // A section such as ".00" has no place for integer digits, so they all go
                        // just before the point and 12.5 prints as 12.50.
                        if (layout.intPlaceholders == 0)
                        {
                            for (int p = intCount - 1; p >= 0; --p)
                            {
                                emitIntDigit(p);
                            }
                        }
                        // Leaves no dangling point: 5 under "0.##" prints 5.
                        if (!fraction.empty())
                        {
                            out.push_back('.');
                        }
                    }
                    else if (afterPoint && (c == '0' || c == '#'))
                    {
                        if (decSeen < static_cast<int>(fraction.size()))
                        {
                            out.push_back(fraction[static_cast<std::size_t>(decSeen)]);
                        }
                        ++decSeen;
                    }
                    else if (c == ',')
                    {
                        // Grouping or scaling mark, never printed.
                    }
                    else
                    {
                        out.push_back(c);
                    }
                });
    return out;
}

// The standard one-letter forms, written as the equivalent custom pattern. Empty when not one.
std::string StandardPattern(std::string_view pattern)
{
    // One letter and at most two digits, so the precision cannot exceed 99.
    if (pattern.empty() || pattern.size() > 3)
    {
        return {};
    }
    const char letter = static_cast<char>(pattern[0] & ~0x20); // upper case
    int precision = -1;
    if (pattern.size() > 1)
    {
        precision = 0;
        for (std::size_t i = 1; i < pattern.size(); ++i)
        {
            if (pattern[i] < '0' || pattern[i] > '9')
            {
                return {};
            }
            precision = precision * 10 + (pattern[i] - '0');
        }
    }
    switch (letter)
    {
    case 'F':
    case 'N':
    {
        const int decimals = precision < 0 ? 2 : precision;
        std::string result = letter == 'N' ? "#,##0" : "0";
        if (decimals > 0)
        {
            result += '.';
            result.append(static_cast<std::size_t>(decimals), '0');
        }
        return result;
    }
    case 'D':
        // D5 becomes "00000" and prints 42 as 00042. At least one '0' is kept so that zero still
        // prints a digit.
        return std::string(static_cast<std::size_t>(precision < 1 ? 1 : precision), '0');
    default:
        return {};
    }
}

bool IsGeneralPattern(std::string_view pattern)
{
    return pattern.empty() || pattern == "G" || pattern == "g" || pattern == "R" || pattern == "r";
}

// Takes value by copy because the shift and the rounding change it. The string standard must live
// to the end of the function, since pattern and the sections may be views into it.
std::string FormatDigits(DecimalDigits value, std::string_view pattern)
{
    const std::string standard = StandardPattern(pattern);
    if (!standard.empty())
    {
        pattern = standard;
    }
    const std::vector<std::string_view> sections = SplitSections(pattern);

    std::string_view section = sections[0];
    bool showSign = value.negative;
    // The negative section brings its own marks, so no minus is added: -5 under "0;(0)" prints
    // (5). An empty second section falls back to the first one with a minus.
    if (value.negative && sections.size() >= 2 && !sections[1].empty())
    {
        section = sections[1];
        showSign = false;
    }
    SectionLayout layout = ReadLayout(section);
    // The shift must come before the rounding: 0.125 under "0%" moves to 12.5 and rounds to 13,
    // whereas rounding first would leave 0.
    value.point += layout.powerOfTen;
    value.RoundToDecimals(layout.maxDecimals);

    // Tested after rounding, so -0.004 under "0.00" counts as zero and prints 0.00 without a
    // minus.
    if (value.IsZero())
    {
        showSign = false;
        if (sections.size() >= 3 && !sections[2].empty())
        {
            section = sections[2];
            layout = ReadLayout(section);
            // A fresh zero has point 0, so no shift left over from the first layout reaches Emit.
            value = DecimalDigits{};
        }
    }
    std::string out = Emit(section, layout, value);
    if (showSign)
    {
        out.insert(out.begin(), '-');
    }
    return out;
}

std::string NonFinite(double v)
{
    if (std::isnan(v))
    {
        return "NaN";
    }
    return v > 0.0 ? "Infinity" : "-Infinity";
}

} // namespace

std::string FormatNumber(double v, std::string_view pattern)
{
    // ToDecimalDigits takes finite values only, so infinity and NaN leave here whatever the
    // pattern says.
    if (!std::isfinite(v))
    {
        return NonFinite(v);
    }
    if (IsGeneralPattern(pattern))
    {
        return FormatDouble(v);
    }
    return FormatDigits(text_detail::ToDecimalDigits(v, 15), pattern);
}

std::string FormatNumber(float v, std::string_view pattern)
{
    if (!std::isfinite(v))
    {
        return NonFinite(v);
    }
    if (IsGeneralPattern(pattern))
    {
        return FormatFloat(v);
    }
    // Uses the same 7 digits as FormatFloat, so 0.1f under ten decimals prints 0.1000000000 and
    // not the digits that widening adds.
    return FormatDigits(text_detail::ToDecimalDigits(static_cast<double>(v), 7), pattern);
}

std::string FormatNumber(std::int64_t v, std::string_view pattern)
{
    if (IsGeneralPattern(pattern))
    {
        return ToString(v);
    }
    return FormatDigits(text_detail::ToDecimalDigits(v), pattern);
}

} // namespace host
