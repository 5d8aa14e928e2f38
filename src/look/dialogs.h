// SPDX-License-Identifier: GPL-3.0-or-later
// The open and save dialogs of the class library, behind a seam that tests answer.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace look {

enum class DialogKind { Open, Save };

// Answers a dialog in place of the user: the chosen path, or nullopt for Cancel. It gets the
// dialog's filter and its current file name.
using DialogAnswerer =
    std::function<std::optional<std::string>(DialogKind kind, const std::string& filter, const std::string& fileName)>;
// While set, no real dialog opens. Returns the previous answerer; empty = real dialogs.
DialogAnswerer SetDialogAnswerer(DialogAnswerer answerer);

// "Bitmaps (*.bmp)|*.bmp|Logos|*.epa;*.lay" -> {"Bitmaps (*.bmp) (*.bmp *.BMP)",
// "Logos (*.epa *.EPA *.lay *.LAY)"}: pairs of description and ';'-separated patterns, each
// pattern also in upper case since the files come from case-blind systems. A missing last
// pattern part gives "*".
QStringList QtNameFilters(const std::string& filter);

class FileDialog {
public:
    explicit FileDialog(DialogKind kind) : kind_(kind) {}
    virtual ~FileDialog() = default;

    DialogKind Kind() const { return kind_; }
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }
    // 1-based, as the class library counts: the filter chosen first, and after Execute the one
    // the user chose.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    // The chosen file (a Linux path); kept from one Execute to the next, and where the next
    // one starts.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // Asks for a file; true and FileName set when one was chosen, false on Cancel (FileName
    // stays as it was). Real dialogs are Qt's own (not the desktop's), application-modal;
    // on the offscreen platform without an answerer Execute gives false.
    bool Execute(QWidget* parent = nullptr);

private:
    DialogKind kind_;
    std::string filter_;
    int filterIndex_ = 1;
    std::string fileName_;
    std::string title_;
};

class OpenDialog : public FileDialog {
public:
    OpenDialog() : FileDialog(DialogKind::Open) {}
};

// No overwrite prompt and no default extension: the class library's default options.
class SaveDialog : public FileDialog {
public:
    SaveDialog() : FileDialog(DialogKind::Save) {}
};

}  // namespace look
