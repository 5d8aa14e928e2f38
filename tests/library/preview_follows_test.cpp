// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's preview follows the selected logo when the editor saves it: the real
// main window, editor and drawing window, linked as the program links them.
#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "library_fixture.h"
#include "look/application.h"
#include "look/image_box.h"

namespace {

using namespace librarytest;

TEST_F(LibraryTest, PreviewShowsTheLogoTheEditorSaved) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(9));
    Put("Alpha/b.epa", Epa1Bytes(2));
    look::Application app;
    links.editor = nullptr;  // the real editor instead of the recorder
    auto* ed = app.MakeForm<editor::EditorWindow>(program);
    auto* drawing = app.MakeForm<editor::DrawingWindow>(program);
    shell::JoinWindow(links, shell::Made(ed));
    shell::JoinWindow(links, shell::Made(drawing));
    auto& w = Open();
    ASSERT_EQ(ed->Drawing(), drawing);
    ASSERT_EQ(links.editor, static_cast<shell::EditorEntry*>(ed));
    ASSERT_EQ(state.selectedLogoFile, "a.epa");
    ASSERT_EQ(PreviewPixel(0, 0), Code(9));

    w.editLogoButton->click();  // Edit: the preview picture goes to the drawing window
    ASSERT_TRUE(drawing->isVisible());
    drawing->SetNormalPicture(pictures::ToQImage(Sample(4)));  // as if drawn
    ed->saveButton->click();
    EXPECT_EQ(ReadAll(Lib("Alpha/a.epa")), Epa1Bytes(4));
    EXPECT_EQ(PreviewPixel(0, 0), Code(4));
    EXPECT_EQ(state.selectedLogoFile, "a.epa");
    // The boot-screen preview and the next Edit take the saved logo too.
    w.previewButton->click();
    EXPECT_EQ(preview->BootScreen().pixel(540, 16), qRgb(0xAA, 0, 0));  // code 4 in the VGA's red
    preview->hide();
    w.editLogoButton->click();
    EXPECT_EQ(drawing->NormalPicture().pixel(0, 0), Code(4));
    ed->hide();
    drawing->hide();
}

}  // namespace
