#pragma once
// Rijndael256: the Rijndael block cipher with a 256-bit block and a 256-bit key (Nb = 8, Nk = 8, Nr = 14).
//
// This is not AES: AES fixes the block at 128 bits, while the ad configuration document is enciphered
// with 256-bit blocks, and no maintained library offers that profile any more. The cipher follows the
// Rijndael description of Daemen and Rijmen (state of eight 4-byte columns, ShiftRows offsets 0, 1, 3, 4,
// the general key schedule with an extra SubWord at i mod Nk = 4) and runs table-driven: four 1 KiB
// round tables per direction replace SubBytes, ShiftRows and MixColumns with lookups and XORs.
// The result is cross-checked against libmcrypt's "rijndael-256" in the tests.
//
// Owns its expanded round keys and wipes them when destroyed. Holds no other state; a const instance
// may be used from several threads at once (the game itself only uses it on the main thread).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace EncryptStringSample
{

class Rijndael256
{
public:
    static constexpr std::size_t BlockSize = 32; // (bytes)
    static constexpr std::size_t KeySize = 32;   // (bytes)
    static constexpr int Rounds = 14;

    explicit Rijndael256(std::span<const std::uint8_t, KeySize> key);
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = delete;
    Rijndael256& operator=(const Rijndael256&) = delete;

    // One block each; in and out may be the same buffer.
    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    // Cipher block chaining over whole blocks, in place. False (data untouched) when data is not a
    // whole number of blocks; padding is the caller's business (see Pkcs7Pad).
    [[nodiscard]] bool EncryptCbc(std::span<const std::uint8_t, BlockSize> iv,
                                  std::span<std::uint8_t> data) const;
    [[nodiscard]] bool DecryptCbc(std::span<const std::uint8_t, BlockSize> iv,
                                  std::span<std::uint8_t> data) const;

private:
    static constexpr std::size_t RoundKeyWords = 8 * (Rounds + 1);
    std::uint32_t m_encryptKeys[RoundKeyWords];
    // Round keys of the equivalent inverse cipher: reversed, with InvMixColumns applied to the inner
    // rounds, so deciphering uses the same table-driven round shape as enciphering.
    std::uint32_t m_decryptKeys[RoundKeyWords];
};

// PKCS #7 padding to whole 32-byte blocks: always adds 1 to 32 bytes, each holding the count, so an
// empty text becomes one full block of padding.
[[nodiscard]] std::vector<std::uint8_t> Pkcs7Pad(std::span<const std::uint8_t> data);

// Length of the text inside deciphered, padded data; empty when the padding is not well formed (no
// whole block, a count of 0 or above 32, or padding bytes that disagree with the count). A wrong key
// shows up here, as damaged padding, most of the time.
[[nodiscard]] std::optional<std::size_t> Pkcs7UnpaddedSize(std::span<const std::uint8_t> data);

} // namespace EncryptStringSample
