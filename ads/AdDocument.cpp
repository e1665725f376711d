#include "ads/AdDocument.h"

#include "ads/AdConfigKeys.h"

#include <pugixml.hpp>

#include <string>

namespace ads
{

namespace
{

std::string_view ValueOf(const pugi::xml_node& element, std::string_view name)
{
    // Attribute names are compared exactly; pugixml wants a terminated name.
    const std::string key(name);
    return element.attribute(key.c_str()).value();
}

bool Has(const pugi::xml_node& element, std::string_view name)
{
    const std::string key(name);
    return static_cast<bool>(element.attribute(key.c_str()));
}

// A copy that may set a text key and lacks it clears it, so one copy can withdraw an identifier.
template <std::size_t N>
void ApplyTexts(const pugi::xml_node& element, const TextKey (&keys)[N], AdConfigProperties& p)
{
    for (const TextKey& key : keys)
        p.*key.property = std::string(ValueOf(element, key.attribute));
}

void ApplyOrderLists(const pugi::xml_node& element, AdOrderHandler& orders)
{
    for (std::int32_t list = 0; list < kOrderListCount; ++list)
    {
        const OrderListKey& key = kOrderListKeys[list];
        // A refused list (too long) counts as absent: the list takes its default.
        if (!Has(element, key.attribute) || !ReplaceOrderList(orders, list, ValueOf(element, key.attribute)))
            ReplaceOrderList(orders, list, key.defaultValue);
    }
}

void ApplyCheckAdIcon(const pugi::xml_node& element, XMLType stage, const ApplyTarget& target)
{
    if (!Has(element, kCheckAdIconKey))
        return;
    AdConfigProperties& p = target.properties;
    if (stage == XMLType::local)
    {
        // The shipped copy can only switch cross-promotion off: it is never fresh enough to vouch for
        // the promoted apps.
        p.checkAdIcon = false;
        return;
    }
    const std::string_view value = ValueOf(element, kCheckAdIconKey);
    if (IsFlagTrue(value))
    {
        p.checkAdIcon = true;
        RebuildPromotionLists(p, target.isAppPresent);
    }
    else if (stage == XMLType::Global && value.find_first_of("nN") != std::string_view::npos)
    {
        p.Iconlist.clear();
        p.checkAdIcon = false;
    }
}

void ApplyElement(const pugi::xml_node& element, XMLType stage, const ApplyTarget& target)
{
    AdConfigProperties& p = target.properties;
    if (stage == XMLType::local || stage == XMLType::Global)
    {
        if (Has(element, kCheckAdmobKey))
            p.checkAdmob = stage == XMLType::Global && IsFlagTrue(ValueOf(element, kCheckAdmobKey));
        for (const FlagKey& key : kSkipFlagKeys)
        {
            if (!Has(element, key.attribute))
                continue;
            const bool value = IsFlagTrue(ValueOf(element, key.attribute));
            p.*key.property = value;
            if (key.attribute == kLevelMainKey)
                p.Check_AllOff = value;
        }
        ApplyTexts(element, kIdentifierKeys, p);
        if (stage == XMLType::Global && p.checkAdmob)
            ApplyOrderLists(element, target.orders);
        ApplyTexts(element, kAddressKeys, p);
    }
    if (stage == XMLType::local || stage == XMLType::Acount)
        ApplyOrderLists(element, target.orders);
    ApplyTexts(element, kFullscreenKeys, p);
    ApplyTexts(element, kIconKeys, p);
    ApplyCheckAdIcon(element, stage, target);
}

} // namespace

ParsedDocument ParseAdDocument(std::string_view text)
{
    if (text.size() > kMaxDocumentBytes)
        return {nullptr, "document of " + std::to_string(text.size()) + " bytes is larger than " +
                             std::to_string(kMaxDocumentBytes)};
    auto document = std::make_shared<pugi::xml_document>();
    // The deciphered text is UTF-8 whatever its declaration says, as the cipher hands it over.
    const pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        return {nullptr, result.description()};
    if (!document->document_element())
        return {nullptr, "No document element found"};
    return {std::move(document), {}};
}

int ApplyAdDocument(const pugi::xml_document& document, XMLType stage, const ApplyTarget& target)
{
    int applied = 0;
    const std::string elementName(kElementName);
    for (const pugi::xml_node& element : document.document_element().children(elementName.c_str()))
    {
        ApplyElement(element, stage, target);
        ++applied;
    }
    return applied;
}

} // namespace ads
