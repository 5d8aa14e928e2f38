// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/picture_history.h"

#include <algorithm>
#include <set>

namespace editor {

namespace {

// Stores pictures as steps that can be run both ways. Record compares the new picture with
// current_ and keeps either the changed rectangle or, when the shapes differ or the change spans
// everything, both whole pictures. Undo and Redo move one step between the two stacks and let
// Apply bring current_ along, together with the document and palette. Each step's id names the
// state it leads to, and the saved mark is compared with these ids.
bool SameShape(const QImage& a, const QImage& b) {
    return !a.isNull() && !b.isNull() && a.size() == b.size() && a.format() == b.format() && a.depth() == 32;
}

// Copies `part` (as cut out of a picture at area.topLeft()) into `picture`.
void Paste(QImage& picture, const QImage& part, QPoint at) {
    for (int y = 0; y < part.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(part.constScanLine(y)), part.width(),
                    reinterpret_cast<QRgb*>(picture.scanLine(at.y() + y)) + at.x());
}

}  // namespace

// Differences at (3, 2) and (5, 7) alone give left 3, top 2, right 5 and bottom 7, a rectangle 3
// wide and 6 high.
QRect ChangedArea(const QImage& a, const QImage& b) {
    int left = a.width(), right = -1, top = a.height(), bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        if (std::equal(ra, ra + a.width(), rb)) continue;
        top = std::min(top, y);
        bottom = y;
        // The row is known to differ somewhere, so both scans below stop inside it without a
        // bounds check.
        int l = 0, r = a.width() - 1;
        while (ra[l] == rb[l]) ++l;
        while (ra[r] == rb[r]) --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    if (bottom < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void PictureHistory::Reset(const QImage& picture, int document, const logo::Epa2Palette& palette) {
    current_ = picture;
    document_ = document;
    palette_ = palette;
    undo_.clear();
    redo_.clear();
    // One fresh id for both, so Changed() is false right after a reset.
    base_ = saved_ = next_++;
}

bool PictureHistory::Record(const QImage& picture, int document, const logo::Epa2Palette& palette) {
    Step step;
    step.documentBefore = document_;
    step.documentAfter = document;
    step.paletteBefore = palette_;
    step.paletteAfter = palette;
    const bool sameDocument = document == document_ && palette == palette_;
    const bool sameShape = SameShape(current_, picture);
    if (sameShape) step.area = ChangedArea(current_, picture);
    if (sameShape && step.area != current_.rect()) {
        // With equal pixels but another document or palette, a step is still recorded; its area
        // stays empty and Apply leaves the pixels alone.
        if (step.area.isEmpty() && sameDocument) return false;
        if (!step.area.isEmpty()) {
            step.before = current_.copy(step.area);
            step.after = picture.copy(step.area);
        }
    } else {
        if (current_.isNull() && picture.isNull() && sameDocument) return false;
        // A whole picture, shared with the current one and the next step's `before`: one copy.
        step.whole = true;
        step.before = current_;
        step.after = picture.copy();
    }
    // Ids are not used twice: save at id 5, undo, then edit, and the new step gets a higher id, so
    // Changed() stays true.
    step.id = next_++;
    redo_.clear();
    undo_.push_back(std::move(step));
    if (undo_.size() > static_cast<std::size_t>(kPictureHistorySteps)) {
        // The dropped step's end state becomes the oldest one that can be reached, so a saved mark
        // on it still matches once everything is undone.
        base_ = undo_.front().id;
        undo_.pop_front();
    }
    // Kept apart from the caller's image: a later change to it must not reach the history.
    current_ = undo_.back().whole ? undo_.back().after : picture.copy();
    document_ = document;
    palette_ = palette;
    return true;
}

void PictureHistory::Apply(QImage& picture, const Step& step, bool forward) {
    const QImage& part = forward ? step.after : step.before;
    if (step.whole) {
        picture = part;  // shared until either is changed
        return;
    }
    if (!step.area.isEmpty()) Paste(picture, part, step.area.topLeft());
}

const QImage& PictureHistory::Undo() {
    if (undo_.empty()) return current_;
    // Moved out before pop_back destroys it; its id goes along to redo_, so a later Redo returns
    // to the same position.
    Step step = std::move(undo_.back());
    undo_.pop_back();
    Apply(current_, step, false);
    document_ = step.documentBefore;
    palette_ = step.paletteBefore;
    redo_.push_back(std::move(step));
    return current_;
}

const QImage& PictureHistory::Redo() {
    if (redo_.empty()) return current_;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    Apply(current_, step, true);
    document_ = step.documentAfter;
    palette_ = step.paletteAfter;
    undo_.push_back(std::move(step));
    return current_;
}

std::size_t PictureHistory::Bytes() const {
    // Pixels that steps share are counted once.
    std::set<qint64> counted;
    std::size_t bytes = 0;
    const auto count = [&](const QImage& image) {
        // QImages that share their pixels have the same cacheKey, so the insert succeeds for the
        // first of them alone.
        if (!image.isNull() && counted.insert(image.cacheKey()).second)
            bytes += static_cast<std::size_t>(image.sizeInBytes());
    };
    for (const auto* steps : {&undo_, &redo_})
        for (const Step& s : *steps) {
            count(s.before);
            count(s.after);
            bytes += sizeof(Step);
        }
    return bytes;
}

}  // namespace editor
