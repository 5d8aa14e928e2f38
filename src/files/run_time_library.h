// SPDX-License-Identifier: GPL-3.0-or-later
// Libraries loaded at run time, the first time a command needs them (liblhasa, libimagequant,
// libpng): the other commands start without them. Each wrapper keeps its functions in a
// table of its own.
#pragma once

namespace files {

// The library `soname`, loaded and kept to the end of the program (`lazy`: its functions
// bound when first called); nullptr when it is not installed.
void* LoadRunTimeLibrary(const char* soname, bool lazy = false);

// The library's function `name` in `function`; false when the library lacks it.
void* RunTimeFunction(void* library, const char* name);
template <class F>
bool FindFunction(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(RunTimeFunction(library, name));
    return function != nullptr;
}

}  // namespace files
