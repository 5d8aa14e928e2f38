// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/fit.h"

#include <optional>

#include "fit/blurred_error.h"
#include "fit/cell_gaps.h"
#include "fit/search.h"
#include "logo/colors.h"
#include "logo/epa1.h"

namespace fit {

namespace {
// Turns an image of any size into a logo picture. An image that can be placed unchanged and that
// the target holds comes back as it is; otherwise it is drawn on a canvas, converted to CIELAB,
// matched to one code a pixel and turned back into colours. The overloads for opaque pictures only
// build ARGB pixels and end in the ImageView one. The matching steps depend on thread state: they
// must run while the displayed colours are in force if the fit is to be made against them.
constexpr CodeMask kAllCodes = 0xFFFF;
}

bool HoldsExactly(const logo::Picture& picture, Target target) {
    if (target == Target::AnyColours) return true;
    // The EPA 1.0 writer takes a colour without a code for black, so the codes are checked first.
    logo::CodeRaster codes;
    if (!logo::ToCodes(picture, codes)) return false;
    // A code for each pixel is enough for EPA 2.0; EPA 1.0 must also get past its writer, which
    // can refuse a picture whose colours all have codes.
    return target == Target::Epa2 || logo::EncodeEpa1(picture).refusal == logo::Epa1Refusal::None;
}

std::array<logo::Rgb, logo::kCodeCount> DisplayedColors(Target target) {
    if (target == Target::Epa1) return logo::kTextModeColors;
    std::array<logo::Rgb, logo::kCodeCount> shown = logo::kCodeColors;
    if (target == Target::Epa2) shown[6] = shown[4];
    return shown;
}

std::vector<Lab> CanvasLabs(const Canvas& canvas) {
    std::vector<Lab> out;
    out.reserve(canvas.pixels.size());
    for (const Linear& c : canvas.pixels) out.push_back(LinearToLab(c));
    return out;
}

std::vector<std::uint8_t> NearestCodes(const std::vector<Lab>& target) {
    std::vector<std::uint8_t> codes;
    codes.reserve(target.size());
    for (const Lab& c : target) codes.push_back(static_cast<std::uint8_t>(NearestInMask(c, kAllCodes)));
    return codes;
}

// Diffusion gives the starting codes, and at most 8 search passes then improve them against the
// blurred error. Pixels outside the placement may take black only, and both steps get the same
// masks, so the search cannot bring colour back into the border.
std::vector<std::uint8_t> DitherEpa2(const std::vector<Lab>& target, const Placement& placement) {
    std::vector<CodeMask> masks(target.size(), kAllCodes);
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            if (!Inside(placement, x, y)) masks[static_cast<std::size_t>(y * logo::kWidth + x)] = kBlackOnly;
    BlurredError error(target, DiffuseError(target, masks, 1e9f));
    SearchPixels(error, masks, 8);
    return error.Codes();
}

// Only a pointer is passed on, without a length, so codes must hold an entry for each logo pixel:
// 136 × 126 = 17136.
logo::Picture CodesToPicture(const std::vector<std::uint8_t>& codes) { return logo::FromCodes(codes.data()); }

logo::Picture CanvasToPicture(const Canvas& canvas) {
    logo::Picture picture;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            // Pixels lie row by row: x = 5, y = 2 is entry 2 × 136 + 5 = 277.
            const Linear& c = canvas.pixels[static_cast<std::size_t>(y * logo::kWidth + x)];
            picture.Set(x, y, logo::MakeRgb(ToSrgb(c.r), ToSrgb(c.g), ToSrgb(c.b)));
        }
    return picture;
}

FitResult FitPicture(const ImageView& image, const FitOptions& options) {
    FitResult result;
    result.placement = PlaceOnLogo(image.width, image.height);
    // Tried before the canvas is made, so that a picture the format already holds is not
    // resampled. One that fits in size but not in colours goes on to the full fit.
    if (const auto unchanged = PlaceUnchanged(image); unchanged && HoldsExactly(*unchanged, options.target)) {
        result.picture = *unchanged;
        result.exact = true;
        return result;
    }
    const Canvas canvas = MakeCanvas(image);
    if (options.target == Target::AnyColours) {
        result.picture = CanvasToPicture(canvas);
        return result;
    }
    const std::vector<Lab> target = CanvasLabs(canvas);
    // Declared outside the condition so that the displayed colours stay in force until the
    // function returns; an object local to the if would end before the matching below.
    std::optional<ScopedDisplayColours> shown;
    if (options.asDisplayed) shown.emplace(DisplayedColors(options.target));
    std::vector<std::uint8_t> codes;
    if (options.target == Target::Epa2)
        codes = options.dither == Dither::None ? NearestCodes(target) : DitherEpa2(target, result.placement);
    else
        codes = options.dither == Dither::None ? CodesWithinPairs(target, BestUnditheredPairs(target))
                                               : DitherEpa1(target, result.placement);
    // The board shows EPA 1.0 in 9×16 cells: their gaps are fitted too.
    if (options.target == Target::Epa1 && options.asDisplayed) FitCellGaps(target, codes);
    result.picture = CodesToPicture(codes);
    return result;
}

}  // namespace fit

namespace fit {

namespace {

std::vector<std::uint32_t> OpaqueArgb(const logo::Rgb* pixels, std::size_t count) {
    std::vector<std::uint32_t> argb(count);
    // Red 0x12, green 0x34 and blue 0x56 give 0xFF123456; the top byte makes each pixel opaque.
    for (std::size_t i = 0; i < count; ++i)
        argb[i] = 0xFF000000u | static_cast<std::uint32_t>(logo::Red(pixels[i])) << 16 |
                  static_cast<std::uint32_t>(logo::Green(pixels[i])) << 8 |
                  static_cast<std::uint32_t>(logo::Blue(pixels[i]));
    return argb;
}

}  // namespace

FitResult FitPicture(const logo::Picture& picture, const FitOptions& options) {
    // The view gets a bare pointer, so the vector has a name and outlives the call.
    const std::vector<std::uint32_t> argb = OpaqueArgb(picture.Pixels().data(), picture.Pixels().size());
    return FitPicture(ImageView{logo::kWidth, logo::kHeight, argb.data(), logo::kWidth}, options);
}

FitResult FitPicture(const logo::RgbImage& image, const FitOptions& options) {
    // The vector is as long as image.pixels, while the view goes by width and height: the image
    // must hold at least width × height pixels.
    const std::vector<std::uint32_t> argb = OpaqueArgb(image.pixels.data(), image.pixels.size());
    return FitPicture(ImageView{image.width, image.height, argb.data(), static_cast<std::size_t>(image.width)},
                      options);
}

}  // namespace fit
