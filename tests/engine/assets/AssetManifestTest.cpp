// The manifest's line format: what it accepts and the one error a bad line gives.
#include <gtest/gtest.h>

#include "engine/assets/AssetManifest.h"

namespace engine {
namespace {

// Feeds manifest text straight to the parser and checks the entries or the error that come back.
// Parse gets the manifest's path beside the text, and the path serves to resolve relative sources
// and to open each error message. One test covers the accepted variations of layout, the other
// runs a table of bad lines.
TEST(AssetManifestTest, ReadsEntriesWithLabelsFilesAndTemplates) {
    const char* text =
        "# address   type       labels       source\n"
        "\n"
        "bgm_title   AudioClip  BGM,Music    audio/bgm.wav   # the title tune\n"
        "\tHcgResult\tTemplate\tModalPrefab\ttemplate:HcgResultModal\r\n";
    std::vector<AssetEntry> entries;
    std::string error;
    ASSERT_TRUE(AssetManifest::Parse(text, "/game/assets/catalogue.txt", entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].address, "bgm_title");
    EXPECT_EQ(entries[0].type, "AudioClip");
    EXPECT_EQ(entries[0].labels, (std::vector<std::string>{"BGM", "Music"}));
    EXPECT_EQ(entries[0].file, std::filesystem::path("/game/assets/audio/bgm.wav"));
    EXPECT_EQ(entries[0].line, 3);
    // A template entry keeps the name after the prefix and has no file; a file entry gets a path
    // instead.
    EXPECT_EQ(entries[1].templateName, "HcgResultModal");
    EXPECT_TRUE(entries[1].file.empty());
    EXPECT_EQ(entries[1].line, 4);
}

TEST(AssetManifestTest, MalformedLineIsOneErrorNamingFileAndLine) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"a AudioClip BGM", "expected 4 columns (address type labels source), found 3"},
        {"a AudioClip BGM a.wav extra", "expected 4 columns (address type labels source), found 5"},
        {"a Sound BGM a.wav", "unknown asset type \"Sound\""},
        {"ok AudioClip BGM b.wav", "address \"ok\" is declared twice"},
        {"a AudioClip BGM,,SE a.wav", "empty label in \"BGM,,SE\""},
        {"a AudioClip BGM template:X", "a AudioClip cannot come from a template"},
        {"a Template ModalPrefab modal.json", "a Template asset needs a \"template:\" source"},
        {"a Template ModalPrefab template:", "a template source needs a name after \"template:\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each bad line comes third, after a good entry and a comment, which gives the 3 in the
        // expected message. The good entry also uses up the address "ok" for the duplicate case.
        const std::string text = std::string("ok AudioClip SE ok.wav\n# comment\n") + c.line + "\n";
        std::vector<AssetEntry> entries;
        std::string error;
        EXPECT_FALSE(AssetManifest::Parse(text, "/a/catalogue.txt", entries, error));
        EXPECT_EQ(error, std::string("/a/catalogue.txt:3: ") + c.problem);
        // The valid first line is not handed out either: a failed parse leaves no partial list.
        EXPECT_TRUE(entries.empty());
    }
}

}  // namespace
}  // namespace engine
