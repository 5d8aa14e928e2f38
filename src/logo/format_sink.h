// SPDX-License-Identifier: GPL-3.0-or-later
// What the EPA readers and writers tell the user interface while they work.
// The editor implements it (property labels, message window, drawing window);
// the command-line tool and the tests give their own.
#pragma once

#include <string>
#include <vector>

#include "logo/editor_table.h"
#include "logo/messages_table.h"

namespace logo {

// The editor's file-property labels that the readers set (the type: their callers).
enum class Property { Height, Width, Size, Colors, Type };

class FormatSink {
public:
    virtual ~FormatSink() = default;
    virtual void SetProperty(Property which, const std::string& text) = 0;
    virtual void ShowMessageNumber(int n) = 0;                  // modal: returns once closed
    virtual void ShowMessageText(const std::string& text) = 0;  // modal too
    virtual std::string EditorLine(int line) = 0;               // line 1..20 of the editor table
    virtual void ZoomIn() = 0;                                  // drawing window's zoomed view
    virtual void ShowDrawingWindow() = 0;
    virtual void ProcessPendingEvents() = 0;         // let pending UI events run
    virtual void MarkCell(int column, int row) = 0;  // frames around a refused cell
    // A line of the safety table (kSafety... below) with "%1", "%2"... filled from `fill`;
    // empty where the sink has none.
    virtual std::string SafetyLine(int /*line*/, const std::vector<std::string>& /*fill*/) { return {}; }
};

// The safety table's lines that the readers tell (the table's other lines are shell/'s).
constexpr int kSafetyAwbmEmpty = 16;
constexpr int kSafetyAwbmTooLarge = 17;  // the width and height fill in

// A sink that does nothing: for callers with no user interface.
class SilentSink : public FormatSink {
public:
    void SetProperty(Property, const std::string&) override {}
    void ShowMessageNumber(int) override {}
    void ShowMessageText(const std::string&) override {}
    std::string EditorLine(int) override { return {}; }
    void ZoomIn() override {}
    void ShowDrawingWindow() override {}
    void ProcessPendingEvents() override {}
    void MarkCell(int, int) override {}
};

}  // namespace logo
