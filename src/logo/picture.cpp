// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/picture.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace logo {
namespace {

// Manages a picture's pixels as one fixed-size block, so copying and comparing are plain memory
// operations. The block comes from malloc or calloc because the deleter calls free.
Rgb* Allocate(bool cleared) {
    void* p = cleared ? std::calloc(Picture::kPixels, sizeof(Rgb)) : std::malloc(Picture::kPixels * sizeof(Rgb));
    if (!p) throw std::bad_alloc();
    return static_cast<Rgb*>(p);
}

}  // namespace

Picture::Picture(Rgb fill) : pixels_(Allocate(fill == 0)) {
    if (fill != 0) std::fill_n(pixels_.get(), kPixels, fill);
}

Picture::Picture(const Picture& other) {
    if (!other.pixels_) return;
    pixels_.reset(Allocate(false));
    std::memcpy(pixels_.get(), other.pixels_.get(), kPixels * sizeof(Rgb));
}

Picture& Picture::operator=(const Picture& other) {
    if (this == &other) return *this;
    if (!other.pixels_) {
        pixels_.reset();
        return *this;
    }
    // Every block has the same size, so an existing one is overwritten; only a moved-from picture
    // needs a new one.
    if (!pixels_) pixels_.reset(Allocate(false));
    std::memcpy(pixels_.get(), other.pixels_.get(), kPixels * sizeof(Rgb));
    return *this;
}

bool Picture::operator==(const Picture& other) const {
    // Here at least one pointer is null, so only two empty pictures are equal.
    if (!pixels_ || !other.pixels_) return pixels_ == other.pixels_;
    return std::memcmp(pixels_.get(), other.pixels_.get(), kPixels * sizeof(Rgb)) == 0;
}

}  // namespace logo
