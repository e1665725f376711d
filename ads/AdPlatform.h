#pragma once
// AdPlatform: the few questions the ad layer asks of the platform services, with the answer it needs
// when a service is not installed (headless tools, tests without a platform). Main thread only.

#include <string>
#include <string_view>

namespace ads
{

// The platform is "Android" (the ad layer only shows ads and store links there). False without app
// services.
[[nodiscard]] bool IsAndroid();

// "file://" address of an absolute local path, escaped so that any byte of the path survives the web
// client's decoding ("%", "#", "?" and blanks included).
[[nodiscard]] std::string FileAddressOf(std::string_view absolutePath);

} // namespace ads
