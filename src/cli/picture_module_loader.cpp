// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/picture_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "pictures/picture_module.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

using ReadFunction = int (*)(const char*, QuintrelPicture*);
using FreeFunction = void (*)(QuintrelPicture*);

// Finds the picture reader library at run time and copies what it decodes into the program's own
// RgbaPicture. LoadModule fills a Module, DecodeWithPictureModule keeps that one result for the
// whole process, and each picture then passes through its read and free. The two pointers are
// either both set or both null, and failure holds text only when they are null, so testing read
// alone is enough.
struct Module {
    ReadFunction read = nullptr;
    FreeFunction free = nullptr;
    std::string failure;  // why it could not be loaded
};

// Beside the converter (a build, a program folder), else in the package's private library
// folder beside bin/.
Module LoadModule() {
    Module module;
    std::error_code ec;
    // The link names the running binary itself, so the search does not depend on the working
    // folder or on how the program was started.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        module.failure = "the converter's own folder cannot be found";
        return module;
    }
    const fs::path folder = self.parent_path();
    const fs::path candidates[] = {folder / pictures::kPictureModuleFile,
                                   folder.parent_path() / "lib" / "quintrel" / pictures::kPictureModuleFile};
    for (const fs::path& candidate : candidates) {
        // The error_code overload reports a missing file as false instead of throwing, and the
        // next folder is tried. The first regular file decides the outcome: if it fails to load,
        // the second folder is not tried.
        if (!fs::is_regular_file(candidate, ec)) continue;
        // RTLD_NOW resolves the functions the library needs here, so a missing dependency becomes
        // a failure text now and not a crash in the middle of a picture.
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = dlerror();
            module.failure = error ? error : "it cannot be loaded";
            return module;
        }
        module.read = reinterpret_cast<ReadFunction>(dlsym(handle, pictures::kReadPictureSymbol));
        module.free = reinterpret_cast<FreeFunction>(dlsym(handle, pictures::kFreePictureSymbol));
        if (!module.read || !module.free) {
            module.read = nullptr;  // half a reader is none
            module.free = nullptr;
            module.failure = candidate.string() + " is not the picture reader";
        }
        return module;  // left loaded for the rest of the run
    }
    module.failure = std::string("there is no ") + pictures::kPictureModuleFile + " in " + folder.string() + " or " +
                     (folder.parent_path() / "lib" / "quintrel").string();
    return module;
}

}  // namespace

pictures::RgbaPicture DecodeWithPictureModule(const std::string& path) {
    // A function-local static is initialised once, even with several threads, so a failed load is
    // also remembered and gives every later picture the same reason.
    static const Module module = LoadModule();
    pictures::RgbaPicture out;
    if (!module.read) {
        out.error = pictures::PictureReadError::Unreadable;
        out.reason = "not a logo file or PNG, and the reader of other pictures cannot be loaded: " + module.failure;
        return out;
    }
    // Zeroed first, so a field the reader leaves alone is null, zero or an empty text.
    QuintrelPicture picture{};
    out.error = static_cast<pictures::PictureReadError>(module.read(path.c_str(), &picture));
    out.format = picture.format;
    out.reason = picture.reason;
    // The notes arrive as one text in which a newline ends each note; blank lines are dropped.
    std::string line;
    for (const char* c = picture.notes; *c; ++c) {
        if (*c != '\n') {
            line += *c;
        } else if (!line.empty()) {
            out.notes.push_back(line);
            line.clear();
        }
    }
    if (out.error == pictures::PictureReadError::None && picture.argb) {
        out.width = picture.width;
        out.height = picture.height;
        out.fullWidth = picture.fullWidth;
        out.fullHeight = picture.fullHeight;
        // The pixels are copied out before free gets the picture. The cast widens the product, so
        // width times height is not computed in int.
        out.argb.assign(picture.argb, picture.argb + static_cast<std::size_t>(picture.width) * picture.height);
    }
    // Reached whether or not the read succeeded, since both paths leave through here; out holds
    // its own copies by now.
    module.free(&picture);
    return out;
}

}  // namespace cli
