// The game as a phone's package holds it: every file it reads at run time, the font among
// them, comes through the package's one call (on Android, SDL reading inside the APK), and
// fontconfig, which a phone does not have, is asked nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "PlayedPictures.h"
#include "engine/assets/AssetRoots.h"
#include "engine/platform/PackageFiles.h"
#include "engine/storage/AtomicFile.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"
#include "support/XvfbDisplay.h"
#include "TestWindow.h"

namespace app {
namespace {

// The game's own files under names that no folder has: only a read through the package's
// call finds them, as only SDL finds an APK's assets.
class PackageOutsideTheFileSystem final : public engine::PackageSource {
public:
    explicit PackageOutsideTheFileSystem(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

    std::vector<std::filesystem::path> Roots() const {
        std::vector<std::filesystem::path> roots;
        for (size_t i = 0; i < folders_.size(); ++i) roots.push_back(Prefix / std::to_string(i));
        return roots;
    }

    bool Read(const std::filesystem::path& file, std::string& bytes, std::string& problem) override {
        const auto real = Real(file);
        if (!real) {
            problem = file.string() + " is not in the package";
            return false;
        }
        std::lock_guard lock(mutex_);
        read_.push_back(file.lexically_relative(Prefix).generic_string());
        return engine::ReadWholeFile(*real, bytes, &problem);
    }

    bool Exists(const std::filesystem::path& file) override {
        const auto real = Real(file);
        return real && std::filesystem::is_regular_file(*real);
    }

    // The names read, "<root>/<name>", in order.
    std::vector<std::string> ReadNames() {
        std::lock_guard lock(mutex_);
        return read_;
    }

private:
    static inline const std::filesystem::path Prefix = "/nonexistent/phase-runner-package";

    std::optional<std::filesystem::path> Real(const std::filesystem::path& file) const {
        const std::filesystem::path relative = file.lexically_normal().lexically_relative(Prefix);
        if (relative.empty() || *relative.begin() == "..") return std::nullopt;
        const size_t root = std::stoul(relative.begin()->string());
        if (root >= folders_.size()) return std::nullopt;
        return folders_[root] / relative.lexically_relative(*relative.begin());
    }

    std::vector<std::filesystem::path> folders_;
    std::mutex mutex_;
    std::vector<std::string> read_;
};

// Points fontconfig at a configuration that lists no font, then restores the environment.
class NoFontconfigFonts {
public:
    NoFontconfigFonts() {
        std::ofstream(config_.Path() / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        if (const char* value = std::getenv("FONTCONFIG_FILE")) previous_ = value;
        ::setenv("FONTCONFIG_FILE", (config_.Path() / "fonts.conf").c_str(), 1);
    }
    ~NoFontconfigFonts() {
        if (previous_) ::setenv("FONTCONFIG_FILE", previous_->c_str(), 1);
        else ::unsetenv("FONTCONFIG_FILE");
    }

private:
    testing_support::TempDirectory config_;
    std::optional<std::string> previous_;
};

TEST(PackagedRunTest, TheGameReadsEveryFileThroughThePackageAndDrawsAsFromItsFolders) {
    PR_REQUIRE_DISPLAY();
    // The package's run comes first: settings assets are read once a process.
    PackageOutsideTheFileSystem package(engine::AssetRoots::Get());
    Pictures packaged;
    std::vector<std::string> errors;
    {
        const NoFontconfigFonts noFonts;
        const engine::ScopedPackageSource served(package);
        engine::AssetRoots::Set(package.Roots());
        testing_support::LogCapture log;
        packaged = PlayPictures(TestWindow());
        errors = log.errors;
        engine::AssetRoots::Set({});
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_FALSE(packaged.title.Empty() || packaged.play.Empty()) << "the game did not play from its package";
    const Pictures folders = PlayPictures(TestWindow());
    ASSERT_FALSE(folders.title.Empty() || folders.play.Empty()) << "the game did not play from its folders";

    // What a phone's package must carry, and the game read through the call.
    const std::vector<std::string> read = package.ReadNames();
    std::string names;
    for (const std::string& name : read) names += name + "\n";
    for (const char* wanted : {"/fonts/game.ttf", "/catalogue.txt", "/settings/AppSetting.json", "/sprites/", ".ogg"}) {
        EXPECT_TRUE(std::any_of(read.begin(), read.end(), [&](const std::string& name) {
            return name.find(wanted) != std::string::npos;
        })) << "nothing like " << wanted << " was read through the package:\n" << names;
    }
    // The same sprites and the same text in the same face: nothing is missing.
    const double title = ShareAlike(folders.title, packaged.title, 0);
    const double play = ShareAlike(folders.play, packaged.play, 0);
    std::printf("alike: title %.5f, play %.5f\n", title, play);
    EXPECT_EQ(title, 1.0);
    EXPECT_EQ(play, 1.0);
}

}  // namespace
}  // namespace app
