// Program-wide state, made once by the start-up and handed to every window.
#pragma once

#include <string>
#include <vector>

namespace shell {

enum DrawToolKind { ToolNone = 0, ToolPencil = 1, ToolCellFill = 2, ToolFloodFill = 3, ToolPicker = 4 };

struct ProgramState {
    std::string LangCode;                 // set from `lang`, or by the wizard's language page
    std::string BiosKind = "nieznany";
    std::string EpaKind = "nieznane";
    std::string SelectedLogoFile;         // the logo the library's commands act on
    std::string SelectedLogoFolder;
    int DrawTool = ToolNone;
    int BrushSize = 3;
    bool Stroking = false;
    bool ZoomUntouched = true;
    std::vector<std::string> Args;        // ParamStr(1), ParamStr(2), ...

    // Only the first argument counts; empty when there is none.
    std::string FirstArg() const { return Args.empty() ? std::string() : Args.front(); }
};

}  // namespace shell
