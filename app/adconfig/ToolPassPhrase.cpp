// The publisher's tool links the game's configuration reader but not the build's document pass
// phrase: it deciphers only with the phrase its user gives, so the tool binary holds no secret.
#include "ads/DocumentPassPhrase.h"

namespace ads
{

std::string_view BuildDocumentPassPhrase()
{
    return {};
}

} // namespace ads
