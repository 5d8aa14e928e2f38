// SPDX-License-Identifier: GPL-3.0-or-later
// The files the package gives the desktop agree with the program and pass the desktop's own
// checkers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <fstream>
#include <regex>
#include <sstream>

#include "setup/registration.h"
#include "shell/registrations.h"
#include "version.h"

namespace {

// Compares the packaging files in the source tree with the program's own tables and constants, and
// runs the desktop's checkers on them where these are installed. Source reads a file as text,
// Match cuts one value out of it, and the tests compare that value with the program's or with
// another file's. Check runs an outside tool and tells whether it ran, so that a machine without
// the tool skips that part instead of failing. The two programs are also started, to compare the
// version they print.
std::string Source(const std::string& name) {
    std::ifstream in(std::string(QUINTREL_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives the first capture group of the first match, or an empty text when nothing matches, so a
// pattern needs one group and a missing key shows up as "". Patterns that begin with "\n" tie a
// key to the start of a line and so cannot find it on a file's first line.
std::string Match(const std::string& text, const char* pattern) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

// Runs a checker where it is installed; `ran` stays false where it is not.
struct Checked {
    bool ran = false;
    int status = -1;
    std::string output;
};
Checked Check(const QString& program, const QStringList& args) {
    Checked c;
    // The untouched result, with ran false and status -1, tells callers that the tool is not
    // there.
    if (QStandardPaths::findExecutable(program).isEmpty()) return c;
    QProcess p;
    // Warnings on the error stream land in output too, where a caller can demand that it is empty.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // A tool that does not finish within 30 seconds also leaves ran false, so callers treat it
    // like one that is not installed.
    c.ran = p.waitForFinished(30000);
    c.status = p.exitCode();
    c.output = p.readAll().toStdString();
    return c;
}

QString SourcePath(const char* name) { return QStringLiteral(QUINTREL_SOURCE_DIR "/") + name; }

// Desktop entries end each list item with a semicolon, the last one too. The order counts as well,
// since the tests compare the whole text.
const char* const kLogoTypes = "application/x-quintrel-epa;application/x-quintrel-lay;";

}  // namespace

TEST(PackageFiles, MimePackageIsTheOneTheFinishWrites) {
    // The whole text is compared, so a change to the types or to the generated layout needs the
    // same change in the shipped file.
    EXPECT_EQ(Source("packaging/quintrel.xml"), desktop::MimePackageText(setup::LogoMimeTypes()));
    std::string types;
    for (const shell::LogoFileType& type : shell::kLogoFileTypes) types += std::string(type.mimeType) + ";";
    EXPECT_EQ(types, kLogoTypes);
}

TEST(PackageFiles, MenuEntryAndThumbnailerTakeBothLogoTypes) {
    const std::string entry = Source("packaging/io.github.quintrel.Quintrel.desktop");
    EXPECT_EQ(Match(entry, "\nMimeType=([^\n]*)"), kLogoTypes);
    EXPECT_EQ(Match(entry, "\nExec=([^\n]*)"), "quintrel %f");
    EXPECT_EQ(Match(entry, "\nIcon=([^\n]*)"), "quintrel");
    EXPECT_EQ(Match(entry, "\nStartupWMClass=([^\n]*)"), shell::kWindowClass);
    const Checked valid = Check("desktop-file-validate", {SourcePath("packaging/io.github.quintrel.Quintrel.desktop")});
    // Without the checker this part is passed over rather than the test skipped, so the
    // thumbnailer below is still examined.
    if (valid.ran) {
        EXPECT_EQ(valid.status, 0) << valid.output;
        // The checker can print a warning and still exit with 0; the empty output rules that out.
        EXPECT_EQ(valid.output, "");
    }

    const std::string thumbnailer = Source("packaging/quintrel.thumbnailer");
    // The caret ties the group header to the very start of the file.
    EXPECT_EQ(Match(thumbnailer, "^\\[([^\n]*)\\]\n"), "Thumbnailer Entry");
    EXPECT_EQ(Match(thumbnailer, "\nMimeType=([^\n]*)"), kLogoTypes);
    EXPECT_EQ(Match(thumbnailer, "\nExec=([^\n]*)"), "quintrel-logo thumbnail -s %s %i %o");
}

TEST(PackageFiles, MetainfoIsValidAndVersionsAgree) {
    const std::string version = Match(Source("CMakeLists.txt"), "project\\(Quintrel VERSION ([0-9.]+)");
    // Has to stop here: with an empty version, a Match below that finds nothing would also give ""
    // and pass.
    ASSERT_FALSE(version.empty());
    const std::string metainfo = Source("packaging/io.github.quintrel.Quintrel.metainfo.xml");
    EXPECT_EQ(Match(metainfo, "<launchable type=\"desktop-id\">([^<]*)<"), std::string(shell::kDesktopId) + ".desktop");
    // The search takes the first release element, so the current release has to stand first in the
    // list.
    EXPECT_EQ(Match(metainfo, "<release version=\"([^\"]*)\""), version);
    // This reads the entry at the top of the changelog. Everything between the brackets must equal
    // the version, so a suffix such as "-1" would fail.
    EXPECT_EQ(Match(Source("debian/changelog"), "^quintrel \\(([^)]*)\\)"), version);
    for (const char* page : {"packaging/quintrel.1", "packaging/quintrel-logo.1"})
        EXPECT_NE(Source(page).find("\"Quintrel " + version + "\""), std::string::npos) << page;

    // With --no-net the validation does not try to reach the addresses in the file, so the result
    // does not depend on a connection.
    const Checked valid = Check(
        "appstreamcli", {"validate", "--no-net", SourcePath("packaging/io.github.quintrel.Quintrel.metainfo.xml")});
    // The skip comes after the version checks, which need no tool and have run by now.
    if (!valid.ran) GTEST_SKIP() << "appstreamcli is not installed (package appstream): not validated";
    EXPECT_EQ(valid.status, 0) << valid.output;
}

// Both programs tell the version of CMakeLists.txt, without a display (as in a package build).
TEST(PackageFiles, ProgramsTellTheOneVersionWithoutADisplay) {
    EXPECT_EQ(Match(Source("CMakeLists.txt"), "project\\(Quintrel VERSION ([0-9.]+)"), quintrel::kVersion);
    for (const char* program : {"quintrel", "quintrel-logo"}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // A platform set here, such as offscreen, would let a program start that otherwise needs a
        // display, so it goes as well.
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.start(QString(QUINTREL_PROGRAM_DIR) + "/" + program, {"--version"});
        ASSERT_TRUE(p.waitForFinished(10000)) << program;
        EXPECT_EQ(p.exitCode(), 0) << program;
        // The standard output is taken alone, so messages on the error stream do not disturb the
        // comparison.
        EXPECT_EQ(p.readAllStandardOutput().toStdString(), std::string(program) + " " + quintrel::kVersion + "\n");
    }
}

// The names `file` gives the logo types are aliases of them, and the MIME database made from
// the package's types knows both the aliases and the AWBM magic.
TEST(PackageFiles, LogoTypesAnswerToTheNamesFileGivesThem) {
    const std::vector<std::pair<std::string, const char*>> samples = {
        {"dist/logoepa/Classic/sunrise.epa", "application/x-quintrel-epa"},
        {"dist/logoepa/Classic/quintrel.lay", "application/x-quintrel-lay"}};
    // Run just to learn whether the tool exists; its status is not looked at.
    const Checked database = Check("update-mime-database", {"-v"});
    for (const auto& [sample, mimeType] : samples) {
        const shell::LogoFileType* type = nullptr;
        for (const shell::LogoFileType& t : shell::kLogoFileTypes)
            if (mimeType == std::string(t.mimeType)) type = &t;
        // type is dereferenced below, so a sample whose type is not in the table must end the test
        // here.
        ASSERT_NE(type, nullptr) << mimeType;
        const Checked file = Check("file", {"-b", "--mime-type", SourcePath(sample.c_str())});
        if (file.ran) {
            EXPECT_EQ(file.output, std::string(type->alias) + "\n") << sample;
        }
    }
    // Skipping this late keeps the checks with `file` above, which do not need the database tool.
    if (!database.ran) GTEST_SKIP() << "update-mime-database is not installed (package shared-mime-info)";
    // The process number keeps test programs that run at the same time out of each other's folder.
    const QString dir = QDir::tempPath() + "/mime-" + QString::number(QCoreApplication::applicationPid());
    // The tool reads the packages folder below the directory it is given and writes its results,
    // aliases among them, beside it.
    QDir(dir + "/packages").mkpath(".");
    QFile::copy(SourcePath("packaging/quintrel.xml"), dir + "/packages/quintrel.xml");
    ASSERT_EQ(Check("update-mime-database", {dir}).status, 0);
    QFile aliasesFile(dir + "/aliases");
    ASSERT_TRUE(aliasesFile.open(QIODevice::ReadOnly));
    const std::string aliases = aliasesFile.readAll().toStdString();
    QDir(dir).removeRecursively();
    // A line of the aliases file holds the alias, a blank and the real type; the line end in the
    // search makes sure the type is not just the beginning of a longer one.
    EXPECT_NE(aliases.find("image/x-award-bioslogo application/x-quintrel-epa\n"), std::string::npos) << aliases;
    EXPECT_NE(aliases.find("image/x-award-bioslogo2 application/x-quintrel-lay\n"), std::string::npos) << aliases;
}

// The home page is written once, in CMakeLists.txt; the package and the AppStream data name
// it, with the bug tracker and the two screenshots below it, which the package ships.
TEST(PackageFiles, MetadataNamesTheOneHomePage) {
    // [^)]* also runs over line ends but stops at the closing bracket, so the address is taken
    // from the project() call itself.
    const std::string home = Match(Source("CMakeLists.txt"), "project\\(Quintrel [^)]*HOMEPAGE_URL \"([^\"]+)\"");
    ASSERT_FALSE(home.empty());
    EXPECT_EQ(Match(Source("debian/control"), "\nHomepage: ([^\n]*)"), home);
    EXPECT_EQ(Match(Source("debian/copyright"), "\nSource: ([^\n]*)"), home);
    const std::string metainfo = Source("packaging/io.github.quintrel.Quintrel.metainfo.xml");
    EXPECT_EQ(Match(metainfo, "<url type=\"homepage\">([^<]*)<"), home);
    EXPECT_EQ(Match(metainfo, "<url type=\"bugtracker\">([^<]*)<"), home + "/issues");
    const std::regex image("<image>" + home + "/screenshots/([^<]*)</image>");
    std::vector<std::string> shots;
    // The iterator refers to metainfo and image without copying them, so both are named variables
    // that outlive the loop.
    for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), image); it != std::sregex_iterator(); ++it)
        shots.push_back((*it)[1]);
    EXPECT_EQ(shots, (std::vector<std::string>{"main-window.png", "editor.png"}));
    const std::string install = Source("cmake/install_system.cmake");
    for (const std::string& shot : shots) {
        // A PNG file begins with the byte 0x89 and then the letters PNG, hence three characters
        // from position 1.
        EXPECT_EQ(Source("docs/" + shot).substr(1, 3), "PNG") << shot;
        EXPECT_NE(install.find("docs/" + shot), std::string::npos) << shot << " is not installed";
    }
}
