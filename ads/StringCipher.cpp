/*
 * Enciphering pads the text, ciphers it behind a salt and IV header and writes the whole as
 * Base64; deciphering walks those steps backwards and stops at the first one that fails, which
 * decides the reported status. Both directions derive the key anew from the pass phrase and the
 * salt in the header, so the text carries everything but the pass phrase. Nothing is kept between
 * calls. The Base64 and UTF-8 helpers are written out here, while key derivation, random bytes and
 * wiping come from OpenSSL.
 */
#include "ads/StringCipher.h"

#include "ads/Rijndael256.h"
#include "host/core/Log.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <vector>

namespace EncryptStringSample
{

namespace
{

constexpr std::size_t kSaltSize = StringCipher::SaltSize;
constexpr std::size_t kIvSize = Rijndael256::BlockSize;
// The ciphertext starts at this offset: 32 bytes of salt plus 32 of IV make 64.
constexpr std::size_t kHeaderSize = kSaltSize + kIvSize;
// One Keysize sizes the key, the salt and the IV, so these checks stop the build if it drifts from
// what the cipher takes.
static_assert(StringCipher::Keysize / 8 == Rijndael256::KeySize);
static_assert(StringCipher::Keysize / 8 == Rijndael256::BlockSize);

using Key = std::array<std::uint8_t, Rijndael256::KeySize>;

// Wipes the derived key however the function that holds it returns.
class KeyGuard
{
public:
    // Holds a reference, not a copy, so the guard must be declared after the key it wipes: locals
    // die in reverse order, and the key is then still alive.
    explicit KeyGuard(Key& key) : m_key(key) {}
    // OPENSSL_cleanse is used because a plain memset on memory about to die may be optimised away.
    ~KeyGuard() { OPENSSL_cleanse(m_key.data(), m_key.size()); }
    KeyGuard(const KeyGuard&) = delete;
    KeyGuard& operator=(const KeyGuard&) = delete;

private:
    Key& m_key;
};

[[nodiscard]] bool DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t, kSaltSize> salt,
                             Key& key)
{
    // OpenSSL takes the length as an int; a longer pass phrase would not survive the cast below.
    if (passPhrase.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    return PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                                  static_cast<int>(salt.size()), StringCipher::DerivationIterations,
                                  static_cast<int>(key.size()), key.data()) == 1;
}

// --- Base64, standard alphabet with padding. -------------------------------------------------------

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Turns each three bytes into four symbols of six bits. The smallest enciphered document, 64
// header bytes and one 32-byte block, is 96 bytes and becomes 128 symbols without any '='.
std::string EncodeBase64(std::span<const std::uint8_t> bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    // One or two bytes may remain. A single 0x4D gives 19 and 16, written "TQ=="; two bytes give
    // three symbols and one '='.
    const std::size_t rest = bytes.size() - i;
    if (rest != 0)
    {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2)
            group |= std::uint32_t{bytes[i + 1]} << 8;
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Line breaks and blanks may stand anywhere (documents get wrapped and hand-edited); everything else
// must be the alphabet followed by the padding that makes the length a multiple of four.
bool IsBase64Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Collects six bits per symbol and emits a byte once eight are there. For "TQ==" the values 19 and
// 16 make 1232 with 12 bits held; shifting off the 4 spare bits leaves 77, or 0x4D. Empty or blank
// text is valid and gives no bytes, so TryDecrypt reports it as TooShort.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t symbols = 0;
    std::size_t padding = 0;
    for (const char c : text)
    {
        if (IsBase64Blank(c))
            continue;
        if (c == '=')
        {
            ++padding;
            continue;
        }
        const int sextet = SextetOf(c);
        if (sextet < 0 || padding != 0) // a foreign character, or data after the padding
            return std::nullopt;
        ++symbols;
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        bitCount += 6;
        if (bitCount >= 8)
        {
            bitCount -= 8;
            // Bits already emitted stay in the upper part of the accumulator; the cast to eight
            // bits drops them, so no masking is needed.
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    // One or two '=' complete the last group of four; a single leftover symbol can carry no byte.
    // Leftover low bits of the last symbol are not checked, as common decoders do not check them.
    if (padding > 2 || (symbols + padding) % 4 != 0)
        return std::nullopt;
    return bytes;
}

// --- UTF-8 decoding. -------------------------------------------------------------------------------

// Copies well-formed UTF-8 and replaces each maximal ill-formed part by U+FFFD, the way a standard text
// decoder turns bytes into text; a document deciphered with the wrong key then still reads as text.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes)
{
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size())
    {
        const std::uint8_t lead = bytes[i];
        // Stays 0 for bytes that cannot start a character: 0x80 to 0xC1 and 0xF5 to 0xFF.
        std::size_t length = 0;
        std::uint8_t low = 0x80; // allowed range of the second byte (excludes overlongs and surrogates)
        std::uint8_t high = 0xBF;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        if (length == 0)
        {
            text += kReplacement;
            ++i;
            continue;
        }
        // Counts the accepted bytes, the lead included, so the loop moves on by at least one. In
        // E2 82 41 the first two are accepted and 41 stops the scan: the pair becomes one U+FFFD
        // and 41 is then read afresh as "A".
        std::size_t good = 1;
        while (good < length && i + good < bytes.size())
        {
            const std::uint8_t b = bytes[i + good];
            const std::uint8_t from = good == 1 ? low : 0x80;
            const std::uint8_t to = good == 1 ? high : 0xBF;
            if (b < from || b > to)
                break;
            ++good;
        }
        if (good == length)
            text.append(reinterpret_cast<const char*>(bytes.data() + i), length);
        else
            text += kReplacement;
        i += good;
    }
    return text;
}

// A view without a copy, valid only as long as the text behind it.
std::span<const std::uint8_t> BytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Lays out salt, IV and padded text in one buffer, then ciphers only the part after the header.
// Salt and IV must stay readable, as TryDecrypt needs them before it can decipher anything.
std::string EncryptWith(std::string_view plainText, std::string_view passPhrase,
                        std::span<const std::uint8_t, kSaltSize> salt,
                        std::span<const std::uint8_t, kIvSize> iv)
{
    Key key{};
    KeyGuard keyGuard(key);
    if (!DeriveKey(passPhrase, salt, key))
    {
        host::LogError("StringCipher: key derivation failed");
        return {};
    }
    const Rijndael256 cipher(key);

    std::vector<std::uint8_t> document(salt.begin(), salt.end());
    document.insert(document.end(), iv.begin(), iv.end());
    const std::vector<std::uint8_t> padded = Pkcs7Pad(BytesOf(plainText));
    document.insert(document.end(), padded.begin(), padded.end());
    if (!cipher.EncryptCbc(iv, std::span(document).subspan(kHeaderSize)))
        return {}; // cannot happen: the padding makes whole blocks
    return EncodeBase64(document);
}

} // namespace

// Its 32 bytes fit a salt as well as an IV, so Encrypt calls it once for each.
std::optional<std::array<std::uint8_t, StringCipher::Keysize / 8>>
StringCipher::Generate256BitsOfRandomEntropy()
{
    std::array<std::uint8_t, Keysize / 8> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    {
        host::LogError("StringCipher: the secure random generator failed");
        return std::nullopt;
    }
    return bytes;
}

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase)
{
    // Two separate draws: salt and IV never share bytes of one random block.
    const auto salt = Generate256BitsOfRandomEntropy();
    const auto iv = Generate256BitsOfRandomEntropy();
    if (!salt || !iv)
        return {};
    return EncryptWith(plainText, passPhrase, *salt, *iv);
}

std::string StringCipher::EncryptWithSaltAndIvForTesting(std::string_view plainText,
                                                         std::string_view passPhrase,
                                                         std::span<const std::uint8_t, SaltSize> salt,
                                                         std::span<const std::uint8_t, SaltSize> iv)
{
    return EncryptWith(plainText, passPhrase, salt, iv);
}

// The order of the checks matters: each step relies on the sizes the one before has established,
// and the costly key derivation runs only once the layout is known to be right.
DecryptResult StringCipher::TryDecrypt(std::string_view cipherText, std::string_view passPhrase)
{
    std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(cipherText);
    if (!bytes)
        return {DecryptStatus::NotBase64, {}};
    // Must come before the fixed-size subspans below, which are undefined on a buffer shorter than
    // 64 bytes.
    if (bytes->size() < kHeaderSize)
        return {DecryptStatus::TooShort, {}};
    const std::span<std::uint8_t> all(*bytes);
    const std::span<const std::uint8_t, kSaltSize> salt = all.subspan<0, kSaltSize>();
    const std::span<const std::uint8_t, kIvSize> iv = all.subspan<kSaltSize, kIvSize>();
    // This span is writable because DecryptCbc works in place: the decoded buffer ends up holding
    // the padded text, while the salt and IV in front of it stay as they were.
    const std::span<std::uint8_t> ciphertext = all.subspan(kHeaderSize);
    // Emptiness needs its own test, since 0 % 32 is 0 and would pass as whole blocks. A 96-byte
    // document leaves 32 bytes and passes; one of 100 leaves 36 and is refused.
    if (ciphertext.empty() || ciphertext.size() % Rijndael256::BlockSize != 0)
        return {DecryptStatus::NotWholeBlocks, {}};

    Key key{};
    KeyGuard keyGuard(key);
    if (!DeriveKey(passPhrase, salt, key))
    {
        host::LogError("StringCipher: key derivation failed");
        return {DecryptStatus::SystemFailure, {}};
    }
    const Rijndael256 cipher(key);
    if (!cipher.DecryptCbc(iv, ciphertext))
        return {DecryptStatus::NotWholeBlocks, {}};
    // The padding is the only thing checked after deciphering, so Ok means that it was well
    // formed, not that the text makes sense.
    const std::optional<std::size_t> size = Pkcs7UnpaddedSize(ciphertext);
    if (!size)
        return {DecryptStatus::BadPadding, {}};
    // Drops the padding and copies the text out, so the result does not depend on the local
    // buffer.
    return {DecryptStatus::Ok, DecodeUtf8(ciphertext.first(*size))};
}

// An enciphered empty text and a failure both come back as ""; a caller that must tell them apart
// needs TryDecrypt.
std::string StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase)
{
    return TryDecrypt(cipherText, passPhrase).plainText;
}

// Returns string literals, which the caller must not free.
const char* Describe(DecryptStatus status)
{
    switch (status)
    {
    case DecryptStatus::Ok:
        return "deciphered";
    case DecryptStatus::NotBase64:
        return "the input is not Base64 text";
    case DecryptStatus::TooShort:
        return "the input is too short to be an enciphered document";
    case DecryptStatus::NotWholeBlocks:
        return "the input is not a whole number of cipher blocks (truncated or damaged)";
    case DecryptStatus::BadPadding:
        return "wrong pass phrase or damaged document";
    case DecryptStatus::SystemFailure:
        return "the key derivation failed";
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // when a new status lacks a case.
    return "unknown failure";
}

} // namespace EncryptStringSample
