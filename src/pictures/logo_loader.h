// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a logo file is read: its format, its picture, the property texts the editor
// shows, and on failure why, both as a short reason and as a sentence for the user.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fit/fit.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "logo/format_sink.h"
#include "logo/picture.h"
#include "logo/properties.h"
#include "pictures/bmp.h"
#include "pictures/picture_decoder.h"

namespace pictures {

// What stopped a file from loading. The editor maps each to the message it shows.
enum class LogoLoadError {
    None,
    Unreadable,      // the file cannot be opened or read, or is not a regular file
    UnknownKind,     // none of the known formats (editor line 15)
    Epa1Refused,     // the EPA 1.0 reader refused it (editor line 14)
    Epa2Refused,     // the EPA 2.0 reader refused it (message 4)
    AwbmEmpty,       // an AWBM file of width or height 0 (safety line kSafetyAwbmEmpty)
    AwbmTooLarge,    // an AWBM picture of more than logo::kAwbmMaxPixels (kSafetyAwbmTooLarge)
    BmpTooLarge,     // editor line 13
    BmpTooManyBits,  // editor line 12
    BmpUnreadable,   // too short for its header or not readable as a bitmap (editor line 15)
    PngTooLarge,
    PngUnreadable,
    PictureRefused,  // with `pictures`: no image reader could make a picture of it (see pictureError)
};

struct LogoLoadOptions {
    bool png = false;  // also take a PNG of at most 136x126 pixels (the converter does)
    // Also take any other picture, fitted with these options: a PNG of any size through
    // libpng, and what `decodePicture` reads (a larger or deeper BMP, JPEG, GIF, WebP, TIFF,
    // ...). EPA files and the BMPs the logo reader takes load as without them.
    std::optional<fit::FitOptions> pictures = std::nullopt;
    PictureDecoder decodePicture = nullptr;
};

struct LoadedLogo {
    logo::LogoFormat format = logo::LogoFormat::None;  // from the first bytes and the length
    bool png = false;                                  // the file is a PNG
    std::optional<logo::Picture> picture;              // empty on failure
    // False for an EPA 2.0 file in other colours than the codes' or larger than a logo: the
    // picture is then its top-left 136x126 pixels in its own colours, and `full` its whole
    // picture (a file too large for that is refused).
    bool fitsLogo = true;
    std::optional<logo::RgbImage> full;
    // An EPA 2.0 file (or a BMP of its palette) that holds the logo whole in a palette of its
    // own: its codes and palette.
    std::optional<logo::Epa2Codes> ownPalette;
    logo::PropertyTexts properties;     // the four texts, when loaded
    BmpHeader bmp;                      // the header fields, for a BMP
    int awbmWidth = 0, awbmHeight = 0;  // an AWBM file's W and H, when it is not a logo's size
    bool fitted = false;                // made from another picture by the fitter
    std::string pictureFormat;          // then the picture's format: "PNG", "JPEG", ...
    std::vector<std::string> notes;     // what the picture's reader said that was no refusal
    PictureReadError pictureError = PictureReadError::None;
    LogoLoadError error = LogoLoadError::None;
    std::string reason;  // short: "too short", "no such file"
    std::string text;    // for the user: "the file ends before its cells and trailer"
};

LoadedLogo LoadLogoFile(const std::string& path, const LogoLoadOptions& options = {});

// What the EPA reader of `kind` tells the editor about a file it was given: the property
// texts when it read the file, else its refusal (editor line 14 for EPA 1.0, message 4 for
// EPA 2.0). True when `loaded` holds a picture of that kind.
bool ReportEpaRead(const LoadedLogo& loaded, logo::LogoFormat kind, logo::FormatSink& sink);

}  // namespace pictures
