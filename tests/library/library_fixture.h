// SPDX-License-Identifier: GPL-3.0-or-later
// A program with a completed setup: a temporary program folder holding a logo library, a
// registry with Software\QTR, an empty drive A:, and the windows' links answered by recorders.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/boot_screen_preview.h"
#include "library/main_window.h"
#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "look/dialogs.h"
#include "pictures/picture_image.h"
#include "shell/program_state.h"
#include "shell/window_links.h"
#include "support/files.h"
#include "support/temp_env.h"

namespace librarytest {

// Stands in for the message window: each call is written down and returns at once, so a command
// that would wait for the user runs through to its end within the test.
struct RecordingMessages : shell::MessageService {
    std::vector<int> numbers;
    std::function<void(int)> onMessage;  // runs while the "window" is open
    void ShowMessageNumber(int n) override {
        // Noted before the callback runs, so `onMessage` already finds its own number at the end
        // of the list.
        numbers.push_back(n);
        if (onMessage) onMessage(n);
    }
    void ShowMessageText(const std::string& text) override {
        // A message given as text has no number; -1 holds its place, so the order among numbered
        // messages stays visible. A numbered message followed by a text gives {n, -1}, with the
        // words in `texts`.
        numbers.push_back(-1);
        texts.push_back(text);
    }
    std::vector<std::string> texts;  // of ShowMessageText
    // Messages that offer a choice ("Undo"): kept apart from the numbers, answered by `choose`.
    struct Offer {
        std::string text, choice;
    };
    std::vector<Offer> offers;
    // Read only after `beforeAnswer` has run, so that callback can still change the answer.
    bool choose = false;
    std::function<void()> beforeAnswer;  // runs while the message is open
    bool ShowMessageWithChoice(const std::string& text, const std::string& choice) override {
        offers.push_back({text, choice});
        if (beforeAnswer) beforeAnswer();
        return choose;
    }
};

struct RecordingEditor : shell::EditorEntry {
    int showEditor = 0;
    std::vector<QImage> edited;
    // Grows together with `edited`: the same index in both belongs to one call, and nullopt means
    // that no palette came with the picture.
    std::vector<std::optional<logo::Epa2Codes>> ownPalettes;  // handed over with each picture
    void ShowEditor() override { ++showEditor; }
    void EditLibraryLogo(const QImage& picture, const std::optional<logo::Epa2Codes>& ownPalette) override {
        edited.push_back(picture);
        ownPalettes.push_back(ownPalette);
    }
    void ResetProperties() override {}
    bool mayEnd = true;  // the answer to "Save changes?"
    int asked = 0;
    bool AskToSaveChanges() override {
        ++asked;
        return mayEnd;
    }
};

// A picture in one colour code with a second colour's band: easy to tell apart.
inline logo::Picture Sample(int code, int bandCode = 15) {
    // The whole picture takes `code`, then rows 56 to 69 are overwritten across the full width.
    // Pixel (0, 0) lies outside that band, so it tells which `code` a preview or thumbnail shows.
    // With `code` equal to `bandCode` the picture is one flat colour.
    logo::Picture picture(logo::CodeToColor(code));
    for (int y = 56; y < 70; ++y)
        for (int x = 0; x < logo::kWidth; ++x) picture.Set(x, y, logo::CodeToColor(bandCode));
    return picture;
}

// A string, so that encoded logos can be written by `Put` and compared directly with what
// `ReadAll` returns.
inline std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
inline std::string Epa1Bytes(int code) { return Bytes(logo::EncodeEpa1(Sample(code)).bytes); }
inline std::string Epa2Bytes(int code) { return Bytes(logo::EncodeEpa2(Sample(code, 14))); }

using testsupport::ReadAll;

class LibraryTest : public ::testing::Test {
protected:
    // Runs before the test body, which can therefore still change a value, such as "epa" to "2",
    // ahead of `Open`. The links receive plain pointers to members of this fixture, which owns
    // both recorders.
    LibraryTest() {
        reg.SetValue("Software\\QTR", "bios", "Award");
        reg.SetValue("Software\\QTR", "epa", "1");
        reg.SetValue("Software\\QTR", "lang", "eng");
        state.langCode = "eng";
        links.messages = &messages;
        links.editor = &editor;
    }
    // Hides the window while every member is still alive. A test that never called `Open` has no
    // window, hence the check.
    ~LibraryTest() override {
        if (window) window->hide();
    }

    std::string Lib(const std::string& rel) const { return prog.File("logoepa/" + rel); }
    void Put(const std::string& rel, const std::string& bytes) const { prog.Write("logoepa/" + rel, bytes); }
    // Makes missing parents too, the library folder included, and accepts a folder that is already
    // there.
    void Folder(const std::string& rel) const { std::filesystem::create_directories(Lib(rel)); }
    // Follows symbolic links, so a link whose target is gone counts as missing; to ask about the
    // link itself, use `symlink_status`.
    bool Exists(const std::string& rel) const { return std::filesystem::exists(Lib(rel)); }

    // Makes and shows the main window (FormCreate, then FormShow).
    library::MainWindow& Open() {
        // A second call replaces both windows, so references from an earlier `Open` are dead,
        // while `state`, the registry and the recorded messages carry over. Tests that loop over
        // cases clear what they compare.
        window = std::make_unique<library::MainWindow>(program);
        preview = std::make_unique<library::BootScreenPreview>(program);
        // Both windows exist and are joined to the links before either `Create` runs.
        shell::JoinWindow(links, shell::Made(window.get()));
        shell::JoinWindow(links, shell::Made(preview.get()));
        window->Create();
        preview->Create();
        window->show();
        // Handles the events still queued after `show` before the test starts to click.
        QCoreApplication::processEvents();
        return *window;
    }

    std::vector<std::string> Folders() const {
        std::vector<std::string> out;
        for (int i = 0; i < window->folderList->count(); ++i)
            out.push_back(window->folderList->item(i)->text().toStdString());
        return out;
    }
    std::vector<std::string> Logos() const {
        std::vector<std::string> out;
        for (int i = 0; i < window->logoList->count(); ++i)
            out.push_back(window->logoList->item(i)->text().toStdString());
        return out;
    }
    // The first entry with exactly this caption, or nullptr. Look it up again after a command that
    // may refill the list, since clearing a QListWidget deletes its items.
    QListWidgetItem* LogoItem(const std::string& caption) const {
        for (int i = 0; i < window->logoList->count(); ++i)
            if (window->logoList->item(i)->text().toStdString() == caption) return window->logoList->item(i);
        return nullptr;
    }
    QListWidgetItem* FolderItem(const std::string& caption) const {
        for (int i = 0; i < window->folderList->count(); ++i)
            if (window->folderList->item(i)->text().toStdString() == caption) return window->folderList->item(i);
        return nullptr;
    }
    // A left click on an entry, as the user makes it.
    static void Click(QListWidget* list, QListWidgetItem* item, Qt::MouseButton button = Qt::LeftButton) {
        // `visualItemRect` answers in viewport coordinates, which is what `Press` and `Release`
        // expect.
        ClickAt(list, list->visualItemRect(item).center(), button);
    }
    static void Press(QListWidget* list, QPoint at, Qt::MouseButton button) {
        // Sent to the viewport, the widget that receives the mouse in a Qt scroll area.
        // `sendEvent` returns only after handling, so the event can live on the stack and results
        // can be checked right away.
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
    }
    static void Release(QListWidget* list, QPoint at, Qt::MouseButton button) {
        // The buttons still held are given as none, because Qt reports the state after the
        // release.
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
    }
    static void ClickAt(QListWidget* list, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Press(list, at, button);
        Release(list, at, button);
    }
    QRgb PreviewPixel(int x, int y) const { return window->PreviewPicture().pixel(x, y); }

    // Members are destroyed in reverse order, so the temporary trash, folder, registry and drive
    // outlast the windows at the bottom.
    testsupport::TempTrash trash;  // what the library deletes goes to a temporary trash
    testsupport::TempProgramFolder prog;
    testsupport::TempRegistry reg;
    testsupport::TempDriveA driveA;
    shell::ProgramState state;
    shell::WindowLinks links;
    // Built from `state` and `links`, so it must stay declared below them.
    shell::Program program{state, links};
    RecordingMessages messages;
    RecordingEditor editor;
    std::unique_ptr<library::MainWindow> window;
    std::unique_ptr<library::BootScreenPreview> preview;
};

// Answers the open dialog with one path (or Cancel with nullopt), recording the filter.
struct DialogAnswer {
    // The handler captures `this`, so the object must stay in place and alive while dialogs can
    // open. `filter` remains empty if none opened, which is how a test proves that a command asked
    // nothing.
    explicit DialogAnswer(std::optional<std::string> path) {
        previous = look::SetDialogAnswerer([this, path](look::DialogKind, const std::string& f, const std::string&) {
            filter = f;
            return path;
        });
    }
    // Puts back the answerer found at construction; nested answers must therefore end in reverse
    // order, as scopes do.
    ~DialogAnswer() { look::SetDialogAnswerer(previous); }
    std::string filter;
    look::DialogAnswerer previous;
};

// The expected value for `PreviewPixel` and thumbnail pixels: a logo from `Epa1Bytes(4)` shows
// `Code(4)` at (0, 0).
inline QRgb Code(int code) { return pictures::QRgbFromRgb(logo::CodeToColor(code)); }

}  // namespace librarytest
