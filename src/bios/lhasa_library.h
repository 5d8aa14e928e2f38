// SPDX-License-Identifier: GPL-3.0-or-later
// liblhasa, loaded the first time a BIOS module is decompressed: the converter's commands on
// logo files and pictures start without it.
#pragma once

#include <lhasa.h>

namespace bios {

// The decoder's functions the program calls.
struct LhasaLibrary {
    decltype(&lha_decoder_for_name) decoder_for_name;
    decltype(&lha_decoder_new) decoder_new;
    decltype(&lha_decoder_free) decoder_free;
    decltype(&lha_decoder_read) decoder_read;
    decltype(&lha_decoder_get_crc) decoder_get_crc;
};

// The library, loaded on the first call (once, also from several threads); nullptr when it is
// not installed or lacks a function.
const LhasaLibrary* Lhasa();

}  // namespace bios
