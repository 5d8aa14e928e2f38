// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of every window fits its control in every shipped language: the windows are
// made with the shipped tables, as a run in that language makes them, and every button, radio
// button, label, group box and drop-down list is measured against its own size and against
// the window or panel it sits on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "library/boot_screen_preview.h"
#include "library/main_window.h"
#include "logo/colors.h"
#include "logo/epa1.h"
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

// An EPA 1.0 logo for the library to list.
std::string EpaOne() {
    const std::vector<std::uint8_t> bytes = logo::EncodeEpa1(logo::Picture(logo::CodeToColor(1))).bytes;
    return std::string(bytes.begin(), bytes.end());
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

// The child of the window that holds `w` (or `w` itself): what stacks on the window.
const QWidget* Layer(const QWidget* w, const look::Form& window) {
    while (w->parentWidget() && w->parentWidget() != &window) w = w->parentWidget();
    return w;
}

// The first widget lies above the second in the window's stacking order.
bool Above(const QWidget* upper, const QWidget* lower, const look::Form& window) {
    const QObjectList& order = window.children();
    return order.indexOf(const_cast<QWidget*>(upper)) > order.indexOf(const_cast<QWidget*>(lower));
}

// No two visible controls that show text lie over each other (in window coordinates, so that
// controls of different panels count too), and no panel covers a text outside it: a group
// box's caption counts as a text, and its whole area hides what lies below. A label's or
// radio button's box is its text's. Only a panel that floats to the pointer (`floating`) may
// cover what lies below it, as long as nothing covers its own texts.
void ExpectNoTextOverlaps(const look::Form& window, const std::string& lang,
                          const std::vector<const QWidget*>& floating = {}, const std::string& state = "") {
    struct Placed {
        const QWidget* w;
        QRect box;
    };
    std::vector<Placed> placed;
    std::vector<const look::GroupBox*> panels;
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
        } else if (const auto* g = qobject_cast<const look::GroupBox*>(w)) {
            panels.push_back(g);
            if (g->title().isEmpty()) continue;
            box = QRect(8, 0, Advance(g, g->title()) + 4, g->fontMetrics().height());  // as it is drawn
        } else {
            continue;
        }
        placed.push_back({w, box.translated(w->mapTo(&window, QPoint(0, 0)))});
    }
    auto floats = [&](const QWidget* layer) {
        return std::find(floating.begin(), floating.end(), layer) != floating.end();
    };
    // A floating panel above the other control's layer covers it by design.
    auto coveredByFloating = [&](const QWidget* a, const QWidget* b) {
        const QWidget* la = Layer(a, window);
        const QWidget* lb = Layer(b, window);
        return la != lb && ((floats(la) && Above(la, lb, window)) || (floats(lb) && Above(lb, la, window)));
    };
    const std::string where = lang + " " + window.metaObject()->className() + (state.empty() ? "" : " " + state) + " ";
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (placed[i].box.intersects(placed[j].box) && !coveredByFloating(placed[i].w, placed[j].w))
                ADD_FAILURE() << where << Name(placed[i].w) << " and " << Name(placed[j].w);
    for (const look::GroupBox* g : panels) {
        const QRect area(g->mapTo(&window, QPoint(0, 0)), g->size());
        for (const Placed& p : placed) {
            if (p.w == g || g->isAncestorOf(p.w) || !area.intersects(p.box) || coveredByFloating(g, p.w)) continue;
            ADD_FAILURE() << where << Name(g) << " covers " << Name(p.w);
        }
    }
}

// A right press and release, as the user gives them on a list.
void RightClick(QAbstractItemView* list, QPoint at) {
    QWidget* viewport = list->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &release);
    QCoreApplication::processEvents();
}

// The main window's panels in every state the user can put them in: each floating from the
// corners of its list, then sent home by "Hide" in either order.
void ExpectPanelsLeaveTextsSeen(library::MainWindow& w, const std::string& lang) {
    ASSERT_GT(w.logoList->count(), 0) << lang;
    const QPoint logo = w.logoList->visualItemRect(w.logoList->item(0)).center();
    const QWidget* folderPanel = w.folderPanel;
    const QWidget* logoPanel = w.logoPanel;
    const QSize folders = w.folderList->viewport()->size();
    for (const QPoint at : {QPoint(2, 2), QPoint(folders.width() - 2, 2), QPoint(2, folders.height() - 2),
                            QPoint(folders.width() - 2, folders.height() - 2)}) {
        RightClick(w.folderList, at);
        ExpectNoTextOverlaps(w, lang, {folderPanel}, "folder panel floating");
        RightClick(w.logoList, logo);
        ExpectNoTextOverlaps(w, lang, {folderPanel, logoPanel}, "both floating");
        w.hideFolderPanelButton->click();
        ExpectNoTextOverlaps(w, lang, {logoPanel}, "folder panel hidden, logo panel floating");
        w.hideLogoPanelButton->click();
        ExpectNoTextOverlaps(w, lang, {}, "both hidden");
        RightClick(w.logoList, logo);
        RightClick(w.folderList, at);
        w.hideLogoPanelButton->click();
        ExpectNoTextOverlaps(w, lang, {folderPanel}, "logo panel hidden, folder panel floating");
        w.hideFolderPanelButton->click();
        ExpectNoTextOverlaps(w, lang, {}, "both hidden the other way");
    }
}

TEST(CaptionsFit, EveryControlOfEveryWindowInEveryLanguage) {
    for (const char* lang : {"pl", "eng", "rus", "bra"}) {
        testsupport::TempProgramFolder program;
        testsupport::TempDriveA drive;
        testsupport::TempRegistry registry;
        registry.SetValue("Software\\QTR", "bios", "Award");
        registry.SetValue("Software\\QTR", "lang", lang);
        registry.SetValue("Software\\QTR", "epa", "1");
        program.Write("logoepa/Alpha/a.epa", EpaOne());
        program.Write("logoepa/Beta/b.epa", EpaOne());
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
        auto* mainWindow = app.MakeForm<library::MainWindow>(p);
        make(mainWindow);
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
            if (w == mainWindow) ExpectPanelsLeaveTextsSeen(*mainWindow, lang);
            w->hide();
        }
    }
}

}  // namespace
