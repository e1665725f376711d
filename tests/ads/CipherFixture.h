#pragma once
// CipherFixture: one document enciphered once with a fixed salt and IV, so every run of the cipher and
// tool tests sees the same bytes; "wrong phrase 268" is a wrong pass phrase that passes its padding
// check by chance (found by trying).

#include <string_view>

namespace cipher_fixture
{

inline constexpr std::string_view kFixturePhrase = "Fx7kQ2mN9pLr4Ts";
inline constexpr std::string_view kFixturePlain =
    "<AdConfiguration><ADDIDs AdmbBan_ID=\"fixture-banner\" "
    "GO_UR=\"http://127.0.0.1:8765/ads/game.xml\" /></AdConfiguration>";
inline constexpr std::string_view kFixture =
    "AwoRGB8mLTQ7QklQV15lbHN6gYiPlp2kq7K5wMfO1dz/+vXw6+bh3NfSzcjDvrm0r6qloJuWkYyHgn14c25pZLXQ6y"
    "TqstLv3ynDJwYVlaSmYpfzfb3gBTxMQOn2QbAOJqBN1OIr8xtPStj3uMBAB9oSML4zMQzagXWejgPGnz3xN2MfAyoY"
    "CatqPwISGChtM6XrNoyVPV7U96RyKfHpGNZAIgOEv0DiYTOiZNPbmDKCTO8eZAGytDV+e1GCdPJZ";
inline constexpr std::string_view kPhrasePassingPadding = "wrong phrase 268";

} // namespace cipher_fixture
