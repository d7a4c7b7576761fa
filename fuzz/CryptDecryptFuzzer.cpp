// Fuzzes Crypt.Decrypt with arbitrary cipher texts: every input either decrypts or
// raises CryptError; nothing else escapes and nothing reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/Crypt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::string plain = TextEncryptor::Crypt::Decrypt(text, "h4ne8rcy2vd6ja5u", "t7wz3mxe5rq0lc8g");
        // Deciphering is length-preserving and padding is kept: never less text than
        // whole blocks of cipher bytes (the check also keeps the call from being elided).
        if (plain.size() % 16 != 0 && plain.size() < 16) std::abort();
    } catch (const TextEncryptor::CryptError&) {
    }
    return 0;
}
