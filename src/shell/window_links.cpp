// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_links.h"

#include <QObject>
#include <QWidget>

#include "look/form.h"

namespace shell {

namespace {

// Calls f(link, offered) for each entry point, as the pair of `links`' field and `offers`'.
template <class F>
void EachLink(WindowLinks& links, const WindowLinks& offers, F f) {
    // Each field of WindowLinks needs its line here: JoinWindow would neither fill nor empty one
    // that is left out.
    f(links.messages, offers.messages);
    f(links.editor, offers.editor);
    f(links.logoLibrary, offers.logoLibrary);
    f(links.formatSink, offers.formatSink);
    f(links.preview, offers.preview);
    f(links.drawingHost, offers.drawingHost);
    f(links.drawing, offers.drawing);
    f(links.about, offers.about);
    f(links.uninstaller, offers.uninstaller);
}

}  // namespace

void JoinWindow(WindowLinks& links, const MadeWindow& made) {
    if (!made.form) return;
    EachLink(links, made.offers, [](auto*& link, auto* offered) {
        if (!link) link = offered;
    });
    // The offers are copied because `made` may be gone by then, while `links` is held by
    // reference.
    QObject::connect(made.form, &QObject::destroyed, [&links, offers = made.offers] {
        EachLink(links, offers, [](auto*& link, auto* offered) {
            // Only a link that still points to this window's entry is emptied; one that another
            // window filled first stays. The pointers are compared, not followed, as the window is
            // already being destroyed.
            if (offered && link == offered) link = nullptr;
        });
    });
}

void ShowNonModal(QWidget* window) {
    if (!window) return;
    // In Qt, show() alone would leave a minimized window minimized.
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace shell
