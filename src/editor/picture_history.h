// SPDX-License-Identifier: GPL-3.0-or-later
// The document's undo and redo: each step keeps only the rectangle it changed, before and
// after, so a pencil dot costs a few bytes and a new picture one whole picture. At most
// kPictureHistorySteps steps are kept; the oldest go first. The palette the picture's codes
// show in belongs to the document, so each step keeps it too.
#pragma once

#include <QImage>
#include <QRect>

#include <cstddef>
#include <deque>

#include "logo/epa2.h"

namespace editor {

constexpr int kPictureHistorySteps = 100;

class PictureHistory {
public:
    // Forgets every step; `picture` is what there is now (a null image: no picture).
    void Reset(const QImage& picture, int document = 0, const logo::Epa2Palette& palette = logo::kCodeColors);

    // `picture` is the document now; when it differs from the last one, that is a step.
    // `document` tells which file the picture belongs to (the editor's own numbering).
    // True when a step was recorded.
    bool Record(const QImage& picture, int document) { return Record(picture, document, palette_); }
    // The same with the palette the picture shows in now.
    bool Record(const QImage& picture, int document, const logo::Epa2Palette& palette);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // One step back or forward; gives the picture then current (unchanged when there is none).
    const QImage& Undo();
    const QImage& Redo();

    const QImage& Current() const { return current_; }
    int Document() const { return document_; }
    const logo::Epa2Palette& Palette() const { return palette_; }

    // What is now current is what the file holds (after Save, Open, New); Changed() is then
    // false until a step leads away from it.
    void MarkSaved() { saved_ = Position(); }
    bool Changed() const { return saved_ != Position(); }

    int UndoSteps() const { return static_cast<int>(undo_.size()); }
    int RedoSteps() const { return static_cast<int>(redo_.size()); }
    // The bytes the steps hold (their pixels), the current picture not counted.
    std::size_t Bytes() const;

private:
    struct Step {
        long long id = 0;    // the state this step leads to
        bool whole = false;  // the whole picture (another size, or none before or after)
        QRect area;          // else the part it changed
        QImage before, after;
        int documentBefore = 0, documentAfter = 0;
        logo::Epa2Palette paletteBefore{}, paletteAfter{};
    };
    long long Position() const { return undo_.empty() ? base_ : undo_.back().id; }
    static void Apply(QImage& picture, const Step& step, bool forward);

    QImage current_;
    int document_ = 0;
    logo::Epa2Palette palette_ = logo::kCodeColors;
    std::deque<Step> undo_, redo_;
    long long base_ = 0;  // the state before the oldest step kept
    long long saved_ = 0;
    long long next_ = 1;
};

// The smallest rectangle holding every pixel in which a and b differ (both of one size and
// 32 bits a pixel); empty when they are equal.
QRect ChangedArea(const QImage& a, const QImage& b);

}  // namespace editor
