// Rijndael with 256-bit blocks against libmcrypt's "rijndael-256", and the PKCS #7 padding rules.
#include "McryptReference.h"

#include "ads/Rijndael256.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

using EncryptStringSample::Pkcs7Pad;
using EncryptStringSample::Pkcs7UnpaddedSize;
using EncryptStringSample::Rijndael256;
using testing_support::McryptDirection;
using testing_support::McryptRijndael256;
using Bytes = std::vector<std::uint8_t>;

Bytes RandomBytes(std::mt19937& random, std::size_t count)
{
    // The distribution draws int because the standard does not define uniform_int_distribution for
    // 8-bit types; the range 0 to 255 makes the cast lossless.
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(byte(random));
    return bytes;
}

// The result is a view with a compile-time length: bytes must hold at least 32 elements and
// outlive the span. The size is not checked here.
std::span<const std::uint8_t, 32> Fixed32(const Bytes& bytes)
{
    return std::span<const std::uint8_t, 32>(bytes.data(), 32);
}

TEST(Rijndael256Test, BlocksAgreeWithMcryptOnRandomKeys)
{
    // A fixed seed repeats the same keys and blocks on each run, so the trial number in a failure
    // message is enough to find the case again.
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 200; ++trial)
    {
        const Bytes key = RandomBytes(random, 32);
        const Bytes plain = RandomBytes(random, 32);
        const Rijndael256 cipher(Fixed32(key));
        Bytes ours(32);
        cipher.EncryptBlock(plain.data(), ours.data());
        // ECB over a single block is the bare block cipher, which keeps chaining and padding out
        // of this comparison.
        const auto reference = McryptRijndael256(McryptDirection::Encrypt, "ecb", key, {}, plain);
        ASSERT_TRUE(reference.has_value());
        ASSERT_EQ(ours, *reference) << "trial " << trial;
        // By now ours is known to equal libmcrypt's ciphertext, so this checks decryption against
        // a confirmed input and not merely against our own encryption.
        Bytes back(32);
        cipher.DecryptBlock(ours.data(), back.data());
        ASSERT_EQ(back, plain) << "trial " << trial;
    }
}

// Known answers in both directions: what we encipher libmcrypt deciphers, and the other way round, with
// random keys, IVs and messages of lengths around the block edges.
class Rijndael256CbcTest : public testing::TestWithParam<std::size_t>
{
};

TEST_P(Rijndael256CbcTest, AgreesWithMcryptInBothDirections)
{
    const std::size_t length = GetParam();
    // Each length has its own seed, 1033 for length 33 for instance, so a single parameter can be
    // run alone and still see the same data.
    std::mt19937 random(static_cast<unsigned>(1000 + length));
    for (int trial = 0; trial < 8; ++trial)
    {
        const Bytes key = RandomBytes(random, 32);
        const Bytes iv = RandomBytes(random, 32);
        // Padding comes first because both sides need whole blocks: length 0 becomes 32 bytes and
        // length 4103 becomes 4128.
        const Bytes padded = Pkcs7Pad(RandomBytes(random, length));
        const Rijndael256 cipher(Fixed32(key));

        // EncryptCbc works in place, so it gets a copy; padded stays intact for libmcrypt and for
        // the comparisons below.
        Bytes ours = padded;
        ASSERT_TRUE(cipher.EncryptCbc(Fixed32(iv), ours));
        const auto theirs = McryptRijndael256(McryptDirection::Encrypt, "cbc", key, iv, padded);
        ASSERT_TRUE(theirs.has_value());
        ASSERT_EQ(ours, *theirs) << "length " << length << " trial " << trial;

        const auto theyRead = McryptRijndael256(McryptDirection::Decrypt, "cbc", key, iv, ours);
        ASSERT_TRUE(theyRead.has_value());
        EXPECT_EQ(*theyRead, padded);
        Bytes weRead = *theirs;
        ASSERT_TRUE(cipher.DecryptCbc(Fixed32(iv), weRead));
        EXPECT_EQ(weRead, padded);
    }
}

INSTANTIATE_TEST_SUITE_P(MessageLengths, Rijndael256CbcTest,
                         testing::Values(0u, 1u, 31u, 32u, 33u, 63u, 64u, 100u, 1000u, 4103u));

TEST(Rijndael256Test, CbcRefusesPartialBlocksAndLeavesThemAlone)
{
    const Bytes key(32, 7);
    const Bytes iv(32, 9);
    const Rijndael256 cipher(Fixed32(key));
    for (const std::size_t size : {1u, 31u, 33u, 95u})
    {
        // The untouched original shows that a refusal happens before the first byte is written.
        // Size 95 matters here: two whole blocks could have been processed before the partial one
        // was noticed.
        const Bytes original(size, 0x5a);
        Bytes data = original;
        EXPECT_FALSE(cipher.EncryptCbc(Fixed32(iv), data)) << size;
        EXPECT_FALSE(cipher.DecryptCbc(Fixed32(iv), data)) << size;
        EXPECT_EQ(data, original) << size;
    }
}

TEST(Pkcs7Test, PadsToTheNextWholeBlockWithTheCount)
{
    struct Case
    {
        std::size_t length;
        std::size_t paddedLength;
    };
    for (const Case c : {Case{0, 32}, Case{1, 32}, Case{31, 32}, Case{32, 64}, Case{33, 64}, Case{64, 96}})
    {
        const Bytes text(c.length, 'x');
        const Bytes padded = Pkcs7Pad(text);
        ASSERT_EQ(padded.size(), c.paddedLength) << c.length;
        // For length 33 this is 64 - 33 = 31 bytes holding 31; for length 32 it is a further block
        // of 32 bytes holding 32.
        const std::size_t count = c.paddedLength - c.length;
        for (std::size_t i = c.length; i < padded.size(); ++i)
            EXPECT_EQ(padded[i], count) << c.length;
        EXPECT_EQ(Pkcs7UnpaddedSize(padded), c.length);
    }
}

TEST(Pkcs7Test, RejectsMalformedPadding)
{
    const auto block = [](std::uint8_t fill, std::uint8_t last)
    {
        Bytes b(32, fill);
        b.back() = last;
        return b;
    };
    Bytes disagreeing = block(4, 4);
    disagreeing[29] = 3; // the count says four bytes of 4; the third from last holds 3
    // Each case isolates one rule. In the 31 bytes of 1 the count is valid and only the size is
    // wrong; in the block of 33s all bytes agree and only the range check can refuse it.
    const struct
    {
        const char* name;
        Bytes data;
    } cases[] = {
        {"empty", {}},
        {"partial block", Bytes(31, 1)},
        {"count zero", block(0, 0)},
        {"count above the block", block(33, 33)},
        {"count of 255", block(255, 255)},
        {"a padding byte disagrees", disagreeing},
        {"first of 32 padding bytes disagrees",
         []
         {
             Bytes b(32, 32);
             b[0] = 31;
             return b;
         }()},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Pkcs7UnpaddedSize(c.data).has_value()) << c.name;
    EXPECT_EQ(Pkcs7UnpaddedSize(Bytes(32, 32)), 0u); // a whole block of padding is an empty text
}

} // namespace
