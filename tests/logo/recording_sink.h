// SPDX-License-Identifier: GPL-3.0-or-later
// A FormatSink that writes down every call, in order, for the format tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "logo/format_sink.h"

class RecordingSink : public logo::FormatSink {
public:
    std::vector<std::string> calls;
    // Holds the last text set for each property; earlier ones remain visible in calls.
    std::map<logo::Property, std::string> properties;

    void SetProperty(logo::Property which, const std::string& text) override {
        properties[which] = text;
        calls.push_back("SetProperty " + text);
    }
    void ShowMessageNumber(int n) override { calls.push_back("ShowMessageNumber " + std::to_string(n)); }
    void ShowMessageText(const std::string& text) override { calls.push_back("ShowMessageText " + text); }
    std::string EditorLine(int line) override { return "line " + std::to_string(line); }
    void ZoomIn() override { calls.push_back("ZoomIn"); }
    void ShowDrawingWindow() override { calls.push_back("ShowDrawingWindow"); }
    void ProcessPendingEvents() override { calls.push_back("ProcessPendingEvents"); }
    void MarkCell(int column, int row) override {
        calls.push_back("MarkCell " + std::to_string(column) + "," + std::to_string(row));
    }
};
