// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's document commands: New, Open, Save as, Save and the new-picture template, and
// pictures from outside (file mode's argument, files dropped on the editor or the drawing window).
#include "editor/editor_window.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include "desktop/contained_path.h"
#include "desktop/paths.h"
#include "desktop/process.h"
#include "editor/editing_table.h"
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
using logo::kLineType;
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
    if (!MayReplacePicture()) return;
    ResetProperties();
    if (Drawing()) {
        Drawing()->ZoomOut();
        ShowDrawingWindow();
        Drawing()->SetNormalPicture(BlankPicture(0xFFFFFFFFu));
    }
    NewDocument({});
    pencilButton->SetEnabled(true);
}

void EditorWindow::LoadEpa(logo::LogoFormat kind, const std::string& path) {
    const bool epa1 = kind == logo::LogoFormat::Epa1;
    const pictures::LoadedLogo loaded = pictures::LoadLogoFile(path);
    const QString typeBefore = typeLabel->Caption();
    typeLabel->SetCaption(QString::fromUtf8(epa1 ? logo::kTypeEpa1Text : logo::kTypeEpa2Text));
    const bool read = pictures::ReportEpaRead(loaded, kind, *this);
    // A refused file changes nothing: the picture and its property texts stay.
    if (!read) {
        typeLabel->SetCaption(typeBefore);
        return;
    }
    if (loaded.ownPalette) {
        TakeOwnPalette(*loaded.ownPalette, {DocumentFile::Kind::File, path, kind});
        zoomUntouched_ = true;
        return;
    }
    // The editor's picture keeps the 16 codes and 136x126 pixels: larger pictures and 256
    // colours open fitted for EPA 2.0, and the user is told so.
    const bool changedToFit = !loaded.fitsLogo;
    std::optional<logo::Picture> picture = loaded.picture;
    if (changedToFit) {
        const fit::FitOptions epa2{fit::Target::Epa2};
        picture =
            loaded.full ? fit::FitPicture(*loaded.full, epa2).picture : fit::FitPicture(*loaded.picture, epa2).picture;
    }
    if (Drawing()) {
        Drawing()->ZoomOut();
        Drawing()->SetNormalPicture(pictures::ToQImage(*picture));
    }
    // A fitted picture is not what the file holds: Save asks where it goes.
    NewDocument(changedToFit ? DocumentFile{} : DocumentFile{DocumentFile::Kind::File, path, kind});
    zoomUntouched_ = true;
    if (changedToFit) ShowMessageText(EditorLine(logo::kLineChangedToFit));
}

void EditorWindow::TakeOwnPalette(const logo::Epa2Codes& own, DocumentFile file) {
    if (Drawing()) {
        Drawing()->ZoomOut();
        Drawing()->SetNormalPicture(pictures::ToQImage(logo::FromCodes(own.codes.data())));
    }
    NewDocument(std::move(file), own.palette);
}

void EditorWindow::OpenBmp(const std::string& path) {
    // Only a logo BMP that the format holds as it stands opens so; any other goes to the fit.
    const pictures::LoadedLogo loaded = pictures::LoadLogoFile(path);
    const pictures::BmpHeader& h = loaded.bmp;
    ResetProperties();
    heightLabel->SetCaption(Line(kLineHeight) + Num(h.height) + " pixels");
    widthLabel->SetCaption(Line(kLineWidth) + Num(h.width) + " pixels");
    colorsLabel->SetCaption(Line(kLineColors) + Num(h.ColorCount()));
    sizeLabel->SetCaption(Line(kLineSize) + Num(h.fileSize) + " bytes");
    typeLabel->SetCaption(Line(kLineType) + " BMP");
    const DocumentFile file{DocumentFile::Kind::File, path, logo::LogoFormat::Bmp};
    zoomUntouched_ = true;
    if (loaded.ownPalette) {
        TakeOwnPalette(*loaded.ownPalette, file);
        return;
    }
    if (Drawing()) {
        Drawing()->ZoomOut();
        Drawing()->SetNormalPicture(pictures::ToQImage(*loaded.picture));
    }
    NewDocument(file);
}

void EditorWindow::OpenPictureFile() {
    UpdateCommands();
    if (!MayReplacePicture()) return;
    openDialog.SetFilter(
        "Pictures|*.epa;*.lay;*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.webp;*.tif;*.tiff;*.ppm;*.pgm;*.xpm|All files|*");
    if (openDialog.Execute(this)) OpenPicture(openDialog.FileName());
    ShowDrawingWindow();
    UpdateCommands();
}

logo::LogoFormat EditorWindow::TargetFormat() {
    const DocumentFile& file = CurrentFile();
    if (file.kind == DocumentFile::Kind::File) return file.format;
    return shell::EpaKindFormat(program_.state.epaKind);
}

bool EditorWindow::WritePicture(logo::LogoFormat format, const std::string& path) {
    const logo::Picture picture = pictures::FromQImage(Drawing() ? Drawing()->NormalPicture() : QImage());
    const logo::Epa2Palette& palette = history_.Palette();
    switch (format) {
        case logo::LogoFormat::Bmp:
            // A 4-bit BMP holds the palette as it is.
            if (!pictures::SaveBmpLogo(picture, palette, path)) {
                ShowMessageText(EditorLine(logo::kLineWriteFailed));
                return false;
            }
            if (pictures::BmpReducesColors(picture)) ShowMessageNumber(logo::kMsgColorsReduced);
            return true;
        case logo::LogoFormat::Epa1:
            if (OwnPalette()) return WriteFittedEpa1(path);
            return !RefuseBrokenCells() && logo::WriteEpa1(picture, path, *this) == 1;
        case logo::LogoFormat::Epa2:
            return logo::WriteEpa2(picture, palette, path, *this) == 1;
        case logo::LogoFormat::None:
            break;
    }
    return false;
}

bool EditorWindow::WriteFittedEpa1(const std::string& path) {
    const logo::Epa2Palette& palette = history_.Palette();
    logo::Picture shown = pictures::FromQImage(Drawing() ? Drawing()->NormalPicture() : QImage());
    for (int y = 0; y < logo::kHeight; ++y) {
        logo::Rgb* row = shown.Row(y);
        for (int x = 0; x < logo::kWidth; ++x) row[x] = palette[static_cast<std::size_t>(logo::ColorToCode(row[x]))];
    }
    const logo::Picture fitted = fit::FitPicture(shown, {fit::Target::Epa1}).picture;
    if (logo::WriteEpa1(fitted, path, *this) != 1) return false;
    // What the file holds is what the editor shows from now on; Undo gives the palette back.
    if (Drawing()) Drawing()->SetNormalPicture(pictures::ToQImage(fitted));
    NewDocument(CurrentFile());
    ShowMessageText(editing_[kLineFittedToEpa1 - 1]);
    return true;
}

void EditorWindow::ProposeBiosFormat() {
    // Until the user picks one, the format proposed is the one this BIOS shows.
    if (formatChosen_) return;
    const logo::LogoFormat bios = shell::EpaKindFormat(program_.state.epaKind);
    if (bios == logo::LogoFormat::Epa1) epa1FormatButton->SetChecked(true);
    if (bios == logo::LogoFormat::Epa2) epa2FormatButton->SetChecked(true);
}

bool EditorWindow::SaveAs() {
    if (Drawing() && Drawing()->Zoomed()) {
        ProcessPendingEvents();
        Drawing()->ZoomOut();
    }
    ProposeBiosFormat();
    logo::LogoFormat format = logo::LogoFormat::Epa1;
    std::string extension = ".epa";
    if (bmpFormatButton->Checked()) {
        format = logo::LogoFormat::Bmp;
        extension = ".bmp";
        saveDialog.SetFilter("*.bmp|*.bmp");
    } else if (epa2FormatButton->Checked()) {
        format = logo::LogoFormat::Epa2;
        extension = ".lay";
        saveDialog.SetFilter("*.epa,*.lay|*.epa;*.lay");
    } else {
        saveDialog.SetFilter("*.epa|*.epa");
    }
    // Broken cells are told at once, before a name is asked for.
    if (format == logo::LogoFormat::Epa1 && RefuseBrokenCells()) return false;
    // The last folder and name, else "logo" in the library folder the main window shows.
    std::string proposed = lastSaveAs_;
    if (proposed.empty()) {
        shell::LibraryEntry* library = program_.links.logoLibrary;
        const std::string shown = library ? library->CurrentFolder() : std::string();
        std::optional<std::string> folder =
            shown.empty() ? std::nullopt : desktop::ResolveInside(desktop::ProgramFolder() + "logoepa\\", {shown});
        // No folder shown (file mode before the main window was shown): the library itself.
        if (!folder &&
            QFileInfo(QString::fromStdString(desktop::MapPath(desktop::ProgramFolder() + "logoepa"))).isDir())
            folder = desktop::MapPath(desktop::ProgramFolder() + "logoepa");
        proposed = (folder ? *folder + "/" : std::string()) + "logo";
    }
    const std::size_t slash = proposed.rfind('/');
    const std::size_t dot = proposed.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) proposed.erase(dot);
    saveDialog.SetFileName(proposed + extension);
    if (!saveDialog.Execute(this)) return false;
    const std::string path = saveDialog.FileName();
    if (!WritePicture(format, path)) return false;
    lastSaveAs_ = path;
    CurrentFile() = {DocumentFile::Kind::File, path, format};
    history_.MarkSaved();
    UpdateCommands();
    ShowSavedInLibrary(path);
    return true;
}

void EditorWindow::ShowSavedInLibrary(const std::string& path) {
    shell::LibraryEntry* library = program_.links.logoLibrary;
    if (!library) return;
    // Only a file right inside one of the library's folders is listed there.
    const QFileInfo saved(QString::fromStdString(path));
    const std::string folder = saved.absoluteDir().dirName().toStdString();
    const std::string name = saved.fileName().toStdString();
    const std::optional<std::string> inside =
        desktop::ResolveInside(desktop::ProgramFolder() + "logoepa\\", {folder, name});
    if (!inside || QFileInfo(QString::fromStdString(*inside)).canonicalFilePath() != saved.canonicalFilePath()) return;
    library->FillFolderList();
    library->SelectFolderEntry(folder);
    library->FillLogoList(library->CurrentFolder());
    library->SelectLogoEntry(name);
}

void EditorWindow::SaveLibraryLogo() { SaveDocument(); }

bool EditorWindow::SaveDocument() {
    const DocumentFile file = CurrentFile();
    if (file.kind == DocumentFile::Kind::None) return SaveAs();
    if (file.kind == DocumentFile::Kind::File) {
        if (Drawing()) Drawing()->ZoomOut();
        if (!WritePicture(file.format, file.path)) return false;
        history_.MarkSaved();
        UpdateCommands();
        return true;
    }
    ProcessPendingEvents();
    // Drawing in a zoomed view that the EPA 1.0 writer showed (a refused Save) is kept too,
    // instead of being dropped when the writer builds that view again.
    if (Drawing() && (!zoomUntouched_ || Drawing()->ZoomedDrawnOn())) Drawing()->ZoomOut();
    const std::string folder = program_.state.selectedLogoFolder;
    // Only a logo inside the library is written: a name or a link that leads out is not.
    const std::string target =
        desktop::ResolveInside(desktop::ProgramFolder() + "logoepa\\", {folder, program_.state.selectedLogoFile})
            .value_or(std::string());
    const logo::LogoFormat kind = target.empty() ? logo::LogoFormat::None : logo::FileKind(target);
    const bool written =
        (kind == logo::LogoFormat::Epa1 || kind == logo::LogoFormat::Epa2) && WritePicture(kind, target);
    if (shell::LibraryEntry* library = program_.links.logoLibrary) {
        library->FillFolderList();
        library->SelectFolderEntry(folder);
        library->FillLogoList(library->CurrentFolder());
    }
    if (written) {
        history_.MarkSaved();
        UpdateCommands();
    }
    return written;
}

void EditorWindow::NewInPictureProgram() { desktop::OpenWithDesktop(desktop::ProgramFolder() + "logoepa\\new.bmp"); }

void EditorWindow::OpenPicture(const std::string& path) {
    const logo::LogoFormat kind = logo::FileKind(path);
    if (kind == logo::LogoFormat::Epa1 || kind == logo::LogoFormat::Epa2) {
        LoadEpa(kind, path);
        return;
    }
    const fit::FitOptions fitting = shell::PictureFitFor(program_.state.epaKind);
    if (kind == logo::LogoFormat::Bmp) {
        const pictures::LoadedLogo bmp = pictures::LoadLogoFile(path);
        if (bmp.picture && bmp.format == logo::LogoFormat::Bmp &&
            (bmp.ownPalette || fit::HoldsExactly(*bmp.picture, fitting.target))) {
            OpenBmp(path);
            return;
        }
    }
    const shell::OutsidePicture opened = shell::ReadOutsidePicture(path, fitting);
    if (!opened.picture) {
        // Nothing loaded: the message says why; the picture and its property texts stay.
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
    // Fitted, the picture is no longer the file's: Save asks where it goes.
    NewDocument({});
    zoomUntouched_ = true;
}

void EditorWindow::DropFiles(const std::vector<std::string>& paths) {
    if (paths.empty() || !MayReplacePicture()) return;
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
