#pragma once
// AdConfigKeys: the attribute names of the ad configuration document and the properties they set.
//
// The document keeps everything in attributes of the root's "ADDIDs" children; names are
// case-sensitive. Which stage may set which key is decided in AdDocument.cpp; this header only pairs
// names with properties, in the order they are applied. Pure data; any thread.

#include "ads/AdConfigProperties.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace ads
{

inline constexpr std::string_view kElementName = "ADDIDs";

struct TextKey
{
    std::string_view attribute;
    std::string AdConfigProperties::*property;
};

struct FlagKey
{
    std::string_view attribute;
    bool AdConfigProperties::*property;
};

// "CheckAdmb": in the local copy its mere presence turns the game copy's lists off; in the game copy
// it is read as a flag.
inline constexpr std::string_view kCheckAdmobKey = "CheckAdmb";
// "CheckAdIcon": cross-promotion on or off, with per-stage rules (AdDocument.cpp).
inline constexpr std::string_view kCheckAdIconKey = "CheckAdIcon";
// "CheckFull_LevelMain" also writes the master switch Check_AllOff.
inline constexpr std::string_view kLevelMainKey = "CheckFull_LevelMain";

// Placement skip flags (local and game copies).
inline constexpr FlagKey kSkipFlagKeys[] = {
    {"CheckFull_Exit", &AdConfigProperties::checkFull_Exit},
    {"CheckFull_Pause", &AdConfigProperties::checkFull_Pause},
    {kLevelMainKey, &AdConfigProperties::checkFull_LevelMain},
    {"CheckFull_SFail", &AdConfigProperties::checkFull_SuccessFail},
};

// Network identifiers (local and game copies; absent means "").
inline constexpr TextKey kIdentifierKeys[] = {
    {"AdmbBan_ID", &AdConfigProperties::Admobbanner},
    {"AdmbRec_ID", &AdConfigProperties::AdmobRec},
    {"AdmbInter_ID", &AdConfigProperties::AdmobInter},
    {"AdmbVideo_ID", &AdConfigProperties::AdmobVideo},
    {"Unity_ID", &AdConfigProperties::UnityId},
    {"IrnS_ID", &AdConfigProperties::IronSKey},
    {"ApplovinKey_ID", &AdConfigProperties::ApplovinKey},
    {"FbVideo_ID", &AdConfigProperties::FB_VideoId},
    {"FbBaner_ID", &AdConfigProperties::FB_BannerId},
    {"FbBanerRec_ID", &AdConfigProperties::FB_BannerRecId},
    {"FbInter_ID", &AdConfigProperties::FB_InterId},
    {"FbInterN_ID", &AdConfigProperties::FB_2InterId},
    {"FbInterN2_ID", &AdConfigProperties::FB_3InterId},
};

// Online-copy addresses and the publisher name (local and game copies; absent means "").
inline constexpr TextKey kAddressKeys[] = {
    {"GO_UR", &AdConfigProperties::Game_UR},
    {"AO_UR", &AdConfigProperties::Account_UR},
    {"AO_N", &AdConfigProperties::Account_Name},
};

// House full-screen images, then cross-promotion icons (every copy; absent means "").
inline constexpr TextKey kFullscreenKeys[] = {
    {"FULAdA", &AdConfigProperties::Fullscreen_AdA}, {"FULAdB", &AdConfigProperties::Fullscreen_AdB},
    {"FULAdC", &AdConfigProperties::Fullscreen_AdC}, {"FULAdD", &AdConfigProperties::Fullscreen_AdD},
    {"FULAdE", &AdConfigProperties::Fullscreen_AdE}, {"FULAdF", &AdConfigProperties::Fullscreen_AdF},
};
inline constexpr TextKey kIconKeys[] = {
    {"PakgeA", &AdConfigProperties::ICON_AdA}, {"PakgeB", &AdConfigProperties::ICON_AdB},
    {"PakgeC", &AdConfigProperties::ICON_AdC}, {"PakgeD", &AdConfigProperties::ICON_AdD},
    {"PakgeE", &AdConfigProperties::ICON_AdE}, {"PakgeF", &AdConfigProperties::ICON_AdF},
    {"PakgeG", &AdConfigProperties::ICON_AdG}, {"PakgeH", &AdConfigProperties::ICON_AdH},
    {"PakgeI", &AdConfigProperties::ICON_AdI}, {"PakgeJ", &AdConfigProperties::ICON_AdJ},
};

// The six order lists, by list number. An absent attribute puts the default back.
enum OrderListNumber : std::int32_t
{
    kLevelSelectionOrder = 0, // networks for the level-selection interstitial
    kResultOrder = 1,         // networks for the result-screen interstitial
    kExitOrder = 2,           // networks for the exit interstitial
    kVideoOrder = 3,          // networks for the rewarded video
    kTierOrder = 4,           // network permission per performance tier
    kFpsOrder = 5,            // frame-rate thresholds of the performance tiers (frames per second)
};

struct OrderListKey
{
    std::string_view attribute;
    std::string_view defaultValue;
};

inline constexpr OrderListKey kOrderListKeys[] = {
    {"Inster_StartAdOrder", "admob,unity,fb,adcolony"},
    {"Inster_GPAdOrder", "fb,unity,admob,adcolony"},
    {"Inster_ExitAdOrder", "unity,fb,adcolony"},
    {"Video_AdOrder", "unity,admob,adcolony,applovin"},
    {"ADPF_AdOrder", "all,all,ap"},
    {"FPS_AdOrder", "12,22,27"},
};
inline constexpr std::int32_t kOrderListCount = 6;
static_assert(std::size(kOrderListKeys) == kOrderListCount);

// File-name suffixes of the image cache (icons, house full-screen images).
inline constexpr std::string_view kIconLinkKey = "#icon";
inline constexpr std::string_view kFullIntersLinkKey = "%fulladd";

} // namespace ads
