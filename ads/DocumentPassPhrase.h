#pragma once
// DocumentPassPhrase: the pass phrase of the ad configuration document that this build was made with.
//
// A build setting, never source: the build writes it into a generated file of the build tree (from
// STUNTDRIVE_AD_PASSPHRASE at configure time for a release, else a random phrase per build tree; see
// cmake/AdConfigDocument.cmake), and enciphers the shipped document with the same phrase. Never log it.

#include <string_view>

namespace ads
{

std::string_view BuildDocumentPassPhrase();

} // namespace ads
