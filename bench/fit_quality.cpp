// SPDX-License-Identifier: GPL-3.0-or-later
// How well and how fast pictures are fitted to the two logo formats, beside ImageMagick on
// the same sources. Every source is drawn by this program (no outside pictures). Prints, for
// each picture, the mean CIE76 ΔE after a σ = 1 blur of our result and of the baselines, and
// the times; then a 12-megapixel JPEG decoded, scaled and fitted, beside
// `convert big.jpg -resize 136x126 -dither FloydSteinberg -remap PALETTE16.png out.png`.
// Every error is that of the picture the board shows (docs/boot-screen.md): EPA 1.0 in the
// VGA text colours, EPA 2.0 in its palette with code 6 showing entry 4, for ours and the
// baselines alike. EPA 2.0 with `--palette own` is measured against our standard-palette fit.
// Targets: EPA 2.0 at most 0.6× ImageMagick's error, EPA 1.0 at most 0.8× the better EPA 1.0
// baseline, on the photos the own palette's at most 0.6× our standard palette's, a 136×126
// fit in 20 ms (with its own palette in 60 ms), the big JPEG in no more time than ImageMagick.
// The photos are three drawn like photos and one real photograph, ImageMagick's built-in
// "rose:". "hues" is no photo: three independent noise fields, one a channel, fill the whole
// colour cube as no photograph does; it is the own palette's worst case, printed, not counted
// for the photos' target.
// Without ImageMagick's `convert` only our own figures are printed, without the rose.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>

#include "fit/blurred_error.h"
#include "fit/fit.h"
#include "fit/own_palette.h"
#include "logo/colors.h"
#include "pictures/picture_file.h"

namespace {

using fit::Lab;

// Smooth value noise: a few octaves of sines with random phases.
struct Waves {
    std::array<double, 24> k{};
    explicit Waves(unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> u(0, 1);
        for (double& v : k) v = u(random);
    }
    double At(double x, double y) const {
        double s = 0;
        for (int o = 0; o < 4; ++o) {
            const double f = 0.02 * (1 << o);
            s += std::sin(x * f * (1 + k[static_cast<std::size_t>(o * 6)]) +
                          y * f * k[static_cast<std::size_t>(o * 6 + 1)] +
                          6.28 * k[static_cast<std::size_t>(o * 6 + 2)]) *
                 std::cos(y * f * (1 + k[static_cast<std::size_t>(o * 6 + 3)]) -
                          x * f * k[static_cast<std::size_t>(o * 6 + 4)]) /
                 (1 << o);
        }
        return 0.5 + 0.4 * s;
    }
};

int Byte(double v) { return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255); }

QImage Pixels(int w, int h, const std::function<QRgb(int, int)>& at) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = at(x, y);
    }
    return image;
}

// Photo-like: a sunset over hills, with grain.
QImage Sunset(int w, int h) {
    const Waves hills(3);
    std::mt19937 random(5);
    std::normal_distribution<double> grain(0, 0.02);
    return Pixels(w, h, [&](int x, int y) {
        const double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
        const double ridge = 0.62 + 0.12 * (hills.At(u * 300, 0) - 0.5);
        double r, g, b;
        if (v > ridge) {
            r = 0.10 + 0.1 * hills.At(u * 900, v * 900);
            g = 0.12 + 0.15 * hills.At(u * 700 + 50, v * 700);
            b = 0.08;
        } else {
            r = 1.0 - 0.5 * v;
            g = 0.55 - 0.5 * v;
            b = 0.25 + 0.6 * v;
            const double d = std::hypot(u - 0.65, v - 0.45);
            const double sun = std::clamp((0.12 - d) * 40, 0.0, 1.0);
            r += sun * (1 - r);
            g += sun * (0.95 - g);
            b += sun * (0.7 - b);
        }
        return qRgb(Byte(r + grain(random)), Byte(g + grain(random)), Byte(b + grain(random)));
    });
}

// Photo-like: a lit face-coloured sphere before a blue-green background.
QImage Portrait(int w, int h) {
    const Waves back(9);
    return Pixels(w, h, [&](int x, int y) {
        const double u = (x - 0.5 * w) / h, v = (y - 0.45 * h) / h;
        const double d = std::hypot(u / 0.8, v);
        if (d < 0.33) {
            const double z = std::sqrt(std::max(0.0, 0.33 * 0.33 - d * d)) / 0.33;
            const double light = 0.35 + 0.65 * std::clamp(0.6 * z - 0.5 * u - 0.4 * v, 0.0, 1.0);
            return qRgb(Byte(0.95 * light), Byte(0.72 * light), Byte(0.58 * light));
        }
        const double n = back.At(x * 300.0 / w, y * 300.0 / h);
        return qRgb(Byte(0.1 + 0.2 * n), Byte(0.35 + 0.3 * n), Byte(0.45 + 0.25 * n));
    });
}

// Photo-like: fine foliage texture.
QImage Foliage(int w, int h) {
    const Waves a(21), b(22);
    return Pixels(w, h, [&](int x, int y) {
        const double sx = x * 136.0 / w, sy = y * 126.0 / h;
        const double n = a.At(sx * 4, sy * 4), m = b.At(sx * 2.5, sy * 2.5);
        return qRgb(Byte(0.25 * n + 0.3 * m), Byte(0.3 + 0.5 * n), Byte(0.1 + 0.15 * m));
    });
}

// Not photo-like: smooth fields of every hue, each channel a noise of its own, filling the
// colour cube.
QImage Hues(int w, int h) {
    const Waves a(31), b(32), c(33);
    return Pixels(w, h, [&](int x, int y) {
        const double sx = x * 136.0 / w, sy = y * 126.0 / h;
        return qRgb(Byte(a.At(sx, sy)), Byte(b.At(sx, sy)), Byte(c.At(sx, sy)));
    });
}

// Paper of one colour, and a smooth painter on it that draws in logo units.
QImage Paper(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
void Smooth(QPainter& p, int w, int h) {
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(w / 136.0, h / 126.0);
}

// Drawing-like: flat shapes in colours outside the 16, with smooth edges.
QImage Shapes(int w, int h) {
    QImage image = Paper(w, h, QColor(240, 232, 210));
    QPainter p(&image);
    Smooth(p, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 90, 40));
    p.drawEllipse(QRectF(10, 12, 60, 60));
    p.setBrush(QColor(40, 110, 200));
    p.drawRect(QRectF(60, 40, 65, 50));
    p.setBrush(QColor(250, 200, 50));
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 10 : 24, t = i * 3.14159 / 5;
        if (i == 0)
            star.moveTo(40 + r * std::sin(t), 95 - r * std::cos(t));
        else
            star.lineTo(40 + r * std::sin(t), 95 - r * std::cos(t));
    }
    p.drawPath(star);
    p.setBrush(QColor(120, 60, 150));
    p.drawEllipse(QRectF(95, 8, 30, 25));
    return image;
}

// Drawing-like: dark outlines over soft-coloured fills, like a comic.
QImage LineArt(int w, int h) {
    QImage image = Paper(w, h, QColor(255, 250, 235));
    QPainter p(&image);
    Smooth(p, w, h);
    p.setPen(QPen(QColor(30, 20, 20), 2.0));
    p.setBrush(QColor(150, 200, 120));
    p.drawRoundedRect(QRectF(8, 60, 120, 55), 10, 10);
    p.setBrush(QColor(240, 170, 170));
    p.drawEllipse(QRectF(30, 10, 70, 60));
    QLinearGradient sky(0, 0, 136, 0);
    sky.setColorAt(0, QColor(90, 140, 220));
    sky.setColorAt(1, QColor(200, 120, 210));
    p.setBrush(sky);
    p.drawPolygon(QPolygonF({QPointF(5, 5), QPointF(30, 40), QPointF(5, 50)}));
    for (int i = 0; i < 8; ++i) p.drawLine(QPointF(12 + i * 15, 120), QPointF(18 + i * 15, 100));
    return image;
}

// A real photograph: ImageMagick's built-in rose (70×46), scaled to cover the logo and cut
// to it; a null image without `convert`.
QString gRosePath;
QImage Rose(int w, int h) {
    const QImage rose(gRosePath);
    if (rose.isNull()) return {};
    return rose.scaled(w, h, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
        .copy(0, 0, w, h)
        .convertToFormat(QImage::Format_ARGB32);
}

enum class Kind { Photo, Drawing, ColourCube };
struct Source {
    const char* name;
    QImage (*make)(int, int);
    Kind kind;
};
constexpr Source kSources[] = {{"sunset", Sunset, Kind::Photo},   {"portrait", Portrait, Kind::Photo},
                               {"foliage", Foliage, Kind::Photo}, {"rose", Rose, Kind::Photo},
                               {"hues", Hues, Kind::ColourCube},  {"shapes", Shapes, Kind::Drawing},
                               {"line art", LineArt, Kind::Drawing}};

std::vector<Lab> ImageLabs(const QImage& image) {
    std::vector<Lab> labs;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            const QRgb c = image.pixel(x, y);
            labs.push_back(fit::RgbToLab(logo::MakeRgb(qRed(c), qGreen(c), qBlue(c))));
        }
    return labs;
}

// ImageMagick's result as codes (its colours are the palette's; any other goes to the nearest).
std::vector<std::uint8_t> ImageCodes(const QImage& image) {
    const auto& labs = fit::CodeLabs();
    std::vector<std::uint8_t> codes;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            const QRgb c = image.pixel(x, y);
            const logo::Rgb rgb = logo::MakeRgb(qRed(c), qGreen(c), qBlue(c));
            int code = logo::HasCode(rgb) ? logo::ColorToCode(rgb) : 0;
            if (!logo::HasCode(rgb)) {
                const Lab l = fit::RgbToLab(rgb);
                for (int k = 1; k < 16; ++k)
                    if (fit::SquaredDistance(l, labs[static_cast<std::size_t>(k)]) <
                        fit::SquaredDistance(l, labs[static_cast<std::size_t>(code)]))
                        code = k;
            }
            codes.push_back(static_cast<std::uint8_t>(code));
        }
    return codes;
}

// The ImageMagick result with each cell cut to its two most frequent colours that may share
// a cell; other pixels take the nearer of the two to the source.
std::vector<std::uint8_t> ReducedToCells(const std::vector<std::uint8_t>& codes, const std::vector<Lab>& source) {
    const auto& labs = fit::CodeLabs();
    std::vector<std::uint8_t> out = codes;
    for (int cy = 0; cy < logo::kCellRows; ++cy)
        for (int cx = 0; cx < logo::kCellColumns; ++cx) {
            std::array<int, 16> count{};
            auto pixel = [&](int k) { return (cy * 14 + k / 8) * logo::kWidth + cx * 8 + k % 8; };
            for (int k = 0; k < 112; ++k) ++count[codes[static_cast<std::size_t>(pixel(k))]];
            int first = 0;
            for (int c = 1; c < 16; ++c)
                if (count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(first)]) first = c;
            int second = -1;
            for (int c = 0; c < 16; ++c) {
                if (c == first || (first > 7 && c > 7)) continue;
                if (second < 0 || count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(second)])
                    second = c;
            }
            for (int k = 0; k < 112; ++k) {
                const std::size_t p = static_cast<std::size_t>(pixel(k));
                if (out[p] == first || out[p] == second) continue;
                out[p] = fit::SquaredDistance(source[p], labs[static_cast<std::size_t>(first)]) <=
                                 fit::SquaredDistance(source[p], labs[static_cast<std::size_t>(second)])
                             ? static_cast<std::uint8_t>(first)
                             : static_cast<std::uint8_t>(second);
            }
        }
    return out;
}

// Each code as the board shows it (`shown`: the colour of each code on its screen).
std::vector<Lab> ShownLabs(const std::vector<std::uint8_t>& codes, const std::array<logo::Rgb, 16>& shown) {
    std::vector<Lab> labs;
    labs.reserve(codes.size());
    for (const std::uint8_t c : codes) labs.push_back(fit::RgbToLab(shown[c & 15]));
    return labs;
}

std::vector<std::uint8_t> PictureCodes(const logo::Picture& picture) {
    const logo::CodeRaster raster = logo::ToCodes(picture);
    return std::vector<std::uint8_t>(raster.begin(), raster.end());
}

// The error of what the board shows for `codes` of a logo of `target`.
double Error(const std::vector<Lab>& source, const std::vector<std::uint8_t>& codes, fit::Target target) {
    return fit::MeanBlurredDeltaE(source, ShownLabs(codes, fit::DisplayedColors(target)));
}

// Runs ImageMagick's convert; the wall time in ms, or a negative number when it failed.
double RunConvert(const QStringList& args) {
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(QStringLiteral("convert"), args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The median time of `runs` runs in ms: what the code takes, less what other work on the
// machine adds now and then.
template <typename F>
double MedianMs(int runs, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString palette = dir.filePath("PALETTE16.png");
    QImage swatch(16, 1, QImage::Format_RGB32);
    for (int k = 0; k < 16; ++k) {
        const logo::Rgb c = logo::CodeToColor(k);
        swatch.setPixel(k, 0, qRgb(logo::Red(c), logo::Green(c), logo::Blue(c)));
    }
    swatch.save(palette);
    const bool magick = RunConvert({palette, dir.filePath("probe.png")}) >= 0;
    if (!magick) std::printf("ImageMagick's convert is missing: only our own figures follow.\n");

    std::printf("%-9s | %-29s | %-30s | %-39s | %s\n", "", "EPA 2.0 error (ours / IM)", "own palette (own / ours / IM 16)",
                "EPA 1.0 error (ours / pairs / IM cut)", "time ms (ours 2.0, 1.0, own / IM)");
    if (magick) {
        gRosePath = dir.filePath("rose.png");
        if (RunConvert({"rose:", gRosePath}) < 0) gRosePath.clear();
    }
    bool met = true;
    for (const Source& s : kSources) {
        const QImage image = s.make(logo::kWidth, logo::kHeight);
        if (image.isNull()) {
            std::printf("%-9s | needs ImageMagick's convert\n", s.name);
            continue;
        }
        const QString path = dir.filePath(QString::fromLatin1(s.name).replace(' ', '_') + ".png");
        image.save(path);
        const std::vector<Lab> source = ImageLabs(image);

        fit::FitResult epa2, epa1;
        const double ms2 = MedianMs(15, [&] {
            epa2 = pictures::FitImage(image, {fit::Target::Epa2, fit::Dither::Search});
        });
        const double ms1 = MedianMs(15, [&] {
            epa1 = pictures::FitImage(image, {fit::Target::Epa1, fit::Dither::Search});
        });
        const double ours2 = Error(source, PictureCodes(epa2.picture), fit::Target::Epa2);
        const double ours1 = Error(source, PictureCodes(epa1.picture), fit::Target::Epa1);
        std::vector<std::uint8_t> pairCodes;
        {
            const fit::ScopedDisplayColours shown(fit::DisplayedColors(fit::Target::Epa1));
            pairCodes = fit::CodesWithinPairs(source, fit::BestUnditheredPairs(source));
        }
        const double pairs = Error(source, pairCodes, fit::Target::Epa1);
        fit::OwnPaletteFit own;
        const logo::Picture placed = pictures::FitImage(image, {fit::Target::AnyColours}).picture;
        const double msOwn = MedianMs(5, [&] { own = fit::FitOwnPalette(placed, fit::Dither::Search); });
        const double ownError = fit::MeanBlurredDeltaE(source, ShownLabs(own.codes, fit::ShownPalette(own.palette)));
        const bool isPhoto = s.kind == Kind::Photo;
        met = met && ms2 <= 20 && ms1 <= 20 && msOwn <= 60 && (!isPhoto || ownError <= 0.6 * ours2);

        double im = NAN, imCut = NAN, imMs = NAN, imOwn = NAN;
        if (magick) {
            const QString out = dir.filePath("im.png");
            imMs = RunConvert({path, "-dither", "FloydSteinberg", "-remap", palette, out});
            const std::vector<std::uint8_t> codes = ImageCodes(QImage(out).convertToFormat(QImage::Format_RGB32));
            im = Error(source, codes, fit::Target::Epa2);
            // ImageMagick choosing 16 colours of its own, every one taken as shown as it is.
            if (RunConvert({path, "-dither", "FloydSteinberg", "-colors", "16", out}) >= 0) {
                const QImage own16 = QImage(out).convertToFormat(QImage::Format_RGB32);
                std::vector<Lab> shown;
                for (int y = 0; y < logo::kHeight; ++y)
                    for (int x = 0; x < logo::kWidth; ++x) {
                        const QRgb c = own16.pixel(x, y);
                        shown.push_back(fit::RgbToLab(logo::MakeRgb(qRed(c), qGreen(c), qBlue(c))));
                    }
                imOwn = fit::MeanBlurredDeltaE(source, shown);
            }
            std::vector<std::uint8_t> cut;
            {
                const fit::ScopedDisplayColours shown(fit::DisplayedColors(fit::Target::Epa1));
                cut = ReducedToCells(codes, source);
            }
            imCut = Error(source, cut, fit::Target::Epa1);
            met = met && ours2 <= 0.6 * im && ours1 <= 0.8 * std::min(pairs, imCut);
        } else {
            met = met && ours1 <= 0.8 * pairs;
        }
        std::printf(
            "%-9s | %6.2f / %6.2f  (%4.2f×)     | %5.2f / %5.2f / %5.2f (%4.2f×) | %6.2f / %6.2f / %6.2f  (%4.2f×)      | "
            "%5.1f, %5.1f, %5.1f / %6.1f\n",
            s.name, ours2, im, ours2 / im, ownError, ours2, imOwn, ownError / ours2, ours1, pairs, imCut,
            ours1 / std::min(pairs, std::isnan(imCut) ? pairs : imCut), ms2, ms1, msOwn, imMs);
    }

    // A 12-megapixel JPEG photo: decoded, scaled and fitted, beside ImageMagick's same job.
    const QString big = dir.filePath("big.jpg");
    Sunset(4000, 3000).save(big, "JPEG", 90);
    double ourBig = 0;
    const double bigMs = MedianMs(3, [&] {
        const pictures::FittedPicture fitted = pictures::FitPictureFile(big, {fit::Target::Epa2, fit::Dither::Search});
        ourBig += fitted.picture ? 1 : 0;
    });
    double imBig = NAN;
    if (magick) {
        std::vector<double> times;
        for (int i = 0; i < 3; ++i)
            times.push_back(RunConvert(
                {big, "-resize", "136x126", "-dither", "FloydSteinberg", "-remap", palette, dir.filePath("big.png")}));
        std::sort(times.begin(), times.end());
        imBig = times[1];
        met = met && bigMs <= imBig;
    }
    std::printf("12 MP JPEG decoded, scaled, fitted: ours %.1f ms, ImageMagick %.1f ms%s\n", bigMs, imBig,
                ourBig == 3 ? "" : " (ours failed)");
    std::printf("%s\n", met ? "Every target met." : "A target was missed.");
    return met ? 0 : 1;
}
