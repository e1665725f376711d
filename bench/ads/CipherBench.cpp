// Rijndael-256 CBC throughput, ours beside libmcrypt's "rijndael-256" on the same 64 KiB buffer, and the
// cost of deciphering a 4 KB ad configuration document (which is mostly the 1000-round key derivation).
#include "ads/Rijndael256.h"
#include "ads/StringCipher.h"

#include <mcrypt.h>

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using EncryptStringSample::Rijndael256;
using EncryptStringSample::StringCipher;

// 64 KiB is 65,536 bytes, or 2,048 blocks of 32 bytes. The size must stay a multiple of the
// 32-byte block, because the CBC calls here work on whole blocks and add no padding.
constexpr std::size_t kBufferSize = 64 * 1024;

// Fills a key or IV with fixed bytes, so both libraries and every run work from the same input.
// The cast keeps the low 8 bits: with seed 1 the bytes start 1, 38, 75, and the one at index 7 is
// 1 + 259 = 260, which becomes 4.
std::array<std::uint8_t, 32> Pattern(std::uint8_t seed)
{
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 37);
    return bytes;
}

// Shown as "MB=<n>/s": decimal megabytes per second, beside the library's binary bytes_per_second.
void SetMegabytesPerSecond(benchmark::State& state)
{
    // The iteration count is final only once the timing loop has ended, so the helper has to be
    // called after it. For 1,000 iterations it reports 65,536,000 bytes, and the counter below
    // holds 65.536 before it is divided by the elapsed time.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferSize));
    state.counters["MB"] = benchmark::Counter(static_cast<double>(state.iterations() * kBufferSize) / 1e6,
                                              benchmark::Counter::kIsRate);
}

void BM_Rijndael256CbcEncrypt_Ours(benchmark::State& state)
{
    const auto key = Pattern(1);
    const auto iv = Pattern(2);
    // Built before the loop, so the work the constructor does with the key stays out of the
    // throughput figure.
    const Rijndael256 cipher(key);
    std::vector<std::uint8_t> buffer(kBufferSize, 0x42);
    for (auto _ : state)
    {
        // The buffer is enciphered in place, so a pass takes the previous pass's output as its
        // input. Refilling it would add a 64 KiB copy to the timing.
        if (!cipher.EncryptCbc(iv, buffer))
            state.SkipWithError("not whole blocks");
        benchmark::DoNotOptimize(buffer.data());
        // DoNotOptimize lets the buffer's address escape, and the clobber makes the compiler
        // assume its bytes are read. Both are needed to keep the cipher's writes from being
        // dropped.
        benchmark::ClobberMemory();
    }
    SetMegabytesPerSecond(state);
}
BENCHMARK(BM_Rijndael256CbcEncrypt_Ours);

void BM_Rijndael256CbcDecrypt_Ours(benchmark::State& state)
{
    const auto key = Pattern(1);
    const auto iv = Pattern(2);
    const Rijndael256 cipher(key);
    // These bytes are not real ciphertext. CBC without padding deciphers any whole blocks, so
    // there is nothing in them to reject.
    std::vector<std::uint8_t> buffer(kBufferSize, 0x42);
    for (auto _ : state)
    {
        if (!cipher.DecryptCbc(iv, buffer))
            state.SkipWithError("not whole blocks");
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    SetMegabytesPerSecond(state);
}
BENCHMARK(BM_Rijndael256CbcDecrypt_Ours);

// libmcrypt keeps the chain value between calls, like a stream; that costs nothing extra here, so each
// iteration is the same 64 KiB of CBC work as ours.
void McryptBench(benchmark::State& state, bool encrypt)
{
    // Writable arrays, because mcrypt_module_open takes plain char pointers and a string literal
    // does not convert to one.
    char algorithm[] = "rijndael-256";
    char mode[] = "cbc";
    MCRYPT module = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
    auto key = Pattern(1);
    auto iv = Pattern(2);
    // The order of the test matters: init runs only on a module that opened. The IV's length is
    // not passed, so the array must cover the cipher's full 32-byte block.
    if (module == MCRYPT_FAILED || mcrypt_generic_init(module, key.data(), 32, iv.data()) < 0)
    {
        state.SkipWithError("libmcrypt has no rijndael-256 in cbc");
        return;
    }
    std::vector<std::uint8_t> buffer(kBufferSize, 0x42);
    for (auto _ : state)
    {
        // Both directions share this loop so that their set-up is identical. The choice costs one
        // branch per 64 KiB, which is lost in the cipher work.
        const int status = encrypt ? mcrypt_generic(module, buffer.data(), static_cast<int>(buffer.size()))
                                   : mdecrypt_generic(module, buffer.data(), static_cast<int>(buffer.size()));
        if (status != 0)
            state.SkipWithError("libmcrypt failed");
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    // Deinit releases the state that init set up and needs the module still open, so it must come
    // before the close.
    mcrypt_generic_deinit(module);
    mcrypt_module_close(module);
    SetMegabytesPerSecond(state);
}

void BM_Rijndael256CbcEncrypt_Mcrypt(benchmark::State& state)
{
    McryptBench(state, true);
}
BENCHMARK(BM_Rijndael256CbcEncrypt_Mcrypt);

void BM_Rijndael256CbcDecrypt_Mcrypt(benchmark::State& state)
{
    McryptBench(state, false);
}
BENCHMARK(BM_Rijndael256CbcDecrypt_Mcrypt);

// What the configuration reader pays per copy of the document.
void BM_StringCipherDecrypt4KDocument(benchmark::State& state)
{
    // Whole lines are added until the text reaches 4,000 bytes: 18 for the opening tag, 46 lines
    // of 88 and 19 for the closing tag make 4,085.
    std::string document = "<AdConfiguration>\n";
    while (document.size() < 4000)
        document +=
            "  <ADDIDs PakgeA=\"http://127.0.0.1:8765/ads/images/com.example.stuntdrive.rally.png\" />\n";
    document += "</AdConfiguration>\n";
    const std::string phrase = "Bm4nC7xV1zL9kJh";
    const std::string cipherText = StringCipher::Encrypt(document, phrase);
    for (auto _ : state)
    {
        std::string plain = StringCipher::Decrypt(cipherText, phrase);
        // Comparing sizes catches a failed decipher without adding a comparison of the whole text
        // to the timing.
        if (plain.size() != document.size())
            state.SkipWithError("did not decipher");
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetLabel(std::to_string(document.size()) + " bytes");
}
BENCHMARK(BM_StringCipherDecrypt4KDocument)->Unit(benchmark::kMicrosecond);

} // namespace
