// SPDX-License-Identifier: GPL-3.0-or-later
// The language table of what the board shows (preview.<language>.lang), line numbers from 1.
#pragma once

namespace editor {

constexpr int kPreviewTableLines = 1;
constexpr int kPreviewTableBuffer = 60;

constexpr int kLineAsTheBoardShowsIt = 1;  // the editor's board view: its title and toggle

}  // namespace editor
