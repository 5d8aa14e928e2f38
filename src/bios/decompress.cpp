// SPDX-License-Identifier: GPL-3.0-or-later
// The one place that talks to liblhasa: a decoder fed from the module's bytes in memory.

#include <algorithm>
#include <memory>

#include "bios/lhasa_library.h"
#include "bios/module_scanner.h"

namespace bios {

namespace {

// The part of the compressed data not yet handed to the decoder; ReadSource moves both fields on
// together.
struct Source {
    const std::uint8_t* next;
    std::size_t left;
};

// The callback through which the decoder asks for input. It gives at most what is left and returns
// 0 at the end, so a damaged stream cannot make it read beyond the module's data.
std::size_t ReadSource(void* buffer, std::size_t length, void* user) {
    auto* source = static_cast<Source*>(user);
    const std::size_t n = std::min(length, source->left);
    std::copy_n(source->next, n, static_cast<std::uint8_t*>(buffer));
    source->next += n;
    source->left -= n;
    return n;
}

Decompressed Fail(std::string why) {
    Decompressed result;
    result.error = std::move(why);
    return result;
}

}  // namespace

Decompressed Decompress(const std::uint8_t* image, std::size_t size, const Module& module) {
    if (image == nullptr || module.offset > size || module.headerSize > size - module.offset ||
        module.compressedSize > size - module.dataOffset() || module.cut)
        return Fail("the module runs past the end of the image");
    if (module.originalSize > kMaxModuleSize)
        return Fail("the module claims " + std::to_string(module.originalSize) + " bytes, more than the " +
                    std::to_string(kMaxModuleSize) + " allowed");
    char method[6] = {};
    std::copy_n(module.method.data(), std::min<std::size_t>(module.method.size(), 5), method);
    const LhasaLibrary* lha = Lhasa();
    if (lha == nullptr) return Fail("liblhasa, the LZH decoder, is not installed");
    LHADecoderType* type = lha->decoder_for_name(method);
    if (type == nullptr) return Fail("unknown compression method " + module.method);

    Source source{image + module.dataOffset(), module.compressedSize};
    std::unique_ptr<LHADecoder, void (*)(LHADecoder*)> decoder(
        lha->decoder_new(type, ReadSource, &source, module.originalSize), lha->decoder_free);
    if (!decoder) return Fail("out of memory");

    // The buffer grows with what really decompresses, never ahead to the size the header claims.
    constexpr std::size_t kChunk = 64 * 1024;
    Decompressed result;
    std::size_t done = 0;
    while (done < module.originalSize) {
        const std::size_t want = std::min<std::size_t>(module.originalSize, done + kChunk);
        // Doubling, but never past the claimed size (a vector of its own would overshoot it).
        if (want > result.bytes.capacity())
            result.bytes.reserve(
                std::min<std::size_t>(module.originalSize, std::max(want, 2 * result.bytes.capacity())));
        result.bytes.resize(want);
        const std::size_t got =
            lha->decoder_read(decoder.get(), result.bytes.data() + done, result.bytes.size() - done);
        if (got == 0) break;
        done += got;
    }
    if (done != module.originalSize)
        return Fail("the compressed data end after " + std::to_string(done) + " of " +
                    std::to_string(module.originalSize) + " bytes");
    if (lha->decoder_get_crc(decoder.get()) != module.crc) return Fail("the decompressed bytes fail their CRC");
    return result;
}

}  // namespace bios
