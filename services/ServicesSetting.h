// ServicesSetting: the settings asset "ServicesSetting" of the network and data services.
//
// Stored beside AppSetting as assets/settings/ServicesSetting.json. Loaded once, on the
// first read from any thread; a missing asset (one error line) or a missing member reads
// as the defaults below.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "engine/image/ImageCodec.h"
#include "engine/net/HttpRequest.h"

namespace Ostrel {

class ServicesSetting {
public:
    static constexpr const char* Path = "ServicesSetting";

    // Key and IV of the text cipher: 16 characters, 16 bytes in UTF-8, each.
    std::string aesKey = "h4ne8rcy2vd6ja5u";
    std::string aesIV = "t7wz3mxe5rq0lc8g";
    // Limits of a web-API transfer: reaching the server, and the whole exchange.
    int httpConnectTimeoutSeconds = 10;
    int httpTimeoutSeconds = 60;
    // The largest response body kept, in bytes; a longer one fails its request.
    int httpMaxBodyBytes = static_cast<int>(engine::DefaultMaxBodyBytes);
    // The largest image decoded from a download or the image cache, in pixels a side.
    int maxImageWidth = engine::ImageSizeLimit::DefaultSide;
    int maxImageHeight = engine::ImageSizeLimit::DefaultSide;
    // A PEM file of certificates trusted in addition to the system's (a test or staging
    // server's own CA); a relative path is looked up under the asset roots. Empty: none.
    std::string extraCaFile;

    static const ServicesSetting& Instance();

    static const std::string& AesKey() { return Instance().aesKey; }
    static const std::string& AesIV() { return Instance().aesIV; }
    static std::chrono::milliseconds HttpConnectTimeout();
    static std::chrono::milliseconds HttpTimeout();
    static std::size_t HttpMaxBodyBytes();
    static engine::ImageSizeLimit ImageLimit();
    // The extra CA file as a path to open; empty for none.
    static const std::string& ExtraCaFile();
};

}  // namespace Ostrel
