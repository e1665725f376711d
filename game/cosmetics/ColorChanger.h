#pragma once
// ColorChanger: colours the letters of the text label on its object. In the shuffled mode
// (RandomValue) every TimeToChange seconds the palette is shuffled and letter i takes palette entry
// i modulo the palette size; in the running-highlight mode (Continues) the letters at positions
// equal to `Change` modulo the palette size take the highlight colour (palette entry
// ColorIndexToApply) and the rest the label's own colour, and the highlight moves on by one letter
// per change. Each letter becomes a rich-text run "<color=#RRGGBBAA>c</color>".
// Without a label, with an empty palette, or with a highlight index outside the palette the label is
// left as it is (one warning). Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Color.h"

#include <string>
#include <vector>

class ColorChanger : public host::ComponentOf<ColorChanger>
{
public:
    std::vector<host::Color> m_ColorsNames; // palette
    float TimeToChange = 1.0f;              // (s)
    bool RandomValue = false;
    bool Continues = false;
    int ColorIndexToApply = 0;

    host::Color CurrentColor;
    std::vector<std::string> m_Characters; // the label's letters (each a whole UTF-8 character)
    float TimeNow = 0.0f;
    float TimeNext = 0.0f;
    int Change = 0;
    bool work = false;

    // "RRGGBBAA", upper case.
    static std::string Hex(host::Color colour);

    void Start() override;
    void Update() override;

private:
    void Write(const std::vector<host::Color>& colours);
};
