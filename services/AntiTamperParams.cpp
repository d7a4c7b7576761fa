// AntiTamperParams: the keyed digest of a request body.
#include "services/AntiTamperParams.h"

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Digest.h"

namespace Ostrel {

std::string AntiTamperParams::CheckAppValue(std::string_view body) const {
    const engine::Digest::Sha256Bytes key =
        engine::Digest::HmacSha256(engine::BytesOf(appKey_), engine::BytesOf(appSecret_));
    return engine::Digest::Hex(engine::Digest::HmacSha256(key, engine::BytesOf(body)));
}

}  // namespace Ostrel
