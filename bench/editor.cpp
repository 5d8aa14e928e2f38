// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the editor's view copies and tools, and of a pencil press up to the repainted square.
// Targets: ZoomIn and ZoomOut under 1 ms each, a whole-picture flood fill under 2 ms, a pencil
// press to the repainted square under one frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "editor/tools.h"
#include "look/image_box.h"
#include "shell/program_state.h"
#include "shell/window_links.h"

namespace {

QImage Sample() {
    QImage image = editor::BlankPicture(0xFFFFFFFF);
    for (int y = 0; y < editor::kNormalHeight; ++y)
        for (int x = 0; x < editor::kNormalWidth; ++x)
            image.setPixel(x, y, editor::IndexToColor((x / 8 + y / 14) % 16));
    return image;
}

void BM_ZoomInCopy(benchmark::State& state) {
    const QImage normal = Sample();
    for (auto _ : state) benchmark::DoNotOptimize(editor::ZoomInCopy(normal));
}
BENCHMARK(BM_ZoomInCopy)->Unit(benchmark::kMicrosecond);

void BM_ZoomOutCopy(benchmark::State& state) {
    const QImage zoomed = editor::ZoomInCopy(Sample());
    for (auto _ : state) benchmark::DoNotOptimize(editor::ZoomOutCopy(zoomed));
}
BENCHMARK(BM_ZoomOutCopy)->Unit(benchmark::kMicrosecond);

void BM_FloodFillWholePicture(benchmark::State& state) {
    QImage zoomed = editor::ZoomInCopy(editor::BlankPicture(0xFFFFFFFF));
    int i = 0;
    for (auto _ : state) {
        // Alternate the colour so every round fills all 408×378 pixels.
        editor::FloodFill(zoomed, 200, 200, editor::IndexToColor(i++ % 2 ? 15 : 9));
    }
}
BENCHMARK(BM_FloodFillWholePicture)->Unit(benchmark::kMicrosecond);

// The windows' own operations, with the drawing window on screen.
struct Windows {
    shell::ProgramState state;
    shell::WindowLinks links;
    shell::Program program{state, links};
    editor::EditorWindow* editorWindow = nullptr;
    editor::DrawingWindow* drawingWindow = nullptr;
    Windows() {
        editorWindow = new editor::EditorWindow(program);
        drawingWindow = new editor::DrawingWindow(program);
        shell::JoinWindow(links, shell::Made(editorWindow));
        shell::JoinWindow(links, shell::Made(drawingWindow));
        drawingWindow->SetNormalPicture(Sample());
        drawingWindow->show();
    }
    ~Windows() {
        delete drawingWindow;
        delete editorWindow;
    }
};

void BM_ZoomInWindow(benchmark::State& state) {
    Windows w;
    for (auto _ : state) w.drawingWindow->ZoomIn();
}
BENCHMARK(BM_ZoomInWindow)->Unit(benchmark::kMicrosecond);

void BM_ZoomOutWindow(benchmark::State& state) {
    Windows w;
    for (auto _ : state) {
        state.PauseTiming();
        w.drawingWindow->ZoomIn();
        state.ResumeTiming();
        w.drawingWindow->ZoomOut();
    }
}
BENCHMARK(BM_ZoomOutWindow)->Unit(benchmark::kMicrosecond);

void BM_PencilPressToRepaint(benchmark::State& state) {
    Windows w;
    w.drawingWindow->SetTool(shell::DrawTool::Pencil);
    w.drawingWindow->SetBrushSize(24);
    w.drawingWindow->ZoomIn();
    QWidget* zoomedBox = w.drawingWindow->ZoomedPictureWidget();
    int i = 0;
    for (auto _ : state) {
        const QPoint at(30 + (i * 27) % 360, 30 + (i * 13) % 330);
        ++i;
        QMouseEvent press(QEvent::MouseButtonPress, at, zoomedBox->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(zoomedBox, &press);
        zoomedBox->repaint(QRect(at - QPoint(3, 3), QSize(30, 30)));  // paint now, not at the next loop pass
        QMouseEvent release(QEvent::MouseButtonRelease, at, zoomedBox->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            {});
        QApplication::sendEvent(zoomedBox, &release);
    }
}
BENCHMARK(BM_PencilPressToRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
