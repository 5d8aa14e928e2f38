// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/thumbnail_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/cli_support.h"
#include "cli/converter.h"
#include "files/file_io.h"
#include "logo/awbm256.h"
#include "pictures/logo_loader.h"
#include "pictures/png.h"

namespace cli {

namespace {

// Turns a logo file into a small PNG for a file manager. Thumbnail parses the arguments, loads the
// logo, works out a size with ThumbnailSizeFor, scales with NearestScaled and encodes the result.
// The PNG is then offered to FillEmptyOutput, and only when that declines with -1 does the file
// replacer write it.
int ThumbnailUsage(Output& err, const std::string& text) { return Usage(err, "thumbnail: " + text); }

// A thumbnail service may make the output file itself, empty, and read it back through its
// own descriptor: such a file is filled in place, as a replaced one would leave the service
// reading the empty file. Any other output goes through the file replacer.
// Gives -1 when the output is no such file (nothing written), else 0 or the errno of a failed write.
int FillEmptyOutput(const std::string& path, const std::vector<std::uint8_t>& png) {
    struct stat st {};
    // lstat looks at the name itself, so a symbolic link is not a regular file here and is left to
    // the replacer.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return -1;
    // No O_CREAT or O_TRUNC: the file must already be there. O_NOFOLLOW and O_NONBLOCK cover a
    // name that became a link or a fifo since the lstat.
    const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // Asked again of the open descriptor, since the name may have come to mean another file
    // between the lstat and the open.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) {
        close(fd);
        return -1;
    }
    int error = 0;
    // write may take only part of the data, so the loop goes on from done. An interrupted call is
    // repeated, and a result of 0 is treated as a full disk, as the loop would otherwise never
    // end.
    for (std::size_t done = 0; done < png.size() && !error;) {
        const ssize_t n = write(fd, png.data() + done, png.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            error = ENOSPC;
        else if (errno != EINTR)
            error = errno;
    }
    if (error) (void)!ftruncate(fd, 0);  // no half a PNG for the service to read
    // Some file systems report a failed write only at close. An earlier error is kept, as it is
    // the first cause.
    if (close(fd) != 0 && !error) error = errno;
    return error;
}

bool ParseSize(const std::string& text, int& size) {
    // Digits alone rule out signs and spaces, and at most six of them keep stoi within int, so it
    // cannot throw. "000128" is accepted as 128.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    size = std::stoi(text);
    return size >= kThumbnailMinSize && size <= kThumbnailMaxSize;
}

// Each pixel of the result is the source pixel under its centre: no blending.
logo::RgbImage NearestScaled(const logo::RgbImage& source, int width, int height) {
    logo::RgbImage out;
    if (source.width <= 0 || source.height <= 0) return out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The centre of row y lies at (y + 0.5) * source.height / height; doubling both parts
        // keeps it in whole numbers. Going from 4 rows to 2, y = 0 gives 1 * 4 / 4 = 1 and y = 1
        // gives 3 * 4 / 4 = 3. The result stays below source.height, and 2LL keeps the product
        // from overflowing int.
        const int sy = static_cast<int>((2LL * y + 1) * source.height / (2LL * height));
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>((2LL * x + 1) * source.width / (2LL * width));
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                source.At(sx, sy);
        }
    }
    return out;
}

}  // namespace

ThumbnailSize ThumbnailSizeFor(int size) {
    // Integer division rounds down to a multiple of the logo's width: with 136, a size of 300
    // becomes 2 * 136 = 272. Smaller sizes are used as they are.
    const int width = size >= logo::kWidth ? size / logo::kWidth * logo::kWidth : size;
    // Adding half the divisor rounds the height to the nearest pixel instead of down.
    const int height = (width * logo::kHeight + logo::kWidth / 2) / logo::kWidth;
    return {width, height < 1 ? 1 : height};
}

int Thumbnail(const std::vector<std::string>& args, Output&, Output& err) {
    int size = kThumbnailDefaultSize;
    std::vector<std::string> files;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        if (options && a == "--") {
            options = false;
            continue;
        }
        if (options && (a == "-s" || TakesValue(a, "--size"))) {
            if (!OptionValue(args, i, "--size", value)) return ThumbnailUsage(err, a + " needs a SIZE");
        } else if (options && a.size() > 1 && a[0] == '-') {
            return ThumbnailUsage(err, "unknown option '" + a + "'");
        } else {
            files.push_back(a);
            continue;
        }
        // Reached only after a size option, since "--" and file names continue the loop above.
        if (!ParseSize(value, size))
            return ThumbnailUsage(err, "SIZE must be a whole number from " + std::to_string(kThumbnailMinSize) +
                                           " to " + std::to_string(kThumbnailMaxSize) + ", not '" + value + "'");
    }
    if (files.size() != 2) return ThumbnailUsage(err, "give IN and OUT");

    const pictures::LoadedLogo loaded = pictures::LoadLogoFile(files[0], {.png = true});
    if (!loaded.picture) {
        Message(err, files[0], loaded.text);
        return kExitFailed;
    }
    const ThumbnailSize target = ThumbnailSizeFor(size);
    // An AWBM picture of another size shows whole, within the same box.
    const logo::RgbImage source = loaded.full ? *loaded.full : logo::ToRgbImage(*loaded.picture);
    int width = target.width, height = target.height;
    if (loaded.full && source.width > 0 && source.height > 0) {
        // Compares the two shapes by cross-multiplying, without fractions. In a box of 128x80, a
        // 640x200 source gives 128 * 200 = 25600 against 80 * 640 = 51200, so the width is the
        // limit and the height becomes 25600 / 640 = 40. The max keeps a very flat or narrow
        // picture at least one pixel thick.
        const long long byWidth = static_cast<long long>(target.width) * source.height;
        const long long byHeight = static_cast<long long>(target.height) * source.width;
        if (byWidth <= byHeight)
            height = std::max(1, static_cast<int>(byWidth / source.width));
        else
            width = std::max(1, static_cast<int>(byHeight / source.height));
    }
    const std::vector<std::uint8_t> png = pictures::EncodePng(NearestScaled(source, width, height));
    if (png.empty()) {
        Message(err, files[1], pictures::EncodePngFailure());
        return kExitFailed;
    }
    // A positive value is the errno of a failed write and ends the command; the replacer is not
    // tried after it.
    if (const int filled = FillEmptyOutput(files[1], png); filled >= 0) {
        if (filled == 0) return kExitOk;
        Message(err, files[1], std::string("cannot be written: ") + std::strerror(filled));
        return kExitFailed;
    }
    const files::WriteError written = files::ReplaceFile(files[1], png);
    if (written != files::WriteError::None) {
        Message(err, files[1], WriteFailure(written, files[1], files[1]));
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace cli
