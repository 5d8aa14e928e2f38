// SPDX-License-Identifier: GPL-3.0-or-later
// The window base the library's windows stand on.
#pragma once

#include "look/form.h"

namespace library {
using MainWindowBase = look::Form;
}  // namespace library
