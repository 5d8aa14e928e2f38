// SPDX-License-Identifier: GPL-3.0-or-later
// The safety table in its four languages: every line there, with the same blanks as the English
// one, and the blanks filled with the paths of the fault.
#include <gtest/gtest.h>

#include <set>

#include "desktop/user_program_folder.h"
#include "shell/safety_table.h"
#include "support/temp_env.h"

namespace {

// Checks that the safety lines of the translations agree with the English ones and that fault
// texts name the right paths. Blanks reduces a text to the set of characters that follow a percent
// sign, so a translation may reorder or repeat its blanks but not drop or add one. The language
// test compares those sets line by line, and the last test compares whole sentences built from
// fault objects.
std::set<char> Blanks(const std::string& text) {
    std::set<char> blanks;
    // Written as i + 1 < size so that an empty text gives no pass and a percent sign at the very
    // end is not read past.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%') blanks.insert(text[i + 1]);
    return blanks;
}

TEST(SafetyTable, EveryLanguageHasEveryLineWithTheSameBlanks) {
    testsupport::TempProgramFolder folder;
    for (int line = 1; line <= shell::kSafetyTableLines; ++line) {
        // Each blank is filled with its own marker, so the returned text still shows which blanks
        // it has.
        const std::string english = shell::SafetyText("eng", line, {"%1", "%2", "%3"});
        ASSERT_FALSE(english.empty()) << line;
        for (const char* lang : {"pl", "rus", "bra"}) {
            const std::string text = shell::SafetyText(lang, line, {"%1", "%2", "%3"});
            EXPECT_FALSE(text.empty()) << lang << " " << line;
            EXPECT_NE(text, english) << lang << " " << line;
            EXPECT_EQ(Blanks(text), Blanks(english)) << lang << " " << line;
        }
    }
}

TEST(SafetyTable, TheFaultsAreToldWithTheirPaths) {
    testsupport::TempProgramFolder folder;
    desktop::TrashOutcome full;
    full.fault = desktop::TrashFault::DiskFull;
    full.place = "/media/disk";
    bool ask = false;
    EXPECT_EQ(shell::TrashFaultText("eng", "/lib/a.epa", full, ask),
              "The disk /media/disk is full, so the trash cannot take \"/lib/a.epa\". " +
                  shell::SafetyText("eng", shell::kLineDeleteForGood));
    // A full disk turns the failure into a question, and ask reports that to the caller.
    EXPECT_TRUE(ask);
    desktop::TrashOutcome failed;
    failed.fault = desktop::TrashFault::MoveFailed;
    failed.reason = "Permission denied";
    EXPECT_EQ(shell::TrashFaultText("eng", "/lib/a.epa", failed, ask),
              "\"/lib/a.epa\" cannot be moved to the trash (Permission denied). Nothing was deleted.");
    // ask was still true from the call before, so this also shows that the function clears it.
    EXPECT_FALSE(ask);
    const desktop::ProgramFolderError planted(desktop::ProgramFolderFault::NotOwned, "/home/u/.local/share/quintrel/",
                                              "/usr/share/quintrel/", "");
    EXPECT_EQ(shell::ProgramFolderErrorText("pl", planted),
              "Quintrel nie używa folderu programu /home/u/.local/share/quintrel/: należy on do innego użytkownika.");
}

}  // namespace
