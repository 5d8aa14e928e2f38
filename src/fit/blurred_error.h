// SPDX-License-Identifier: GPL-3.0-or-later
// The squared error between a target and a coded picture after both are blurred by the same
// Gaussian (σ = 1 pixel), kept up to date as single pixels change: the measure that the
// direct binary search lowers. With C = A·(target − result), A the blur's autocorrelation,
// changing pixel p by d changes the error by −2·d·C[p] + A(0)·|d|², known without
// touching any other pixel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "fit/lab.h"
#include "logo/colors.h"
#include "logo/picture.h"

namespace fit {

constexpr int kBlurRadius = 3;  // the blur's kernel is 7×7

// The normalised 1-D Gaussian of σ = 1 over −3..3.
const std::array<float, 2 * kBlurRadius + 1>& GaussianTaps();

class BlurredError {
public:
    // `target` and `codes` hold the 136×126 pixels row by row.
    BlurredError(const std::vector<Lab>& target, const std::vector<std::uint8_t>& codes);

    std::uint8_t Code(int p) const { return codes_[static_cast<std::size_t>(p)]; }
    const std::vector<std::uint8_t>& Codes() const { return codes_; }

    // How the squared blurred error changes if pixel p takes `code`.
    float Change(int p, int code) const;
    // The same for every code in `mask` at once; the best code (or -1 when none lowers the
    // error by more than `gain`) and its change.
    int BestChange(int p, std::uint16_t mask, float gain, float& change) const;
    // How it changes if the two pixels p and q swap their codes.
    float SwapChange(int p, int q) const;
    void Set(int p, int code);

    // Whether anything within reach of pixel p changed since MarkSeen(p).
    bool Dirty(int p) const { return dirty_[static_cast<std::size_t>(Padded(p))] != 0; }
    void MarkSeen(int p) { dirty_[static_cast<std::size_t>(Padded(p))] = 0; }

private:
    static constexpr int kReach = 2 * kBlurRadius;  // A reaches 6 pixels each way
    static constexpr int kStride = logo::kWidth + 2 * kReach;
    static constexpr int kRows = logo::kHeight + 2 * kReach;
    static int Padded(int p) { return (p / logo::kWidth + kReach) * kStride + p % logo::kWidth + kReach; }
    float Correlation(int dx, int dy) const;

    std::vector<std::uint8_t> codes_;
    std::vector<float> cl_, ca_, cb_;                        // C, padded by kReach on every side
    std::vector<std::uint8_t> dirty_;                        // the same layout
    std::array<float, 2 * kReach + 1> autocorrelation1D_{};  // of the taps
    // The 2-D autocorrelation, rows padded to 16 with zeros so that updates run in whole vectors.
    static constexpr int kRowTaps = 16;
    std::array<float, (2 * kReach + 1) * kRowTaps> autocorrelation2D_{};
    float a0_ = 0;  // its centre, A(0)
};

// The quality measure: mean CIE76 ΔE between `source` and `result` (both row by row, 136×126)
// after each is blurred with the σ = 1 Gaussian, edges extended.
double MeanBlurredDeltaE(const std::vector<Lab>& source, const std::vector<Lab>& result);
// Its steps: a 136×126 plane blurred so (edges extended), and the mean ΔE of two such.
std::vector<Lab> Blurred(const std::vector<Lab>& in);
std::vector<float> Blurred(const std::vector<float>& in);
double MeanDeltaE(const std::vector<Lab>& a, const std::vector<Lab>& b);
std::vector<Lab> PictureLabs(const logo::Picture& picture);

}  // namespace fit
