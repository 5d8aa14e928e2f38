// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/lhasa_library.h"

#include <dlfcn.h>

namespace bios {

namespace {

template <class F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const LhasaLibrary* Load() {
    // The library stays loaded to the end of the program.
    void* library = dlopen(QUINTREL_LHASA_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static LhasaLibrary lha;
    const bool found = Find(library, "lha_decoder_for_name", lha.decoder_for_name) &&
                       Find(library, "lha_decoder_new", lha.decoder_new) &&
                       Find(library, "lha_decoder_free", lha.decoder_free) &&
                       Find(library, "lha_decoder_read", lha.decoder_read) &&
                       Find(library, "lha_decoder_get_crc", lha.decoder_get_crc);
    return found ? &lha : nullptr;
}

}  // namespace

const LhasaLibrary* Lhasa() {
    static const LhasaLibrary* const library = Load();
    return library;
}

}  // namespace bios
