#pragma once
// StringCipher: turns a text into a self-contained enciphered text and back with a pass phrase; the
// ad configuration document travels and lies on the device only in this form.
//
// Enciphered text = Base64 (standard alphabet, padded) of salt (32 bytes) | IV (32 bytes) | ciphertext,
// where key = PBKDF2-HMAC-SHA1(pass phrase, salt, 1000 iterations, 32 bytes) and the ciphertext is
// Rijndael with 256-bit block and key, CBC, PKCS #7 padding, of the UTF-8 text. docs/ad-configuration.md
// describes the format and the publisher's tool.
//
// Stateless: every function is static. Main thread only, because a system failure is reported through
// the host log; the cipher itself shares nothing between calls. Derived keys and round keys are wiped
// after use.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace EncryptStringSample
{

// Why deciphering failed. The game only needs "it failed"; the publisher's tool tells the user which.
enum class DecryptStatus
{
    Ok,
    NotBase64,      // characters outside the alphabet, misplaced or missing padding
    TooShort,       // fewer than the 64 bytes of salt and IV
    NotWholeBlocks, // no ciphertext, or ciphertext that is not a whole number of 32-byte blocks
    BadPadding,     // wrong pass phrase or damaged data
    SystemFailure,  // the key derivation failed
};

struct DecryptResult
{
    DecryptStatus status = DecryptStatus::SystemFailure;
    std::string plainText; // empty unless status is Ok
};

class StringCipher
{
public:
    static constexpr int Keysize = 256; // key and block size (bits)
    static constexpr int DerivationIterations = 1000;
    static constexpr std::size_t SaltSize = Keysize / 8; // (bytes); the IV has the same size

    // The enciphered text, fresh salt and IV every call. "" only when the system's random source or key
    // derivation fails (logged); a real result is never empty.
    [[nodiscard]] static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);

    // The plain text, or "" on every failure (the configuration reader then fails to parse the empty
    // document and stops that stage). Bytes that are not valid UTF-8 come back as U+FFFD.
    [[nodiscard]] static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);

    // Same as Decrypt, with the reason of a failure; an empty document deciphers to Ok with "".
    [[nodiscard]] static DecryptResult TryDecrypt(std::string_view cipherText, std::string_view passPhrase);

    // 32 bytes from the operating system's cryptographically secure generator; empty (logged) when it
    // cannot deliver.
    [[nodiscard]] static std::optional<std::array<std::uint8_t, Keysize / 8>>
    Generate256BitsOfRandomEntropy();

    // Enciphers with the given salt and IV instead of fresh random ones. Only for reproducible test
    // documents: a fixed salt and IV must never be used for a real document.
    [[nodiscard]] static std::string
    EncryptWithSaltAndIvForTesting(std::string_view plainText, std::string_view passPhrase,
                                   std::span<const std::uint8_t, SaltSize> salt,
                                   std::span<const std::uint8_t, SaltSize> iv);
};

// A short description of a status for messages ("wrong pass phrase or damaged document", ...).
[[nodiscard]] const char* Describe(DecryptStatus status);

} // namespace EncryptStringSample
