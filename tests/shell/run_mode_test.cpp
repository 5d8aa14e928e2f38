// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/run_mode.h"

#include <gtest/gtest.h>

#include "support/temp_env.h"

using shell::RunMode;
using shell::WindowKind;
using W = WindowKind;

namespace {

// Checks how a start is decided from the stored settings and the first argument, and how those
// settings are read from the registry file. A table of cases drives one parameterised test, which
// hands settings and argument to DecideStart and compares the mode and the ordered window list it
// gets back. The Settings tests each put a temporary registry in place before ReadSettings is
// called, because that call takes no argument and finds the file by itself.
struct ModeCase {
    const char* name;
    shell::Settings settings;
    std::string arg;
    RunMode mode;
    std::vector<WindowKind> windows;
};

// The flags come in the order key, epa, lang, then the lang and epa texts. The epa text is empty
// even in kEpa, so the decision has to rest on the flag and not on the value.
const shell::Settings kNoKey{false, false, false, "", ""};
const shell::Settings kNoEpa{true, false, true, "eng", ""};
const shell::Settings kEpa{true, true, true, "eng", ""};
const shell::Settings kEpaNoLang{true, true, false, "", ""};
const std::vector<WindowKind> kNormal{W::Main,  W::Editor,   W::Drawing,    W::Preview,
                                      W::About, W::Messages, W::Uninstaller};
// The same seven windows as kNormal with the editor moved ahead of the main window; the vectors
// are compared in order, so the two lists are not interchangeable.
const std::vector<WindowKind> kFile{W::Editor, W::Main, W::Drawing, W::Preview, W::About, W::Messages, W::Uninstaller};

class RunModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RunModes, DecidesModeAndWindowOrder) {
    const auto& c = GetParam();
    const auto plan = shell::DecideStart(c.settings, c.arg);
    // The std::string makes this a comparison of text, and a failure prints the two mode names.
    EXPECT_EQ(shell::RunModeName(plan.mode), std::string(shell::RunModeName(c.mode)));
    EXPECT_EQ(plan.windows, c.windows);
}

// The argument is matched exactly: "-uninstall" uninstalls, while "-UNINSTALL" and "-uninstall "
// with a blank count as file names. Without the key a file argument changes nothing, and without
// epa only "-uninstall" does.
INSTANTIATE_TEST_SUITE_P(
    Table, RunModes,
    ::testing::Values(ModeCase{"no_key", kNoKey, "", RunMode::FirstRun, {W::Wizard, W::Messages}},
                      ModeCase{"no_key_uninstall_adds_hidden_uninstaller",
                               kNoKey,
                               "-uninstall",
                               RunMode::FirstRun,
                               {W::Wizard, W::Messages, W::Uninstaller}},
                      ModeCase{"no_key_file_arg", kNoKey, "/tmp/x.epa", RunMode::FirstRun, {W::Wizard, W::Messages}},
                      ModeCase{"no_epa", kNoEpa, "", RunMode::ReadBack, {W::Wizard, W::Messages}},
                      ModeCase{"no_epa_file_arg", kNoEpa, "x.epa", RunMode::ReadBack, {W::Wizard, W::Messages}},
                      ModeCase{"no_epa_uninstall", kNoEpa, "-uninstall", RunMode::Uninstall, {W::Uninstaller}},
                      ModeCase{"epa", kEpa, "", RunMode::Normal, kNormal},
                      ModeCase{"epa_without_lang", kEpaNoLang, "", RunMode::Normal, kNormal},
                      ModeCase{"epa_file", kEpa, "/tmp/logo.epa", RunMode::File, kFile},
                      ModeCase{"epa_upper_case_uninstall_is_a_file", kEpa, "-UNINSTALL", RunMode::File, kFile},
                      ModeCase{"epa_uninstall", kEpa, "-uninstall", RunMode::Uninstall, {W::Uninstaller}},
                      ModeCase{"epa_uninstall_with_blank_is_a_file", kEpa, "-uninstall ", RunMode::File, kFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, ReadFromTheRegistryFile) {
    testsupport::TempRegistry reg;
    auto s = shell::ReadSettings();
    EXPECT_FALSE(s.keyExists);

    reg.CreateKey("Software\\QTR");
    s = shell::ReadSettings();
    EXPECT_TRUE(s.keyExists);
    EXPECT_FALSE(s.hasEpa);
    EXPECT_FALSE(s.hasLang);

    reg.SetValue("Software\\QTR", "lang", "rus");
    reg.SetValue("Software\\QTR", "epa", "2");
    s = shell::ReadSettings();
    EXPECT_TRUE(s.hasEpa);
    EXPECT_TRUE(s.hasLang);
    EXPECT_EQ(s.lang, "rus");
    EXPECT_EQ(s.epa, "2");
}

// The key is written as SOFTWARE\qtr and the names as EPA and Lang, yet all are found. An epa
// value counts by being present, whatever it holds.
TEST(Settings, NamesIgnoreCaseAndAnEmptyEpaStillCounts) {
    testsupport::TempRegistry reg;
    reg.Write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\qtr]\n\"EPA\"=\"\"\n\"Lang\"=\"pl\"\n");
    const auto s = shell::ReadSettings();
    EXPECT_TRUE(s.keyExists);
    EXPECT_TRUE(s.hasEpa);
    EXPECT_EQ(s.lang, "pl");
}

TEST(Settings, UnparseableFileReadsAsNoKey) {
    testsupport::TempRegistry reg;
    // The length has to be given because the text starts with a zero byte, which would otherwise
    // end it at once. 20 bytes reach into the key name, so its bracket is never closed.
    reg.Write(std::string("\x00\xFF garbage [HKEY_LOCAL", 20));
    EXPECT_FALSE(shell::ReadSettings().keyExists);
}

}  // namespace
