// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/canvas.h"

#include <algorithm>
#include <cmath>

namespace fit {

namespace {

// The source pixels one output pixel covers along one axis, with their shares of it.
struct Span {
    // weights[k] belongs to source pixel first + k, and the weights of one span add up to 1, up to
    // rounding.
    std::size_t first = 0;
    std::vector<float> weights;
};

// Output pixel i covers [i·source/count, (i+1)·source/count); counted in units of 1/count so
// that every bound is an integer.
std::vector<Span> Spans(int source, int count) {
    std::vector<Span> spans(static_cast<std::size_t>(count));
    // 64 bits, because the products of pixel index and size below could overflow an int for a
    // large source.
    const std::uint64_t s = static_cast<std::uint64_t>(source), n = static_cast<std::uint64_t>(count);
    for (std::uint64_t i = 0; i < n; ++i) {
        // For 5 source pixels on 2 output pixels, output 0 covers units 0 to 5 and each source
        // pixel is 2 units wide, which gives the weights 0.4, 0.4 and 0.2. Output 1 starts at
        // source pixel 2 with 0.2, 0.4 and 0.4.
        const std::uint64_t begin = i * s, end = (i + 1) * s;
        Span& span = spans[i];
        span.first = static_cast<std::size_t>(begin / n);
        for (std::uint64_t j = begin / n; j * n < end; ++j) {
            const std::uint64_t covered = std::min(end, (j + 1) * n) - std::max(begin, j * n);
            span.weights.push_back(static_cast<float>(static_cast<double>(covered) / static_cast<double>(s)));
        }
    }
    return spans;
}

// Alpha multiplies the linear values, not the coded ones. The result is the pixel already blended
// over black, so it can be averaged and added without carrying alpha along.
Linear Premultiplied(std::uint32_t argb) {
    const float alpha = static_cast<float>(argb >> 24) / 255.0f;
    return {ToLinear(static_cast<int>((argb >> 16) & 0xFF)) * alpha,
            ToLinear(static_cast<int>((argb >> 8) & 0xFF)) * alpha, ToLinear(static_cast<int>(argb & 0xFF)) * alpha};
}

}  // namespace

// Never enlarges: a smaller picture keeps its size. 272×126 scales by min(0.5, 1) to 136×63 at
// left 0, top 31; the odd row left over goes below.
Placement PlaceOnLogo(int width, int height) {
    Placement p;
    p.width = width;
    p.height = height;
    if (width > logo::kWidth || height > logo::kHeight) {
        const double scale =
            std::min(static_cast<double>(logo::kWidth) / width, static_cast<double>(logo::kHeight) / height);
        // A very thin picture could round to nothing: 10000×10 scales its height to 0.136, which
        // is raised to 1.
        p.width = std::clamp(static_cast<int>(std::lround(width * scale)), 1, logo::kWidth);
        p.height = std::clamp(static_cast<int>(std::lround(height * scale)), 1, logo::kHeight);
        p.scaled = true;
    }
    p.left = (logo::kWidth - p.width) / 2;
    p.top = (logo::kHeight - p.height) / 2;
    return p;
}

Canvas MakeCanvas(const ImageView& image) {
    Canvas canvas;
    canvas.pixels.assign(static_cast<std::size_t>(logo::kWidth * logo::kHeight), Linear{});
    // An empty view gives an all-black canvas whose placement has zero width and height.
    if (image.Empty()) return canvas;
    const Placement p = PlaceOnLogo(image.width, image.height);
    canvas.placement = p;
    auto out = [&](int x, int y) -> Linear& {
        return canvas.pixels[static_cast<std::size_t>((p.top + y) * logo::kWidth + p.left + x)];
    };

    if (!p.scaled) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) out(x, y) = Premultiplied(image.At(x, y));
        return canvas;
    }

    // Each source row is averaged across first, then added into the output rows it covers.
    const std::vector<Span> columns = Spans(image.width, p.width);
    // The picture only shrinks here, so an output row is at least one source row high and a source
    // row touches two output rows at most.
    const std::vector<Span> rows = Spans(image.height, p.height);
    std::vector<Linear> row(static_cast<std::size_t>(p.width));
    std::vector<Linear> line(static_cast<std::size_t>(image.width));
    std::size_t outRow = 0;
    for (int y = 0; y < image.height && outRow < rows.size(); ++y) {
        // One source row is converted at a time, so the whole source is never held in linear form.
        for (int x = 0; x < image.width; ++x) line[static_cast<std::size_t>(x)] = Premultiplied(image.At(x, y));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            Linear sum;
            const Span& span = columns[i];
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const Linear& c = line[span.first + k];
                sum.r += c.r * span.weights[k];
                sum.g += c.g * span.weights[k];
                sum.b += c.b * span.weights[k];
            }
            row[i] = sum;
        }
        // Source row y lies in output row outRow and perhaps the next one.
        for (std::size_t r = outRow; r < rows.size() && r <= outRow + 1; ++r) {
            const Span& span = rows[r];
            const std::size_t y0 = static_cast<std::size_t>(y);
            // The following output row may start further down, in which case this source row has
            // no share in it.
            if (y0 < span.first || y0 >= span.first + span.weights.size()) continue;
            const float w = span.weights[y0 - span.first];
            for (int x = 0; x < p.width; ++x) {
                Linear& o = out(x, static_cast<int>(r));
                o.r += row[static_cast<std::size_t>(x)].r * w;
                o.g += row[static_cast<std::size_t>(x)].g * w;
                o.b += row[static_cast<std::size_t>(x)].b * w;
            }
        }
        // Moves on after the last source row of the current output row. With 5 rows on 2, that is
        // after y = 2, whose 0.2 share of output row 1 the loop above has already added.
        if (static_cast<std::size_t>(y) + 1 >= rows[outRow].first + rows[outRow].weights.size()) ++outRow;
    }
    return canvas;
}

// An empty view succeeds with a default picture; nullopt means that the picture needs scaling or
// blending, and the caller has to take another way.
std::optional<logo::Picture> PlaceUnchanged(const ImageView& image) {
    if (image.Empty()) return logo::Picture();
    const Placement p = PlaceOnLogo(image.width, image.height);
    if (p.scaled) return std::nullopt;
    logo::Picture picture;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t c = image.At(x, y);
            const std::uint32_t alpha = c >> 24;
            // One partly transparent pixel rejects the whole picture, since its blend with black
            // would be a new colour.
            if (alpha != 0 && alpha != 255) return std::nullopt;
            picture.Set(p.left + x, p.top + y,
                        alpha == 0 ? logo::kBlack
                                   : logo::MakeRgb(static_cast<int>((c >> 16) & 0xFF),
                                                   static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)));
        }
    }
    return picture;
}

}  // namespace fit
