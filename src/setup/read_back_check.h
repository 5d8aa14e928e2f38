// SPDX-License-Identifier: GPL-3.0-or-later
// The read-back's check that the floppy's logo is the one in the floppy's BIOS image: bounded
// work (only modules that can hold a logo, at most kMaxImageDecompressed bytes of them), done
// off the window's thread (look::RunOffWindowThread) so that the wizard keeps drawing while it runs.
#pragma once

#include <string>

namespace setup {

// False only when the image at `imagePath` holds logo modules of the logo file's kind and none
// of them is the file byte for byte (an image without readable modules or logos cannot tell).
bool LogoIsInImage(const std::string& imagePath, const std::string& logoPath);

}  // namespace setup
