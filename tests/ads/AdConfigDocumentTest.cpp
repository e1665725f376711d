// The build's own ad document: the enciphered copy in streaming-assets reads back, with this build
// tree's pass phrase, as the source document; and the committed source holds only known settings and
// development addresses.
#include "ads/StringCipher.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace
{

using EncryptStringSample::StringCipher;

// Binary mode keeps the bytes as they are, which the exact comparison below depends on. A file
// that cannot be opened gives an empty string, so callers check for that instead of catching an
// error.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Text without a newline comes back whole, because find then returns npos and substr takes
// everything. A carriage return before the newline would stay in the result.
std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

TEST(AdConfigDocumentTest, StreamingAssetsCopyDeciphersToTheSourceWithTheTreesPhrase)
{
    // Just the first line counts as the phrase, so a final newline in the file does not become
    // part of the key.
    const std::string phrase = FirstLine(ReadFile(STUNT_AD_PASSPHRASE_FILE));
    ASSERT_FALSE(phrase.empty()) << "no pass phrase in " << STUNT_AD_PASSPHRASE_FILE;
    const std::string source = ReadFile(STUNT_AD_DOCUMENT);
    ASSERT_FALSE(source.empty());
    const std::string shipped = ReadFile(STUNT_AD_SHIPPED_DOCUMENT);
    ASSERT_FALSE(shipped.empty()) << "the build did not encipher " << STUNT_AD_SHIPPED_DOCUMENT;
    // The element name occurs in the source document, so finding it here would mean the file was
    // copied without being enciphered.
    EXPECT_EQ(shipped.find("ADDIDs"), std::string::npos) << "the shipped copy is in plain form";
    // The whole text is compared, so a source edited without renewing the enciphered copy fails
    // here as well as a wrong phrase does.
    EXPECT_EQ(StringCipher::Decrypt(shipped, phrase), source);
}

TEST(AdConfigDocumentTest, GeneratedPhraseIsFifteenLettersAndDigits)
{
    const std::string phraseFile = STUNT_AD_PASSPHRASE_FILE;
    // The origin note lies beside the phrase file under the same name plus a suffix. If it is
    // missing, the line is empty and the test is skipped.
    const std::string origin = FirstLine(ReadFile(phraseFile + ".origin"));
    // A phrase supplied from outside may have another length or other characters, so the format is
    // checked for generated ones alone.
    if (origin != "generated")
        GTEST_SKIP() << "this tree's phrase came from STUNTDRIVE_AD_PASSPHRASE";
    const std::string phrase = FirstLine(ReadFile(phraseFile));
    EXPECT_EQ(phrase.size(), 15u);
    EXPECT_TRUE(
        std::all_of(phrase.begin(), phrase.end(), [](unsigned char c) { return std::isalnum(c) != 0; }))
        << "phrase of unexpected characters";
}

// Every attribute the configuration reader knows. A misspelt name would silently leave a setting at
// its default, so the committed document may use these only.
// clang-format off
const std::set<std::string> kKnownAttributes = {
    "CheckAdmb", "CheckFull_Exit", "CheckFull_Pause", "CheckFull_LevelMain", "CheckFull_SFail",
    "AdmbBan_ID", "AdmbRec_ID", "AdmbInter_ID", "AdmbVideo_ID", "Unity_ID", "IrnS_ID", "ApplovinKey_ID",
    "FbVideo_ID", "FbBaner_ID", "FbBanerRec_ID", "FbInter_ID", "FbInterN_ID", "FbInterN2_ID",
    "GO_UR", "AO_UR", "AO_N",
    "Inster_StartAdOrder", "Inster_GPAdOrder", "Inster_ExitAdOrder", "Video_AdOrder", "ADPF_AdOrder", "FPS_AdOrder",
    "FULAdA", "FULAdB", "FULAdC", "FULAdD", "FULAdE", "FULAdF",
    "PakgeA", "PakgeB", "PakgeC", "PakgeD", "PakgeE", "PakgeF", "PakgeG", "PakgeH", "PakgeI", "PakgeJ",
    "CheckAdIcon",
};
// clang-format on

TEST(AdConfigDocumentTest, CommittedSourceHoldsKnownSettingsAndLocalAddressesOnly)
{
    const std::string path = std::string(STUNT_SOURCE_ROOT) + "/assets/ads/Data.xml";
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    ASSERT_TRUE(parsed) << path << ": " << parsed.description();
    const pugi::xml_node root = document.document_element();
    int elements = 0;
    // Only direct children of the root with this name are visited; other elements are not checked.
    for (const pugi::xml_node element : root.children("ADDIDs"))
    {
        ++elements;
        for (const pugi::xml_attribute attribute : element.attributes())
        {
            const std::string name = attribute.name();
            const std::string value = attribute.value();
            // A non-fatal check lets one run report every unknown name instead of stopping at the
            // first.
            EXPECT_TRUE(kKnownAttributes.count(name)) << "unknown attribute " << name;
            if (value.find("://") != std::string::npos)
            {
                // With a start position of 0, rfind can match at index 0 alone, which makes this a
                // prefix test. Values without a scheme separator, such as plain identifiers, never
                // get here.
                EXPECT_EQ(value.rfind("http://127.0.0.1", 0), 0u)
                    << name << " points off this machine: " << value;
            }
        }
    }
    // Without this count a document with no matching element would pass, since the loop would have
    // nothing to check.
    EXPECT_GE(elements, 1);
}

} // namespace
