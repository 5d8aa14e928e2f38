// The window base the library's windows stand on.
#pragma once

#include "platform/form.h"

namespace library {
using MainWindowBase = platform::Form;
}  // namespace library
