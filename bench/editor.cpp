// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the editor's view copies and tools, and of a pencil press up to the repainted square.
// Targets: ZoomIn and ZoomOut under 1 ms each, a whole-picture flood fill under 2 ms, a pencil
// press to the repainted square under one frame (16 ms), in the standard palette and in one of
// the logo's own (argument 1: the view paints the codes in its colours), and the zoomed view
// recoloured in such a palette under 2 ms; an undo or a redo step and the live
// EPA 1.0 cell check after a stroke under 1 ms each. The memory of a 100-step history is shown
// as counters (bytes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <tuple>

#include "editor/drawing_window.h"
#include "editor/editor_window.h"
#include "editor/picture_history.h"
#include "editor/tools.h"
#include "fit/cell_mend.h"
#include "look/image_box.h"
#include "pictures/picture_image.h"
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

// The zoomed view painted in a palette of the logo's own after a change: every code of the
// 408×378 picture recoloured (the view paints this at each repaint after a tool drew).
void BM_ZoomedViewInOwnPalette(benchmark::State& state) {
    look::ImageBox box;
    box.SetPicture(editor::ZoomInCopy(Sample()));
    look::ImageBox::ColorSwaps swaps;
    for (int i = 1; i < 16; ++i) swaps.emplace_back(editor::IndexToColor(i), qRgb(16 * i, 16 * i, 16 * i));
    box.SetShownColors(swaps);
    int i = 0;
    for (auto _ : state) {
        box.Picture().setPixel(i % 400, 7, editor::IndexToColor(i % 16));  // a new cache key, as a tool gives
        ++i;
        benchmark::DoNotOptimize(box.ShownPicture());
    }
}
BENCHMARK(BM_ZoomedViewInOwnPalette)->Unit(benchmark::kMicrosecond);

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
    if (state.range(0) == 1) {
        logo::Epa2Palette greys{};
        for (int i = 0; i < logo::kCodeCount; ++i)
            greys[static_cast<std::size_t>(i)] = logo::MakeRgb(16 * i, 16 * i, 16 * i);
        w.drawingWindow->SetPalette(greys);
    }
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
BENCHMARK(BM_PencilPressToRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A picture with a few cells that break the EPA 1.0 rule (a third colour in them).
QImage WithBrokenCells() {
    QImage image = Sample();
    for (int c = 0; c < 153; c += 17) image.setPixel((c % 17) * 8 + 3, (c / 17) * 14 + 5, editor::IndexToColor(11));
    return image;
}

// The editor with an EPA 1.0 BIOS, zoomed, with `steps` pencil strokes in its history.
struct EditingWindows : Windows {
    explicit EditingWindows(int steps) {
        state.epaKind = "1";
        editorWindow->Create();
        drawingWindow->Create();
        editorWindow->show();
        editorWindow->NewPicture();
        drawingWindow->SetNormalPicture(WithBrokenCells());
        editorWindow->PictureEdited();
        drawingWindow->ZoomIn();
        drawingWindow->SetTool(shell::DrawTool::Pencil);
        for (int i = 0; i < steps; ++i) Stroke(i);
    }
    // A stroke of 20 blocks across the picture.
    void Stroke(int i) {
        QWidget* box = drawingWindow->ZoomedPictureWidget();
        const QPoint from(3 * (i % 100), 3 * (i % 120)), to = from + QPoint(60, 15);
        for (const auto& [type, at, held] : {std::tuple{QEvent::MouseButtonPress, from, Qt::LeftButton},
                                             std::tuple{QEvent::MouseMove, to, Qt::LeftButton},
                                             std::tuple{QEvent::MouseButtonRelease, to, Qt::NoButton}}) {
            QMouseEvent event(type, at, box->mapToGlobal(at), Qt::LeftButton, held, {});
            QApplication::sendEvent(box, &event);
        }
    }
};

// One undo or redo through the editor: the picture back in both views, the buttons and the cell
// marks brought up to date.
void BM_UndoRedoStep(benchmark::State& state) {
    EditingWindows w(editor::kPictureHistorySteps);
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            w.editorWindow->Undo();
        else
            w.editorWindow->Redo();
        undo = !undo;
    }
}
BENCHMARK(BM_UndoRedoStep)->Unit(benchmark::kMicrosecond);

// The end of a pencil stroke: the step recorded, the cells checked and marked.
void BM_StrokeEndWithCellCheck(benchmark::State& state) {
    EditingWindows w(0);
    const QImage base = WithBrokenCells();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QImage picture = base;  // nine broken cells, and one pixel more drawn each time
        picture.setPixel(i % 136, (i / 136) % 126, editor::IndexToColor(i % 16));
        ++i;
        w.drawingWindow->SetNormalPicture(picture);
        state.ResumeTiming();
        w.editorWindow->PictureEdited();
    }
    state.counters["broken_cells"] = static_cast<double>(w.editorWindow->BrokenCells().size());
    state.counters["steps"] = w.editorWindow->History().UndoSteps();
}
BENCHMARK(BM_StrokeEndWithCellCheck)->Unit(benchmark::kMicrosecond);

// The check alone: every cell of the logo against the EPA 1.0 rule.
void BM_BrokenCells(benchmark::State& state) {
    const logo::Picture picture = pictures::FromQImage(WithBrokenCells());
    for (auto _ : state) benchmark::DoNotOptimize(fit::BrokenCells(picture));
}
BENCHMARK(BM_BrokenCells)->Unit(benchmark::kMicrosecond);

// "Fit cells" on nine broken cells.
void BM_MendCells(benchmark::State& state) {
    const logo::Picture picture = pictures::FromQImage(WithBrokenCells());
    const std::vector<int> cells = fit::BrokenCells(picture);
    for (auto _ : state) benchmark::DoNotOptimize(fit::MendCells(picture, cells));
}
BENCHMARK(BM_MendCells)->Unit(benchmark::kMillisecond);

// The memory of a full history: 100 pencil strokes, and 100 whole new pictures (the most a step
// can hold).
void BM_HistoryMemory(benchmark::State& state) {
    std::size_t strokes = 0, whole = 0;
    for (auto _ : state) {
        EditingWindows w(editor::kPictureHistorySteps);
        strokes = w.editorWindow->History().Bytes();
        editor::PictureHistory pictures;
        pictures.Reset(editor::BlankPicture(0xFFFFFFFF));
        for (int i = 0; i < editor::kPictureHistorySteps + 1; ++i)
            pictures.Record(editor::BlankPicture(editor::IndexToColor(i % 16)), i % 2 ? 0 : 1);
        whole = pictures.Bytes();
    }
    state.counters["bytes_100_strokes"] = static_cast<double>(strokes);
    state.counters["bytes_100_whole_pictures"] = static_cast<double>(whole);
}
BENCHMARK(BM_HistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
