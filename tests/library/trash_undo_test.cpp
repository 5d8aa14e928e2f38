// SPDX-License-Identifier: GPL-3.0-or-later
// A delete says what went to the trash and offers Undo, which puts it back where it was; a
// folder that keeps other files says why it stays. The real main window on a temporary
// library and trash.
#include <filesystem>

#include "library_fixture.h"

namespace {

using namespace librarytest;
namespace fs = std::filesystem;

TEST_F(LibraryTest, UndoPutsADeletedLogoBack) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(2));
    Put("Alpha/b.epa", Epa1Bytes(4));
    auto& w = Open();
    ASSERT_EQ(state.selectedLogoFile, "a.epa");
    // OK: it stays in the trash.
    w.deleteLogoButton->click();
    ASSERT_EQ(messages.offers.size(), 1u);
    EXPECT_EQ(messages.offers[0].text, "Moved to the trash: a.epa.");
    EXPECT_EQ(messages.offers[0].choice, "Undo");
    EXPECT_FALSE(Exists("Alpha/a.epa"));
    EXPECT_EQ(trash.Names(), std::vector<std::string>{"a.epa"});
    // Undo: back in its folder, listed and selected, the trash empty again.
    Click(w.logoList, LogoItem("b.epa"));
    messages.choose = true;
    w.deleteLogoButton->click();
    EXPECT_EQ(ReadAll(Lib("Alpha/b.epa")), Epa1Bytes(4));
    EXPECT_EQ(Logos(), std::vector<std::string>{"b.epa"});
    EXPECT_EQ(state.selectedLogoFile, "b.epa");
    EXPECT_EQ(PreviewPixel(0, 0), Code(4));
    EXPECT_EQ(trash.Names(), std::vector<std::string>{"a.epa"});
    EXPECT_FALSE(fs::exists(trash.FilesFolder() + "/../info/b.epa.trashinfo"));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(LibraryTest, UndoPutsAFolderBackWithItsLogos) {
    Folder("Alpha");
    Folder("Beta");
    Put("Beta/b.epa", Epa1Bytes(4));
    Put("Beta/c.epa", Epa1Bytes(5));
    auto& w = Open();
    Click(w.folderList, FolderItem("Beta"));
    messages.choose = true;
    w.deleteFolderButton->click();
    ASSERT_EQ(messages.offers.size(), 1u);
    const std::string text = messages.offers[0].text;
    EXPECT_EQ(text.rfind("Moved to the trash: the folder Beta with its logos (", 0), 0u) << text;
    EXPECT_NE(text.find("b.epa"), std::string::npos) << text;
    EXPECT_NE(text.find("c.epa"), std::string::npos) << text;
    EXPECT_EQ(ReadAll(Lib("Beta/b.epa")), Epa1Bytes(4));
    EXPECT_EQ(ReadAll(Lib("Beta/c.epa")), Epa1Bytes(5));
    EXPECT_TRUE(trash.Names().empty());
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(w.CurrentFolder(), "Beta");
    EXPECT_EQ(Logos(), (std::vector<std::string>{"b.epa", "c.epa"}));
}

// Other files keep a folder: it says so and names them; Undo brings the logos back into it.
TEST_F(LibraryTest, AFolderThatKeepsOtherFilesSaysWhyItStays) {
    Folder("Alpha");
    Folder("Beta");
    Put("Beta/b.epa", Epa1Bytes(4));
    Put("Beta/notes.txt", "mine");
    Put("Beta/big.lay", Epa2Bytes(3));  // a logo of the other format is not listed here
    auto& w = Open();
    Click(w.folderList, FolderItem("Beta"));
    w.deleteFolderButton->click();
    ASSERT_EQ(messages.offers.size(), 1u);
    EXPECT_EQ(messages.offers[0].text,
              "Moved to the trash: the logos of the folder Beta (b.epa). The folder Beta stays: besides its logos it "
              "holds other files (big.lay, notes.txt), which were not deleted.");
    EXPECT_TRUE(Exists("Beta/notes.txt"));
    EXPECT_FALSE(Exists("Beta/b.epa"));
    // A folder with nothing listed in it: only why it stays, no Undo.
    Click(w.folderList, FolderItem("Beta"));
    w.deleteFolderButton->click();
    EXPECT_EQ(messages.offers.size(), 1u);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].rfind("The folder Beta stays:", 0), 0u) << messages.texts[0];
    EXPECT_EQ(ReadAll(Lib("Beta/notes.txt")), "mine");
}

// Undo never puts anything over what is in the place now, nor where a changed info file says.
TEST_F(LibraryTest, UndoLeavesWhatIsThereNowAndSaysWhatStaysInTheTrash) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(2));
    auto& w = Open();
    messages.choose = true;
    messages.beforeAnswer = [&] { Put("Alpha/a.epa", Epa1Bytes(7)); };
    w.deleteLogoButton->click();
    EXPECT_EQ(ReadAll(Lib("Alpha/a.epa")), Epa1Bytes(7));
    EXPECT_EQ(ReadAll(trash.FilesFolder() + "/a.epa"), Epa1Bytes(2));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].rfind("a.epa could not be put back", 0), 0u) << messages.texts[0];
}

}  // namespace
