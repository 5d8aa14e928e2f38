// SPDX-License-Identifier: GPL-3.0-or-later
// quintrel-logo(1) and the bash completion know every command and option that
// `quintrel-logo --help` lists, so a new command cannot go in without them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <regex>
#include <set>
#include <sstream>

#include "support/converter_process.h"
#include "support/files.h"

namespace {

using Words = std::set<std::string>;

std::string Help() {
    const ConverterResult help = RunConverter({"--help"});
    EXPECT_EQ(help.status, 0);
    return help.out;
}

// The commands: the first word after "quintrel-logo" of each usage line.
Words HelpCommands(const std::string& help) {
    Words commands;
    const std::regex usage("\n  quintrel-logo ([a-z]+)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), usage); it != std::sregex_iterator(); ++it)
        commands.insert((*it)[1]);
    return commands;
}

// Every option the text names ("--to=FORMAT" names --to), the lone "--" included.
Words Options(const std::string& text) {
    Words options;
    const std::regex option("(^|[\\s(\\[,'])(--?[a-z][a-z-]*|--)(?=[\\s=,.;)\\]']|$)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    return options;
}

// The options on the usage line of one command.
Words UsageOptions(const std::string& help, const std::string& command) {
    Words options;
    const std::regex line("\n  quintrel-logo " + command + " ([^\n]*)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), line); it != std::sregex_iterator(); ++it)
        for (const std::string& o : Options(" " + (*it)[1].str())) options.insert(o);
    return options;
}

// A manual page as the reader sees its words: "\-" is "-", font changes are gone.
std::string ManualWords(const char* name = "quintrel-logo.1") {
    std::string page = testsupport::ReadAll(std::string(QUINTREL_SOURCE_DIR) + "/packaging/" + name);
    page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    page = std::regex_replace(page, std::regex(R"(\\&)"), "");
    return std::regex_replace(page, std::regex("\n\\.[A-Z]+ "), "\n");
}

// What the completion offers for the words typed so far (the last one being completed), with
// bash-completion's helpers as stand-ins: only the script's own word lists count.
Words Completion(const std::vector<std::string>& typed) {
    std::string words;
    for (const std::string& w : typed) words += " '" + w + "'";
    const std::string script =
        "_init_completion() { words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD;"
        " cur=${words[cword]}; prev=${words[cword-1]}; }\n"
        "_filedir() { :; }\n"
        ". '" QUINTREL_SOURCE_DIR
        "/packaging/quintrel-logo.bash-completion'\n"
        "COMP_WORDS=(quintrel-logo" +
        words + "); COMP_CWORD=" + std::to_string(typed.size()) +
        "\n_quintrel_logo; printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    QProcess bash;
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromStdString(script)});
    EXPECT_TRUE(bash.waitForFinished(10000));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    Words offered;
    std::istringstream lines(bash.readAllStandardOutput().toStdString());
    for (std::string w; std::getline(lines, w);)
        if (!w.empty()) offered.insert(w);
    return offered;
}

std::string Missing(const Words& wanted, const Words& have) {
    std::string missing;
    for (const std::string& w : wanted)
        if (!have.count(w)) missing += " " + w;
    return missing;
}

}  // namespace

TEST(Manuals, HelpListsTheCommandsAndOptionsItIsComparedBy) {
    const std::string help = Help();
    EXPECT_EQ(HelpCommands(help),
              (Words{"kind", "info", "extract", "replace", "preview", "convert", "thumbnail", "read", "write"}));
    const Words options = Options(help);
    for (const char* o : {"--to", "--dither", "--exact", "-o", "--output-dir", "--output", "--all", "-s", "--size",
                          "--help", "-h", "--version", "--"})
        EXPECT_TRUE(options.count(o)) << o;
    EXPECT_EQ(UsageOptions(help, "replace"), (Words{"-o", "--fit-room"}));
}

TEST(Manuals, ManualPageHasEveryCommandAndOption) {
    const std::string help = Help();
    const std::string page = ManualWords();
    for (const std::string& command : HelpCommands(help)) {
        EXPECT_NE(page.find("\nquintrel-logo " + command), std::string::npos) << command << " is not in the SYNOPSIS";
        EXPECT_TRUE(std::regex_search(page, std::regex("\n\\.TP\n" + command + " "))) << command << " has no entry";
    }
    EXPECT_EQ(Missing(Options(help), Options(page)), "");
}

TEST(Manuals, ProgramManualPageHasEveryOption) {
    QProcess quintrel;
    quintrel.start(QStringLiteral(QUINTREL_PROGRAM_DIR "/quintrel"), {QStringLiteral("--help")});
    ASSERT_TRUE(quintrel.waitForFinished(10000));
    const Words options = Options(quintrel.readAllStandardOutput().toStdString());
    EXPECT_EQ(options, (Words{"-uninstall", "--help", "--version"}));
    EXPECT_EQ(Missing(options, Options(ManualWords("quintrel.1"))), "");
}

TEST(Manuals, CompletionOffersEveryCommandAndOption) {
    if (QStandardPaths::findExecutable("bash").isEmpty()) GTEST_SKIP() << "bash is not installed";
    const std::string help = Help();
    const Words first = Completion({""});
    EXPECT_EQ(Missing(HelpCommands(help), first), "");
    EXPECT_EQ(Missing({"--help", "-h", "--version"}, first), "");

    // Each command offers the options of its usage line; all of them together, every option.
    Words all = first;
    for (const std::string& command : HelpCommands(help)) {
        const Words offered = Completion({command, "-"});
        EXPECT_EQ(Missing(UsageOptions(help, command), offered), "") << command;
        all.insert(offered.begin(), offered.end());
    }
    EXPECT_EQ(Missing(Options(help), all), "");
    EXPECT_EQ(Completion({"convert", "--to", ""}), (Words{"bmp", "epa1", "epa2", "png", "awbm256"}));
}
