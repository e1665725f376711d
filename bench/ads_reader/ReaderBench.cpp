// What reading one configuration copy costs: a 4 KB document deciphered, parsed and applied, beside
// the parts on their own. The key derivation (PBKDF2-HMAC-SHA1, 1000 iterations) is the floor no
// reader of this format can go below.
#include "ads/AdDocument.h"
#include "ads/StringCipher.h"

#include <openssl/evp.h>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace
{

using EncryptStringSample::StringCipher;

// Shared by the cipher calls and the bare key derivation, so the floor is measured with the same
// passphrase as the full path.
constexpr std::string_view kPhrase = "Bench0Phrase123";

// A full document: every key once, then further elements until it is 4 KB.
std::string FourKilobyteDocument()
{
    // A raw string, so the quotes need no escapes. The line breaks between attributes are ordinary
    // XML white space.
    std::string element =
        R"(  <ADDIDs CheckAdmb="true" CheckFull_Exit="false" CheckFull_Pause="false" CheckFull_LevelMain="false"
    CheckFull_SFail="false" AdmbBan_ID="ca-app-pub-0000000000000000/1111111111" AdmbRec_ID="ca-app-pub-0/2"
    AdmbInter_ID="ca-app-pub-0/3" AdmbVideo_ID="ca-app-pub-0/4" Unity_ID="1234567" IrnS_ID="abcdef"
    ApplovinKey_ID="applovin-key" FbVideo_ID="111_222" FbBaner_ID="111_333" FbBanerRec_ID="111_444"
    FbInter_ID="111_555" FbInterN_ID="111_666" FbInterN2_ID="111_777"
    AO_UR="http://127.0.0.1:8765/ads/account.xml" GO_UR="http://127.0.0.1:8765/ads/game.xml" AO_N="Publisher"
    Inster_StartAdOrder="admob,fb,unityad,myinster" Inster_GPAdOrder="fb,admob,unityad,myinster"
    Inster_ExitAdOrder="unityad,fb,myinster" Video_AdOrder="unityad,admob,fb,applovin,irns"
    ADPF_AdOrder="all,all,ap" FPS_AdOrder="12,22,27"
    FULAdA="http://127.0.0.1:8765/ads/images/com.example.a.png" FULAdB="http://127.0.0.1:8765/ads/images/com.example.b.png"
    PakgeA="http://127.0.0.1:8765/ads/images/com.example.c.png" PakgeB="http://127.0.0.1:8765/ads/images/com.example.d.png"
    CheckAdIcon="true" />
)";
    std::string document = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<AdConfiguration>\n";
    // Stops before an element that would leave no room for the 19-byte closing tag. The text
    // starts at 57 bytes and an element is 1,106, so three fit (3,375 bytes) and a fourth would
    // make 4,481, over the limit of 4,076.
    while (document.size() + element.size() < 4096 - 20)
        document += element;
    document += "</AdConfiguration>\n";
    // Pads 3,394 bytes to exactly 4,096. White space after the root element is legal XML, and the
    // max keeps the resize from ever cutting off the closing tag.
    document.resize(std::max<std::size_t>(document.size(), 4096), ' ');
    return document;
}

// Built on the first call and then shared by reference, so the benchmarks read the same text
// without copying it.
const std::string& Plain()
{
    static const std::string plain = FourKilobyteDocument();
    return plain;
}

// Enciphered on the first call and kept. Going through Plain() ensures that the text exists before
// it is used, whichever benchmark runs first.
const std::string& Enciphered()
{
    static const std::string cipherText = StringCipher::Encrypt(Plain(), kPhrase);
    return cipherText;
}

// Builds a new property set and order handler on each call, so their construction and destruction
// count as part of the apply cost. The callback answers false to whatever it is asked.
void ApplyLocal(const pugi::xml_document& document)
{
    AdConfigProperties properties;
    AdOrderHandler orders;
    ads::ApplyAdDocument(document, XMLType::local,
                         {properties, orders, [](const std::string&) { return false; }});
    benchmark::DoNotOptimize(orders.instance.ad_list.data());
}

void BM_Pbkdf2Floor(benchmark::State& state)
{
    // The cost depends on the lengths here. SHA-1 yields 20 bytes per derived block, so a 32-byte
    // key needs two blocks, and 1,000 iterations mean 2,000 HMAC rounds.
    std::array<unsigned char, 32> salt{};
    std::array<unsigned char, 32> key{};
    for (auto _ : state)
    {
        // Takes the iteration count from StringCipher, so the floor follows if that constant
        // changes.
        PKCS5_PBKDF2_HMAC_SHA1(kPhrase.data(), static_cast<int>(kPhrase.size()), salt.data(),
                               static_cast<int>(salt.size()), StringCipher::DerivationIterations,
                               static_cast<int>(key.size()), key.data());
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_Pbkdf2Floor)->Unit(benchmark::kMicrosecond);

void BM_Decipher4KB(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string plain = StringCipher::Decrypt(Enciphered(), kPhrase);
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetLabel(std::to_string(Plain().size()) + " bytes plain");
}
BENCHMARK(BM_Decipher4KB)->Unit(benchmark::kMicrosecond);

void BM_Parse4KB(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The parsed document is destroyed at the end of the iteration, so freeing its tree is
        // timed together with building it.
        ads::ParsedDocument parsed = ads::ParseAdDocument(Plain());
        benchmark::DoNotOptimize(parsed.document.get());
    }
}
BENCHMARK(BM_Parse4KB)->Unit(benchmark::kMicrosecond);

void BM_ParseApply4KB(benchmark::State& state)
{
    for (auto _ : state)
    {
        const ads::ParsedDocument parsed = ads::ParseAdDocument(Plain());
        ApplyLocal(*parsed.document);
    }
}
BENCHMARK(BM_ParseApply4KB)->Unit(benchmark::kMicrosecond);

// Runs the three stages in sequence. Set against BM_Pbkdf2Floor, the difference is what
// deciphering, parsing and applying add to the key derivation.
void BM_DecipherParseApply4KB(benchmark::State& state)
{
    for (auto _ : state)
    {
        const ads::ParsedDocument parsed = ads::ParseAdDocument(StringCipher::Decrypt(Enciphered(), kPhrase));
        // A null document is how a failed parse shows, so it is tested before the dereference
        // below. Text that did not decipher properly would also surface here.
        if (!parsed.document)
        {
            state.SkipWithError("the bench document did not read back");
            return;
        }
        ApplyLocal(*parsed.document);
    }
}
BENCHMARK(BM_DecipherParseApply4KB)->Unit(benchmark::kMicrosecond);

} // namespace
