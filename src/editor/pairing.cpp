/*
 * Joins an editor to the drawing window made for the same program, whichever registers first. A
 * shared map holds one pair per program, and each registration stores its window and then tries
 * the join. The map owns no window: a destroyed one reads as null through its QPointer.
 */
#include "editor/pairing.h"

#include <QPointer>

#include <map>

#include "editor/drawing_window.h"
#include "editor/editor_window.h"

namespace editor {

namespace {

struct Pair {
    QPointer<Tkonwerter> editor;
    QPointer<Trysunek> drawing;
};

// One pair per program (the program's links tell programs apart, e.g. in tests).
std::map<const shell::WindowLinks*, Pair>& Pairs() {
    static std::map<const shell::WindowLinks*, Pair> pairs;
    return pairs;
}

void JoinIfComplete(Pair& pair) {
    // The last test skips a join that is already in place.
    if (pair.editor && pair.drawing && pair.editor->DrawingWindow() != pair.drawing)
        pair.editor->SetDrawingWindow(pair.drawing);
}

}  // namespace

void RegisterEditor(const shell::WindowLinks* program, Tkonwerter* editor) {
    Pair& pair = Pairs()[program];
    pair.editor = editor;
    JoinIfComplete(pair);
}

void RegisterDrawingWindow(const shell::WindowLinks* program, Trysunek* drawingWindow) {
    Pair& pair = Pairs()[program];
    pair.drawing = drawingWindow;
    JoinIfComplete(pair);
}

void Unregister(const shell::WindowLinks* program, const void* window) {
    auto it = Pairs().find(program);
    if (it == Pairs().end()) return;
    Pair& pair = it->second;
    if (static_cast<const void*>(pair.editor.data()) == window) pair.editor = nullptr;
    if (static_cast<const void*>(pair.drawing.data()) == window) pair.drawing = nullptr;
    // The entry goes only when both sides are gone, so a remaining window can still be paired with
    // a new partner.
    if (!pair.editor && !pair.drawing) Pairs().erase(it);
}

}  // namespace editor
