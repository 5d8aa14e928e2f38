// Accepting a logo: its exact bytes go to a:\install.sys between messages 6 and 7.
#include "library_fixture.h"

#include <sys/stat.h>

using namespace librarytest;

TEST_F(LibraryTest, AcceptingCopiesTheExactBytesBetweenTheTwoMessages) {
    reg.SetValue("Software\\QTR", "epa", "2");
    Folder("Alpha");
    Put("Alpha/a.lay", Epa2Bytes(4));
    Put("Alpha/b.epa", Epa2Bytes(9));
    auto& w = Open();
    // The copy starts only after message 6 is closed.
    messages.onMessage = [&](int n) {
        if (n == 6) {
            EXPECT_FALSE(std::filesystem::exists(driveA.File("install.sys")));
        }
    };
    w.Akceptuj->click();
    messages.onMessage = nullptr;
    EXPECT_EQ(messages.numbers, (std::vector<int>{6, 7}));
    EXPECT_EQ(ReadAll(driveA.File("install.sys")), Epa2Bytes(4));
    // Accepting again writes the second logo over the first.
    Click(w.lista, LogoItem("b.epa"));
    w.Akceptuj->click();
    EXPECT_EQ(ReadAll(driveA.File("install.sys")), Epa2Bytes(9));
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(driveA.path())) entries.push_back(e.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"install.sys"});
}

TEST_F(LibraryTest, AcceptingWithNothingSelectedDoesNothing) {
    Folder("Alpha");
    auto& w = Open();
    w.Akceptuj->click();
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
    w.Zniszcz->click();
    w.Akceptuj->click();
    EXPECT_EQ(messages.numbers, (std::vector<int>{6, library::kMsgAcceptFailed}));
    EXPECT_EQ(ReadAll(driveA.File("install.sys")), "old logo");
    // A write-protected floppy: the old file stays.
    if (geteuid() != 0) {
        messages.numbers.clear();
        Click(w.lista, LogoItem("b.epa"));
        chmod(driveA.path().c_str(), 0555);
        w.Akceptuj->click();
        chmod(driveA.path().c_str(), 0755);
        EXPECT_EQ(messages.numbers, (std::vector<int>{6, library::kMsgAcceptFailed}));
        EXPECT_EQ(ReadAll(driveA.File("install.sys")), "old logo");
    }
}
