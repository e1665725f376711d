/*
 * Starts the configuration chain and turns the text of a copy into applied settings. OnEnable
 * resets the stage and loads the shipped copy; its text, like that of an online copy, passes
 * through Decrypt, Parsing_Xml, getAdValues and parsing_done, which moves type_xml on and starts
 * the next fetch. type_xml must therefore name the stage of a text before that text is parsed. A
 * failure before parsing_done is logged and ends the chain, leaving what was applied until then.
 */
#include "ads/ReaderXMLController.h"

#include "ads/AdConfigKeys.h"
#include "ads/AdDocument.h"
#include "ads/AdLog.h"
#include "ads/AdPlatform.h"
#include "ads/DocumentPassPhrase.h"
#include "ads/FbStandInNetwork.h"
#include "ads/StringCipher.h"
#include "ads/promotion/PromotionImageCache.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/DataFolders.h"
#include "host/platform/Services.h"

#include <filesystem>
#include <pugixml.hpp>

#include <stdexcept>

ReaderXMLController::ReaderXMLController()
    : fbNetwork(ads::MakeDefaultFbNetwork()),
      imageCache(std::make_shared<ads::PromotionImageCache>()),
      documentPassPhrase(ads::BuildDocumentPassPhrase())
{
}

// The shared pointers are copied as well, so the copy uses the same network client, image cache
// and current interstitial as its source.
ReaderXMLController::ReaderXMLController(const ReaderXMLController& other) = default;

ReaderXMLController::~ReaderXMLController() = default;

void ReaderXMLController::Awake()
{
    instance = host::Handle<ReaderXMLController>(this);
    Check_AllOff = false;
    Check_AB = false;
    Check_AP = false;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    if (ads::IsAndroid())
    {
        // The configuration chain does not depend on this library, so a failed start must not keep
        // the reader from awaking.
        try
        {
            if (fbNetwork)
                fbNetwork->Initialize();
        }
        catch (...)
        {
            ads::LogCurrentException();
        }
    }
}

void ReaderXMLController::OnEnable()
{
    try
    {
        iterateicon = 0;
        iteratefullinters = 0;
        icon_iterate = false;
        icon_firstload = false;
        fullinters_iterate = false;
        fullinters_firstload = false;
        is_Available_adscallerobj = false;
        icon_linkKey = std::string(ads::kIconLinkKey);
        fullinters_linkKey = std::string(ads::kFullIntersLinkKey);
        // Set before loading, because getAdValues applies the copy under this stage's rules and
        // parsing_done chooses the next step by it.
        type_xml = XMLType::local;
        LoadLocalCopy();
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void ReaderXMLController::OnDestroy()
{
    DisposeInterstitial();
    // A reader that awoke later may have taken over `instance`; only the one it still names may
    // empty it.
    if (instance.Get() == this)
        instance.Reset();
}

void ReaderXMLController::LoadLocalCopy()
{
    const host::DataFolders* folders = host::Platform().folders;
    if (folders == nullptr)
        throw std::runtime_error("no streaming-assets folder: the platform services are not installed");
    // kLocalFileName brings its own slash, so a folder "/x" gives "/x/Data.xml".
    const std::string path = folders->StreamingAssetsDir().string() + kLocalFileName;
    if (ads::IsAndroid())
    {
        // On the phone the streaming assets lie inside the application package, which only the web
        // request can read; it gets the same fetch as the online copies.
        StartRoutine(FetchCopy(ads::FileAddressOf(path)));
        return;
    }
    xmlpath = path;
    std::error_code sizeError;
    // On an error file_size returns the largest value of its type, so without the second test a
    // missing file would be reported as too large. It goes on to the read below instead, which
    // reports it as not found.
    if (std::filesystem::file_size(path, sizeError) > ads::kMaxCipherTextBytes && !sizeError)
        throw std::runtime_error("the shipped copy \"" + path + "\" is larger than " +
                                 std::to_string(ads::kMaxCipherTextBytes) + " bytes");
    const std::optional<std::string> cipherText = host::ReadFile(path);
    if (!cipherText)
        throw std::runtime_error("Could not find file \"" + path + "\"");
    // A failed parse is already logged by Parsing_Xml and ends the chain here.
    (void)Parsing_Xml(EncryptStringSample::StringCipher::Decrypt(*cipherText, documentPassPhrase));
}

bool ReaderXMLController::Parsing_Xml(std::string_view xmldata)
{
    try
    {
        ads::ParsedDocument parsed = ads::ParseAdDocument(xmldata);
        if (!parsed.document)
        {
            ads::LogAdException(parsed.error);
            return false;
        }
        // Replaced only after the new text has parsed, so a bad copy leaves the previous document
        // in place.
        xmlObj = std::move(parsed.document);
        getAdValues();
        // True says only that the text parsed: getAdValues catches its own failures, so a copy
        // that was applied in part also ends here.
        return true;
    }
    catch (...)
    {
        ads::LogCurrentException();
        return false;
    }
}

void ReaderXMLController::getAdValues()
{
    try
    {
        if (!xmlObj)
            throw std::runtime_error("no configuration copy has been parsed");
        ads::ApplyAdDocument(*xmlObj, type_xml, {*this, adorderhandler, [this](const std::string& package) {
                                                     return isapppresent(package);
                                                 }});
        // The hook runs inside the try, so one that throws stops the chain just as a failed
        // element does.
        if (copyApplied)
            copyApplied(*this);
    }
    catch (...)
    {
        // The copy is only partly applied; the chain stops at this stage.
        ads::LogCurrentException();
        return;
    }
    // Reached only when the copy and the hook went through, so a partly applied copy never starts
    // the next stage.
    parsing_done();
}

void ReaderXMLController::add_adorderHandler(int set_adorder, std::string_view set_adnetworkname)
{
    try
    {
        ads::ReplaceOrderList(adorderhandler, set_adorder, set_adnetworkname);
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void ReaderXMLController::add_icon_inList()
{
    try
    {
        ads::RebuildPromotionLists(*this,
                                   [this](const std::string& package) { return isapppresent(package); });
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}
