/*
 * Wraps the platform check so that absent app services read as not Android, and builds file
 * addresses by percent-escaping the path byte by byte.
 */
#include "ads/AdPlatform.h"

#include "host/platform/AppServices.h"
#include "host/platform/Services.h"

namespace ads
{

bool IsAndroid()
{
    const host::AppServices* app = host::Platform().app;
    return app != nullptr && app->IsAndroid();
}

std::string FileAddressOf(std::string_view absolutePath)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (const char c : absolutePath)
    {
        // Where char is signed, a byte above 127 would be negative and index outside kHex;
        // unsigned, 0xC3 becomes "%C3" and a blank "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '/' || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~';
        if (plain)
        {
            address.push_back(c);
        }
        else
        {
            address.push_back('%');
            address.push_back(kHex[byte >> 4]);
            address.push_back(kHex[byte & 0xF]);
        }
    }
    return address;
}

} // namespace ads
