// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures that come from outside the library (the command line, a file manager's drop): the
// fit they get for this BIOS, and the files a drop carries.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fit/fit.h"
#include "logo/picture.h"

class QMimeData;

namespace shell {

// epaKind "1" fits to EPA 1.0; "2", and any other kind, to the 16 colours of EPA 2.0.
fit::FitOptions PictureFitFor(const std::string& epaKind);

// The local files among a drop's addresses, in their order.
std::vector<std::string> DroppedFiles(const QMimeData* data);

struct OutsidePicture {
    std::optional<logo::Picture> picture;  // fitted; empty when it could not be read
    bool missing = false;                  // no such file, or not a regular file, or unreadable
    std::string reason;                    // why, when missing: "no such file"
    bool damaged = false;                  // cut short, or its reader found corrupt data
    std::string type;                      // "Type : JPEG", for the property panel
    std::string height, width, size;       // the source's own, for the property panel
};

// Any picture file (not an EPA file: those are logos as they stand) read and fitted.
OutsidePicture ReadOutsidePicture(const std::string& path, const fit::FitOptions& fitting);

}  // namespace shell
