// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's document commands: New, Open, Save as, Save and the new-picture template, and
// pictures from outside (file mode's argument, files dropped on the editor or the drawing window).
#include "editor/editor_window.h"

#include <algorithm>
#include <vector>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "desktop/contained_path.h"
#include "desktop/paths.h"
#include "desktop/process.h"
#include "editor/tools.h"
#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/epa2.h"
#include "logo/file_kind.h"
#include "logo/messages_table.h"
#include "logo/properties.h"
#include "look/application.h"
#include "look/flat_controls.h"
#include "pictures/bmp.h"
#include "pictures/logo_loader.h"
#include "pictures/picture_image.h"
#include "shell/message_window.h"
#include "shell/outside_pictures.h"
#include "shell/program_state.h"
#include "shell/safety_table.h"

namespace editor {

namespace {

using logo::kLineColors;
using logo::kLineHeight;
using logo::kLineSize;
using logo::kLineTooLarge;
using logo::kLineTooManyBits;
using logo::kLineType;
using logo::kLineUnknownKind;
using logo::kLineWidth;

QString Num(long long n) { return QString::number(n); }

// How many colours a fitted picture uses (at most the 16 codes).
int UsedColors(const logo::Picture& picture) {
    std::vector<logo::Rgb> seen;
    for (logo::Rgb c : picture.Pixels())
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    return static_cast<int>(seen.size());
}

}  // namespace

void EditorWindow::NewPicture() {
    saveAsButton->SetEnabled(true);
    ResetProperties();
    if (Drawing()) {
        Drawing()->ZoomOut();
        ShowDrawingWindow();
        Drawing()->SetNormalPicture(BlankPicture(0xFFFFFFFFu));
    }
    pencilButton->SetEnabled(true);
}

void EditorWindow::LoadEpa(logo::LogoFormat kind, const std::string& path) {
    const bool epa1 = kind == logo::LogoFormat::Epa1;
    typeLabel->SetCaption(QString::fromUtf8(epa1 ? logo::kTypeEpa1Text : logo::kTypeEpa2Text));
    const pictures::LoadedLogo loaded = pictures::LoadLogoFile(path);
    const bool read = pictures::ReportEpaRead(loaded, kind, *this);
    // A refused file leaves the drawing window with an empty picture, and the property texts
    // say nothing of a file that was not loaded.
    if (!read) ResetProperties();
    // The editor's picture keeps the 16 code colours and 136x126 pixels: other palettes and
    // larger pictures open fitted for EPA 2.0, and the user is told so.
    const bool changedToFit = read && !loaded.fitsLogo;
    std::optional<logo::Picture> picture = loaded.picture;
    if (changedToFit) {
        const fit::FitOptions epa2{fit::Target::Epa2};
        picture =
            loaded.full ? fit::FitPicture(*loaded.full, epa2).picture : fit::FitPicture(*loaded.picture, epa2).picture;
    }
    if (Drawing()) Drawing()->SetNormalPicture(read ? pictures::ToQImage(*picture) : QImage());
    if (changedToFit) ShowMessageText(EditorLine(logo::kLineChangedToFit));
}

void EditorWindow::OpenBmp(const std::string& path) {
    const pictures::LoadedLogo loaded = pictures::LoadLogoFile(path);
    if (!loaded.picture || loaded.format != logo::LogoFormat::Bmp) {
        switch (loaded.error) {
            case pictures::LogoLoadError::BmpTooLarge:
                ShowMessageText(EditorLine(kLineTooLarge));
                break;
            case pictures::LogoLoadError::BmpTooManyBits:
                ShowMessageText(EditorLine(kLineTooManyBits));
                break;
            // Too short for its header fields or not readable as a bitmap: a file of no known kind.
            default:
                ShowMessageText(EditorLine(kLineUnknownKind));
                break;
        }
        return;
    }
    const pictures::BmpHeader& h = loaded.bmp;
    ResetProperties();
    heightLabel->SetCaption(Line(kLineHeight) + Num(h.height) + " pixels");
    widthLabel->SetCaption(Line(kLineWidth) + Num(h.width) + " pixels");
    if (Drawing()) Drawing()->SetNormalPicture(pictures::ToQImage(*loaded.picture));
    colorsLabel->SetCaption(Line(kLineColors) + Num(h.ColorCount()));
    sizeLabel->SetCaption(Line(kLineSize) + Num(h.fileSize) + " bytes");
    typeLabel->SetCaption(Line(kLineType) + " BMP");
}

void EditorWindow::OpenPictureFile() {
    saveAsButton->SetEnabled(true);
    openDialog.SetFilter("*.epa,*.lay,*.bmp|*.epa;*.lay;*.bmp");
    if (openDialog.Execute(this)) {
        if (Drawing()) Drawing()->ZoomOut();
        const std::string path = openDialog.FileName();
        switch (const logo::LogoFormat kind = logo::FileKind(path)) {
            case logo::LogoFormat::Bmp:
                OpenBmp(path);
                break;
            case logo::LogoFormat::Epa1:
            case logo::LogoFormat::Epa2:
                LoadEpa(kind, path);
                break;
            default:
                ShowMessageText(EditorLine(kLineUnknownKind));
                break;
        }
    }
    ShowDrawingWindow();
    saveAsButton->SetEnabled(true);
}

void EditorWindow::SaveAs() {
    if (Drawing() && Drawing()->Zoomed()) {
        ProcessPendingEvents();
        Drawing()->ZoomOut();
    }
    enum { Bmp, Epa1, Epa2 } format = Epa1;
    if (bmpFormatButton->Checked()) {
        format = Bmp;
        saveDialog.SetFilter("*.bmp|*.bmp");
        saveDialog.SetFileName("logo.bmp");
    } else if (epa2FormatButton->Checked()) {
        format = Epa2;
        saveDialog.SetFilter("*.epa,*.lay|*.epa;*.lay");
        saveDialog.SetFileName("logo.epa");
    } else {
        saveDialog.SetFilter("*.epa|*.epa");
        saveDialog.SetFileName("logo.epa");
    }
    if (!saveDialog.Execute(this)) return;
    const std::string path = saveDialog.FileName();
    const logo::Picture picture = pictures::FromQImage(Drawing() ? Drawing()->NormalPicture() : QImage());
    switch (format) {
        case Bmp:
            if (!pictures::SaveBmpLogo(picture, path))
                ShowMessageText(EditorLine(logo::kLineWriteFailed));
            else if (pictures::BmpReducesColors(picture))
                ShowMessageNumber(logo::kMsgColorsReduced);
            break;
        case Epa1:
            logo::WriteEpa1(picture, path, *this);
            break;
        case Epa2:
            logo::WriteEpa2(picture, path, *this);
            break;
    }
}

void EditorWindow::SaveLibraryLogo() {
    ProcessPendingEvents();
    // Drawing in a zoomed view that the EPA 1.0 writer showed (a refused Save) is kept too,
    // instead of being dropped when the writer builds that view again.
    if (Drawing() && (!zoomUntouched_ || Drawing()->ZoomedDrawnOn())) Drawing()->ZoomOut();
    const std::string folder = program_.state.selectedLogoFolder;
    // Only a logo inside the library is written: a name or a link that leads out is not.
    const std::string target =
        desktop::ResolveInside(desktop::ProgramFolder() + "logoepa\\", {folder, program_.state.selectedLogoFile})
            .value_or(std::string());
    const logo::Picture picture = pictures::FromQImage(Drawing() ? Drawing()->NormalPicture() : QImage());
    const logo::LogoFormat kind = target.empty() ? logo::LogoFormat::None : logo::FileKind(target);
    if (kind == logo::LogoFormat::Epa1)
        logo::WriteEpa1(picture, target, *this);
    else if (kind == logo::LogoFormat::Epa2)
        logo::WriteEpa2(picture, target, *this);
    if (shell::LibraryEntry* library = program_.links.logoLibrary) {
        library->FillFolderList();
        library->SelectFolderEntry(folder);
        library->FillLogoList(library->CurrentFolder());
    }
}

void EditorWindow::NewInPictureProgram() { desktop::OpenWithDesktop(desktop::ProgramFolder() + "logoepa\\new.bmp"); }

void EditorWindow::OpenPicture(const std::string& path) {
    const logo::LogoFormat kind = logo::FileKind(path);
    if (kind == logo::LogoFormat::Epa1 || kind == logo::LogoFormat::Epa2) {
        LoadEpa(kind, path);
        return;
    }
    const shell::OutsidePicture opened = shell::ReadOutsidePicture(path, shell::PictureFitFor(program_.state.epaKind));
    if (!opened.picture) {
        // Nothing loaded: the message says why, and the property texts tell of no file.
        ResetProperties();
        if (opened.missing)
            ShowMessageText(shell::MessageText(program_.state, logo::kMsgCannotOpen) + "\n\n" + path + ": " +
                            opened.reason);
        else if (opened.damaged)
            ShowMessageText(shell::SafetyText(program_.state.langCode, shell::kLinePictureDamaged));
        else
            ShowMessageNumber(logo::kMsgPictureUnreadable);
        return;
    }
    ResetProperties();
    typeLabel->SetCaption(QString::fromStdString(opened.type));
    heightLabel->SetCaption(QString::fromStdString(opened.height));
    widthLabel->SetCaption(QString::fromStdString(opened.width));
    sizeLabel->SetCaption(QString::fromStdString(opened.size));
    colorsLabel->SetCaption(Line(kLineColors) + Num(UsedColors(*opened.picture)));
    if (Drawing()) {
        Drawing()->ZoomOut();
        Drawing()->SetNormalPicture(pictures::ToQImage(*opened.picture));
    }
    zoomUntouched_ = true;
}

void EditorWindow::DropFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    OpenPicture(paths.front());
    show();
    ShowDrawingWindow();
}

void EditorWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!shell::DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void EditorWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> files = shell::DroppedFiles(event->mimeData());
    if (files.empty()) return;
    event->acceptProposedAction();
    DropFiles(files);
}

}  // namespace editor
