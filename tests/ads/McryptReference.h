#pragma once
// McryptReference: libmcrypt's "rijndael-256", an independent implementation of Rijndael with 256-bit
// blocks that the project's cipher is checked against. Test-only dependency.
//
// libmcrypt pads nothing: data must already be whole 32-byte blocks. Test code, one thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace testing_support
{

enum class McryptDirection
{
    Encrypt,
    Decrypt,
};

// mode is libmcrypt's mode name ("cbc", "ecb"); iv is ignored by "ecb". Empty when libmcrypt refuses.
std::optional<std::vector<std::uint8_t>> McryptRijndael256(McryptDirection direction, std::string_view mode,
                                                           std::span<const std::uint8_t> key,
                                                           std::span<const std::uint8_t> iv,
                                                           std::span<const std::uint8_t> data);

} // namespace testing_support
