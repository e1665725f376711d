// The enciphered-text format: round trips, fresh salt and IV, the failure cases that must give "", a
// fixed document that pins the format, and an independent reading with OpenSSL and libmcrypt.
#include "McryptReference.h"

#include "ads/StringCipher.h"
#include "CipherFixture.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using EncryptStringSample::DecryptStatus;
using EncryptStringSample::StringCipher;
using Bytes = std::vector<std::uint8_t>;

// Base64 through OpenSSL rather than our own decoder, so the tests check the encoding as well.
Bytes ReferenceBase64Decode(const std::string& text)
{
    // Four characters decode to three bytes; the three spare bytes keep the buffer non-empty even
    // for empty text.
    Bytes bytes(text.size() / 4 * 3 + 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0)
        return {};
    // EVP_DecodeBlock counts each '=' as a zero byte. For 97 bytes the text has 132 characters and
    // the call returns 99, so the two padding characters are subtracted to get 97 again.
    std::size_t padding = 0;
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it)
        ++padding;
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

std::string ReferenceBase64Encode(const Bytes& bytes)
{
    // Three bytes, or a started group of three, become four characters, and EVP_EncodeBlock also
    // writes a terminating zero. For 96 bytes that is 128 + 1; the resize below drops the
    // terminator.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Repeat(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

constexpr std::string_view kPhrase = "Lp3vQ8xZ2mK7sWd";

TEST(StringCipherTest, RoundTripsTextsOfEveryShape)
{
    // Lengths 31, 32 and 33 sit around the block edge, where the padding changes from one byte to
    // a whole block. The text with zero bytes is given its length explicitly, since construction
    // from a plain literal would stop at the first zero.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"ascii", "stunt ramps and loops"},
        {"utf-8", "Größe, vitesse, 速度 and 🚗 — all of it"},
        {"exactly one block", std::string(32, 'b')},
        {"one short of a block", std::string(31, 'c')},
        {"one past a block", std::string(33, 'd')},
        {"many blocks", Repeat("<ADDIDs AdmbBan_ID=\"x\" />\n", 200)},
        {"empty", ""},
        {"embedded zero bytes", std::string("a\0b\0c", 5)},
    };
    for (const auto& c : cases)
    {
        const std::string cipherText = StringCipher::Encrypt(c.text, kPhrase);
        ASSERT_FALSE(cipherText.empty()) << c.name;
        EXPECT_EQ(StringCipher::Decrypt(cipherText, kPhrase), c.text) << c.name;
        // Salt, IV, and the text padded up to the next whole block (a full block when already whole).
        const std::size_t expectedBytes = 64 + (c.text.size() / 32 + 1) * 32;
        // Counted on the decoded bytes: a text of 33 bytes needs 33 / 32 + 1 = 2 blocks, so 64 +
        // 64 = 128 bytes are expected.
        const Bytes bytes = ReferenceBase64Decode(cipherText);
        EXPECT_EQ(bytes.size(), expectedBytes) << c.name;
        // Encoding the decoded bytes again must give the identical string, which would expose line
        // breaks or stray bits that a decoder might overlook.
        EXPECT_EQ(ReferenceBase64Encode(bytes), cipherText) << c.name << ": not canonical padded Base64";
    }
}

TEST(StringCipherTest, EmptyTextIsSaltIvAndOnePaddingBlock)
{
    const std::string cipherText = StringCipher::Encrypt("", kPhrase);
    EXPECT_EQ(ReferenceBase64Decode(cipherText).size(), 96u);
    // 96 bytes are exactly 32 groups of three, so the 128 characters end without '='.
    EXPECT_EQ(cipherText.size(), 128u);
    // Decrypt returns "" both for this valid document and for a failure; the status from
    // TryDecrypt is what tells the two apart.
    const auto result = StringCipher::TryDecrypt(cipherText, kPhrase);
    EXPECT_EQ(result.status, DecryptStatus::Ok);
    EXPECT_EQ(result.plainText, "");
}

TEST(StringCipherTest, EveryEncryptionUsesFreshSaltAndIv)
{
    const std::string text = "the same document twice";
    const std::string first = StringCipher::Encrypt(text, kPhrase);
    const std::string second = StringCipher::Encrypt(text, kPhrase);
    EXPECT_NE(first, second);
    EXPECT_EQ(StringCipher::Decrypt(first, kPhrase), text);
    EXPECT_EQ(StringCipher::Decrypt(second, kPhrase), text);

    const Bytes a = ReferenceBase64Decode(first);
    const Bytes b = ReferenceBase64Decode(second);
    // Both must have the same length before the slices below are compared; the slices themselves
    // need at least 64 bytes.
    ASSERT_EQ(a.size(), b.size());
    // The layout is salt in bytes 0 to 31, IV in bytes 32 to 63, ciphertext after that. Comparing
    // the parts singly catches a fixed salt that a fresh IV would hide in the comparison of whole
    // texts.
    const Bytes saltA(a.begin(), a.begin() + 32), ivA(a.begin() + 32, a.begin() + 64);
    const Bytes saltB(b.begin(), b.begin() + 32), ivB(b.begin() + 32, b.begin() + 64);
    EXPECT_NE(saltA, saltB);
    EXPECT_NE(ivA, ivB);
    EXPECT_NE(saltA, ivA) << "salt and IV must be separate draws";
}

TEST(StringCipherTest, MalformedInputGivesEmptyText)
{
    const std::string valid = StringCipher::Encrypt("x", kPhrase); // 96 bytes, 128 characters
    // The expected status shows which check refuses the input. "AAAA=AAA" has a valid length, so
    // only the place of its '=' is wrong. The 88 characters decode to 66 bytes, two more than salt
    // and IV, which is no whole block; 63 bytes do not even hold salt and IV.
    const struct
    {
        const char* name;
        std::string input;
        DecryptStatus status;
    } cases[] = {
        {"empty input", "", DecryptStatus::TooShort},
        {"blanks only", " \r\n\t", DecryptStatus::TooShort},
        {"not Base64 at all", "this is not base64!", DecryptStatus::NotBase64},
        {"URL-safe alphabet", valid.substr(0, 4) + "-_" + valid.substr(6), DecryptStatus::NotBase64},
        {"byte outside ASCII", valid.substr(0, 10) + "\xc3" + valid.substr(11), DecryptStatus::NotBase64},
        {"missing padding",
         []
         {
             // 97 bytes leave one byte in the last group, hence two padding characters; cutting
             // them off leaves 130 characters, no longer a multiple of four.
             const std::string padded = ReferenceBase64Encode(Bytes(97, 1)); // ends in "=="
             return padded.substr(0, padded.size() - 2);
         }(),
         DecryptStatus::NotBase64},
        {"length not a multiple of four", valid.substr(0, 127), DecryptStatus::NotBase64},
        {"data after padding", "AAAA=AAA", DecryptStatus::NotBase64},
        {"three padding characters", "AAAAA===", DecryptStatus::NotBase64},
        {"padding alone", "====", DecryptStatus::NotBase64},
        {"63 bytes", ReferenceBase64Encode(Bytes(63, 1)), DecryptStatus::TooShort},
        {"salt and IV, no ciphertext", ReferenceBase64Encode(Bytes(64, 1)), DecryptStatus::NotWholeBlocks},
        {"half a block of ciphertext", ReferenceBase64Encode(Bytes(80, 1)), DecryptStatus::NotWholeBlocks},
        {"one block too few", valid.substr(0, 88), DecryptStatus::NotWholeBlocks},
    };
    for (const auto& c : cases)
    {
        const auto result = StringCipher::TryDecrypt(c.input, kPhrase);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.plainText, "") << c.name;
        // The short form has no status to report, so each kind of failure must come out as the
        // same empty string.
        EXPECT_EQ(StringCipher::Decrypt(c.input, kPhrase), "") << c.name;
    }
}

TEST(StringCipherTest, BlanksAnywhereInTheBase64AreSkipped)
{
    const std::string text = "wrapped by an editor";
    const std::string cipherText = StringCipher::Encrypt(text, kPhrase);
    std::string wrapped;
    for (std::size_t i = 0; i < cipherText.size(); ++i)
    {
        // The 20-byte text gives 128 characters, so one line break falls in, before index 76.
        if (i != 0 && i % 76 == 0)
            wrapped += "\r\n";
        // Index 5 lies inside a group of four characters, so a decoder that skips blanks only
        // between groups would fail here.
        if (i == 5)
            wrapped += " \t";
        wrapped += cipherText[i];
    }
    wrapped = "\n  " + wrapped + "\n";
    EXPECT_EQ(StringCipher::Decrypt(wrapped, kPhrase), text);
}

TEST(StringCipherTest, WrongPassPhraseNeverGivesThePlainText)
{
    const std::string text =
        "<AdConfiguration><ADDIDs GO_UR=\"http://127.0.0.1/game.xml\" /></AdConfiguration>";
    const std::string cipherText = StringCipher::Encrypt(text, kPhrase);
    // Near misses: changed case, a missing last character, a trailing blank, an empty phrase and a
    // changed last letter. The check is for "not the text" rather than for "", because with a
    // fresh salt on each run a wrong key may now and then pass the padding check.
    for (const std::string_view wrong :
         {"lp3vQ8xZ2mK7sWd", "Lp3vQ8xZ2mK7sW", "Lp3vQ8xZ2mK7sWd ", "", "Lp3vQ8xZ2mK7sWe"})
        EXPECT_NE(StringCipher::Decrypt(cipherText, wrong), text) << "phrase '" << wrong << "'";
    EXPECT_EQ(StringCipher::Decrypt(cipherText, kPhrase), text);
}

// --- A fixed document: made once with a fixed salt and IV, so every run sees the same bytes. -------

using cipher_fixture::kFixture;
using cipher_fixture::kFixturePhrase;
using cipher_fixture::kFixturePlain;

// The bytes run 3, 10, 17 up to 31 * 7 + 3 = 220, so nothing wraps. The stored document begins
// with them, and a change here breaks the comparison with it.
std::array<std::uint8_t, 32> FixtureSalt()
{
    std::array<std::uint8_t, 32> salt{};
    for (int i = 0; i < 32; ++i)
        salt[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return salt;
}

// Counts down from 255 in steps of five to 255 - 155 = 100, again without wrapping, and differs
// from the salt so that swapping the two would be noticed.
std::array<std::uint8_t, 32> FixtureIv()
{
    std::array<std::uint8_t, 32> iv{};
    for (int i = 0; i < 32; ++i)
        iv[i] = static_cast<std::uint8_t>(0xff - i * 5);
    return iv;
}

// Two digits make one byte, so "efbf" gives the bytes EF and BF. A single digit left at the end is
// ignored, and a pair that does not start with a hex digit makes std::stoi throw.
std::string FromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

TEST(StringCipherFixtureTest, FixedSaltAndIvReproduceTheDocument)
{
    // Pins the whole format: key derivation, cipher, padding, byte layout and Base64.
    EXPECT_EQ(StringCipher::EncryptWithSaltAndIvForTesting(kFixturePlain, kFixturePhrase, FixtureSalt(),
                                                           FixtureIv()),
              kFixture);
    // Reads the stored text rather than the one just produced, so decryption is checked against
    // the pinned bytes by itself.
    EXPECT_EQ(StringCipher::Decrypt(kFixture, kFixturePhrase), kFixturePlain);
}

TEST(StringCipherFixtureTest, AnotherPassPhraseGivesTheSameWrongResultEveryTime)
{
    // Most wrong phrases trip the padding check; this one (found by trying) passes it by chance and
    // yields unreadable text, which must decode to valid UTF-8 with replacement characters.
    const std::string passesPadding = FromHex("efbfbd2765efbfbd12efbfbd70efbfbd0bc794efbfbdefbfbd2befbfbd5347"
                                              "0eefbfbdefbfbd7c0fefbfbdefbfbd2de5b39976"
                                              "556e4cefbfbdefbfbd1c3fefbfbdefbfbde6908311efbfbdefbfbdefbfbdef"
                                              "bfbd2a56efbfbdd5955a37efbfbdefbfbd5defbf"
                                              "bd762d3674efbfbdefbfbdefbfbd4d37e18186236737efbfbd52efbfbd6374"
                                              "efbfbd184cce81354cefbfbd4aefbfbdefbfbdef"
                                              "bfbd40efbfbdefbfbd66efbfbd3747efbfbd2a0c5cefbfbdefbfbdefbfbd34"
                                              "707e15efbfbd7f0a162d6eefbfbdefbfbd2136ef"
                                              "bfbdefbfbd554f3defbfbd");
    const struct
    {
        std::string_view phrase;
        DecryptStatus status;
        std::string plainText;
    } cases[] = {
        {"Fx7kQ2mN9pLr4Tt", DecryptStatus::BadPadding, ""},
        {"fx7kQ2mN9pLr4Ts", DecryptStatus::BadPadding, ""},
        {"", DecryptStatus::BadPadding, ""},
        {cipher_fixture::kPhrasePassingPadding, DecryptStatus::Ok, passesPadding},
    };
    for (const auto& c : cases)
    {
        // The salt travels in the document, so phrase and document together fix the key; a second
        // run must give the same status and the same text.
        for (int run = 0; run < 2; ++run)
        {
            const auto result = StringCipher::TryDecrypt(kFixture, c.phrase);
            EXPECT_EQ(result.status, c.status) << c.phrase;
            EXPECT_EQ(result.plainText, c.plainText) << c.phrase;
            EXPECT_NE(result.plainText, kFixturePlain) << c.phrase;
        }
    }
}

TEST(StringCipherFixtureTest, DamagedCiphertextIsRejected)
{
    // A changed character in the last block garbles the padding; a missing block leaves a text
    // whose last block is ordinary data, not padding.
    std::string damaged(kFixture);
    // Swapping in 'B' where an 'A' already stands guarantees a real change. The sixth character
    // from the end encodes bits of the last few bytes, well inside the final 32-byte block.
    damaged[damaged.size() - 6] = damaged[damaged.size() - 6] == 'A' ? 'B' : 'A';
    EXPECT_EQ(StringCipher::TryDecrypt(damaged, kFixturePhrase).status, DecryptStatus::BadPadding);
    const Bytes bytes = ReferenceBase64Decode(std::string(kFixture));
    // Dropping exactly 32 bytes keeps the ciphertext in whole blocks, so the input gets past the
    // size checks and is refused by the padding check alone.
    const std::string shortened = ReferenceBase64Encode(Bytes(bytes.begin(), bytes.end() - 32));
    EXPECT_EQ(StringCipher::TryDecrypt(shortened, kFixturePhrase).status, DecryptStatus::BadPadding);
}

TEST(StringCipherTest, BytesThatAreNotUtf8DecodeToReplacementCharacters)
{
    const std::string fffd = "\xEF\xBF\xBD";
    // The number of replacement characters is part of the rule. E2 82 is a proper beginning of a
    // character and is replaced as one unit, while ED cannot be followed by A0, so each of those
    // three bytes is replaced on its own. Well-formed characters must come through unchanged.
    const struct
    {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"stray continuation byte", "a\x80z", "a" + fffd + "z"},
        {"byte that never starts a sequence", "\xff", fffd},
        {"overlong encoding of '/'", "\xc0\xaf", fffd + fffd},
        {"surrogate half", "\xed\xa0\x80", fffd + fffd + fffd},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"sequence cut by the end", "ok\xe2\x82", "ok" + fffd},
        {"sequence cut by ASCII", "\xe2\x82x", fffd + "x"},
        {"valid four-byte character", "\xf0\x9f\x9a\x97", "\xf0\x9f\x9a\x97"},
        {"valid three-byte character", "\xe2\x82\xac", "\xe2\x82\xac"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringCipher::Decrypt(StringCipher::Encrypt(c.bytes, kPhrase), kPhrase), c.text) << c.name;
}

// --- An independent reading of the format: OpenSSL's PBKDF2 and libmcrypt's rijndael-256. ----------

std::array<std::uint8_t, 32> ReferenceKey(std::string_view phrase, const std::uint8_t* salt)
{
    // Derives the key as the format requires: PBKDF2 with HMAC-SHA1 over the phrase's bytes, a
    // salt of 32 bytes, 1000 iterations and a 32-byte result. salt must point to at least 32
    // readable bytes. OpenSSL returns 1 on success.
    std::array<std::uint8_t, 32> key{};
    EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(phrase.data(), static_cast<int>(phrase.size()), salt, 32, 1000, 32,
                                     key.data()),
              1);
    return key;
}

TEST(StringCipherTest, FormatAgreesWithAnIndependentImplementation)
{
    using testing_support::McryptDirection;
    using testing_support::McryptRijndael256;
    // These 55 bytes need 9 bytes of padding to fill two blocks, which gives the 64 bytes of
    // ciphertext expected below.
    const std::string text = "Rijndael-256 in CBC with PKCS #7, salt first, IV second";

    // Ours enciphers, the reference deciphers.
    const Bytes ours = ReferenceBase64Decode(StringCipher::Encrypt(text, kPhrase));
    ASSERT_EQ(ours.size(), 64u + 64u);
    // The first 32 bytes of the decoded document are its salt, so the reference key comes from the
    // document and the phrase alone.
    const auto key = ReferenceKey(kPhrase, ours.data());
    const auto plain =
        McryptRijndael256(McryptDirection::Decrypt, "cbc", key, Bytes(ours.begin() + 32, ours.begin() + 64),
                          Bytes(ours.begin() + 64, ours.end()));
    ASSERT_TRUE(plain.has_value());
    // The last byte holds the padding count, here 9. It is asserted before it is used as an
    // iterator offset, since a wrong value could reach beyond the text.
    const std::size_t padding = plain->back();
    ASSERT_EQ(padding, 64u - text.size());
    EXPECT_EQ(std::string(plain->begin(), plain->end() - static_cast<std::ptrdiff_t>(padding)), text);

    // The reference enciphers, ours deciphers.
    Bytes salt(32), iv(32);
    for (int i = 0; i < 32; ++i)
    {
        salt[i] = static_cast<std::uint8_t>(200 - i);
        iv[i] = static_cast<std::uint8_t>(i * 3);
    }
    Bytes padded(text.begin(), text.end());
    // libmcrypt adds no padding, so nine bytes of value 9 are appended by hand to reach 64.
    padded.insert(padded.end(), padding, static_cast<std::uint8_t>(padding));
    const auto theirKey = ReferenceKey(kPhrase, salt.data());
    const auto cipher = McryptRijndael256(McryptDirection::Encrypt, "cbc", theirKey, iv, padded);
    ASSERT_TRUE(cipher.has_value());
    Bytes document;
    // The order is the format itself: 32 bytes of salt, 32 of IV, then 64 of ciphertext. Built
    // here without StringCipher, the document proves that Decrypt does not depend on something
    // only Encrypt would write.
    for (const Bytes* part : std::initializer_list<const Bytes*>{&salt, &iv, &*cipher})
        document.insert(document.end(), part->begin(), part->end());
    EXPECT_EQ(StringCipher::Decrypt(ReferenceBase64Encode(document), kPhrase), text);
}

} // namespace
