/*
 * Passes one buffer through libmcrypt and returns the result as a new vector. The caller's spans
 * are copied first, because libmcrypt takes mutable pointers and works in place. Each call opens,
 * initialises and closes its own module, so no cipher state carries over to the next.
 */
#include "McryptReference.h"

#include <mcrypt.h>

#include <string>

namespace testing_support
{

std::optional<std::vector<std::uint8_t>> McryptRijndael256(McryptDirection direction, std::string_view mode,
                                                           std::span<const std::uint8_t> key,
                                                           std::span<const std::uint8_t> iv,
                                                           std::span<const std::uint8_t> data)
{
    std::string algorithm = "rijndael-256";
    std::string modeName(mode);
    MCRYPT module = mcrypt_module_open(algorithm.data(), nullptr, modeName.data(), nullptr);
    if (module == MCRYPT_FAILED)
        return std::nullopt;
    std::vector<std::uint8_t> keyCopy(key.begin(), key.end());
    std::vector<std::uint8_t> ivCopy(iv.begin(), iv.end());
    // A shorter or empty IV is filled up with zeros, and a longer one cut, to the size the module
    // reports.
    ivCopy.resize(static_cast<std::size_t>(mcrypt_enc_get_iv_size(module)), 0);
    std::vector<std::uint8_t> buffer(data.begin(), data.end());
    std::optional<std::vector<std::uint8_t>> result;
    if (mcrypt_generic_init(module, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data()) >= 0)
    {
        // Empty data skips libmcrypt and counts as success, so it gives an empty vector, not
        // nullopt.
        const int status = buffer.empty() ? 0
                           : direction == McryptDirection::Encrypt
                               ? mcrypt_generic(module, buffer.data(), static_cast<int>(buffer.size()))
                               : mdecrypt_generic(module, buffer.data(), static_cast<int>(buffer.size()));
        if (status == 0)
            result = std::move(buffer);
        // Deinit belongs to a successful init, while the close below runs on both paths.
        mcrypt_generic_deinit(module);
    }
    mcrypt_module_close(module);
    return result;
}

} // namespace testing_support
