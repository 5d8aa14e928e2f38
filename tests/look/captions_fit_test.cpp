// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of every window fits its control in every shipped language: the windows are
// made with the shipped tables, as a run in that language makes them, and every button, radio
// button, label, group box and drop-down list is measured against its own size and against
// the window or panel it sits on.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "library/boot_screen_preview.h"
#include "library/main_window.h"
#include "look/application.h"
#include "look/flat_controls.h"
#include "setup/wizard_window.h"
#include "shell/about_window.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/window_links.h"
#include "support/temp_env.h"
#include "uninstall/uninstaller_window.h"

namespace {

std::string Name(const QWidget* w) {
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

// The width of the text's widest line.
int Advance(const QWidget* w, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// The controls that show text, each against its own width and its parent's right edge.
void ExpectCaptionsFit(const look::Form& window, const std::string& lang) {
    const std::string where = lang + " " + window.metaObject()->className() + " ";
    for (const auto* b : window.findChildren<look::FlatButton*>()) {
        if (b->text().isEmpty()) continue;
        if (b->WordWrap()) {
            // Broken between words: every line within the width, all lines within the height.
            const QRect room(0, 0, b->width() - 4, b->height() - 2);
            const QRect used = b->fontMetrics().boundingRect(room, Qt::TextWordWrap, b->text());
            EXPECT_TRUE(room.contains(used.translated(-used.topLeft()).adjusted(0, 0, -1, -1)))
                << where << Name(b) << " \"" << b->text().toStdString() << "\" needs " << used.width() << "x"
                << used.height();
            continue;
        }
        EXPECT_LE(Advance(b, b->text()) + 4, b->width())
            << where << Name(b) << " \"" << b->text().toStdString() << "\" is " << Advance(b, b->text()) << " wide";
    }
    for (const auto* r : window.findChildren<look::FlatRadioButton*>()) {
        EXPECT_LE(16 + Advance(r, r->text()), r->width())
            << where << Name(r) << " \"" << r->text().toStdString() << '"';
    }
    for (const auto* l : window.findChildren<look::Label*>()) {
        if (l->text().isEmpty()) continue;
        const int right = l->x() + Advance(l, l->text());
        EXPECT_LE(right, l->parentWidget()->width()) << where << Name(l) << " \"" << l->text().toStdString() << '"';
        if (!l->hasScaledContents() && l->width() < Advance(l, l->text()))
            ADD_FAILURE() << where << Name(l) << " is narrower than \"" << l->text().toStdString() << '"';
    }
    for (const auto* g : window.findChildren<look::GroupBox*>()) {
        EXPECT_LE(Advance(g, g->title()) + 12, g->width())
            << where << Name(g) << " \"" << g->title().toStdString() << '"';
    }
    for (const auto* c : window.findChildren<look::FlatComboBox*>()) {
        for (const QString& item : c->Items())
            EXPECT_LE(Advance(c, item) + 3 + 14 + 4, c->width())
                << where << Name(c) << " \"" << item.toStdString() << '"';
    }
}

// No two visible controls that show text lie over each other (in window coordinates, so that
// controls of different panels count too). A label's or radio button's box is its text's.
void ExpectNoTextOverlaps(const look::Form& window, const std::string& lang) {
    struct Placed {
        const QWidget* w;
        QRect box;
    };
    std::vector<Placed> placed;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        QRect box;
        if (const auto* l = qobject_cast<const look::Label*>(w)) {
            if (l->text().isEmpty()) continue;
            box = QRect(0, 0, Advance(l, l->text()), l->fontMetrics().height() * int(l->text().count(u'\n') + 1));
        } else if (const auto* r = qobject_cast<const look::FlatRadioButton*>(w)) {
            // Dot and caption, centred in the button's height.
            const int h = std::max(11, r->fontMetrics().height());
            box = QRect(0, (r->height() - h) / 2, 16 + Advance(r, r->text()), h);
        } else if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)) {
            box = w->rect();
        } else {
            continue;
        }
        placed.push_back({w, box.translated(w->mapTo(&window, QPoint(0, 0)))});
    }
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].box.intersects(placed[j].box))
                << lang << " " << window.metaObject()->className() << " " << Name(placed[i].w) << " and "
                << Name(placed[j].w);
}

TEST(CaptionsFit, EveryControlOfEveryWindowInEveryLanguage) {
    for (const char* lang : {"pl", "eng", "rus", "bra"}) {
        testsupport::TempProgramFolder program;
        testsupport::TempDriveA drive;
        testsupport::TempRegistry registry;
        registry.SetValue("Software\\QTR", "bios", "Award");
        registry.SetValue("Software\\QTR", "lang", lang);
        registry.SetValue("Software\\QTR", "epa", "1");
        shell::ProgramState state;
        state.langCode = lang;
        shell::WindowLinks links;
        shell::Program p{state, links};
        look::Application app;
        std::vector<look::Form*> windows;
        auto make = [&](auto* form) {
            if constexpr (requires { form->Offers(); }) shell::JoinWindow(links, shell::Made(form));
            windows.push_back(form);
        };
        make(app.MakeForm<library::MainWindow>(p));
        make(app.MakeForm<shell::MessageWindow>(p));
        make(app.MakeForm<shell::AboutWindow>(p));
        make(app.MakeForm<editor::EditorWindow>(p));
        make(app.MakeForm<editor::DrawingWindow>(p));
        make(app.MakeForm<library::BootScreenPreview>(p));
        make(app.MakeForm<uninstall::UninstallWindow>(p));
        make(app.MakeForm<setup::SetupWizard>(p));
        for (look::Form* w : windows) {
            w->show();
            QCoreApplication::processEvents();
            ExpectCaptionsFit(*w, lang);
            ExpectNoTextOverlaps(*w, lang);
            w->hide();
        }
    }
}

}  // namespace
