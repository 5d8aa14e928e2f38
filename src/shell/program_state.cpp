// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/program_state.h"

#include "desktop/registry.h"
#include "shell/registrations.h"

namespace shell {

logo::LogoFormat EpaKindFormat(const std::string& epaKind) {
    if (epaKind == EpaKindText(logo::LogoFormat::Epa1)) return logo::LogoFormat::Epa1;
    if (epaKind == EpaKindText(logo::LogoFormat::Epa2)) return logo::LogoFormat::Epa2;
    return logo::LogoFormat::None;
}

std::string EpaKindText(logo::LogoFormat format) {
    if (format == logo::LogoFormat::Epa1 || format == logo::LogoFormat::Epa2)
        return std::to_string(logo::FormatNumber(format));
    return kUnknownEpa;
}

std::string FlashromSetting() {
    std::string setting;
    desktop::Registry reg(desktop::RegistryRoot::LocalMachine);
    if (reg.OpenKeyReadOnly(kSettingsKey)) {
        setting = reg.ReadString("flashrom");
        reg.CloseKey();
    }
    return setting;
}

}  // namespace shell
