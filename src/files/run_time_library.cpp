// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/run_time_library.h"

#include <dlfcn.h>

namespace files {

// Wraps dlopen and dlsym; RTLD_LOCAL keeps each library's symbols from resolving references in
// libraries loaded later.
void* LoadRunTimeLibrary(const char* soname, bool lazy) {
    return dlopen(soname, (lazy ? RTLD_LAZY : RTLD_NOW) | RTLD_LOCAL);
}

void* RunTimeFunction(void* library, const char* name) { return dlsym(library, name); }

}  // namespace files
