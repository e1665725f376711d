#include "ads/Rijndael256.h"

#include <openssl/crypto.h>

#include <array>
#include <cstring>

namespace EncryptStringSample
{

namespace
{

// --- Tables, built by the compiler from the field arithmetic rather than typed in by hand. ---------

constexpr std::uint8_t XTime(std::uint8_t a)
{
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}

constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b)
{
    std::uint8_t product = 0;
    while (b != 0)
    {
        if (b & 1)
            product ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

// Multiplicative inverse in GF(2^8) as a^254; 0 maps to 0, as Rijndael defines.
constexpr std::uint8_t Inverse(std::uint8_t a)
{
    std::uint8_t result = 1;
    std::uint8_t power = a;
    for (int exponent = 254; exponent != 0; exponent >>= 1)
    {
        if (exponent & 1)
            result = Multiply(result, power);
        power = Multiply(power, power);
    }
    return a == 0 ? 0 : result;
}

constexpr std::uint8_t RotateByte(std::uint8_t b, int n)
{
    return static_cast<std::uint8_t>((b << n) | (b >> (8 - n)));
}

constexpr std::array<std::uint8_t, 256> MakeSBox()
{
    std::array<std::uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x)
    {
        const std::uint8_t b = Inverse(static_cast<std::uint8_t>(x));
        box[x] = static_cast<std::uint8_t>(b ^ RotateByte(b, 1) ^ RotateByte(b, 2) ^ RotateByte(b, 3) ^
                                           RotateByte(b, 4) ^ 0x63);
    }
    return box;
}

constexpr std::array<std::uint8_t, 256> kSBox = MakeSBox();

constexpr std::array<std::uint8_t, 256> MakeInverseSBox()
{
    std::array<std::uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x)
        box[kSBox[x]] = static_cast<std::uint8_t>(x);
    return box;
}

constexpr std::array<std::uint8_t, 256> kInverseSBox = MakeInverseSBox();

static_assert(kSBox[0x00] == 0x63 && kSBox[0x01] == 0x7c && kSBox[0x53] == 0xed && kSBox[0xff] == 0x16);
static_assert(kInverseSBox[0x63] == 0x00 && kInverseSBox[0x16] == 0xff);

constexpr std::uint32_t Word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    return (std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) | b3;
}

constexpr std::uint32_t RotateRight(std::uint32_t w, int n)
{
    return (w >> n) | (w << (32 - n));
}

using RoundTables = std::array<std::array<std::uint32_t, 256>, 4>;

// A state column is one big-endian word: row 0 in the top byte. Table r holds, for a byte entering
// from row r, its substituted value already multiplied into all four rows of the mixed column.
constexpr RoundTables MakeEncryptTables()
{
    RoundTables tables{};
    for (int x = 0; x < 256; ++x)
    {
        const std::uint8_t s = kSBox[x];
        const std::uint32_t column = Word(Multiply(s, 2), s, s, Multiply(s, 3));
        for (int r = 0; r < 4; ++r)
            tables[r][x] = r == 0 ? column : RotateRight(column, 8 * r);
    }
    return tables;
}

constexpr RoundTables MakeDecryptTables()
{
    RoundTables tables{};
    for (int x = 0; x < 256; ++x)
    {
        const std::uint8_t s = kInverseSBox[x];
        const std::uint32_t column = Word(Multiply(s, 14), Multiply(s, 9), Multiply(s, 13), Multiply(s, 11));
        for (int r = 0; r < 4; ++r)
            tables[r][x] = r == 0 ? column : RotateRight(column, 8 * r);
    }
    return tables;
}

constexpr RoundTables kEncryptTables = MakeEncryptTables();
constexpr RoundTables kDecryptTables = MakeDecryptTables();

// --- State helpers. ------------------------------------------------------------------------------

constexpr int kColumns = 8;  // Nb
constexpr int kKeyWords = 8; // Nk
// ShiftRows moves row r left by C_r columns; for a 256-bit block the offsets are 0, 1, 3 and 4.
constexpr int kShift1 = 1;
constexpr int kShift2 = 3;
constexpr int kShift3 = 4;

inline std::uint8_t Byte(std::uint32_t w, int row)
{
    return static_cast<std::uint8_t>(w >> (24 - 8 * row));
}

inline std::uint32_t LoadWord(const std::uint8_t* p)
{
    return Word(p[0], p[1], p[2], p[3]);
}

inline void StoreWord(std::uint32_t w, std::uint8_t* p)
{
    p[0] = static_cast<std::uint8_t>(w >> 24);
    p[1] = static_cast<std::uint8_t>(w >> 16);
    p[2] = static_cast<std::uint8_t>(w >> 8);
    p[3] = static_cast<std::uint8_t>(w);
}

inline std::uint32_t SubWord(std::uint32_t w)
{
    return Word(kSBox[Byte(w, 0)], kSBox[Byte(w, 1)], kSBox[Byte(w, 2)], kSBox[Byte(w, 3)]);
}

// InvMixColumns of one column: the decrypt tables carry InvSubBytes too, so undo it with SubBytes first.
inline std::uint32_t InverseMixColumn(std::uint32_t w)
{
    return kDecryptTables[0][kSBox[Byte(w, 0)]] ^ kDecryptTables[1][kSBox[Byte(w, 1)]] ^
           kDecryptTables[2][kSBox[Byte(w, 2)]] ^ kDecryptTables[3][kSBox[Byte(w, 3)]];
}

// One full round. Shift is +C_r for enciphering (row r comes from the column C_r to the right) and
// -C_r for deciphering; both are taken modulo Nb by the mask.
template <int S1, int S2, int S3>
inline void Round(const RoundTables& t, const std::uint32_t* in, std::uint32_t* out, const std::uint32_t* key)
{
    for (int c = 0; c < kColumns; ++c)
    {
        out[c] = t[0][Byte(in[c], 0)] ^ t[1][Byte(in[(c + S1) & 7], 1)] ^ t[2][Byte(in[(c + S2) & 7], 2)] ^
                 t[3][Byte(in[(c + S3) & 7], 3)] ^ key[c];
    }
}

// The last round has no MixColumns: substitute and shift only.
template <int S1, int S2, int S3>
inline void FinalRound(const std::array<std::uint8_t, 256>& box, const std::uint32_t* in,
                       const std::uint32_t* key, std::uint8_t* out)
{
    for (int c = 0; c < kColumns; ++c)
    {
        const std::uint32_t w = Word(box[Byte(in[c], 0)], box[Byte(in[(c + S1) & 7], 1)],
                                     box[Byte(in[(c + S2) & 7], 2)], box[Byte(in[(c + S3) & 7], 3)]);
        StoreWord(w ^ key[c], out + 4 * c);
    }
}

constexpr int kBack1 = kColumns - kShift1;
constexpr int kBack2 = kColumns - kShift2;
constexpr int kBack3 = kColumns - kShift3;

} // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, KeySize> key)
{
    // Key expansion: Nb * (Nr + 1) = 120 words. With Nk = 8 every eighth word takes RotWord, SubWord and
    // the round constant, and the word halfway between takes SubWord alone.
    std::uint32_t* w = m_encryptKeys;
    for (int i = 0; i < kKeyWords; ++i)
        w[i] = LoadWord(key.data() + 4 * i);
    std::uint8_t roundConstant = 0x01;
    for (std::size_t i = kKeyWords; i < RoundKeyWords; ++i)
    {
        std::uint32_t temp = w[i - 1];
        if (i % kKeyWords == 0)
        {
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (std::uint32_t{roundConstant} << 24);
            roundConstant = XTime(roundConstant);
        }
        else if (i % kKeyWords == 4)
        {
            temp = SubWord(temp);
        }
        w[i] = w[i - kKeyWords] ^ temp;
    }

    // Equivalent inverse cipher keys: round r of deciphering uses enciphering round Nr - r.
    for (int round = 0; round <= Rounds; ++round)
    {
        const std::uint32_t* from = m_encryptKeys + kColumns * (Rounds - round);
        std::uint32_t* to = m_decryptKeys + kColumns * round;
        const bool inner = round != 0 && round != Rounds;
        for (int c = 0; c < kColumns; ++c)
            to[c] = inner ? InverseMixColumn(from[c]) : from[c];
    }
}

Rijndael256::~Rijndael256()
{
    OPENSSL_cleanse(m_encryptKeys, sizeof(m_encryptKeys));
    OPENSSL_cleanse(m_decryptKeys, sizeof(m_decryptKeys));
}

void Rijndael256::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const
{
    std::uint32_t a[kColumns];
    std::uint32_t b[kColumns];
    for (int c = 0; c < kColumns; ++c)
        a[c] = LoadWord(in + 4 * c) ^ m_encryptKeys[c];
    const std::uint32_t* key = m_encryptKeys + kColumns;
    // Rounds 1 to 12 in pairs, so the state ping-pongs between two arrays without copies; then
    // round 13 and the final round 14.
    for (int round = 1; round < Rounds - 1; round += 2)
    {
        Round<kShift1, kShift2, kShift3>(kEncryptTables, a, b, key);
        Round<kShift1, kShift2, kShift3>(kEncryptTables, b, a, key + kColumns);
        key += 2 * kColumns;
    }
    Round<kShift1, kShift2, kShift3>(kEncryptTables, a, b, key);
    FinalRound<kShift1, kShift2, kShift3>(kSBox, b, key + kColumns, out);
}

void Rijndael256::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const
{
    std::uint32_t a[kColumns];
    std::uint32_t b[kColumns];
    for (int c = 0; c < kColumns; ++c)
        a[c] = LoadWord(in + 4 * c) ^ m_decryptKeys[c];
    const std::uint32_t* key = m_decryptKeys + kColumns;
    for (int round = 1; round < Rounds - 1; round += 2)
    {
        Round<kBack1, kBack2, kBack3>(kDecryptTables, a, b, key);
        Round<kBack1, kBack2, kBack3>(kDecryptTables, b, a, key + kColumns);
        key += 2 * kColumns;
    }
    Round<kBack1, kBack2, kBack3>(kDecryptTables, a, b, key);
    FinalRound<kBack1, kBack2, kBack3>(kInverseSBox, b, key + kColumns, out);
}

bool Rijndael256::EncryptCbc(std::span<const std::uint8_t, BlockSize> iv, std::span<std::uint8_t> data) const
{
    if (data.size() % BlockSize != 0)
        return false;
    const std::uint8_t* previous = iv.data();
    for (std::size_t offset = 0; offset < data.size(); offset += BlockSize)
    {
        std::uint8_t* block = data.data() + offset;
        for (std::size_t i = 0; i < BlockSize; ++i)
            block[i] ^= previous[i];
        EncryptBlock(block, block);
        previous = block;
    }
    return true;
}

bool Rijndael256::DecryptCbc(std::span<const std::uint8_t, BlockSize> iv, std::span<std::uint8_t> data) const
{
    if (data.size() % BlockSize != 0)
        return false;
    std::uint8_t previous[BlockSize];
    std::uint8_t current[BlockSize];
    std::memcpy(previous, iv.data(), BlockSize);
    for (std::size_t offset = 0; offset < data.size(); offset += BlockSize)
    {
        std::uint8_t* block = data.data() + offset;
        std::memcpy(current, block,
                    BlockSize); // deciphering in place overwrites the next block's chain value
        DecryptBlock(block, block);
        for (std::size_t i = 0; i < BlockSize; ++i)
            block[i] ^= previous[i];
        std::memcpy(previous, current, BlockSize);
    }
    return true;
}

std::vector<std::uint8_t> Pkcs7Pad(std::span<const std::uint8_t> data)
{
    const std::size_t padding = Rijndael256::BlockSize - data.size() % Rijndael256::BlockSize;
    std::vector<std::uint8_t> padded;
    padded.reserve(data.size() + padding);
    padded.assign(data.begin(), data.end());
    padded.insert(padded.end(), padding, static_cast<std::uint8_t>(padding));
    return padded;
}

std::optional<std::size_t> Pkcs7UnpaddedSize(std::span<const std::uint8_t> data)
{
    if (data.empty() || data.size() % Rijndael256::BlockSize != 0)
        return std::nullopt;
    const std::uint8_t count = data.back();
    if (count == 0 || count > Rijndael256::BlockSize)
        return std::nullopt;
    // Look at every padding byte, not only the last one, so damaged data is caught more often.
    std::uint8_t mismatch = 0;
    for (std::size_t i = data.size() - count; i < data.size(); ++i)
        mismatch |= static_cast<std::uint8_t>(data[i] ^ count);
    if (mismatch != 0)
        return std::nullopt;
    return data.size() - count;
}

} // namespace EncryptStringSample
