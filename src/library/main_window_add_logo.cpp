// "Dodaj logo": copying a logo file from anywhere into the current folder.
#include "library/library_files.h"
#include "library/main_window.h"
#include "logo/file_kind.h"
#include "desktop/file_operations.h"
#include "desktop/paths.h"

namespace library {

namespace {
// The chosen file is of the kind this BIOS takes; an EpaKind other than "1" or "2" takes none.
bool OfLibraryKind(const std::string& path, const std::string& epaKind) {
    const logo::LogoFormat wanted = shell::EpaKindFormat(epaKind);
    return wanted != logo::LogoFormat::None && logo::FileKind(desktop::MapPath(path)) == wanted;
}
}  // namespace

void MainWindow::FlatButton1Click() {
    // No folder selected (or none at all): the copy would land in the library root.
    if (CurrentFolder().empty()) return;
    OpenDialog1.SetFilter(shell::EpaKindFormat(state_.EpaKind) == logo::LogoFormat::Epa1 ? "EPA file|*.epa" : "LAY file(*.epa,*.lay)|*.epa;*.lay");
    if (OpenDialog1.Execute(this)) {
        // A folder that is a link leading out takes no copy.
        const std::string dest =
            LibraryLogoPath(LibraryRoot(), CurrentFolder(), desktop::ExtractFileName(OpenDialog1.FileName()));
        if (!OfLibraryKind(OpenDialog1.FileName(), state_.EpaKind))
            ShowMessage(kMsgWrongKind);
        else if (!dest.empty())
            desktop::CopyFile(OpenDialog1.FileName(), dest, false);
        FillLogoList(CurrentFolder());
    }
    if (!OpenDialog1.FileName().empty() && OfLibraryKind(OpenDialog1.FileName(), state_.EpaKind)) {
        const QString name = QString::fromStdString(desktop::ExtractFileName(OpenDialog1.FileName()));
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->item(i)->text() == name) {
                lista->setCurrentItem(lista->item(i));
                lista->setFocus();
            }
        }
    }
}

}  // namespace library
