#include "shell/window_links.h"

#include <QWidget>

namespace shell {

void ShowNonModal(QWidget* window) {
    if (!window) return;
    if (window->isMinimized()) window->showNormal();
    else window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace shell
