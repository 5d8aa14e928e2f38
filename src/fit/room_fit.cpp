// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/room_fit.h"

#include <array>
#include <utility>

#include "logo/epa1.h"
#include "logo/epa2.h"

namespace fit {

namespace {

// Flat areas of these sizes (width, height): cell-sized ones suit EPA 1.0, whose cells of one
// colour compress best; the last is one colour for the whole logo.
constexpr std::array<std::pair<int, int>, 11> kAreas = {{{2, 2},
                                                         {3, 3},
                                                         {4, 4},
                                                         {6, 7},
                                                         {8, 7},
                                                         {8, 14},
                                                         {17, 14},
                                                         {17, 21},
                                                         {34, 42},
                                                         {68, 63},
                                                         {logo::kWidth, logo::kHeight}}};

// Each w×h area of the picture in its mean colour.
logo::Picture Flattened(const logo::Picture& source, int w, int h) {
    // Areas at the right and bottom edges are cut off at the logo's border. With w = 3 and a width
    // of 136, the last area starts at x0 = 135 and is one column wide, so `n` counts the pixels
    // really read. It is at least 1, because each area starts inside the logo.
    logo::Picture out;
    for (int y0 = 0; y0 < logo::kHeight; y0 += h)
        for (int x0 = 0; x0 < logo::kWidth; x0 += w) {
            long r = 0, g = 0, b = 0, n = 0;
            for (int y = y0; y < y0 + h && y < logo::kHeight; ++y)
                for (int x = x0; x < x0 + w && x < logo::kWidth; ++x) {
                    const logo::Rgb c = source.At(x, y);
                    r += logo::Red(c);
                    g += logo::Green(c);
                    b += logo::Blue(c);
                    ++n;
                }
            // Integer division rounds down: four reds that sum to 41 give 10.
            const logo::Rgb mean =
                logo::MakeRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
            for (int y = y0; y < y0 + h && y < logo::kHeight; ++y)
                for (int x = x0; x < x0 + w && x < logo::kWidth; ++x) out.Set(x, y, mean);
        }
    return out;
}

// Any target other than Epa1 is encoded as EPA 2.0.
std::vector<std::uint8_t> Encode(const logo::Picture& picture, Target target) {
    return target == Target::Epa1 ? logo::EncodeEpa1(picture).bytes : logo::EncodeEpa2(picture);
}

}  // namespace

// The undithered step comes before the areas: 1 + 11 = 12 steps.
int RoomFitSteps() { return static_cast<int>(kAreas.size()) + 1; }

// Stops at the first step whose packed size is within `room`, so the least flattened picture that
// fits wins. When none fits, the result holds the last file that could be encoded, with `fits`
// false.
RoomFit FitForRoom(const logo::Picture& source, Target target, std::size_t room,
                   const std::function<std::size_t(const std::vector<std::uint8_t>&)>& packedSize) {
    RoomFit result;
    const FitOptions plain{target, Dither::None};
    for (int step = 1; step <= RoomFitSteps() && !result.fits; ++step) {
        // Step 2 takes kAreas[0] (2×2) and step 12 takes kAreas[10], the whole logo. Each step
        // flattens `source` itself, not the previous try, so rounding does not add up.
        const logo::Picture tried = step == 1
                                        ? FitPicture(source, plain).picture
                                        : FitPicture(Flattened(source, kAreas[static_cast<std::size_t>(step - 2)].first,
                                                               kAreas[static_cast<std::size_t>(step - 2)].second),
                                                     plain)
                                              .picture;
        std::vector<std::uint8_t> file = Encode(tried, target);
        // A picture that cannot be encoded is passed over, and the result keeps what an earlier
        // step left. If no step encodes, `file` stays empty and `step` 0.
        if (file.empty()) continue;
        result.picture = tried;
        // Measured before the file is moved into the result, which empties `file`.
        result.packed = packedSize(file);
        result.file = std::move(file);
        result.step = step;
        result.fits = result.packed <= room;
    }
    return result;
}

}  // namespace fit
