#pragma once
// AdConfigProperties: every value the ad configuration document sets, plus the switches the
// dispatcher keeps beside them.
//
// ReaderXMLController derives from this, so the rest of the ad layer reads
// ReaderXMLController::instance->checkFull_Pause and friends by the names the document format uses.
// Applying a document (AdDocument.h) works on this struct alone, which keeps that code free of the
// scene and the platform. Plain values; main thread only.

#include <string>
#include <vector>

struct AdConfigProperties
{
    // Switches ("CheckAdmb", "CheckFull_..."): absent attributes leave them as they were.
    bool checkAdmob = false;            // the game copy's order lists are applied
    bool checkFull_Exit = false;        // true skips the exit interstitial
    bool checkFull_Pause = false;       // true skips the pause interstitials
    bool checkFull_LevelMain = false;   // true skips the level-selection interstitial
    bool checkFull_SuccessFail = false; // true skips the result-screen interstitial

    // Network identifiers; a copy that is allowed to set them and lacks one sets it to "".
    std::string Admobbanner;    // "admob" banner ad unit
    std::string AdmobRec;       // "admob" medium-rectangle ad unit
    std::string AdmobInter;     // "admob" interstitial ad unit
    std::string AdmobVideo;     // "admob" rewarded-video ad unit
    std::string UnityId;        // "unityad" game identifier (kept; the adapter has its own)
    std::string IronSKey;       // "irns" application key
    std::string ApplovinKey;    // "applovin" SDK key
    std::string FB_VideoId;     // "fb" rewarded-video placement
    std::string FB_BannerId;    // "fb" banner placement
    std::string FB_BannerRecId; // "fb" medium-rectangle placement
    std::string FB_InterId;     // "fb" first interstitial placement
    std::string FB_2InterId;    // "fb" second (fallback) interstitial placement
    std::string FB_3InterId;    // "fb" third (fallback) interstitial placement

    std::string Game_UR;      // address of the game-specific online copy
    std::string Account_UR;   // address of the account-wide online copy
    std::string Account_Name; // publisher name for the store search of the more-apps link

    // House full-screen images and cross-promotion icons (image addresses; "" when unused).
    std::string Fullscreen_AdA, Fullscreen_AdB, Fullscreen_AdC, Fullscreen_AdD, Fullscreen_AdE,
        Fullscreen_AdF;
    std::string ICON_AdA, ICON_AdB, ICON_AdC, ICON_AdD, ICON_AdE, ICON_AdF, ICON_AdG, ICON_AdH, ICON_AdI,
        ICON_AdJ;

    bool checkAdIcon = false;               // cross-promotion is on
    std::vector<std::string> Iconlist;      // icon addresses of apps not installed, then Fullscreen_AdA
    std::vector<std::string> FullInst_list; // Fullscreen_AdB..F of apps not installed

    // Dispatcher switches (false at start; the performance gate and "CheckFull_LevelMain" set them).
    bool Check_AllOff = false; // every ad off
    bool Check_AB = false;     // network "admob" may request ads
    bool Check_AP = false;     // networks "applovin" and "irns" may act
};
