#pragma once
// StuntsCalculator: the stunt earnings panel on a result panel of a level scene. It chooses between
// two authored sub-panels: the stunt one only when this is the stunt variant (isStunt) and the
// current level is 15, else the normal one. The stunt sub-panel shows the attempt's jump distance,
// drift distance and flips and what they are worth: jump x 0.35 + drift x 0.5 + flips x 50 coins
// (single precision, shown truncated). The earnings are only shown; nothing pays them.
//
// Each time it becomes active (its panel is shown) it chooses the sub-panel, then, when the stunt
// sub-panel is the one shown, writes the four labels. When it starts, right after its first
// activation, it sets TotalJump to 0 and chooses again. The totals are written from outside by the
// player car's StuntTracker. Does not own its sub-panels or labels. Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"

#include <string>

namespace host
{
class Text;
}

class StuntsCalculator : public host::ComponentOf<StuntsCalculator>
{
public:
    static constexpr int kStuntLevel = 15;

    host::Handle<host::GameObject> Normal; // normal sub-panel (authored)
    host::Handle<host::GameObject> Stunt;  // stunt sub-panel (authored)
    bool isStunt = false;                  // this is the stunt variant (authored)
    float TotalJump = 0.0f;                // jump distance of the attempt (m)
    float TotalDrift = 0.0f;               // drift distance of the attempt (m)
    float TotalFlips = 0.0f;               // flips of the attempt
    host::Handle<host::Text> m_JumpTxt;    // "120 m"
    host::Handle<host::Text> m_DriftTxt;   // "40 m"
    host::Handle<host::Text> m_FlipTxt;    // "2"
    host::Handle<host::Text> m_EarningTxt; // "162 Coins"
    float m_earning = 0.0f;                // last computed earnings (coins)

    void OnEnable() override;
    void Start() override;

    void CheckActivation();
    void UpdateStatus();
    // The stunt sub-panel is the one to show.
    bool ShowsStunts() const;

    // A float as the host writes one by default: the shortest text that reads back as the same
    // float ("3" for 3.0, "2.5", "0.1").
    static std::string DefaultFloatText(float value);
    // value truncated toward zero, in decimal ("120" for 120.9, "-3" for -3.7).
    static std::string TruncatedText(float value);
};
