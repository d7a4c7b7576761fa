// Crypt: enciphers a text into printable text and back.
//
// AES-128-CBC with the key and IV of the AesKey and AesIV settings (16 UTF-8 bytes
// each), zero padding, standard Base64. The same text always gives the same cipher
// text. Decrypt keeps the padding: the result is the plain text followed by one NUL
// character per padding byte. Calls share no state and may run on any thread once the
// settings are loaded.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace TextEncryptor {

// A cipher text that is not Base64 or not whole blocks, or a key or IV setting that is
// not 16 bytes.
class CryptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Crypt {
public:
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view cryptText);

    // The same with the key and IV given; both must be 16 bytes.
    static std::string Encrypt(std::string_view text, std::string_view aesKey, std::string_view aesIV);
    static std::string Decrypt(std::string_view cryptText, std::string_view aesKey, std::string_view aesIV);
};

}  // namespace TextEncryptor
