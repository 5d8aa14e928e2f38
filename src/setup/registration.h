// The finish's registrations with the desktop: shortcuts, logo file types, settings,
// uninstall entry.
#pragma once

namespace shell { struct Program; }

namespace setup {

void RegisterWithWindows(shell::Program& program);

}  // namespace setup
