// SPDX-License-Identifier: GPL-3.0-or-later
// The flash-tool table, the language rows, the BIOS detection of both families and the file
// work of the floppy steps, on a temporary drive A:, program folder and registry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/registry.h"
#include "desktop/system_info.h"
#include "setup/bios_detection.h"
#include "setup/flash_tools.h"
#include "setup/floppy_work.h"
#include "setup/language_choice.h"
#include "support/temp_env.h"

namespace {

using testsupport::TempDriveA;
using testsupport::TempProgramFolder;
using testsupport::TempRegistry;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

TEST(FlashTools, TableMapsListPositionsToHelpFiles) {
    const char* expected[][2] = {{"Uniflash", "help1.bat"},
                                 {"Awardflash8.08", "help2.bat"},
                                 {"Awardflash8.00", "help3.bat"},
                                 {"Awardflash7.61", "help4.bat"},
                                 {"Awardflash7.53", "help5.bat"}};
    ASSERT_EQ(setup::FlashTools().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(setup::FlashTools()[static_cast<std::size_t>(i)].listEntry, expected[i][0]);
        EXPECT_EQ(setup::FlashToolHelpPath("C:\\Prog", i), std::string("C:\\Prog\\dos\\") + expected[i][1]);
    }
    EXPECT_EQ(setup::FlashToolHelpPath("C:\\Prog", -1), "");
    EXPECT_EQ(setup::FlashToolHelpPath("C:\\Prog", 5), "");
}

TEST(FlashTools, EveryHelpFileShipsAsADosBatchFile) {
    for (int i = 1; i <= 5; ++i) {
        const std::string text =
            Slurp(std::string(QUINTREL_SOURCE_DIR) + "/dist/dos/help" + std::to_string(i) + ".bat");
        ASSERT_FALSE(text.empty()) << i;
        EXPECT_NE(text.find("\r\n"), std::string::npos) << i;
        EXPECT_NE(text.find("INSTALL.SYS"), std::string::npos) << i;
        EXPECT_NE(text.find("BIOS.BIN"), std::string::npos) << i;
    }
}

TEST(LanguageChoice, FourRowsRecognised) {
    struct Row {
        const char* text;
        const char* code;
        std::string caption;
    };
    const Row rows[] = {
        {"English (ENG)", "eng", "Next >>"},
        {"Polish (PL)", "pl", "Dalej >>"},
        // C4 61 EB 61 61 20 3E 3E in Windows-1251: Cyrillic De, latin a, Cyrillic el, a, a.
        {"Russian (RUS)", "rus",
         "\xD0\x94"
         "a"
         "\xD0\xBB"
         "aa >>"},
        {"Portuguese (Brazil)", "bra",
         "Avan\xC3\xA7"
         "ar >>"},
    };
    for (const auto& row : rows) {
        const auto found = setup::FindLanguage(row.text);
        ASSERT_TRUE(found) << row.text;
        EXPECT_EQ(found->langCode, row.code);
        EXPECT_EQ(found->nextCaption, row.caption);
    }
    EXPECT_FALSE(setup::FindLanguage("english (eng)"));
    EXPECT_FALSE(setup::FindLanguage(""));
}

TEST(LanguageChoice, OffersEveryLanguageWhoseTablesAreAllPresent) {
    using Texts = std::vector<std::string>;
    TempProgramFolder program(false);
    EXPECT_EQ(setup::OfferedLanguages(), (Texts{"English (ENG)", "Polish (PL)"}));
    for (const char* table : {"config.", "messages.", "qtr.", "editor."})
        program.Write(std::string("lang/") + table + "bra.lang", "x\n");
    EXPECT_EQ(setup::OfferedLanguages(), (Texts{"English (ENG)", "Polish (PL)"}));  // no uninstaller table
    program.Write("lang/uninstall.bra.lang", "x\n");
    EXPECT_EQ(setup::OfferedLanguages(), (Texts{"English (ENG)", "Polish (PL)", "Portuguese (Brazil)"}));
    // The shipped tables give all four.
    TempProgramFolder shipped;
    EXPECT_EQ(setup::OfferedLanguages(),
              (Texts{"English (ENG)", "Polish (PL)", "Russian (RUS)", "Portuguese (Brazil)"}));
}

TEST(BiosDetection, RulesOfTheTwoFamilies) {
    struct Case {
        std::string text;
        bool memoryAward;
        bool registryAward;
    };
    const Case cases[] = {
        {"Award Modular BIOS v6.00PG", true, true},
        {"AWARD SOFTWARE", false, true},
        {"award", false, false},
        {"American Megatrends", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        const auto memory = setup::IdentifyFromMemoryText(c.text);
        const auto reg = setup::IdentifyFromRegistryValue(c.text);
        EXPECT_EQ(memory.award, c.memoryAward) << c.text;
        EXPECT_EQ(reg.award, c.registryAward) << c.text;
        EXPECT_EQ(memory.text, c.text);
        EXPECT_EQ(reg.text, c.text);
    }
    // Of a multi-string value, the first string; of a long one, what the buffer holds.
    EXPECT_EQ(setup::IdentifyFromRegistryValue(std::string("Phoenix\0Award", 13)).text, "Phoenix");
    EXPECT_FALSE(setup::IdentifyFromRegistryValue(std::string("Phoenix\0Award", 13)).award);
    EXPECT_EQ(setup::IdentifyFromRegistryValue(std::string(300, 'x')).text.size(), 259u);
    const std::string cut = setup::IdentifyFromRegistryValue(std::string(258, 'x') + "\xC3\xA9z").text;
    EXPECT_EQ(cut, std::string(258, 'x'));
}

class BiosDetectionOnSystem : public ::testing::Test {
protected:
    void TearDown() override { desktop::ResetSystemInfo(); }
    TempRegistry registry_;
};

TEST_F(BiosDetectionOnSystem, NtFamilyReadsTheFirmwareValue) {
    registry_.Write(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System]\n"
        "\"SystemBiosVersion\"=\"AWARD - 6.00PG\"\n");
    desktop::SetBiosMemoryText("nothing here");
    const auto id = setup::DetectBios(setup::kFamilyWindowsNt);
    EXPECT_EQ(id.text, "AWARD - 6.00PG");
    EXPECT_TRUE(id.award);
}

TEST_F(BiosDetectionOnSystem, NtFamilyFromFirmwareTables) {
    testsupport::TempDir firmware;
    firmware.Write("bios_vendor", "Award Software International, Inc.\n");
    firmware.Write("bios_version", "F2\n");
    testsupport::TempEnv env("QUINTREL_FIRMWARE_DIR", firmware.path().c_str());
    const auto id = setup::DetectBios(setup::kFamilyWindowsNt);
    EXPECT_NE(id.text.find("Award Software"), std::string::npos) << id.text;
    EXPECT_TRUE(id.award);
}

TEST_F(BiosDetectionOnSystem, NinetyEightFamilyReadsTheMemoryText) {
    registry_.Write(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System]\n"
        "\"SystemBiosVersion\"=\"Phoenix\"\n");
    desktop::SetBiosMemoryText("Award Modular BIOS v4.51PG");
    auto id = setup::DetectBios(setup::kFamilyWindows98);
    EXPECT_EQ(id.text, "Award Modular BIOS v4.51PG");
    EXPECT_TRUE(id.award);
    desktop::SetBiosMemoryText("AWARD MODULAR");
    EXPECT_FALSE(setup::DetectBios(setup::kFamilyWindows98).award);
}

TEST_F(BiosDetectionOnSystem, OtherFamiliesDetectNothing) {
    desktop::SetBiosMemoryText("Award");
    registry_.Write(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System]\n"
        "\"SystemBiosVersion\"=\"Award\"\n");
    for (int family : {0, 3, 32}) {
        const auto id = setup::DetectBios(family);
        EXPECT_EQ(id.text, "") << family;
        EXPECT_FALSE(id.award) << family;
    }
}

class FloppyWork : public ::testing::Test {
protected:
    void SetUp() override {
        program_.Write("dos/bios.bin", "BIOS-IMAGE");
        for (int i = 1; i <= 5; ++i)
            program_.Write("dos/help" + std::to_string(i) + ".bat", "HELP" + std::to_string(i));
    }
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(drive_.File(name), std::ios::binary) << bytes;
    }
    std::string Floppy(const std::string& name) { return Slurp(drive_.File(name)); }

    TempProgramFolder program_{false};
    TempDriveA drive_;
    TempRegistry registry_;
};

TEST_F(FloppyWork, PathsBelowTheProgramFolder) {
    EXPECT_EQ(desktop::MapPath(setup::MarkerPath()), program_.File("dos/pot.txt"));
    EXPECT_EQ(desktop::MapPath(setup::ToolsetPath("\\dos\\boot.bat")), program_.File("dos/boot.bat"));
}

TEST_F(FloppyWork, FlashFloppyTakesTheChosenHelpFileAndTheBiosImage) {
    for (int tool = 0; tool < 5; ++tool) {
        // Old files from an earlier floppy: the lower-case autoexec must vanish in favour of
        // AUTOEXEC.BAT, and the BIOS image must be overwritten.
        Put("autoexec.bat", "OLD");
        Put("bios.bin", "OLD");
        setup::CompleteFlashFloppy(tool);
        EXPECT_FALSE(Exists(drive_.File("autoexec.bat")));
        EXPECT_EQ(Floppy("AUTOEXEC.BAT"), "HELP" + std::to_string(tool + 1));
        EXPECT_EQ(Floppy("bios.bin"), "BIOS-IMAGE");
        // Without this the next pass would start with both spellings on the floppy, a different
        // case from the one tested here.
        std::filesystem::remove(drive_.File("AUTOEXEC.BAT"));
    }
}

TEST_F(FloppyWork, FlashFloppyReplacesAnUppercaseAutoexec) {
    Put("AUTOEXEC.BAT", "READ-OUT");
    // Position 3 takes help4.bat, and the existing file of the same name is overwritten.
    setup::CompleteFlashFloppy(3);
    EXPECT_EQ(Floppy("AUTOEXEC.BAT"), "HELP4");
}

TEST_F(FloppyWork, ReadBackKindOfTheLogo) {
    EXPECT_FALSE(setup::ReadOutPresent());
    Put("bios.bin", "BIOS");
    std::string epa1(2367, '\0');
    epa1[0] = 17;
    epa1[1] = 9;
    const std::pair<std::string, std::string> cases[] = {{epa1, "1"},
                                                         {"AWBM" + std::string(100, '\0'), "2"},
                                                         {"BM" + std::string(100, '\0'), "nieznane"},
                                                         {"", "nieznane"}};
    for (const auto& [bytes, kind] : cases) {
        Put("TEST.EPA", bytes);
        EXPECT_TRUE(setup::ReadOutPresent());
        EXPECT_EQ(setup::ReadOutEpaKind(), kind);
    }
}

TEST_F(FloppyWork, AutoexecSwap) {
    Put("AUTOEXEC.BAT", "READ-OUT");
    Put("AUTOEXEC1.BAT", "AFTER");
    // The current AUTOEXEC.BAT has to move away first, because AUTOEXEC1.BAT then takes its name.
    setup::SwapAutoexecFiles();
    EXPECT_EQ(Floppy("AUTOEXEC.BAT2"), "READ-OUT");
    EXPECT_EQ(Floppy("AUTOEXEC.BAT"), "AFTER");
    EXPECT_FALSE(Exists(drive_.File("AUTOEXEC1.BAT")));
}

TEST_F(FloppyWork, AutoexecSwapNeverReplaces) {
    Put("AUTOEXEC.BAT", "READ-OUT");
    Put("AUTOEXEC1.BAT", "AFTER");
    Put("AUTOEXEC.BAT2", "EARLIER");
    // With AUTOEXEC.BAT2 already taken the first move is impossible, and then the second must not
    // happen either, or the read-out batch file would be lost.
    setup::SwapAutoexecFiles();
    EXPECT_EQ(Floppy("AUTOEXEC.BAT"), "READ-OUT");
    EXPECT_EQ(Floppy("AUTOEXEC1.BAT"), "AFTER");
    EXPECT_EQ(Floppy("AUTOEXEC.BAT2"), "EARLIER");
}

TEST_F(FloppyWork, BiosImageComesIntoTheToolset) {
    Put("BIOS.BIN", "FROM-FLOPPY");
    // Found on the floppy under its upper-case name, stored in lower case, and it replaces the
    // image put there by SetUp.
    setup::TakeBiosImage();
    EXPECT_EQ(Slurp(program_.File("dos/bios.bin")), "FROM-FLOPPY");
}

TEST_F(FloppyWork, FifoInPlaceOfTheBiosImageNeitherBlocksNorIsTaken) {
    // Nothing ever writes into the fifo: a blocking open would wait for good.
    ASSERT_EQ(mkfifo(drive_.File("bios.bin").c_str(), 0600), 0);
    Put("TEST.EPA", "AWBM");
    // The presence check is content with the name, fifo or not; taking the image needs a regular
    // file, so the toolset keeps its own copy.
    EXPECT_TRUE(setup::ReadOutPresent());
    setup::TakeBiosImage();
    EXPECT_EQ(Slurp(program_.File("dos/bios.bin")), "BIOS-IMAGE");
}

TEST_F(FloppyWork, EpaGoesOnlyIntoAnExistingKey) {
    EXPECT_THROW(setup::StoreEpaKind("2"), desktop::RegistryError);
    desktop::Registry reg;
    EXPECT_FALSE(reg.KeyExists("Software\\QTR"));
    setup::StoreEpaKind("nieznane");  // nothing to write, nothing made
    EXPECT_FALSE(reg.KeyExists("Software\\QTR"));

    registry_.SetValue("Software\\QTR", "lang", "eng");
    setup::StoreEpaKind("nieznane");
    ASSERT_TRUE(reg.OpenKey("Software\\QTR", false));
    EXPECT_FALSE(reg.ValueExists("epa"));
    reg.CloseKey();
    setup::StoreEpaKind("2");
    ASSERT_TRUE(reg.OpenKey("Software\\QTR", false));
    EXPECT_EQ(reg.ReadString("epa"), "2");
}

}  // namespace
