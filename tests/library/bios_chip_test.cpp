// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's BIOS chip commands on a chip of flashrom's dummy programmer: the BIOS
// read from "this computer" (backup kept, its own logo into the library, the format taken),
// the selected logo accepted into the image, the question before writing, the write read
// back, the image saved anywhere; every refusal said, with the chip's file as it was.
// Skipped where flashrom is missing.
#include <QAction>
#include <QDate>
#include <QMenu>
#include <QTimer>

#include "bios/award_image.h"
#include "bios/logo_replacer.h"
#include "flash/flashrom.h"
#include "library_fixture.h"
#include "look/message_box.h"
#include "support/dummy_chip.h"

namespace {

using namespace librarytest;
using biostest::AwardImage;
using flashtest::DummyChip;
using flashtest::ScopedEnv;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
namespace fs = std::filesystem;

// Keeps numbered and free messages in one list in the order shown, a number as "#" and its digits.
// Last gives an empty string when nothing was said, so a check on it fails with a readable text
// instead of reaching into an empty vector.
struct TextMessages : shell::MessageService {
    std::vector<std::string> texts;
    void ShowMessageNumber(int n) override { texts.push_back("#" + std::to_string(n)); }
    void ShowMessageText(const std::string& text) override { texts.push_back(text); }
    std::string Last() const { return texts.empty() ? "" : texts.back(); }
};

// Answers the question before a write, recording it.
struct QuestionAnswer {
    // The answerer keeps a pointer to this object and records into it, so the object must stay
    // where it is for as long as it is installed.
    explicit QuestionAnswer(bool yes) {
        previous = look::SetQuestionAnswerer([this, yes](const std::string& text) {
            questions.push_back(text);
            return yes;
        });
    }
    // Puts back the answerer found at the start, so an object made for one round of a loop has no
    // effect on the next.
    ~QuestionAnswer() { look::SetQuestionAnswerer(previous); }
    std::vector<std::string> questions;
    look::QuestionAnswerer previous;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The seed changes only the system code; the logo stays the same. Board(2) is thus a complete
// image that differs from Board(), as needed for a chip changed behind the window's back.
testsupport::Bytes Board(int seed = 1) {
    using namespace biostest;
    AwardImage board;
    board.modules = {
        Lh5Module("original.tmp", CodeLike(40000, seed), kSystemType),
        Lh5Module("AWARDEPA.BIN", EpaGrid(ReadBytes(QUINTREL_SOURCE_DIR "/dist/logoepa/Classic/quintrel.epa"), 17, 6),
                  kLogoType)};
    return board.Build();
}

class BiosChipTest : public LibraryTest {
protected:
    void SetUp() override {
        if (const std::string missing = flashtest::FlashromMissing(); !missing.empty()) GTEST_SKIP() << missing;
        // Set before a test opens the window, so that its messages arrive here with their words
        // and not in the fixture's own recorder.
        links.messages = &texts;
        WriteBytes(firmware.File("board_vendor"), std::string("ACME\n"));
        // The line end must be dropped, and the space and slash must not reach a file name: the
        // question shows ACME P5 VX/2, while backups and logos are called ACME_P5_VX_2.
        WriteBytes(firmware.File("board_name"), std::string("P5 VX/2\n"));
        Folder("Alpha");
        Put("Alpha/a.epa", Epa1Bytes(4));
    }
    void Trigger(const char* action) {
        QAction* a = window->biosChipMenu->findChild<QAction*>(action);
        // A failed assertion leaves only this helper, not the calling test, but it does keep a
        // null action from being triggered.
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        // Lets events still waiting in the queue be handled before the test looks at the window.
        QCoreApplication::processEvents();
    }
    // "Accept into BIOS image" on the logo a.
    void AcceptA() {
        Click(window->logoList, LogoItem("a.epa"));
        window->acceptIntoBiosButton->click();
    }
    // The path of the nth different image kept today. The first has no number, so Backup(2) ends
    // in the date and -2.bin.
    std::string Backup(int n = 1) const {
        const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
        return prog.File("backups/ACME_P5_VX_2-" + date + (n == 1 ? "" : "-" + std::to_string(n)) + ".bin");
    }
    TextMessages texts;
    testsupport::TempDir firmware;
    // Members are made in the order written and destroyed in reverse: the folder exists before the
    // variable names it, and the variable is put back before the folder goes.
    ScopedEnv firmwareDir{"QUINTREL_FIRMWARE_DIR", firmware.path()};
    testsupport::TempDir chipDir;
};

TEST_F(BiosChipTest, FromTheChipToTheChipThroughTheWindow) {
    const testsupport::Bytes original = Board();
    DummyChip chip(chipDir.File("chip.bin"), original);
    const ScopedEnv programmer(flash::kProgrammerVariable, chip.Programmer());
    reg.SetValue("Software\\QTR", "epa", "2");  // taken from the image read
    Put("Alpha/b.epa", Epa1Bytes(5));
    auto& w = Open();
    ASSERT_EQ(w.biosChipButton->text().toStdString(), "BIOS chip");

    // flashrom runs off the window's thread: the window goes on handling its events meanwhile.
    bool windowThreadRan = false;
    // The timer can fire only while events are being handled. The action is triggered directly
    // here, since the helper Trigger handles events itself afterwards and would set the flag even
    // if the command had blocked the window.
    QTimer::singleShot(0, [&] { windowThreadRan = true; });
    window->biosChipMenu->findChild<QAction*>("readBiosAction")->trigger();
    EXPECT_TRUE(windowThreadRan);
    EXPECT_TRUE(Contains(texts.Last(), "The BIOS image was taken in. Its backup copy is " + Backup() + "."))
        << texts.Last();
    EXPECT_TRUE(Contains(texts.Last(), "The BIOS's own logo is in the library as ")) << texts.Last();
    EXPECT_EQ(ReadBytes(prog.File("dos/bios.bin")), original);
    EXPECT_EQ(ReadBytes(Backup()), original);
    // The setting said 2 before the read, so this 1 can only come from the logo found in the
    // image.
    EXPECT_EQ(state.epaKind, "1");
    EXPECT_EQ(w.logoFormatLabel->Caption().toStdString(), "EPA 1.0");
    EXPECT_EQ(ReadAll(Lib("Alpha/ACME_P5_VX_2.epa")).size(),
              biostest::EpaGrid(ReadBytes(QUINTREL_SOURCE_DIR "/dist/logoepa/Classic/quintrel.epa"), 17, 6).size());
    EXPECT_NE(LogoItem("ACME_P5_VX_2.epa"), nullptr) << testing::PrintToString(Logos());

    AcceptA();
    const std::string logo = ReadAll(Lib("Alpha/a.epa"));
    // Worked out from the original image and the logo's file, independently of the window; the
    // chip and the saved copy are compared with it later.
    const testsupport::Bytes next = bios::ReplaceLogo(original, testsupport::Bytes(logo.begin(), logo.end())).image;
    ASSERT_EQ(ReadBytes(prog.File("dos/newbios.bin")), next);

    // Stays in place to the end of the test, so it also answers yes to the second write.
    QuestionAnswer yes(true);
    Trigger("writeBiosAction");
    ASSERT_EQ(yes.questions.size(), 1u);
    for (const std::string& part : {std::string("Write the new BIOS image into the BIOS of this computer?"),
                                    std::string("Board: ACME P5 VX/2"), std::string("Chip: Opaque flash chip (128 kB)"),
                                    "Backup of the present BIOS: " + Backup(), std::string("may not start again")})
        EXPECT_TRUE(Contains(yes.questions[0], part)) << part << "\n" << yes.questions[0];
    EXPECT_TRUE(Contains(texts.Last(), "The new BIOS was written and read back")) << texts.Last();
    EXPECT_EQ(chip.Contents(), next);

    DialogAnswer save(prog.File("elsewhere/for-programmer.bin"));
    // Made before the command runs, as the chosen path lies in a folder that does not exist yet.
    fs::create_directories(prog.File("elsewhere"));
    Trigger("saveBiosImageAction");
    EXPECT_EQ(ReadBytes(prog.File("elsewhere/for-programmer.bin")), next);
    EXPECT_TRUE(Contains(texts.Last(), "The BIOS image was saved as ")) << texts.Last();

    // What was written and read back is the read-out image now: another logo goes on to the
    // chip without reading it again.
    EXPECT_EQ(ReadBytes(prog.File("dos/bios.bin")), next);
    ASSERT_NE(LogoItem("b.epa"), nullptr);
    Click(window->logoList, LogoItem("b.epa"));
    window->acceptIntoBiosButton->click();
    const std::string logoB = ReadAll(Lib("Alpha/b.epa"));
    // Built on next, not on the original: after a write that was read back, the window must go on
    // from what the chip holds now.
    const testsupport::Bytes third = bios::ReplaceLogo(next, testsupport::Bytes(logoB.begin(), logoB.end())).image;
    Trigger("writeBiosAction");
    EXPECT_TRUE(Contains(texts.Last(), "The new BIOS was written and read back")) << texts.Last();
    EXPECT_EQ(chip.Contents(), third);

    // Read again: the chip holds the last image; each image the chip held before a write has
    // its backup, and the new image made from the image before is gone, so it is never written
    // onto another.
    Trigger("readBiosAction");
    EXPECT_FALSE(fs::exists(prog.File("dos/newbios.bin")));
    // Three different images on one day take the plain name, -2 and -3 in the order the chip held
    // them, and no later one replaces an earlier.
    EXPECT_EQ(ReadBytes(Backup()), original);
    EXPECT_EQ(ReadBytes(Backup(2)), next);
    EXPECT_EQ(ReadBytes(Backup(3)), third);
    // The image read again brings its own logo along. The name without a number is taken since the
    // first read, so this one gets -2.
    EXPECT_NE(LogoItem("ACME_P5_VX_2-2.epa"), nullptr);
}

TEST_F(BiosChipTest, EveryRefusalSaysWhyAndLeavesTheChipAsItWas) {
    const testsupport::Bytes original = Board();
    // Arrange runs after the image was read and a logo accepted, just before the write. Asked
    // tells whether the question may appear: a changed chip or a missing flashrom must be found
    // before the user is asked, while a write that does not take shows only after the yes.
    struct Case {
        const char* what;
        std::function<bool(DummyChip&)> arrange;  // false: not possible here
        bool answer;
        bool asked;
        const char* text;
    };
    const Case cases[] = {
        {"the question answered No", [](DummyChip&) { return true; }, false, true, "Nothing was written."},
        {"the chip changed since it was read",
         [&](DummyChip& chip) {
             WriteBytes(chip.Path(), Board(2));
             return true;
         },
         true, false, "The BIOS was not written: the BIOS changed since it was read."},
        {"no flashrom",
         [&](DummyChip&) { return setenv(flash::kProgramVariable, prog.File("none/flashrom").c_str(), 1) == 0; }, true,
         false, "The BIOS was not written: flashrom is not installed (Debian package flashrom)."},
        {"a write that does not take", [](DummyChip& chip) { return chip.MakeReadOnly(); }, true, true,
         "the write did not take: the BIOS chip still holds the old image."},
    };
    auto& w = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One window serves all cases, so each starts from the original chip contents and reads
        // them in again; the image changed in one case does not reach the next.
        DummyChip chip(chipDir.File("chip.bin"), original);
        const ScopedEnv programmer(flash::kProgrammerVariable, chip.Programmer());
        // Clears the variable for the case and puts it back at its end, which also undoes the
        // setenv of the case without flashrom.
        const ScopedEnv program(flash::kProgramVariable, nullptr);
        Trigger("readBiosAction");
        AcceptA();
        ASSERT_TRUE(fs::exists(prog.File("dos/newbios.bin")));
        if (!c.arrange(chip)) {
            std::cout << c.what << ": not possible here (the chip's file cannot be made read-only)\n";
            continue;
        }
        // Taken after arrange, because one case puts another image on the chip; the write must
        // leave that one alone, not bring back the original.
        const testsupport::Bytes arranged = ReadBytes(chip.Path());
        // Made only now, so that it counts the questions of the write and none from the steps
        // before.
        QuestionAnswer answer(c.answer);
        Trigger("writeBiosAction");
        EXPECT_EQ(answer.questions.size(), c.asked ? 1u : 0u);
        EXPECT_TRUE(Contains(texts.Last(), c.text)) << texts.Last();
        // Done before the next round, which has to fill the same file anew.
        chip.MakeWritable();
        EXPECT_EQ(ReadBytes(chip.Path()), arranged);
        // Holds only for the write that does not take, the one case where flashrom was let at the
        // chip after a yes. Then the message must also carry flashrom's output and the command
        // that restores the backup.
        if (answer.questions.size() == 1 && c.answer) {
            EXPECT_TRUE(Contains(texts.Last(), "flashrom said:")) << texts.Last();
            EXPECT_TRUE(
                Contains(texts.Last(), "The way back: write the backup with the same command:\nflashrom -p dummy:"))
                << texts.Last();
        }
    }
    (void)w;
}

TEST_F(BiosChipTest, AnImageFileIsTakenInAndAnythingElseChangesNothing) {
    const testsupport::Bytes original = Board();
    WriteBytes(prog.File("downloads/MAKER.BIN"), original);
    // 131072 bytes are 128 KB, the size of the board's image, so the file must be refused for its
    // contents and not for its length.
    WriteBytes(prog.File("downloads/photo.bin"), std::string(131072, 'x'));
    auto& w = Open();
    {
        DialogAnswer open(prog.File("downloads/photo.bin"));
        Trigger("openBiosImageAction");
        EXPECT_TRUE(Contains(texts.Last(), "This file is not a BIOS image Quintrel can work on: ")) << texts.Last();
        EXPECT_FALSE(fs::exists(prog.File("dos/bios.bin")));
        // The folder may exist as long as it is empty. The first half also guards the second, as
        // is_empty throws for a path that is not there.
        EXPECT_FALSE(fs::exists(prog.File("backups")) && !fs::is_empty(prog.File("backups")));
    }
    {
        DialogAnswer open(prog.File("downloads/MAKER.BIN"));
        Trigger("openBiosImageAction");
        EXPECT_TRUE(Contains(texts.Last(), "The BIOS image was taken in.")) << texts.Last();
        EXPECT_EQ(ReadBytes(prog.File("dos/bios.bin")), original);
        const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
        // An image opened from a file is named after that file, MAKER, and not after the board of
        // this computer, which it need not belong to.
        EXPECT_EQ(ReadBytes(prog.File("backups/MAKER-" + date + ".bin")), original);
        EXPECT_NE(LogoItem("MAKER.epa"), nullptr);
    }
    // Nothing accepted yet: neither writing nor saving has an image.
    Trigger("writeBiosAction");
    // Taking an image in does not make a new one; that takes an accepted logo. Both commands must
    // stop with the same hint.
    EXPECT_EQ(texts.Last(), "There is no new BIOS image yet: first click \"Accept into BIOS image\".");
    Trigger("saveBiosImageAction");
    EXPECT_EQ(texts.Last(), "There is no new BIOS image yet: first click \"Accept into BIOS image\".");
    (void)w;
}

}  // namespace
