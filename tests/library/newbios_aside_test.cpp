// SPDX-License-Identifier: GPL-3.0-or-later
// Plain Accept while the flash floppy holds NEWBIOS.BIN: the floppy would flash that image
// and not the logo just accepted, so the window says so and offers to rename it aside.
#include "library_fixture.h"
#include "look/message_box.h"

namespace {

using namespace librarytest;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
namespace fs = std::filesystem;

// Each case sets up the floppy, accepts the same logo and then looks at the question asked and at
// the files left behind.
TEST_F(LibraryTest, AcceptWhileNewbiosBinIsOnTheFloppyOffersToSetItAside) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    auto& w = Open();
    struct Case {
        const char* what;
        bool newbios, oldTaken, answer;
        std::vector<std::string> after;  // the floppy's NEWBIOS files afterwards
    };
    const Case cases[] = {
        {"no NEWBIOS.BIN: no question", false, false, true, {}},
        {"answered No: it stays", true, false, false, {"NEWBIOS.BIN"}},
        {"answered Yes: renamed aside", true, false, true, {"NEWBIOS.OLD"}},
        {"an older one aside stays too", true, true, true, {"NEWBIOS.O01", "NEWBIOS.OLD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The floppy is emptied first, as all cases share it.
        for (const auto& e : fs::directory_iterator(driveA.path())) fs::remove(e.path());
        if (c.newbios) WriteBytes(driveA.File("NEWBIOS.BIN"), testsupport::Bytes{1, 2, 3});
        if (c.oldTaken) WriteBytes(driveA.File("NEWBIOS.OLD"), testsupport::Bytes{9});
        std::vector<std::string> questions;
        // The answerer notes the question and gives the case's answer. It refers to locals of this
        // round, so the previous one is put back right after the click.
        const look::QuestionAnswerer previous = look::SetQuestionAnswerer([&](const std::string& text) {
            questions.push_back(text);
            return c.answer;
        });
        Click(w.logoList, LogoItem("a.epa"));
        messages.numbers.clear();
        w.acceptButton->click();
        look::SetQuestionAnswerer(previous);

        // The logo is written whatever the answer; the question decides only what happens to
        // NEWBIOS.BIN.
        EXPECT_EQ(ReadAll(driveA.File("install.sys")), ReadAll(Lib("Alpha/a.epa")));
        EXPECT_EQ(questions.size(), c.newbios ? 1u : 0u);
        if (c.newbios) {
            EXPECT_NE(questions[0].find("the floppy flashes that image and not install.sys"), std::string::npos)
                << questions[0];
            // The name offered depends on what is there: NEWBIOS.OLD if free, NEWBIOS.O01 if that
            // is taken.
            EXPECT_NE(questions[0].find(c.oldTaken ? "Rename NEWBIOS.BIN to NEWBIOS.O01"
                                                   : "Rename NEWBIOS.BIN to NEWBIOS.OLD"),
                      std::string::npos)
                << questions[0];
        }
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(driveA.path()))
            if (e.path().filename().string().rfind("NEWBIOS", 0) == 0) files.push_back(e.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted; O01 comes before OLD
        // because a digit sorts before a letter.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.after);
        if (c.newbios && c.answer) {
            // The bytes 1, 2, 3 under the new name show that the image itself was moved.
            EXPECT_EQ(ReadBytes(driveA.File(c.oldTaken ? "NEWBIOS.O01" : "NEWBIOS.OLD")),
                      (testsupport::Bytes{1, 2, 3}));
        }
        if (c.oldTaken) {
            // The single byte 9 shows that the older file was not overwritten.
            EXPECT_EQ(ReadBytes(driveA.File("NEWBIOS.OLD")), (testsupport::Bytes{9}));
        }
    }
}

}  // namespace
