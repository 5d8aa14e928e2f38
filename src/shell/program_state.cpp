#include "shell/program_state.h"

#include "logo/file_kind.h"

namespace shell {

int EpaKindLogoKind(const std::string& epaKind) {
    if (epaKind == "1") return logo::kKindEpa1;
    if (epaKind == "2") return logo::kKindEpa2;
    return logo::kKindNone;
}

std::string EpaKindText(int logoKind) {
    if (logoKind == logo::kKindEpa1) return "1";
    if (logoKind == logo::kKindEpa2) return "2";
    return kUnknownEpa;
}

}  // namespace shell
