// SPDX-License-Identifier: GPL-3.0-or-later
// A question with buttons of its own ("Save changes?" with Save, Discard and Cancel), in the
// platform's plain message box, with a seam through which tests answer it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace look {

// Asks `text` with `buttons` (left to right) and gives the index of the one pressed; closing
// the box counts as `cancel`. On the offscreen platform without an answerer the answer is
// `cancel`, the one that changes nothing.
int AskChoice(QWidget* parent, const std::string& text, const std::vector<std::string>& buttons, int cancel);

// While set, no box opens: the answerer gets the text and the buttons and gives the index.
using ChoiceAnswerer = std::function<int(const std::string& text, const std::vector<std::string>& buttons)>;
ChoiceAnswerer SetChoiceAnswerer(ChoiceAnswerer answerer);

}  // namespace look
