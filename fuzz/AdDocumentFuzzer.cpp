// libFuzzer target over what the reader does with a downloaded copy: decipher, parse, apply in each
// stage. The first byte picks the road in (mod 3):
//   0  the rest is an enciphered copy: decipher with the fuzz phrase, then parse and apply;
//   1  the rest is a plain document: parse and apply;
//   2  the rest is a plain document that is first enciphered (fixed salt and IV) and deciphered, so the
//      cipher sees every length and byte the fuzzer makes up.
// After each copy the order table and the lists must still be what the format allows.
#include "FuzzChecks.h"
#include "ads/AdConfigKeys.h"
#include "ads/AdDocument.h"
#include "ads/StringCipher.h"
#include "host/core/Log.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

constexpr std::string_view kPhrase = "FuzzPhrase12345";


void CheckInvariants(const AdConfigProperties& properties, const AdOrderHandler& orders)
{
    std::array<std::int32_t, ads::kOrderListCount> next{};
    for (const AdOrderData& row : orders.instance.ad_list)
    {
        fuzz::Require(row.AdOrder >= 0 && row.AdOrder < ads::kOrderListCount, "list number in range");
        // Rows of one list were appended together, with positions counting up from 0.
        fuzz::Require(row.AdNumber == next[static_cast<std::size_t>(row.AdOrder)]++, "positions count up from 0");
    }
    for (const std::int32_t count : next)
        fuzz::Require(count >= 1, "every list has at least one piece after a local copy");
    fuzz::Require(properties.Iconlist.size() <= 11, "at most ten icons and the first house image");
    fuzz::Require(properties.FullInst_list.size() <= 5, "at most five house images");
    for (const std::string& address : properties.Iconlist)
        fuzz::Require(ads::PackageFromAddress(address, ".").has_value(), "listed addresses name a package");
}

void ApplyAllStages(std::string_view plain)
{
    const ads::ParsedDocument parsed = ads::ParseAdDocument(plain);
    if (!parsed.document)
    {
        fuzz::Require(!parsed.error.empty(), "a failed parse says why");
        return;
    }
    AdConfigProperties properties;
    AdOrderHandler orders;
    // Deterministic "installed" answers, so both branches of the promotion filter are reached.
    const ads::ApplyTarget target{properties, orders,
                                  [](const std::string& package) { return package.size() % 2 == 0; }};
    for (const XMLType stage : {XMLType::local, XMLType::Acount, XMLType::Global})
    {
        if (ads::ApplyAdDocument(*parsed.document, stage, target) == 0)
            return; // no "ADDIDs" element: nothing changes in any stage
        CheckInvariants(properties, orders);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    host::SetLogEchoLevel(host::LogLevel::Error); // the cipher's warnings would drown the fuzzer's output
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3)
    {
    case 0:
        ApplyAllStages(EncryptStringSample::StringCipher::Decrypt(rest, kPhrase));
        break;
    case 1:
        ApplyAllStages(rest);
        break;
    default:
    {
        std::array<std::uint8_t, 32> salt{};
        std::array<std::uint8_t, 32> iv{};
        salt.fill(0x5a);
        iv.fill(0xa5);
        const std::string cipherText =
            EncryptStringSample::StringCipher::EncryptWithSaltAndIvForTesting(rest, kPhrase, salt, iv);
        fuzz::Require(!cipherText.empty(), "enciphering succeeds");
        ApplyAllStages(EncryptStringSample::StringCipher::Decrypt(cipherText, kPhrase));
        break;
    }
    }
    return 0;
}
