// SPDX-License-Identifier: GPL-3.0-or-later
// Accepting a logo: its exact bytes go to a:\install.sys between the two messages.
#include "library_fixture.h"

#include <functional>

#include "bios/award_image.h"
#include "bios/logo_replacer.h"
#include "look/message_box.h"

#include <sys/stat.h>

using namespace librarytest;

// No logo is clicked before the first acceptance, so it also shows that opening the window selects
// a.lay, the first logo of the folder.
TEST_F(LibraryTest, AcceptingCopiesTheExactBytesBetweenTheTwoMessages) {
    reg.SetValue("Software\\QTR", "epa", "2");
    Folder("Alpha");
    Put("Alpha/a.lay", Epa2Bytes(4));
    Put("Alpha/b.epa", Epa2Bytes(9));
    auto& w = Open();
    // The copy starts only after the floppy message is closed.
    messages.onMessage = [&](int n) {
        // Runs while the message is being shown, the one moment at which a copy made too early
        // could be seen.
        if (n == library::kMsgBeforeAccept) {
            EXPECT_FALSE(std::filesystem::exists(driveA.File("install.sys")));
        }
    };
    w.acceptButton->click();
    // Must go before the second acceptance: install.sys exists by then, and the check in the hook
    // would fail.
    messages.onMessage = nullptr;
    EXPECT_EQ(messages.numbers, (std::vector<int>{library::kMsgBeforeAccept, library::kMsgAccepted}));
    EXPECT_EQ(ReadAll(driveA.File("install.sys")), Epa2Bytes(4));
    // Accepting again writes the second logo over the first.
    Click(w.logoList, LogoItem("b.epa"));
    w.acceptButton->click();
    EXPECT_EQ(ReadAll(driveA.File("install.sys")), Epa2Bytes(9));
    // The drive is listed as a whole, so a temporary file left beside install.sys would fail the
    // test too.
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(driveA.path())) entries.push_back(e.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"install.sys"});
}

// With no logo in the folder not even the floppy message may appear, so the list of messages stays
// empty.
TEST_F(LibraryTest, AcceptingWithNothingSelectedDoesNothing) {
    Folder("Alpha");
    auto& w = Open();
    w.acceptButton->click();
    EXPECT_TRUE(messages.numbers.empty());
    EXPECT_FALSE(std::filesystem::exists(driveA.File("install.sys")));
}

TEST_F(LibraryTest, AFailedAcceptanceIsToldAndKeepsTheOldFile) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    Put("Alpha/b.epa", Epa1Bytes(2));
    std::ofstream(driveA.File("install.sys"), std::ios::binary) << "old logo";
    auto& w = Open();
    // The selected logo has been deleted: both messages, nothing written.
    w.deleteLogoButton->click();
    // The deleted a.epa must still count as the selected logo here. Were the selection to move on
    // to b.epa by itself, that logo would be copied and the acceptance would succeed.
    w.acceptButton->click();
    EXPECT_EQ(messages.numbers, (std::vector<int>{library::kMsgBeforeAccept, library::kMsgAcceptFailed}));
    EXPECT_EQ(ReadAll(driveA.File("install.sys")), "old logo");
    // A write-protected floppy: the old file stays.
    if (geteuid() != 0) {
        messages.numbers.clear();
        Click(w.logoList, LogoItem("b.epa"));
        // Root passes over permission bits, hence the check of the user above. Mode 0555 on the
        // folder stops entries from being created, renamed or removed, but not an existing file
        // from being opened for writing. The old logo therefore survives only if the new bytes do
        // not go straight into install.sys.
        chmod(driveA.path().c_str(), 0555);
        w.acceptButton->click();
        // Given back before the checks, so that the temporary folder can be emptied whatever they
        // find.
        chmod(driveA.path().c_str(), 0755);
        EXPECT_EQ(messages.numbers, (std::vector<int>{library::kMsgBeforeAccept, library::kMsgAcceptFailed}));
        EXPECT_EQ(ReadAll(driveA.File("install.sys")), "old logo");
    }
}

// "Accept into BIOS image": the selected logo put into the read-out dos\bios.bin, the result
// written to the floppy as NEWBIOS.BIN; every other outcome told, with nothing written.
TEST_F(LibraryTest, AcceptingIntoTheBiosImageWritesNewbiosBin) {
    using namespace biostest;
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    // Two modules, system code and then the logo. The logo has index 1, which the AwardBmp board
    // further down relies on when it replaces it.
    AwardImage board;
    board.modules = {
        Lh5Module("original.tmp", CodeLike(40000, 1), kSystemType),
        Lh5Module("AWARDEPA.BIN", EpaGrid(ReadBytes(QUINTREL_SOURCE_DIR "/dist/logoepa/Classic/quintrel.epa"), 17, 6),
                  kLogoType)};
    const testsupport::Bytes image = board.Build();
    auto& w = Open();
    ASSERT_EQ(w.acceptIntoBiosButton->text().toStdString(), "Accept into BIOS image");

    // No read-out image yet: told before the floppy is asked for.
    w.acceptIntoBiosButton->click();
    // A single number: the floppy message must not come before this one.
    EXPECT_EQ(messages.numbers, (std::vector<int>{library::kMsgNoReadOutImage}));

    WriteBytes(prog.File("dos/bios.bin"), image);
    messages.numbers.clear();
    w.acceptIntoBiosButton->click();
    // The last text: the image kept beside for the BIOS chip's Write.
    EXPECT_EQ(messages.numbers, (std::vector<int>{library::kMsgBeforeAccept, library::kMsgBiosImageWritten, -1}));
    // A message given as text is recorded as -1 among the numbers, its words in texts. The
    // assertion guards back(), which must not be called on an empty vector.
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(),
              "The new BIOS image is also ready for \"Write to this computer's BIOS\" under \"BIOS chip\".");
    const std::string logo = ReadAll(Lib("Alpha/a.epa"));
    // The expected image comes from calling ReplaceLogo directly. The test thus checks that the
    // window hands over the exact logo and image and writes the result unaltered, not how the
    // replacing works.
    EXPECT_EQ(ReadBytes(driveA.File("NEWBIOS.BIN")),
              bios::ReplaceLogo(image, testsupport::Bytes(logo.begin(), logo.end())).image);
    // The read-out image is only a source: accepting leaves it as it was, so another logo can be
    // put into it later.
    EXPECT_EQ(ReadBytes(prog.File("dos/bios.bin")), image);
    EXPECT_FALSE(std::filesystem::exists(driveA.File("install.sys")));

    // The cases run in order on one window and one set of folders, so each arrange must also undo
    // what the case before it left behind.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<int> messages;
    };
    // A copy, so that board keeps its EPA module; only the logo at index 1 is exchanged.
    AwardImage awbmBoard = board;
    awbmBoard.modules[1] =
        Lh5Module("AwardBmp.bmp", ReadBytes(QUINTREL_SOURCE_DIR "/dist/logoepa/Classic/sunset.lay"), kLogoType);
    const Case cases[] = {
        {"an EPA 1.0 logo for an EPA 2.0 BIOS",
         [&] { WriteBytes(prog.File("dos/bios.bin"), awbmBoard.Build()); },
         {library::kMsgBeforeAccept, library::kMsgWrongKind}},
        {"an image of another layout",
         [&] { WriteBytes(prog.File("dos/bios.bin"), testsupport::Bytes(image.begin(), image.begin() + 70000)); },
         {library::kMsgBeforeAccept, library::kMsgBiosImageRefused, -1}},
        {"a logo whose name climbs out of the library",
         [&] {
             // The case before left an image cut to 70000 bytes; with the whole one back, only the
             // name can cause the refusal.
             WriteBytes(prog.File("dos/bios.bin"), image);
             // On Linux a backslash is an ordinary character, so this can be the name of a real
             // file in Alpha. Read as separators, the same name would lead two folders up.
             const std::string climber = "..\\..\\x.epa";
             Put("Alpha/" + climber, Epa1Bytes(5));
             // A usable logo waits at the place the name leads to. Without it the refusal could
             // come merely from a file that is not there.
             std::filesystem::copy_file(Lib("Alpha/a.epa"), prog.File("x.epa"));  // where it leads
             state.selectedLogoFile = climber;
         },
         {library::kMsgBeforeAccept, library::kMsgBiosImageRefused, -1}},
        {"no floppy",
         [&] {
             state.selectedLogoFile = "a.epa";
             WriteBytes(prog.File("dos/bios.bin"), image);
             // Has to be the last case, since the others compare NEWBIOS.BIN on this drive.
             std::filesystem::remove_all(driveA.path());
         },
         {library::kMsgBeforeAccept, library::kMsgBiosImageNotWritten, -1}},
    };
    // The image from the successful acceptance above; a refusal must leave this earlier file
    // untouched, not just avoid writing a new one.
    const std::string written = ReadAll(driveA.File("NEWBIOS.BIN"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        messages.numbers.clear();
        w.acceptIntoBiosButton->click();
        EXPECT_EQ(messages.numbers, c.messages);
        if (std::filesystem::exists(driveA.path())) {
            EXPECT_EQ(ReadAll(driveA.File("NEWBIOS.BIN")), written);
        }
    }
}

// A logo too large for the read-out image: the user is told by how much, offered a fit for the
// room, shown the fitted logo, and only then is NEWBIOS.BIN written; saying no writes nothing.
TEST_F(LibraryTest, ALogoTooLargeForTheBiosImageIsFittedForTheRoomWhenWanted) {
    using namespace biostest;
    const testsupport::Bytes starter = ReadBytes(QUINTREL_SOURCE_DIR "/dist/logoepa/Classic/quintrel.epa");
    testsupport::Bytes noisy = starter;  // 17x9 cells of noise: far too large for the room below
    const testsupport::Bytes noise = Noise(noisy.size(), 4);
    // The first 155 bytes and the last 70 stay as in the starter logo; only those between become
    // noise, which hardly packs. Adding 70 to i, instead of taking it from the size, cannot wrap
    // below zero.
    for (std::size_t i = 2 + 153; i + 70 < noisy.size(); ++i) noisy[i] = noise[i];
    AwardImage board;
    board.modules = {Lh5Module("original.tmp", CodeLike(40000, 1), kSystemType),
                     Lh5Module("AWARDEPA.BIN", EpaGrid(starter, 17, 6), kLogoType)};
    // The board is built once without the filler to measure its room, from the start of the free
    // area to the block that follows it.
    const std::size_t free = board.BlockStart() - bios::ReadAwardLayout(board.Build()).freeStart;
    // The filler takes all but 240 bytes of the free room, less what its own module needs around
    // the data. It is stored, not packed, so its size can be foreseen. Appended last, it leaves
    // the logo at index 1, where the written image is searched for it.
    board.modules.push_back(StoredModule("fill.bin", testsupport::Bytes(free - 40 - 200, 0x5A)));
    const testsupport::Bytes image = board.Build();
    // Gives the figures expected below: excessBytes for the first question and roomBytes for the
    // fitted logo. The assertion after it makes sure that this logo really is too large.
    const bios::Replaced refused = bios::ReplaceLogo(image, noisy);
    ASSERT_TRUE(refused.doesNotFit) << refused.message;

    Folder("Alpha");
    Put("Alpha/big.epa", std::string(noisy.begin(), noisy.end()));
    WriteBytes(prog.File("dos/bios.bin"), image);
    auto& w = Open();
    ASSERT_EQ(w.acceptIntoBiosButton->text().toStdString(), "Accept into BIOS image");

    // No comes first, because its checks need a drive and a dos folder without a new image, and
    // the round with yes leaves one in both.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        std::vector<std::string> questions;
        bool previewShownBeforeWriting = false;
        look::QuestionAnswerer previous = look::SetQuestionAnswerer([&](const std::string& text) {
            questions.push_back(text);
            // The second question is the moment to look: the fitted logo must be on screen already
            // and the floppy still without the image.
            if (questions.size() == 2)
                previewShownBeforeWriting =
                    preview->isVisible() && !std::filesystem::exists(driveA.File("NEWBIOS.BIN"));
            return yes;
        });
        messages.numbers.clear();
        w.acceptIntoBiosButton->click();
        // The answerer refers to variables of this round, so it is taken out before they go, and
        // before the first assertion that could leave the test early.
        look::SetQuestionAnswerer(std::move(previous));
        ASSERT_FALSE(questions.empty());
        EXPECT_NE(questions[0].find("so it must become " + std::to_string(refused.excessBytes) + " bytes smaller"),
                  std::string::npos)
            << questions[0];
        EXPECT_NE(questions[0].find("Fit it again?"), std::string::npos) << questions[0];
        if (!yes) {
            EXPECT_EQ(questions.size(), 1u);
            EXPECT_EQ(messages.numbers, (std::vector<int>{library::kMsgBeforeAccept}));
            EXPECT_FALSE(std::filesystem::exists(driveA.File("NEWBIOS.BIN")));
            EXPECT_FALSE(std::filesystem::exists(prog.File("dos/newbios.bin")));
            continue;
        }
        ASSERT_EQ(questions.size(), 2u);
        EXPECT_TRUE(previewShownBeforeWriting);
        EXPECT_NE(questions[1].find("Write it into the BIOS image?"), std::string::npos) << questions[1];
        EXPECT_EQ(messages.numbers,
                  (std::vector<int>{library::kMsgBeforeAccept, library::kMsgBiosImageWritten, -1}));
        const testsupport::Bytes written = ReadBytes(driveA.File("NEWBIOS.BIN"));
        const bios::Module logoModule = bios::ScanModules(written).at(1);
        // The fitted logo is not known beforehand, so it is unpacked from the written image.
        // Putting it into the original image again must give the same bytes, which shows that
        // nothing but the logo was changed.
        const testsupport::Bytes fitted = bios::Decompress(written, logoModule).bytes;
        EXPECT_LE(bios::PackedLogoSize("-lh5-", fitted), refused.roomBytes);
        EXPECT_EQ(written, bios::ReplaceLogo(image, fitted).image);
        EXPECT_EQ(ReadBytes(prog.File("dos/newbios.bin")), written) << "the image flashrom writes is the fitted one";
        EXPECT_EQ(ReadBytes(prog.File("dos/bios.bin")), image);
        EXPECT_EQ(ReadAll(Lib("Alpha/big.epa")), std::string(noisy.begin(), noisy.end())) << "the library logo stays";
    }
}
