// The package's files read through SDL: whole files, and a clear refusal of what is not
// one, which read whole would fail, block or never end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/PackageFiles.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

TEST(PackageFilesTest, ReadsWholeFilesAndRefusesWhatIsNotOne) {
    testing_support::TempDirectory dir;
    std::string binary("head\0tail\xff", 10);
    std::ofstream(dir.Path() / "data.bin", std::ios::binary) << binary;
    std::ofstream(dir.Path() / "empty.txt");
    const struct {
        const char* name;
        std::filesystem::path file;
        bool exists;
        std::string bytes;    // when it exists
        const char* problem;  // when it does not
    } cases[] = {
        {"file", dir.Path() / "data.bin", true, binary, ""},
        {"empty file", dir.Path() / "empty.txt", true, "", ""},
        {"missing", dir.Path() / "missing.txt", false, "", "cannot open"},
        {"folder", dir.Path(), false, "", "not a regular file"},
        {"device", "/dev/zero", false, "", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PackageFiles::Exists(c.file), c.exists);
        std::string bytes = "left over";
        std::string problem;
        EXPECT_EQ(PackageFiles::Read(c.file, bytes, &problem), c.exists);
        if (c.exists) {
            EXPECT_EQ(bytes, c.bytes);
        } else {
            EXPECT_TRUE(bytes.empty());
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            EXPECT_NE(problem.find(c.file.string()), std::string::npos) << problem;
        }
    }
}

// A source installed for a while serves every read, then SDL's reading is back.
TEST(PackageFilesTest, AnInstalledSourceServesUntilItIsRemoved) {
    struct OneFile final : PackageSource {
        bool Read(const std::filesystem::path& file, std::string& bytes, std::string& problem) override {
            if (file != "inside.apk/asset.txt") return problem = "no " + file.string(), false;
            bytes = "served";
            return true;
        }
        bool Exists(const std::filesystem::path& file) override { return file == "inside.apk/asset.txt"; }
    } source;
    std::string bytes;
    {
        const ScopedPackageSource installed(source);
        EXPECT_TRUE(PackageFiles::Exists("inside.apk/asset.txt"));
        EXPECT_TRUE(PackageFiles::Read("inside.apk/asset.txt", bytes));
        EXPECT_EQ(bytes, "served");
        EXPECT_FALSE(PackageFiles::Exists("/dev/null"));
    }
    EXPECT_FALSE(PackageFiles::Exists("inside.apk/asset.txt"));
    EXPECT_FALSE(PackageFiles::Read("inside.apk/asset.txt", bytes));
}

}  // namespace
}  // namespace engine
