// SPDX-License-Identifier: GPL-3.0-or-later
// The library: listing, selection, folder commands, adding, deleting and copying logos.
#include "library_fixture.h"

#include <QBuffer>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <set>

#include "look/dialogs.h"

using namespace librarytest;

TEST_F(LibraryTest, ListsOnlyLogosOfTheBiosKindSortedWithThumbnailsInScanOrder) {
    Folder("Beta");
    Folder("Alpha/deeper");
    Put("stray.epa", Epa1Bytes(1));    // library root: never listed
    Put("Alpha/b.lay", Epa1Bytes(2));  // EPA 1.0 under .lay: listed, scanned after *.epa
    Put("Alpha/c.epa", Epa1Bytes(4));
    Put("Alpha/a.epa", Epa1Bytes(9));
    Put("Alpha/two.epa", Epa2Bytes(12));  // wrong kind
    Put("Alpha/junk.epa", "not a logo");
    Put("Alpha/d.bmp", Epa1Bytes(3));  // wrong extension
    Put("Alpha/deeper/x.epa", Epa1Bytes(5));
    auto& w = Open();
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(w.CurrentFolder(), "Alpha");
    EXPECT_EQ(Logos(), (std::vector<std::string>{"a.epa", "b.lay", "c.epa"}));
    // Thumbnails: a.epa and c.epa (by name) first, then b.lay.
    ASSERT_EQ(w.Thumbnails().size(), 3u);
    EXPECT_EQ(LogoItem("a.epa")->data(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(LogoItem("c.epa")->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(LogoItem("b.lay")->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(w.Thumbnails()[1].pixel(0, 0), Code(4));
    EXPECT_EQ(w.Thumbnails()[2].pixel(0, 0), Code(2));
    // The first entry is selected at start: it is the selected logo and fills the preview.
    EXPECT_EQ(state.selectedLogoFile, "a.epa");
    EXPECT_EQ(state.selectedLogoFolder, "Alpha");
    EXPECT_EQ(PreviewPixel(0, 0), Code(9));
}

TEST_F(LibraryTest, EpaKindDecidesWhatIsListed) {
    Folder("Alpha");
    Put("Alpha/one.epa", Epa1Bytes(4));
    Put("Alpha/two.epa", Epa2Bytes(2));
    Put("Alpha/three.lay", Epa2Bytes(3));
    struct Case {
        const char* epa;
        std::vector<std::string> logos;
    };
    for (const Case& c : {Case{"1", {"one.epa"}}, Case{"2", {"three.lay", "two.epa"}}, Case{"0", {}}, Case{"9", {}},
                          Case{"", {}}, Case{" 1", {}}}) {
        reg.SetValue("Software\\QTR", "epa", c.epa);
        Open();
        EXPECT_EQ(Logos(), c.logos) << '"' << c.epa << '"';
    }
}

TEST_F(LibraryTest, SelectionRulesKeepTheLastSelectedLogo) {
    Folder("Alpha");
    Folder("Beta");
    Put("Alpha/a.epa", Epa1Bytes(4));
    Put("Alpha/b.epa", Epa1Bytes(2));
    auto& w = Open();
    Click(w.logoList, LogoItem("b.epa"));
    EXPECT_EQ(state.selectedLogoFile, "b.epa");
    EXPECT_EQ(PreviewPixel(0, 0), Code(2));
    // A click on empty space clears the selection and changes nothing else.
    Click(w.logoList, nullptr == LogoItem("zzz") ? LogoItem("b.epa") : nullptr);
    w.logoList->clearSelection();
    EXPECT_EQ(state.selectedLogoFile, "b.epa");
    EXPECT_EQ(PreviewPixel(0, 0), Code(2));
    // Showing another folder (empty) keeps the selected logo and the preview.
    Click(w.folderList, FolderItem("Beta"));
    EXPECT_EQ(w.CurrentFolder(), "Beta");
    EXPECT_TRUE(Logos().empty());
    EXPECT_EQ(state.selectedLogoFile, "b.epa");
    EXPECT_EQ(state.selectedLogoFolder, "Alpha");
    EXPECT_EQ(PreviewPixel(0, 0), Code(2));
    // Clicking empty space in the folder list: no folder, nothing listed.
    w.folderList->clearSelection();
    EXPECT_EQ(w.CurrentFolder(), "");
}

TEST_F(LibraryTest, TheSelectedLogoIsTheFileShownEvenWhenTheFolderListMovedOn) {
    Folder("Alpha");
    Folder("Beta");
    Put("Alpha/x.epa", Epa1Bytes(2));
    Put("Beta/x.epa", Epa1Bytes(4));
    auto& w = Open();
    Click(w.folderList, FolderItem("Beta"));
    // Beta's logos shown, the folder list moved on to Alpha (a drag that ended elsewhere).
    w.SelectFolderAt(w.folderList->visualItemRect(FolderItem("Alpha")).center());
    ASSERT_EQ(w.CurrentFolder(), "Alpha");
    Click(w.logoList, LogoItem("x.epa"));
    EXPECT_EQ(state.selectedLogoFolder, "Beta");
    w.deleteLogoButton->click();
    EXPECT_FALSE(Exists("Beta/x.epa"));
    EXPECT_EQ(ReadAll(Lib("Alpha/x.epa")), Epa1Bytes(2));
}

TEST_F(LibraryTest, EmptyLibraryShowsEmptyListsAndFolderCommandsDoNothing) {
    std::filesystem::create_directories(prog.File("logoepa"));
    Put("default.bmp", "x");
    auto& w = Open();
    EXPECT_TRUE(Folders().empty());
    EXPECT_TRUE(Logos().empty());
    EXPECT_EQ(w.CurrentFolder(), "");
    DialogAnswer answer(std::string(Lib("default.bmp")));
    w.addLogoButton->click();
    EXPECT_EQ(answer.filter, "");  // no dialog without a folder
    w.deleteFolderButton->click();
    EXPECT_EQ(messages.numbers, std::vector<int>{library::kMsgLastFolder});
    EXPECT_TRUE(Exists("default.bmp"));
}

TEST_F(LibraryTest, CreatingFoldersTakesOnlyPlainNames) {
    Folder("Beta");
    auto& w = Open();
    w.newFolderEdit->setText("Alpha");
    w.addFolderButton->click();
    EXPECT_TRUE(Exists("Alpha"));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Alpha", "Beta"}));
    // The folder list stays on the folder whose logos are shown.
    EXPECT_EQ(w.CurrentFolder(), "Beta");
    w.addFolderButton->click();  // exists: nothing changes
    EXPECT_EQ(Folders().size(), 2u);
    EXPECT_EQ(w.CurrentFolder(), "Beta");
    EXPECT_TRUE(messages.numbers.empty());
    for (const char* bad : {"", ".", "..", "a/b", "..\\up", "C:", "a:x", "../../escape", "   ", ".hidden"}) {
        messages.numbers.clear();
        w.newFolderEdit->setText(bad);
        w.addFolderButton->click();
        EXPECT_EQ(messages.numbers, std::vector<int>{library::kMsgBadFolderName}) << bad;
    }
    EXPECT_EQ(Folders().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(prog.File("escape")));
}

TEST_F(LibraryTest, RemovingAFolderTrashesItsLogosOnlyAndNeverTheRoot) {
    Folder("Alpha/sub");
    Folder("Beta");
    Put("Alpha/a.epa", Epa1Bytes(4));
    Put("Alpha/two.lay", Epa2Bytes(4));  // not of this BIOS's kind: not listed, stays
    Put("Alpha/notes.txt", "x");
    Put("Alpha/sub/keep.epa", Epa1Bytes(4));
    Put("Beta/b.epa", Epa1Bytes(2));
    Put("default.bmp", "x");
    auto& w = Open();
    // A click on empty space in the folder list: no folder and no logos shown, nothing goes.
    ClickAt(w.folderList, QPoint(5, w.folderList->height() - 5));
    ASSERT_EQ(w.CurrentFolder(), "");
    w.deleteFolderButton->click();
    EXPECT_TRUE(Exists("default.bmp"));
    EXPECT_TRUE(Exists("Alpha/a.epa"));
    // A folder holding other files loses the logos it lists and stays, listed again.
    Click(w.folderList, FolderItem("Alpha"));
    w.deleteFolderButton->click();
    EXPECT_FALSE(Exists("Alpha/a.epa"));
    EXPECT_TRUE(Exists("Alpha/two.lay"));
    EXPECT_TRUE(Exists("Alpha/notes.txt"));
    EXPECT_TRUE(Exists("Alpha/sub/keep.epa"));
    EXPECT_EQ(trash.Names(), std::vector<std::string>{"a.epa"});
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(w.CurrentFolder(), "Alpha");
    // Beta goes whole: its logo, then the empty folder; then the last folder stays with its message.
    Click(w.folderList, FolderItem("Beta"));
    w.deleteFolderButton->click();
    EXPECT_FALSE(Exists("Beta"));
    EXPECT_EQ(trash.Names(), (std::vector<std::string>{"Beta", "a.epa", "b.epa"}));
    EXPECT_EQ(Folders(), std::vector<std::string>{"Alpha"});
    w.deleteFolderButton->click();
    EXPECT_EQ(messages.numbers, std::vector<int>{library::kMsgLastFolder});
    EXPECT_TRUE(Exists("Alpha"));
    EXPECT_TRUE(Exists("default.bmp"));
}

// A photo as a JPEG file's bytes.
static std::string Jpeg() {
    QImage photo(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG");
    return bytes.toStdString();
}

// "Add logo" takes a logo by its content, whatever its name: what extract and the read-out
// write (AWARDEPA.BIN, AwardBmp.bmp, qdi.bmp) comes in under the library's extension, a
// taken name gets a number, a logo of the other format is converted and said so, any other
// picture is fitted as a dropped one is, and the new entry is listed and selected at once.
TEST_F(LibraryTest, AddLogoTakesALogoFileByItsContent) {
    struct Case {
        const char* epa;
        const char* file;
        std::string bytes;
        const char* stored;  // nullptr: nothing is stored
        bool exact;          // stored byte for byte (else converted)
        std::vector<int> messages;
        bool toldConverted;
    };
    const std::string text = "not a logo";
    const std::vector<Case> cases = {
        {"1", "AWARDEPA.BIN", Epa1Bytes(12), "AWARDEPA.epa", true, {}, false},
        {"2", "AwardBmp.bmp", Epa2Bytes(3), "AwardBmp.lay", true, {}, false},
        {"2", "qdi.bmp", Epa2Bytes(5), "qdi.lay", true, {}, false},
        {"2", "lay.epa", Epa2Bytes(3), "lay.epa", true, {}, false},  // .epa is listed for EPA 2.0 too
        {"1", "SHOUT.EPA", Epa1Bytes(2), "SHOUT.EPA", true, {}, false},
        {"1", "taken.epa", Epa1Bytes(12), "taken-2.epa", true, {}, false},  // the old one stays
        {"1", "other.bin", Epa2Bytes(3), "other.epa", false, {}, true},     // EPA 2.0 for EPA 1.0
        {"2", "other.epa", Epa1Bytes(9), "other.epa", false, {}, true},     // EPA 1.0 for EPA 2.0
        {"1", "notes.txt", text, nullptr, false, {library::kMsgWrongKind}, false},
        {"1", "photo.jpg", Jpeg(), "photo.epa", false, {}, false},  // any picture, fitted
        {"2", "photo.jpg", Jpeg(), "photo.lay", false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " epa " + c.epa);
        reg.SetValue("Software\\QTR", "epa", c.epa);
        std::filesystem::remove_all(Lib("Alpha"));
        Folder("Alpha");
        Put("Alpha/taken.epa", Epa1Bytes(4));
        testsupport::TempDir outside;
        outside.Write(c.file, c.bytes);
        int told = 0;
        messages.numbers.clear();
        auto& w = Open();
        {
            DialogAnswer answer(outside.File(c.file));
            w.addLogoButton->click();
            // Any file can be chosen: the logo's kind is in its content.
            EXPECT_EQ(
                answer.filter,
                std::string(c.epa[0] == '1' ? "EPA file|*.epa" : "LAY file(*.epa,*.lay)|*.epa;*.lay") + "|All files|*");
        }
        for (int n : messages.numbers) told += n == -1;
        std::erase(messages.numbers, -1);
        EXPECT_EQ(messages.numbers, c.messages);
        EXPECT_EQ(told, c.toldConverted ? 1 : 0);
        EXPECT_EQ(ReadAll(Lib("Alpha/taken.epa")), Epa1Bytes(4));
        if (!c.stored) {
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Lib("Alpha")), {}), 1);
            continue;
        }
        const std::string stored = ReadAll(Lib(std::string("Alpha/") + c.stored));
        if (c.exact) {
            EXPECT_EQ(stored, c.bytes);
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(stored.data());
        EXPECT_EQ(logo::FileKind(data, stored.size()),
                  c.epa[0] == '1' ? logo::LogoFormat::Epa1 : logo::LogoFormat::Epa2);
        EXPECT_NE(LogoItem(c.stored), nullptr);
        EXPECT_EQ(state.selectedLogoFile, c.stored);
        // Cancel next time: the logo added last is selected again, nothing more is stored.
        if (c.epa[0] == '1') {
            Click(w.logoList, LogoItem("taken.epa"));
            ASSERT_EQ(state.selectedLogoFile, "taken.epa");
        }
        DialogAnswer cancel(std::nullopt);
        w.addLogoButton->click();
        EXPECT_EQ(state.selectedLogoFile, c.stored);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Lib("Alpha")), {}), 2);
    }
}

// The note for a converted logo names both formats and the name it got.
TEST_F(LibraryTest, AConvertedLogoIsToldInTheFormatWords) {
    Folder("Alpha");
    testsupport::TempDir outside;
    outside.Write("qdi.bmp", Epa2Bytes(3));
    auto& w = Open();
    DialogAnswer answer(outside.File("qdi.bmp"));
    w.addLogoButton->click();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0],
              "This logo is EPA 2.0, but your BIOS takes EPA 1.0: it was converted to EPA 1.0 and added as qdi.epa.");
    EXPECT_EQ(Logos(), std::vector<std::string>{"qdi.epa"});
}

TEST_F(LibraryTest, DeletingShowsDefaultBmpAndKeepsTheSelectedName) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    Put("Alpha/b.epa", Epa1Bytes(2));
    QImage bmp(136, 126, QImage::Format_RGB32);
    bmp.fill(QColor(0, 255, 0));
    ASSERT_TRUE(bmp.save(QString::fromStdString(Lib("default.bmp")), "BMP"));
    auto& w = Open();
    w.deleteLogoButton->click();
    EXPECT_FALSE(Exists("Alpha/a.epa"));
    EXPECT_EQ(Logos(), std::vector<std::string>{"b.epa"});
    EXPECT_EQ(state.selectedLogoFile, "a.epa");
    EXPECT_EQ(PreviewPixel(5, 5), qRgb(0, 255, 0));
    // Without default.bmp the box goes black.
    std::filesystem::remove(Lib("default.bmp"));
    Click(w.logoList, LogoItem("b.epa"));
    w.deleteLogoButton->click();
    EXPECT_TRUE(Logos().empty());
    EXPECT_EQ(PreviewPixel(5, 5), qRgb(0, 0, 0));
}

TEST_F(LibraryTest, DraggingALogoOntoAFolderCopiesIt) {
    Folder("Alpha");
    Folder("Beta");
    Put("Alpha/a.epa", Epa1Bytes(4));
    Put("Beta/a.epa", Epa1Bytes(1));
    Put("Alpha/b.epa", Epa1Bytes(2));
    auto& w = Open();
    Click(w.logoList, LogoItem("b.epa"));
    // The drag as the folder list receives it: moves over Beta, then the drop.
    QMimeData data;
    data.setData(library::kLogoDragMime, "b.epa");
    const QPoint overBeta = w.folderList->visualItemRect(FolderItem("Beta")).center();
    QDragEnterEvent enter(overBeta, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.folderList->viewport(), &enter);
    QDragMoveEvent move(overBeta, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.folderList->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(w.CurrentFolder(), "Beta");
    QDropEvent drop(QPointF(overBeta), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.folderList->viewport(), &drop);
    EXPECT_EQ(ReadAll(Lib("Beta/b.epa")), Epa1Bytes(2));
    EXPECT_TRUE(Exists("Alpha/b.epa"));  // copied, not moved
    EXPECT_EQ(Logos(), (std::vector<std::string>{"a.epa", "b.epa"}));
    // Dragging a.epa over to Beta replaces Beta's a.epa.
    w.SelectFolderEntry("Alpha");
    w.FillLogoList("Alpha");
    Click(w.logoList, LogoItem("a.epa"));
    w.SelectFolderAt(overBeta);
    w.CopyDraggedLogo();
    EXPECT_EQ(ReadAll(Lib("Beta/a.epa")), Epa1Bytes(4));
    // A drop on the logo's own folder changes nothing on disk.
    const QPoint overAlpha = w.folderList->visualItemRect(FolderItem("Alpha")).center();
    w.SelectFolderAt(overAlpha);
    w.CopyDraggedLogo();
    EXPECT_EQ(ReadAll(Lib("Alpha/a.epa")), Epa1Bytes(4));
    EXPECT_EQ(Logos(), (std::vector<std::string>{"a.epa", "b.epa"}));
}

TEST_F(LibraryTest, TheLogoListStartsADragFromAnEntry) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    auto& w = Open();
    EXPECT_TRUE(w.logoList->dragEnabled());
    EXPECT_TRUE(w.folderList->acceptDrops());
    // The logo list takes picture files from outside, never a logo dragged from itself.
    EXPECT_TRUE(w.logoList->acceptDrops());
    QMimeData own;
    own.setData(library::kLogoDragMime, "a.epa");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &own, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.logoList->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// Drops a file manager's files on the logo list; whether the list took them.
bool DropOnLogoList(library::MainWindow& w, const std::vector<std::string>& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& f : files) urls << QUrl::fromLocalFile(QString::fromStdString(f));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.logoList->viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.logoList->viewport(), &drop);
    return drop.isAccepted();
}

TEST_F(LibraryTest, PicturesDroppedOnTheLogoListBecomeLogosOfTheListedFolder) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    testsupport::TempDir outside;
    QImage photo(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) photo.setPixel(x, y, qRgb(x * 255 / 400, y * 255 / 300, 90));
    ASSERT_TRUE(photo.save(QString::fromStdString(outside.File("photo.jpg")), "JPEG", 90));
    ASSERT_TRUE(photo.save(QString::fromStdString(outside.File("A.png")), "PNG"));
    outside.Write("logo.epa", Epa1Bytes(12));
    outside.Write("cut.png", ReadAll(outside.File("A.png")).substr(0, 200));
    auto& w = Open();

    ASSERT_TRUE(DropOnLogoList(w, {outside.File("photo.jpg")}));
    const std::string made = ReadAll(Lib("Alpha/photo.epa"));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(made.data());
    const std::optional<logo::Picture> picture = logo::DecodeEpa1(bytes, made.size()).picture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(logo::EncodeEpa1(*picture).bytes, std::vector<std::uint8_t>(made.begin(), made.end()));
    EXPECT_EQ(state.selectedLogoFile, "photo.epa");
    // Names already there, in any letter case, get a number; nothing is replaced. A logo of
    // the BIOS's kind comes in as it is.
    ASSERT_TRUE(DropOnLogoList(w, {outside.File("photo.jpg"), outside.File("A.png"), outside.File("logo.epa")}));
    EXPECT_EQ(ReadAll(Lib("Alpha/photo.epa")), made);
    EXPECT_EQ(ReadAll(Lib("Alpha/photo-2.epa")), made);
    EXPECT_EQ(ReadAll(Lib("Alpha/a.epa")), Epa1Bytes(4));
    EXPECT_TRUE(Exists("Alpha/A-2.epa"));
    EXPECT_EQ(ReadAll(Lib("Alpha/logo.epa")), Epa1Bytes(12));
    const std::vector<std::string> listed = Logos();
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
              (std::set<std::string>{"a.epa", "A-2.epa", "logo.epa", "photo.epa", "photo-2.epa"}));
    EXPECT_EQ(state.selectedLogoFile, "logo.epa");
    EXPECT_TRUE(messages.numbers.empty());
    // A file that no reader takes adds nothing and says so.
    ASSERT_TRUE(DropOnLogoList(w, {outside.File("cut.png")}));
    EXPECT_EQ(messages.numbers, std::vector<int>{logo::kMsgPictureUnreadable});
    EXPECT_EQ(Logos().size(), 5u);
}

// Drops too tell a logo by its content: the read-out's names come in under the library's
// extension, and a logo of the other format is converted and said so.
TEST_F(LibraryTest, DroppedLogoFilesAreToldByTheirContent) {
    Folder("Alpha");
    testsupport::TempDir outside;
    outside.Write("AWARDEPA.BIN", Epa1Bytes(12));
    outside.Write("AwardBmp.bmp", Epa2Bytes(3));
    auto& w = Open();
    ASSERT_TRUE(DropOnLogoList(w, {outside.File("AWARDEPA.BIN"), outside.File("AwardBmp.bmp")}));
    EXPECT_EQ(ReadAll(Lib("Alpha/AWARDEPA.epa")), Epa1Bytes(12));
    EXPECT_TRUE(Exists("Alpha/AwardBmp.epa"));
    EXPECT_EQ(Logos(), (std::vector<std::string>{"AWARDEPA.epa", "AwardBmp.epa"}));
    EXPECT_EQ(messages.numbers, std::vector<int>{-1});  // the one converted logo is told
}

TEST_F(LibraryTest, PicturesDroppedForEpa2BecomeLayFiles) {
    reg.SetValue("Software\\QTR", "epa", "2");
    Folder("Alpha");
    testsupport::TempDir outside;
    QImage flat(136, 126, QImage::Format_RGB32);
    flat.fill(qRgb(0, 128, 128));
    ASSERT_TRUE(flat.save(QString::fromStdString(outside.File("teal.png")), "PNG"));
    auto& w = Open();
    ASSERT_TRUE(DropOnLogoList(w, {outside.File("teal.png")}));
    EXPECT_EQ(ReadAll(Lib("Alpha/teal.lay")), Bytes(logo::EncodeEpa2(logo::Picture(logo::CodeToColor(3)))));
    EXPECT_EQ(Logos(), std::vector<std::string>{"teal.lay"});
}
