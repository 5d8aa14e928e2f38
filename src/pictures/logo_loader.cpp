// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/logo_loader.h"

#include <cstring>
#include <vector>

#include "files/file_io.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "pictures/png.h"
#include "pictures/png_library.h"

namespace pictures {

namespace {

// Files up to this size are read in one go; no logo file comes near it.
constexpr std::size_t kWholeFileLimit = 4u << 20;

// Turns `out` into a failure in place and hands back the same object, so that a caller can refuse
// in one `return Fail(...)`. Only the picture is dropped: the format, the BMP header, the AWBM
// size and whatever else was set before stay readable beside the error.
LoadedLogo& Fail(LoadedLogo& out, LogoLoadError error, std::string reason, std::string text) {
    out.picture.reset();
    out.error = error;
    out.reason = std::move(reason);
    out.text = std::move(text);
    return out;
}

// Gives the short reason only; the sentence for the user takes its detail from
// logo::Epa1ReadErrorText. The return after the switch covers a value that is none of the
// enumerators.
const char* Epa1Reason(logo::Epa1ReadError error) {
    switch (error) {
        case logo::Epa1ReadError::None:
            return "";
        case logo::Epa1ReadError::Unreadable:
            return "unreadable";
        case logo::Epa1ReadError::TooShort:
            return "too short";
        case logo::Epa1ReadError::GridTooLarge:
            return "grid too large";
        case logo::Epa1ReadError::BadTrailer:
            return "bad trailer";
    }
    return "";
}

// The size is tested first, so a file shorter than eight bytes is simply no PNG and memcmp does
// not read past its end.
bool IsPng(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// `bytes` can be just the start of a large file, so the caller passes the file's length separately
// for the size text. On success `out.error` is left alone and keeps its initial None.
void LoadPng(const std::vector<std::uint8_t>& bytes, std::uint64_t length, LoadedLogo& out) {
    const PngRead png = DecodePngLogo(bytes.data(), bytes.size());
    switch (png.status) {
        case PngStatus::TooLarge:
            Fail(out, LogoLoadError::PngTooLarge, "too large",
                 "the PNG is " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                     " pixels; a logo is at most 136x126");
            return;
        case PngStatus::Unreadable:
            Fail(out, LogoLoadError::PngUnreadable, "bad PNG", "not a readable PNG file of at most 136x126 pixels");
            return;
        case PngStatus::NoLibrary:
            Fail(out, LogoLoadError::PngUnreadable, "no libpng", kPngMissing);
            return;
        case PngStatus::Loaded:
            break;
    }
    out.picture = png.picture;
    out.properties = {
        logo::HeightText(png.height), logo::WidthText(png.width), logo::SizeText(static_cast<long long>(length)), {}};
}

// Any picture, decoded and fitted: a PNG through libpng, any other by `decode`.
LoadedLogo& LoadPicture(const std::string& path, std::uint64_t length, const LogoLoadOptions& options,
                        LoadedLogo& out) {
    // The first eight bytes choose the decoder, not the file's name. The length this short read
    // reports is dropped because the caller has already passed one in. If the read fails, the file
    // counts as no PNG and goes to `decodePicture`.
    std::vector<std::uint8_t> head;
    std::uint64_t ignored = 0;
    const bool png = files::ReadRegularFile(path, 8, head, ignored) == files::ReadError::None && IsPng(head);
    RgbaPicture decoded;
    if (png)
        decoded = DecodePngPicture(path);
    else if (options.decodePicture)
        decoded = options.decodePicture(path);
    else
        decoded.error = PictureReadError::Unreadable;
    // Copied before the error is tested, so the reader's notes reach the caller with a refusal
    // too.
    out.notes = decoded.notes;
    // The decoder's own reason wins over the general message: a missing libpng brings kPngMissing,
    // while an oversized PNG leaves the reason empty and gets "the picture is too large to
    // decode". The same words serve as both reason and text.
    if (decoded.error != PictureReadError::None) {
        out.pictureError = decoded.error;
        const std::string text = decoded.reason.empty() ? PictureReadErrorMessage(decoded.error) : decoded.reason;
        return Fail(out, LogoLoadError::PictureRefused, text, text);
    }
    // The view borrows the pixels of `decoded`, which must therefore outlive the fitting. The last
    // argument, the width, says that rows follow each other without padding.
    const fit::ImageView view{decoded.width, decoded.height, decoded.argb.data(),
                              static_cast<std::size_t>(decoded.width)};
    const fit::FitResult result = fit::FitPicture(view, *options.pictures);
    // `out` arrives here holding the refusal from LoadLogoOnly. Without this reset a fitted
    // picture would still be reported as failed.
    out.error = LogoLoadError::None;
    out.reason.clear();
    out.text.clear();
    out.picture = result.picture;
    out.fitted = true;
    out.pictureFormat = decoded.format;
    for (char& c : out.pictureFormat)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // These texts describe the source picture by its full size, not the fitted logo.
    out.properties = {logo::HeightText(decoded.fullHeight),
                      logo::WidthText(decoded.fullWidth),
                      logo::SizeText(static_cast<long long>(length)),
                      {}};
    return out;
}

// Whether a failed logo read is one the picture readers may still take: the file is
// not a broken logo file of its own kind.
bool PictureMayTake(LogoLoadError error) {
    // An unreadable file and the EPA and AWBM refusals fall to the default and stay final. None
    // does too, which keeps a logo that has loaded from being replaced by a fitted picture.
    switch (error) {
        case LogoLoadError::UnknownKind:
        case LogoLoadError::BmpTooLarge:
        case LogoLoadError::BmpTooManyBits:
        case LogoLoadError::BmpUnreadable:
        case LogoLoadError::PngTooLarge:
        case LogoLoadError::PngUnreadable:
            return true;
        default:
            return false;
    }
}

// Reads the file, judges its kind from the content and passes it to that kind's decoder. `length`
// is handed back because LoadPicture needs it for the size text after a refusal here.
LoadedLogo LoadLogoOnly(const std::string& path, const LogoLoadOptions& options, std::uint64_t& length) {
    LoadedLogo out;
    std::vector<std::uint8_t> bytes;
    const files::ReadError read = files::ReadRegularFile(path, kWholeFileLimit, bytes, length);
    if (read != files::ReadError::None) {
        const std::string text = files::ReadErrorText(read);
        return Fail(out, LogoLoadError::Unreadable, text, text);
    }
    // False when the file is larger than kWholeFileLimit: `bytes` then holds only its beginning,
    // and the EPA 2.0 and BMP cases below read from `path` instead.
    const bool whole = length == bytes.size();
    out.format = logo::FileKind(bytes.data(), bytes.size(), length);
    switch (out.format) {
        case logo::LogoFormat::Epa1: {
            logo::Epa1Decoded decoded = logo::DecodeEpa1(bytes.data(), bytes.size());
            if (!decoded.picture)
                return Fail(out, LogoLoadError::Epa1Refused, Epa1Reason(decoded.error),
                            std::string("not a readable EPA 1.0 file: ") + logo::Epa1ReadErrorText(decoded.error));
            out.picture = std::move(decoded.picture);
            out.properties = decoded.properties;
            return out;
        }
        case logo::LogoFormat::Epa2: {
            logo::Epa2Decoded decoded =
                whole ? logo::DecodeEpa2(bytes.data(), bytes.size()) : logo::DecodeEpa2File(path);
            // Must come before the general test for a missing picture, because ReportEpaRead has a
            // message of its own for AwbmEmpty that Epa2Refused would not bring up.
            if (decoded.error == logo::Epa2ReadError::EmptyPicture)
                return Fail(out, LogoLoadError::AwbmEmpty, "empty picture", logo::kAwbmEmptyText);
            if (!decoded.picture)
                return Fail(out, LogoLoadError::Epa2Refused, logo::Epa2ReadErrorText(decoded.error),
                            "not a readable EPA 2.0 file");
            // For a file that does not fit a logo this is only the corner; if the whole picture
            // then cannot be had, Fail clears it again.
            out.picture = std::move(decoded.picture);
            out.properties = decoded.properties;
            out.fitsLogo = decoded.fitsLogo;
            out.ownPalette = std::move(decoded.ownPalette);
            if (!decoded.fitsLogo) {
                // The whole picture, or a refusal: never its top-left corner alone.
                logo::AwbmWhole full;
                if (whole) full.image = logo::DecodeAwbm(bytes.data(), bytes.size());
                // Runs for a file that was cut at the limit and also when decoding from memory
                // gave no image. It replaces `full` entirely, so the status tested below comes
                // from this read.
                if (!full.image) full = logo::DecodeAwbmFile(path);
                // Stored before the refusals below, since ReportEpaRead puts both numbers into its
                // message for AwbmTooLarge.
                out.awbmWidth = decoded.width;
                out.awbmHeight = decoded.height;
                if (full.status == logo::AwbmWholeStatus::TooLarge)
                    return Fail(out, LogoLoadError::AwbmTooLarge, "too large",
                                "the AWBM picture is " + std::to_string(decoded.width) + "x" +
                                    std::to_string(decoded.height) + " pixels; at most " +
                                    std::to_string(logo::kAwbmMaxPixels) + " pixels can be read");
                if (!full.image) {
                    const std::string text = "the file cannot be read whole";
                    return Fail(out, LogoLoadError::Unreadable, text, text);
                }
                out.full = std::move(full.image);
            }
            return out;
        }
        case logo::LogoFormat::Bmp: {
            BmpOpenResult bmp = whole ? DecodeBmpLogo(bytes.data(), bytes.size()) : OpenBmpLogo(path);
            const BmpHeader& h = bmp.header;
            // Kept before the status is looked at, so a refused BMP still shows its header fields
            // to the caller.
            out.bmp = h;
            switch (bmp.status) {
                case BmpOpenStatus::TooLarge:
                    return Fail(out, LogoLoadError::BmpTooLarge, "too large",
                                "the BMP is " + std::to_string(h.width) + "x" + std::to_string(h.height) +
                                    " pixels; a logo is at most 136x126");
                case BmpOpenStatus::TooManyBits:
                    return Fail(
                        out, LogoLoadError::BmpTooManyBits, "too many bits",
                        "the BMP has " + std::to_string(h.bitsPerPixel) + " bits per pixel; a logo has at most 4");
                case BmpOpenStatus::Unreadable:
                    return Fail(out, LogoLoadError::BmpUnreadable, "bad BMP", "not a readable BMP file");
                case BmpOpenStatus::Loaded:
                    break;
            }
            out.picture = std::move(bmp.picture);
            out.ownPalette = std::move(bmp.ownPalette);
            // The size text comes from the header's own size field, not from the length read. The
            // colour count follows from the bits per pixel: 4 bits give 1 << 4, so "Number of
            // Colors : 16".
            out.properties = {logo::HeightText(h.height), logo::WidthText(h.width), logo::SizeText(h.fileSize),
                              "Number of Colors : " + std::to_string(h.ColorCount())};
            return out;
        }
        // Only this kind goes on to the PNG test; the cases above all return.
        case logo::LogoFormat::None:
            break;
    }

    // With `pictures` a PNG is a picture like any other: placed and fitted, its transparency on black.
    if (options.png && !options.pictures && IsPng(bytes)) {
        // Set before decoding, so a refused PNG is still marked as one.
        out.png = true;
        // A file beyond the whole-file limit is cut here: its header still tells a PNG too
        // large for a logo, and a cut one is unreadable.
        LoadPng(bytes, length, out);
        return out;
    }
    // With `pictures` set a PNG also ends here, as UnknownKind, which PictureMayTake lets through
    // to LoadPicture.
    return Fail(out, LogoLoadError::UnknownKind, "unknown kind",
                options.png ? "not a BMP, EPA 1.0, EPA 2.0 or PNG file" : "not a BMP, EPA 1.0 or EPA 2.0 file");
}

}  // namespace

// The logo readers go first and the fitter only gets what they refuse. A 300x200 BMP, for
// instance, fails as BmpTooLarge and is then decoded and fitted. LoadPicture dereferences
// `options.pictures`, so the test for it has to stay in front of the call.
LoadedLogo LoadLogoFile(const std::string& path, const LogoLoadOptions& options) {
    std::uint64_t length = 0;
    LoadedLogo out = LoadLogoOnly(path, options, length);
    if (options.pictures && PictureMayTake(out.error)) LoadPicture(path, length, options, out);
    return out;
}

bool ReportEpaRead(const LoadedLogo& loaded, logo::LogoFormat kind, logo::FormatSink& sink) {
    const bool epa1 = kind == logo::LogoFormat::Epa1;
    // A picture of another kind is refused like a failed read, so a loaded BMP does not pass for
    // an EPA file.
    if (!loaded.picture || loaded.format != kind) {
        const std::string told = loaded.error == LogoLoadError::AwbmEmpty ? sink.SafetyLine(logo::kSafetyAwbmEmpty, {})
                                 : loaded.error == LogoLoadError::AwbmTooLarge
                                     ? sink.SafetyLine(logo::kSafetyAwbmTooLarge, {std::to_string(loaded.awbmWidth),
                                                                                   std::to_string(loaded.awbmHeight)})
                                     : std::string();
        // An empty safety line falls through to the numbered message.
        if (!epa1 && !told.empty())
            sink.ShowMessageText(told);
        else if (epa1)
            sink.ShowMessageText(sink.EditorLine(logo::kLineEpa1Refused));
        else
            sink.ShowMessageNumber(logo::kMsgWrongKind);
        return false;
    }
    const logo::PropertyTexts& p = loaded.properties;
    sink.SetProperty(logo::Property::Height, p.height);
    sink.SetProperty(logo::Property::Width, p.width);
    // The sink gets size before colours for EPA 1.0 and colours before size for EPA 2.0. Both
    // lines must switch together, or one property would be sent twice and the other not at all.
    sink.SetProperty(epa1 ? logo::Property::Size : logo::Property::Colors, epa1 ? p.size : p.colors);
    sink.SetProperty(epa1 ? logo::Property::Colors : logo::Property::Size, epa1 ? p.colors : p.size);
    return true;
}

}  // namespace pictures
