// SPDX-License-Identifier: GPL-3.0-or-later
#include "bios/lhasa_library.h"

#include "files/run_time_library.h"

namespace bios {

namespace {

const LhasaLibrary* Load() {
    void* library = files::LoadRunTimeLibrary(QUINTREL_LHASA_SONAME);
    if (!library) return nullptr;
    using files::FindFunction;
    static LhasaLibrary lha;
    // The lookups stop at the first name not found, and the table is then withheld whole, so a
    // caller that gets a pointer may call every function in it.
    const bool found = FindFunction(library, "lha_decoder_for_name", lha.decoder_for_name) &&
                       FindFunction(library, "lha_decoder_new", lha.decoder_new) &&
                       FindFunction(library, "lha_decoder_free", lha.decoder_free) &&
                       FindFunction(library, "lha_decoder_read", lha.decoder_read) &&
                       FindFunction(library, "lha_decoder_get_crc", lha.decoder_get_crc);
    return found ? &lha : nullptr;
}

}  // namespace

const LhasaLibrary* Lhasa() {
    // A failed load is kept like a successful one: nullptr stays for the rest of the run.
    static const LhasaLibrary* const library = Load();
    return library;
}

}  // namespace bios
