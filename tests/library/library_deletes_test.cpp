// SPDX-License-Identifier: GPL-3.0-or-later
// What the library's deletes take, and that no command reaches outside the library folder:
// the real main window on a temporary library, drive A: and trash.
#include <filesystem>

#include "desktop/trash.h"
#include "library_fixture.h"
#include "look/message_box.h"
#include "shell/message_window.h"

namespace {

using namespace librarytest;
namespace fs = std::filesystem;

// The trash that the disk does not have, and the answer to the question that follows.
struct NoTrash {
    explicit NoTrash(bool answer) {
        desktop::SetTrashHandler([](const std::string&) { return false; });
        previous = look::SetQuestionAnswerer([this, answer](const std::string& text) {
            questions.push_back(text);
            return answer;
        });
    }
    ~NoTrash() {
        desktop::SetTrashHandler({});
        look::SetQuestionAnswerer(std::move(previous));
    }
    std::vector<std::string> questions;
    look::QuestionAnswerer previous;
};

// The user's road: the second folder, a new folder's name, Add, then Delete.
TEST_F(LibraryTest, DeleteAfterAddTakesTheFolderThatIsShownAndHighlighted) {
    Folder("Alpha");
    Folder("Beta");
    Put("Alpha/a.epa", Epa1Bytes(2));
    Put("Beta/b.epa", Epa1Bytes(4));
    auto& w = Open();
    Click(w.folderList, FolderItem("Beta"));
    w.newFolderEdit->setText("Gamma");
    w.addFolderButton->click();
    EXPECT_TRUE(Exists("Gamma"));
    EXPECT_EQ(w.CurrentFolder(), "Beta");
    EXPECT_EQ(Logos(), std::vector<std::string>{"b.epa"});
    w.deleteFolderButton->click();
    EXPECT_FALSE(Exists("Beta"));
    EXPECT_EQ(ReadAll(Lib("Alpha/a.epa")), Epa1Bytes(2));
    EXPECT_EQ(trash.Names(), (std::vector<std::string>{"Beta", "b.epa"}));
    EXPECT_EQ(ReadAll(trash.FilesFolder() + "/b.epa"), Epa1Bytes(4));
}

TEST_F(LibraryTest, DeletedLogosGoToTheTrash) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(2));
    auto& w = Open();
    ASSERT_EQ(state.selectedLogoFile, "a.epa");
    w.deleteLogoButton->click();
    EXPECT_FALSE(Exists("Alpha/a.epa"));
    EXPECT_EQ(ReadAll(trash.FilesFolder() + "/a.epa"), Epa1Bytes(2));
    EXPECT_TRUE(fs::exists(trash.FilesFolder() + "/../info/a.epa.trashinfo"));
}

TEST_F(LibraryTest, WithoutATrashTheDeleteAsksFirst) {
    Folder("Alpha");
    Folder("Beta");
    Put("Alpha/a.epa", Epa1Bytes(2));
    Put("Beta/b.epa", Epa1Bytes(4));
    auto& w = Open();
    const std::string question = shell::MessageText(state, library::kMsgNoTrash);
    ASSERT_FALSE(question.empty());
    {
        NoTrash no(false);
        w.deleteLogoButton->click();
        Click(w.folderList, FolderItem("Beta"));
        w.deleteFolderButton->click();
        EXPECT_EQ(no.questions, (std::vector<std::string>{question, question}));
        EXPECT_TRUE(Exists("Alpha/a.epa"));
        EXPECT_TRUE(Exists("Beta/b.epa"));
    }
    {
        NoTrash yes(true);
        Click(w.folderList, FolderItem("Beta"));
        w.deleteFolderButton->click();  // one question for the folder and its logos
        EXPECT_EQ(yes.questions.size(), 1u);
        EXPECT_FALSE(Exists("Beta"));
        Click(w.logoList, LogoItem("a.epa"));
        w.deleteLogoButton->click();
        EXPECT_FALSE(Exists("Alpha/a.epa"));
    }
    EXPECT_TRUE(trash.Names().empty());
}

// A trash that is only broken is not "no trash": the question says what is wrong with it.
TEST_F(LibraryTest, ABrokenTrashIsToldAsBrokenBeforeTheQuestion) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(2));
    const std::string trashFolder = std::filesystem::path(trash.FilesFolder()).parent_path().string();
    testsupport::WriteBytes(trashFolder, "not a folder");
    auto& w = Open();
    std::vector<std::string> questions;
    look::QuestionAnswerer previous = look::SetQuestionAnswerer([&](const std::string& text) {
        questions.push_back(text);
        return false;
    });
    w.deleteLogoButton->click();
    look::SetQuestionAnswerer(std::move(previous));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0], shell::MessageText(state, library::kMsgNoTrash));
    EXPECT_NE(questions[0].find(trashFolder + " is a file, not a folder"), std::string::npos) << questions[0];
    EXPECT_NE(questions[0].find("Delete it for good now?"), std::string::npos) << questions[0];
    EXPECT_TRUE(Exists("Alpha/a.epa"));
    EXPECT_EQ(ReadAll(trashFolder), "not a folder");
}

TEST_F(LibraryTest, NamesThatAreNoPlainNamesAreNeitherListedNorFollowed) {
    testsupport::TempDir outside;
    outside.Write("x.epa", Epa1Bytes(9));
    outside.Write("notes.txt", "keep");
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(2));
    // A file whose name holds backslashes: as a program path it climbs out of the library.
    const std::string climber = "..\\..\\x.epa";
    Put("Alpha/" + climber, Epa1Bytes(5));
    fs::create_symlink(outside.File("x.epa"), Lib("Alpha/out.epa"));
    fs::create_directory_symlink(outside.path(), Lib("Linked"));
    std::filesystem::copy_file(outside.File("x.epa"), prog.File("x.epa"));  // where the climber leads
    auto& w = Open();
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Alpha", "Linked"}));
    EXPECT_EQ(Logos(), std::vector<std::string>{"a.epa"});
    // A folder link: none of what it points to is listed.
    Click(w.folderList, FolderItem("Linked"));
    EXPECT_TRUE(Logos().empty());
    // Commands given such a name refuse: nothing deleted, accepted or copied.
    for (const std::string& name : {climber, std::string("out.epa")}) {
        state.selectedLogoFolder = "Alpha";
        state.selectedLogoFile = name;
        w.deleteLogoButton->click();
        messages.numbers.clear();
        w.acceptButton->click();
        EXPECT_EQ(messages.numbers, (std::vector<int>{library::kMsgBeforeAccept, library::kMsgAcceptFailed})) << name;
        EXPECT_FALSE(fs::exists(driveA.File("install.sys"))) << name;
        Click(w.folderList, FolderItem("Alpha"));
        w.CopyDraggedLogo();
    }
    // Nor does a dropped picture whose name climbs out, or one dropped on the linked folder.
    testsupport::TempDir pictures;
    pictures.Write("..\\..\\dropped.epa", Epa1Bytes(6));
    pictures.Write("fine.epa", Epa1Bytes(6));
    Click(w.folderList, FolderItem("Alpha"));
    w.AddDroppedPictures({pictures.File("..\\..\\dropped.epa")});
    EXPECT_FALSE(fs::exists(prog.File("dropped.epa")));
    EXPECT_FALSE(fs::exists(Lib("Alpha/..\\..\\dropped.epa")));
    Click(w.folderList, FolderItem("Linked"));
    w.AddDroppedPictures({pictures.File("fine.epa")});
    EXPECT_FALSE(fs::exists(outside.File("fine.epa")));
    // Nor does a logo added to the linked folder land outside.
    Click(w.folderList, FolderItem("Linked"));
    Put("Alpha/new.epa", Epa1Bytes(3));
    {
        DialogAnswer answer(Lib("Alpha/new.epa"));
        w.addLogoButton->click();
    }
    EXPECT_FALSE(fs::exists(outside.File("new.epa")));
    state.selectedLogoFolder = "Linked";
    state.selectedLogoFile = "x.epa";
    w.deleteLogoButton->click();
    w.acceptButton->click();
    EXPECT_FALSE(fs::exists(driveA.File("install.sys")));
    EXPECT_EQ(ReadAll(outside.File("x.epa")), Epa1Bytes(9));
    EXPECT_EQ(ReadAll(prog.File("x.epa")), Epa1Bytes(9));
    EXPECT_TRUE(fs::exists(Lib("Alpha/" + climber)));
    EXPECT_TRUE(fs::is_symlink(Lib("Alpha/out.epa")));
    EXPECT_FALSE(fs::exists(Lib("Alpha/x.epa")));
    EXPECT_TRUE(trash.Names().empty());
}

TEST_F(LibraryTest, DeletingALinkedFolderTakesTheLinkOnly) {
    testsupport::TempDir outside;
    outside.Write("x.epa", Epa1Bytes(9));
    outside.Write("notes.txt", "keep");
    Folder("Alpha");
    fs::create_directory_symlink(outside.path(), Lib("Linked"));
    auto& w = Open();
    Click(w.folderList, FolderItem("Linked"));
    w.deleteFolderButton->click();
    EXPECT_FALSE(fs::exists(fs::symlink_status(Lib("Linked"))));
    EXPECT_EQ(ReadAll(outside.File("x.epa")), Epa1Bytes(9));
    EXPECT_EQ(ReadAll(outside.File("notes.txt")), "keep");
    EXPECT_EQ(trash.Names(), std::vector<std::string>{"Linked"});
    EXPECT_TRUE(fs::is_symlink(trash.FilesFolder() + "/Linked"));
    EXPECT_EQ(Folders(), std::vector<std::string>{"Alpha"});
    // Without a trash, and allowed: the link goes for good, what it pointed to stays.
    fs::create_directory_symlink(outside.path(), Lib("Again"));
    w.FillFolderList();
    Click(w.folderList, FolderItem("Again"));
    NoTrash yes(true);
    w.deleteFolderButton->click();
    EXPECT_FALSE(fs::exists(fs::symlink_status(Lib("Again"))));
    EXPECT_EQ(ReadAll(outside.File("notes.txt")), "keep");
}

}  // namespace
