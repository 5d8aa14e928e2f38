// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/file_operations.h"
#include "desktop/paths.h"
#include "temp_env.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>

using namespace desktop;
using namespace desktop_test;

namespace {

// Checks file searching, copying, moving, deleting and folder handling through backslash paths and
// drive letters, against real files in a temporary platform. SetUp builds a small library tree
// with host paths, and the tests then reach the same files through lib or a:\, so each check also
// covers the translation between the two notations. Results are read back with host paths where
// contents matter. Search drives a whole search from start to end, and Names reduces its result to
// the names in the order they were given.
class FilesTest : public ::testing::Test {
protected:
    TempPlatform env;
    std::string lib;  // the library root, written as the program writes it

    void SetUp() override {
        const std::string root = env.root + "/logoepa";
        for (const char* folder : {"Moje", "inne", ".hidden", "Moje/sub"})
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/" + folder)));
        WriteFile(root + "/default.bmp", "BM");
        // The five bytes give the size checked later. The names around it differ in case,
        // extension and leading dot, so that a mask that is too loose or too strict shows up.
        WriteFile(root + "/Moje/b.epa", "12345");
        WriteFile(root + "/Moje/A.EPA", "1");
        WriteFile(root + "/Moje/c.lay", "1");
        WriteFile(root + "/Moje/noext", "1");
        WriteFile(root + "/Moje/x.epab", "1");
        WriteFile(root + "/Moje/.secret.epa", "1");
        // The trailing separator lets tests append a name or a mask directly.
        lib = env.root + "\\logoepa\\";
    }

    // Every name StartFileSearch/ContinueFileSearch gives, with its attributes.
    static std::vector<std::pair<std::string, int>> Search(const std::string& pattern, int attr) {
        std::vector<std::pair<std::string, int>> found;
        FileSearch rec;
        // A successful start already holds the first match, so the record is stored before the
        // search continues; a plain while loop would lose that entry.
        if (StartFileSearch(pattern, attr, rec) == 0) {
            do found.emplace_back(rec.name, rec.attributes);
            while (ContinueFileSearch(rec) == 0);
        }
        // Both an exhausted search and one that never started must answer this way. EndFileSearch
        // is called in either case too.
        EXPECT_EQ(ContinueFileSearch(rec), kNoMoreFiles);
        EndFileSearch(rec);
        return found;
    }
    static std::vector<std::string> Names(const std::string& pattern, int attr) {
        std::vector<std::string> names;
        for (const auto& [name, a] : Search(pattern, attr)) names.push_back(name);
        return names;
    }
};

using NameList = std::vector<std::string>;

TEST_F(FilesTest, FolderSearchWithMask16) {
    const auto found = Search(lib + "*", kAttrFolder);
    // The folder mask adds folders to the plain files instead of selecting folders alone, so
    // default.bmp is expected as well. The order ignores case: inne comes before Moje, though a
    // byte comparison would put the capital first.
    const std::vector<std::pair<std::string, int>> expected = {{".", kAttrFolder},
                                                               {"..", kAttrFolder},
                                                               {"default.bmp", kAttrPlainFile},
                                                               {"inne", kAttrFolder},
                                                               {"Moje", kAttrFolder}};
    EXPECT_EQ(found, expected) << "hidden folders stay out";
}

TEST_F(FilesTest, PatternsAndMasks) {
    EXPECT_EQ(Names(lib + "Moje\\*.epa", kAttrAll), (NameList{".secret.epa", "A.EPA", "b.epa"}));
    EXPECT_EQ(Names(lib + "MOJE\\*.EPA", kAttrAll), (NameList{".secret.epa", "A.EPA", "b.epa"}));
    // Mask 0 still gives plain files and drops only the hidden .secret.epa.
    EXPECT_EQ(Names(lib + "Moje\\*.epa", 0), (NameList{"A.EPA", "b.epa"}));
    EXPECT_EQ(Names(lib + "Moje\\*.lay", kAttrAll), (NameList{"c.lay"}));
    // The mask *.* also takes names without a dot, such as noext and sub.
    EXPECT_EQ(Names(lib + "Moje\\*.*", kAttrAll),
              (NameList{".", "..", ".secret.epa", "A.EPA", "b.epa", "c.lay", "noext", "sub", "x.epab"}));
    EXPECT_EQ(Names(lib + "Moje\\\\*.*", kAttrAll).size(), 9u) << "a doubled separator";
    EXPECT_EQ(Names(lib + "Moje\\a.epa", kAttrAll), (NameList{"A.EPA"}));
    EXPECT_EQ(Names(lib + "Moje\\?.epa", kAttrAll), (NameList{"A.EPA", "b.epa"}));
    EXPECT_EQ(Names(lib + "Moje\\*.bmp", kAttrAll), NameList{});
    EXPECT_EQ(Names(lib + "Missing\\*.*", kAttrAll), NameList{});

    FileSearch rec;
    EXPECT_EQ(StartFileSearch(lib + "Missing\\*", kAttrAll, rec), kFileNotFound);
    // Found under another spelling, the record carries the name as it is on disk, and the size of
    // "12345".
    ASSERT_EQ(StartFileSearch(lib + "moje\\B.EPA", kAttrAll, rec), 0);
    EXPECT_EQ(rec.name, "b.epa");
    EXPECT_EQ(rec.size, 5);
    EXPECT_EQ(rec.attributes, kAttrPlainFile);
    EndFileSearch(rec);
}

TEST_F(FilesTest, SearchOnDriveA) {
    WriteFile(env.driveA + "/TEST.EPA", "x");
    EXPECT_EQ(Names("a:\\*.*", kAttrAll), (NameList{".", "..", "TEST.EPA"}));
    EXPECT_EQ(Names("A:\\test.epa", kAttrAll), (NameList{"TEST.EPA"}));
}

TEST(Masks, MatchWithoutRegardToCase) {
    // A mask has to cover the whole name, so *.epa rejects logo.epa.bak. A question mark stands
    // for one character, not one byte: ą takes two bytes in UTF-8 and still matches. Case folding
    // reaches beyond ASCII, as ŁÓDŹ shows.
    const struct {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"logo.epa", "*.epa", true},
        {"LOGO.EPA", "*.epa", true},
        {"logo.epa.bak", "*.epa", false},
        {"logoepa", "*.epa", false},
        {"noext", "*.*", true},
        {".", "*", true},
        {"..", "*.*", true},
        {".", "*.epa", false},
        {"ab.lay", "?b.LAY", true},
        {"ąb.lay", "?b.lay", true},
        {"ŁÓDŹ.epa", "łódź.*", true},
        {"abc", "a*c*", true},
        {"abc", "a*d", false},
        {"", "*", true},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST_F(FilesTest, CopyReplacesOrRefuses) {
    const std::string src = lib + "Moje\\b.epa";
    const std::string dst = lib + "inne\\b.epa";
    // The last argument decides about an existing target: false replaces it, true refuses and
    // leaves it as it was.
    EXPECT_TRUE(CopyFile(src, dst, false));
    EXPECT_EQ(ReadFile(env.root + "/logoepa/inne/b.epa"), "12345");

    WriteFile(env.root + "/logoepa/inne/b.epa", "old");
    EXPECT_FALSE(CopyFile(src, dst, true));
    EXPECT_EQ(ReadFile(env.root + "/logoepa/inne/b.epa"), "old");
    EXPECT_TRUE(CopyFile(src, lib + "INNE\\B.EPA", false)) << "the existing file, found without regard to case";
    EXPECT_EQ(ReadFile(env.root + "/logoepa/inne/b.epa"), "12345");
    // A single entry also proves that INNE\B.EPA replaced b.epa and did not add a second file
    // differing only in case.
    EXPECT_EQ(QDir(QString::fromStdString(env.root + "/logoepa/inne")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"b.epa"})
        << "no temporary file is left";

    // Onto itself: nothing is destroyed.
    EXPECT_FALSE(CopyFile(src, src, false));
    EXPECT_FALSE(CopyFile(src, lib + "moje\\B.EPA", false));
    EXPECT_EQ(ReadFile(env.root + "/logoepa/Moje/b.epa"), "12345");

    // A failed copy must leave the earlier target intact, so the source has to prove readable
    // before the target is touched.
    EXPECT_FALSE(CopyFile(lib + "Moje\\missing.epa", dst, false));
    EXPECT_EQ(ReadFile(env.root + "/logoepa/inne/b.epa"), "12345");
    EXPECT_FALSE(CopyFile(lib + "Moje", lib + "copy", false)) << "a folder is no file";
    EXPECT_FALSE(CopyFile(src, lib + "inne", false)) << "a folder is not replaced";
    EXPECT_FALSE(CopyFile(src, lib + "nowhere\\b.epa", false));

    // The copy takes the source's permissions, so an executable stays one.
    WriteFile(env.root + "/run.sh", "#!/bin/sh\n");
    // Set explicitly, because a newly written file normally has no execute bits. A copy that
    // ignored the source's mode would then miss 0755 below.
    chmod((env.root + "/run.sh").c_str(), 0755);
    ASSERT_TRUE(CopyFile(env.root + "\\run.sh", "a:\\run.sh", false));
    struct stat info;
    ASSERT_EQ(stat((env.driveA + "/run.sh").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
}

TEST_F(FilesTest, MoveNeverReplaces) {
    WriteFile(env.driveA + "/AUTOEXEC.BAT", "first");
    WriteFile(env.driveA + "/AUTOEXEC1.BAT", "second");
    // The order matters: the first move frees the name AUTOEXEC.BAT, which the second then takes.
    // The contents "first" and "second" show which file ended up where.
    EXPECT_TRUE(MoveFile("a:\\AUTOEXEC.BAT", "a:\\AUTOEXEC.BAT2"));
    EXPECT_TRUE(MoveFile("a:\\AUTOEXEC1.BAT", "a:\\AUTOEXEC.BAT"));
    EXPECT_EQ(ReadFile(env.driveA + "/AUTOEXEC.BAT2"), "first");
    EXPECT_EQ(ReadFile(env.driveA + "/AUTOEXEC.BAT"), "second");
    EXPECT_FALSE(FileExists("a:\\AUTOEXEC1.BAT"));

    // Once more: AUTOEXEC.BAT2 is there, so nothing moves.
    WriteFile(env.driveA + "/AUTOEXEC1.BAT", "third");
    EXPECT_FALSE(MoveFile("a:\\AUTOEXEC.BAT", "a:\\AUTOEXEC.BAT2"));
    // The target is spelled in lower case, yet it counts as taken by AUTOEXEC.BAT. On a
    // case-sensitive file system a bare rename would have created a second file here.
    EXPECT_FALSE(MoveFile("a:\\AUTOEXEC1.BAT", "a:\\autoexec.bat"));
    EXPECT_EQ(ReadFile(env.driveA + "/AUTOEXEC.BAT2"), "first");
    EXPECT_EQ(ReadFile(env.driveA + "/AUTOEXEC.BAT"), "second");
    EXPECT_EQ(ReadFile(env.driveA + "/AUTOEXEC1.BAT"), "third");
    EXPECT_FALSE(MoveFile("a:\\missing", "a:\\other"));
    EXPECT_TRUE(MoveFile(lib + "Moje\\sub", lib + "inne\\sub")) << "folders move too";
}

TEST_F(FilesTest, DeleteCreateRemoveAndExists) {
    EXPECT_TRUE(FileExists(lib + "moje\\A.epa"));
    EXPECT_FALSE(FileExists(lib + "Moje")) << "a folder is no file";
    EXPECT_TRUE(DirectoryExists(lib + "moje"));
    EXPECT_FALSE(FileExists(lib + "Moje\\none.epa"));

    EXPECT_TRUE(DeleteFile(lib + "Moje\\a.epa"));
    EXPECT_FALSE(FileExists(lib + "Moje\\A.EPA"));
    // The same call succeeded just before, so deleting a file that is already gone reports
    // failure.
    EXPECT_FALSE(DeleteFile(lib + "Moje\\a.epa"));
    EXPECT_FALSE(DeleteFile(lib + "Moje\\sub")) << "never a folder";
    // The dot names the folder Moje itself, which must be refused like any other folder.
    EXPECT_FALSE(DeleteFile(lib + "Moje\\."));

    EXPECT_TRUE(CreateFolder(lib + "Nowy"));
    EXPECT_FALSE(CreateFolder(lib + "Nowy")) << "exists";
    // The parent x does not exist and is not created along the way.
    EXPECT_FALSE(CreateFolder(lib + "x\\y")) << "one level only";
    EXPECT_FALSE(RemoveFolder(lib + "Moje")) << "not empty";
    // The refused removal must not have emptied the folder first, so its subfolder is still there.
    EXPECT_TRUE(DirectoryExists(lib + "Moje\\sub"));
    EXPECT_TRUE(RemoveFolder(lib + "nowy"));
    EXPECT_FALSE(DirectoryExists(lib + "Nowy"));
    EXPECT_FALSE(RemoveFolder(lib + "default.bmp"));
}

TEST_F(FilesTest, NulExistsOnAReadableDrive) {
    // NUL is the DOS device name that appears to exist in every folder, which lets a program probe
    // whether a drive is readable. No such file is created here; the answer depends on the folder.
    EXPECT_TRUE(FileExists("a:\\NUL"));
    EXPECT_TRUE(FileExists("A:\\nul"));
    EXPECT_FALSE(FileExists("NUL")) << "only in a folder";
    // With the folder behind the drive gone, the same probe has to fail.
    ASSERT_TRUE(QDir(QString::fromStdString(env.driveA)).removeRecursively());
    EXPECT_FALSE(FileExists("a:\\NUL"));
}

}  // namespace
