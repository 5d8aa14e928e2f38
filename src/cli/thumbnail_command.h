// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo thumbnail: a PNG picture of a logo for the desktop's file managers.
#pragma once

#include <string>
#include <vector>

#include "cli/output.h"

namespace cli {

// The thumbnail's width and height for a requested size: at most `size` pixels on the longer
// side (the width); from 136 pixels up, a whole multiple of the logo, so every logo pixel
// becomes a square of equal pixels.
struct ThumbnailSize {
    int width;
    int height;
};
ThumbnailSize ThumbnailSizeFor(int size);

// Sizes the command takes.
constexpr int kThumbnailMinSize = 1;
constexpr int kThumbnailMaxSize = 4096;
constexpr int kThumbnailDefaultSize = 128;

// thumbnail [-s SIZE | --size SIZE | --size=SIZE] IN OUT; the arguments after "thumbnail".
int Thumbnail(const std::vector<std::string>& args, Output& out, Output& err);

}  // namespace cli
