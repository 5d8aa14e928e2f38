// SPDX-License-Identifier: GPL-3.0-or-later
// The picture reader module: pictures::DecodePictureRgba behind a C interface.
#include "pictures/picture_module.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "pictures/picture_file.h"
#include "pictures/reader_messages.h"

namespace {

// What the readers' C libraries write straight to standard error (libtiff's default handlers,
// libmng) while `read` runs: taken into a memory file and given back line by line, so that
// the converter says it in its own form. The converter reads one picture at a time.
template <class Read>
std::vector<std::string> CaptureStandardError(Read read) {
    const int captured = memfd_create("quintrel-reader-messages", MFD_CLOEXEC);
    const int saved = captured >= 0 ? dup(STDERR_FILENO) : -1;
    std::fflush(stderr);
    if (saved < 0 || dup2(captured, STDERR_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (captured >= 0) close(captured);
        read();
        return {};
    }
    try {
        read();
    } catch (...) {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        close(captured);
        throw;
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::vector<std::string> lines;
    std::string text;
    char buffer[4096];
    lseek(captured, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(captured, buffer, sizeof buffer)) > 0 && text.size() < (64u << 10);)
        text.append(buffer, static_cast<std::size_t>(n));
    close(captured);
    std::string line;
    for (const char c : text) {
        if (c != '\n') {
            line += c;
        } else {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int quintrel_read_picture(const char* path, QuintrelPicture* out) {
    std::memset(out, 0, sizeof *out);
    pictures::RgbaPicture decoded;
    const std::vector<std::string> written = CaptureStandardError([&] {
        try {
            decoded = pictures::DecodePictureRgba(path);
        } catch (const std::bad_alloc&) {
            decoded = {};
            decoded.error = pictures::PictureReadError::TooLarge;
        }
    });
    // A word of damage is a refusal, or the reason for one; anything else is a note.
    for (const std::string& line : written) {
        if (!pictures::ReaderMessages::TellsDamage(QString::fromStdString(line))) {
            decoded.notes.push_back(line);
        } else if (decoded.reason.empty()) {
            if (decoded.error == pictures::PictureReadError::None) {
                decoded.error = pictures::PictureReadError::Corrupt;
                decoded.argb.clear();
            }
            decoded.reason = pictures::PictureReadErrorMessage(decoded.error) + " (" + line + ")";
        }
    }
    out->error = static_cast<int>(decoded.error);
    std::strncpy(out->format, decoded.format.c_str(), sizeof out->format - 1);
    std::strncpy(out->reason, decoded.reason.c_str(), sizeof out->reason - 1);
    std::string notes;
    for (const std::string& note : decoded.notes) notes += note + "\n";
    std::strncpy(out->notes, notes.c_str(), sizeof out->notes - 1);
    if (decoded.error != pictures::PictureReadError::None) return out->error;
    out->argb = static_cast<std::uint32_t*>(std::malloc(decoded.argb.size() * sizeof(std::uint32_t)));
    if (!out->argb) {
        out->error = static_cast<int>(pictures::PictureReadError::TooLarge);
        return out->error;
    }
    std::memcpy(out->argb, decoded.argb.data(), decoded.argb.size() * sizeof(std::uint32_t));
    out->width = decoded.width;
    out->height = decoded.height;
    out->fullWidth = decoded.fullWidth;
    out->fullHeight = decoded.fullHeight;
    return out->error;
}

extern "C" __attribute__((visibility("default"))) void quintrel_free_picture(QuintrelPicture* picture) {
    std::free(picture->argb);
    picture->argb = nullptr;
}
