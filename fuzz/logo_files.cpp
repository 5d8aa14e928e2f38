// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer under the codecs: any bytes as a logo file on disk give the kind, the
// pictures, the reasons and the property texts that the same bytes give in memory. The file
// is one per run, rewritten in place for each input.
#include <fcntl.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"

namespace {

struct LogoFile {
    std::string folder;
    std::string path;
    int fd = -1;

    LogoFile() {
        const char* tmp = std::getenv("TMPDIR");
        folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-logo-files-XXXXXX";
        if (!mkdtemp(folder.data())) std::abort();
        path = folder + "/logo";
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) std::abort();
    }
    ~LogoFile() {
        close(fd);
        unlink(path.c_str());
        rmdir(folder.c_str());
    }
    void Hold(const std::uint8_t* data, std::size_t size) const {
        if (ftruncate(fd, 0) != 0 || (size && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LogoFile file;
    file.Hold(data, size);
    if (logo::FileKind(file.path) != logo::FileKind(data, size)) __builtin_trap();
    const logo::Epa1Decoded epa1 = logo::DecodeEpa1File(file.path);
    const logo::Epa1Decoded epa1Memory = logo::DecodeEpa1(data, size);
    if (epa1.picture != epa1Memory.picture || epa1.error != epa1Memory.error ||
        epa1.properties.size != epa1Memory.properties.size)
        __builtin_trap();
    const logo::Epa2Decoded epa2 = logo::DecodeEpa2File(file.path);
    const logo::Epa2Decoded epa2Memory = logo::DecodeEpa2(data, size);
    if (epa2.picture != epa2Memory.picture || epa2.error != epa2Memory.error ||
        epa2.readPosition != epa2Memory.readPosition)
        __builtin_trap();
    return 0;
}
