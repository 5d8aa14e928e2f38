#include "shell/window_links.h"

#include <QObject>
#include <QWidget>

#include "platform/form.h"

namespace shell {

namespace {

template <class T>
void Offer(T*& link, T* offered) {
    if (!link) link = offered;
}

template <class T>
void Withdraw(T*& link, T* offered) {
    if (offered && link == offered) link = nullptr;
}

}  // namespace

void JoinWindow(WindowLinks& links, const MadeWindow& made) {
    if (!made.form) return;
    const WindowLinks& o = made.offers;
    Offer(links.messages, o.messages);
    Offer(links.editor, o.editor);
    Offer(links.logoLibrary, o.logoLibrary);
    Offer(links.formatSink, o.formatSink);
    Offer(links.preview, o.preview);
    Offer(links.drawingHost, o.drawingHost);
    Offer(links.drawing, o.drawing);
    Offer(links.about, o.about);
    Offer(links.uninstaller, o.uninstaller);
    QObject::connect(made.form, &QObject::destroyed, [&links, o] {
        Withdraw(links.messages, o.messages);
        Withdraw(links.editor, o.editor);
        Withdraw(links.logoLibrary, o.logoLibrary);
        Withdraw(links.formatSink, o.formatSink);
        Withdraw(links.preview, o.preview);
        Withdraw(links.drawingHost, o.drawingHost);
        Withdraw(links.drawing, o.drawing);
        Withdraw(links.about, o.about);
        Withdraw(links.uninstaller, o.uninstaller);
    });
}

void ShowNonModal(QWidget* window) {
    if (!window) return;
    if (window->isMinimized()) window->showNormal();
    else window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace shell
