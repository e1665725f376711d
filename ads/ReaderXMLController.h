#pragma once
// ReaderXMLController: the single source of ad configuration. Reads the enciphered configuration
// document in up to three stages (the copy shipped in the streaming assets, the account-wide online
// copy, the game-specific online copy), applies each to its properties (AdConfigProperties), the
// network order table and the cross-promotion lists, and at the end of the chain creates the
// dispatcher object and starts the image cache.
//
// One instance lives for the whole process: it registers in `instance` when it awakes and survives
// scene loads. It owns its properties; the order table `adorderhandler` is process-wide. Collaborators
// it does not own are shared with whoever set them: the AdsCaller template (the world owns it), the
// network "fb" client and the image cache. Platform services come from host::Platform().
// Public operations never throw: every failure is logged as "ex-" plus its text. Main thread only.

#include "ads/AdConfigProperties.h"
#include "ads/AdOrderHandler.h"
#include "ads/XMLType.h"
#include "host/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pugi
{
class xml_document;
}

namespace ads
{
class AdImageCache;
class FbInterstitialAd;
class FbNetworkClient;
} // namespace ads

class ReaderXMLController : public host::ComponentOf<ReaderXMLController>, public AdConfigProperties
{
public:
    // The running reader; empty before one awoke and after it is destroyed.
    static inline host::Handle<ReaderXMLController> instance;
    // The network order table, one per process; every stage's lists land here.
    static inline AdOrderHandler adorderhandler;

    ReaderXMLController();
    ReaderXMLController(const ReaderXMLController& other);
    ~ReaderXMLController() override;

    // --- authored in the scene
    host::Handle<host::GameObject> AdsCaller;        // template of the dispatcher object
    std::shared_ptr<ads::FbNetworkClient> fbNetwork; // default: ads::MakeDefaultFbNetwork()
    std::shared_ptr<ads::AdImageCache> imageCache;   // default: the downloading cache
    std::string documentPassPhrase;                  // default: the build's phrase; never logged

    // --- state of the chain
    std::string xmlpath;                              // location of the copy being loaded
    XMLType type_xml = XMLType::local;                // stage being parsed / last parsed
    std::shared_ptr<const pugi::xml_document> xmlObj; // the last parsed copy
    bool is_ParsingDone = false;                      // all three copies parsed while reachable
    bool is_Available_adscallerobj = false;           // the dispatcher object was created

    // --- start interstitial of the network "fb"
    std::shared_ptr<ads::FbInterstitialAd> interstitialAd;
    bool firstIDcheck = false;  // the first placement failed
    bool secondIDcheck = false; // the second placement failed

    // --- image cache progress (filled by the image cache)
    std::string icon_linkKey;       // "#icon" once active
    std::string fullinters_linkKey; // "%fulladd" once active
    int iterateicon = 0;
    int iteratefullinters = 0;
    std::string temp_iconlink;
    std::string temp_fullinterslink;
    bool icon_iterate = false;
    bool icon_firstload = false;
    bool fullinters_iterate = false;
    bool fullinters_firstload = false;

    // --- hooks for the publisher's inspect tool; the game leaves them empty
    std::function<void(const ReaderXMLController&)> copyApplied; // after a copy's elements were applied
    std::string accountAddressOverride; // fetched instead of Account_UR when not empty
    std::string gameAddressOverride;    // fetched instead of Game_UR when not empty

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Parses deciphered text into xmlObj and applies it (getAdValues). False, logged as "ex-" plus the
    // parser's description, when the text is not a document; the chain then stops at this stage.
    bool Parsing_Xml(std::string_view xmldata);
    // Applies every "ADDIDs" element of xmlObj under the rules of type_xml, then parsing_done().
    void getAdValues();
    // Replaces order list set_adorder by the pieces of set_adnetworkname.
    void add_adorderHandler(int set_adorder, std::string_view set_adnetworkname);
    // Rebuilds Iconlist and FullInst_list.
    void add_icon_inList();
    // Advances the stage chain.
    void parsing_done();
    // The host reports the internet reachable over carrier data or a local area network.
    bool isNetConnected() const;
    // Creates one copy of the AdsCaller template.
    void start_adscallerobj();

    // The start interstitial (network "fb").
    void show_startappadd();
    void load_fbadfirst();
    std::string get_fbid() const;

    // The package name in an image address, or "" when it has none (see ads::PackageFromAddress).
    std::string Get_package(std::string_view getstring, std::string_view endkey) const;
    bool isapppresent(const std::string& app_packagename) const;

    void moreapps_Link();
    void rateus_Link();

    // Image cache fills (delegated to imageCache).
    void save_Adicon();
    void save_FullInterstAd();

    // Log texts of the chain, as they stand.
    static constexpr const char* kLocalComplete = "localcomplete";
    static constexpr const char* kAccountComplete = "Accountcomplete";
    static constexpr const char* kGlobalComplete = "globalcomplete";
    static constexpr const char* kPathIsNull = "xml path is null";
    static constexpr const char* kFileNotFound = "filenotfound";
    static constexpr const char* kLocalFileName = "/Data.xml";

private:
    void LoadLocalCopy();
    host::Routine FetchCopy(std::string address);
    void CreateDispatcherOnce();
    void RunNativeBanner();
    void DisposeInterstitial();
};
