// The editor and its drawing window find each other by the program they are made for: each
// registers itself when it is made and is joined to the other as soon as both exist, in
// whichever order they were made.
#pragma once

namespace shell {
struct WindowLinks;
}

namespace editor {

class Tkonwerter;
class Trysunek;

void RegisterEditor(const shell::WindowLinks* program, Tkonwerter* editor);
void RegisterDrawingWindow(const shell::WindowLinks* program, Trysunek* drawingWindow);
// Called by each window as it goes.
void Unregister(const shell::WindowLinks* program, const void* window);

}  // namespace editor
