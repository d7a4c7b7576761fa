// The settings every services test runs with: an asset root holding a ServicesSetting
// that trusts the local TLS server's certificate, gives up on a silent server after two
// seconds, keeps bodies up to 64 KiB and takes images up to 64 × 64 pixels, and a data
// directory of its own for the image cache.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetRoots.h"
#include "engine/storage/StoragePaths.h"
#include "support/LocalHttpServer.h"
#include "support/TempDirectory.h"

namespace {

class ServicesTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "settings");
        std::ofstream(root_ / "settings" / "ServicesSetting.json")
            << R"({"aesKey":"h4ne8rcy2vd6ja5u","aesIV":"t7wz3mxe5rq0lc8g","httpConnectTimeoutSeconds":2,)"
            << R"("httpTimeoutSeconds":2,"httpMaxBodyBytes":65536,"maxImageWidth":64,"maxImageHeight":64,"extraCaFile":")"
            << testing_support::LocalHttpServer::TlsCertificateFile() << R"("})";
        engine::AssetRoots::Set({root_.Path()});
        engine::StoragePaths::SetDataDirectory(data_.Path());
    }
    void TearDown() override {
        engine::AssetRoots::Set({});
        engine::StoragePaths::SetDataDirectory({});
    }

private:
    testing_support::TempDirectory root_;
    testing_support::TempDirectory data_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ServicesTestEnvironment);

}  // namespace
