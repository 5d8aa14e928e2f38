// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's property labels show the selected logo's own values, whatever was read before
// (a picture opened in the editor, the listing after a minimise), and the header names the
// logo format in words.
#include "logo/properties.h"
#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "library_fixture.h"

using namespace librarytest;

TEST_F(LibraryTest, EditShowsTheSelectedLogosOwnProperties) {
    Folder("Alpha");
    Put("Alpha/a.epa", Epa1Bytes(4));
    Put("Alpha/b.epa", Epa1Bytes(2));
    testsupport::TempDir outside;
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(qRgb(20, 140, 220));
    ASSERT_TRUE(photo.save(QString::fromStdString(outside.File("photo.jpg")), "JPEG", 90));
    editor::EditorWindow realEditor(program);
    editor::DrawingWindow drawing(program);
    shell::JoinWindow(links, shell::Made(&realEditor));
    shell::JoinWindow(links, shell::Made(&drawing));
    realEditor.Create();
    drawing.Create();
    auto& w = Open();
    realEditor.OpenPicture(outside.File("photo.jpg"));
    ASSERT_EQ(realEditor.typeLabel->text().toStdString(), "Type : JPEG");
    const QString photoSize = realEditor.sizeLabel->text();
    // A minimise and back lists every logo again; the labels must not take the last one read.
    w.hide();
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(realEditor.typeLabel->text().toStdString(), "Type : JPEG");
    EXPECT_EQ(realEditor.sizeLabel->text(), photoSize);
    for (const char* name : {"b.epa", "a.epa"}) {
        Click(w.logoList, LogoItem(name));
        w.editLogoButton->click();
        const std::string bytes = ReadAll(Lib(std::string("Alpha/") + name));
        EXPECT_EQ(realEditor.typeLabel->text().toStdString(), logo::kTypeEpa1Text) << name;
        EXPECT_EQ(realEditor.sizeLabel->text().toStdString(), logo::SizeText(static_cast<long long>(bytes.size())))
            << name;
        EXPECT_EQ(realEditor.colorsLabel->text().toStdString(), logo::ColorsText()) << name;
        EXPECT_EQ(realEditor.heightLabel->text().toStdString(), logo::HeightText(126)) << name;
    }
    drawing.hide();
    realEditor.hide();
}

TEST_F(LibraryTest, TheHeaderNamesTheLogoFormat) {
    Folder("Alpha");
    struct Case {
        const char* epa;
        const char* shown;
    };
    for (const Case& c : {Case{"1", "EPA 1.0"}, Case{"2", "EPA 2.0"}, Case{"7", "7"}}) {
        reg.SetValue("Software\\QTR", "epa", c.epa);
        auto& w = Open();
        EXPECT_EQ(w.logoFormatLabel->text().toStdString(), c.shown);
        EXPECT_EQ(state.epaKind, c.epa);
    }
}
