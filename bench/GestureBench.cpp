// The board zoomed and panned as a player does it, every frame of the gesture timed: the whole game
// started headless on the shipped assets (TBenchGame.h), its input SDL events pushed into the queue
// and taken by the game's own event translation and window manager, then its update, its draw and
// the present, one loop step a frame of 1/60 s on the virtual clock:
//   bench/vorlin_bench_gestures [--benchmark_repetitions=5] [--benchmark_filter=1024x768] [--frames]
// On the room window holding the board with a level of 16 x 16, 80 x 60 and 256 x 256 cells, at
// the outputs 1024 x 768 (full screen on the dummy display) and 1366 x 768 (a window, the layout's
// own size), in that order, since the game leaves full screen but once. The gestures:
//   still       no input, the board at rest;
//   wheel       ten wheel notches in, one a frame, then ten out (out first where the zoom cannot go in);
//   wheel-slow  the same, a notch every fourth frame;
//   slider      the zoom slider's thumb pressed, dragged a third of its track in 20 frames, dragged
//               back, released;
//   pan         the picture pressed with the right button and dragged 20 frames, dragged halfway
//               back, released (the other way the next time).
// The board answers no key (its key release does nothing), so no gesture presses one. Each gesture
// is played kCycles times after kWarmUpCycles untimed ones (which make what a board builds once for
// good). For each, over its frames from the first input to the release: the mean, the median, the
// 99th percentile, the worst of the gestures' first two frames (kFirstFrames) and the worst frame,
// in ms and as ratios ("_x") to the floor of the same output measured in the same run (raw SDL: one
// opaque 1366 x 768 picture scaled to the output with the nearest filter, presented;
// TFloorFrame.h), and the frames over 16.7 ms; "rest_" the same over the 12 frames after the
// release, among them the one the view rests on. A table of them all is printed at the end. The
// goal: every gesture frame at most 3x the floor and under 16.7 ms. The machine's other work shows
// in the figures: pin the program to one core (taskset -c N) and repeat.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SdlEvents.h"
#include "TBenchGame.h"
#include "TFloorFrame.h"
#include "TFrameTimes.h"
#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TClock.h"
#include "puzzle/TBoardMahjong.h"
#include "screens/TRoomWindow.h"
#include "ui/TBaseSlider.h"
#include "ui/TMyButton.h"
#include "ui/TMyWindowManager.h"

namespace {
constexpr int kCycles = 6;  // even, so that the pans come back to where they began
constexpr int kWarmUpCycles = 2;
constexpr int kRestFrames = 12;  // 200 ms, past the 100 ms the view takes to rest
constexpr int kFloorFrames = 300;
// A gesture's first frames: the one its first input arrives in and the next, since the board
// answers the first move of a gesture in the frame after it (its cost shows there).
constexpr size_t kFirstFrames = 2;
bool sPrintFrames = false;  // --frames: each gesture's frame times on stderr, in ms
std::string sGestureName;

struct Output_t {
    const char* name;
    int width;
    int height;
};
constexpr Output_t kOutputs[2] = {{"1024x768", 1024, 768}, {"1366x768", 1366, 768}};
bool sWindowed = false;  // the game left full screen for the 1366 x 768 window

enum class Gesture_t { kStill, kWheel, kWheelSlow, kSlider, kPan };
struct GestureKind_t {
    Gesture_t gesture;
    const char* name;
};
constexpr GestureKind_t kGestures[] = {{Gesture_t::kStill, "still"},
                                       {Gesture_t::kWheel, "wheel"},
                                       {Gesture_t::kWheelSlow, "wheel-slow"},
                                       {Gesture_t::kSlider, "slider"},
                                       {Gesture_t::kPan, "pan"}};

// The floor's frames of each output, over all its repetitions.
TFrameTimes sFloorTimes[2];

// The input of each frame of one gesture, as SDL events in the window's pixels.
using Script_t = std::vector<std::vector<SDL_Event>>;

bool UseOutput(int output)
{
    if (output == 1 && !sWindowed) {
        TBenchGame::Instance()->UseWindow(kOutputs[1].width, kOutputs[1].height);
        sWindowed = true;
    }
    if (output == 0 && sWindowed) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(gRenderer->renderer, &w, &h);
    return w == kOutputs[output].width && h == kOutputs[output].height;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One loop step of the game with that input in the queue, timed from the poll to the present.
double TimedFrame(const std::vector<SDL_Event>& input)
{
    for (SDL_Event event : input) SDL_PushEvent(&event);
    TClock::Advance(1000.0 / 60.0);
    const auto start = std::chrono::steady_clock::now();
    RunGameLoopStep();
    return MillisecondsSince(start);
}

void BM_GestureFloor(benchmark::State& state, int output)
{
    if (!UseOutput(output)) {
        state.SkipWithError("the output is not of that size (1024x768 runs first)");
        return;
    }
    TFloorFrame floor;
    if (!floor.Open(gRenderer->renderer, true, SDL_ScaleModeNearest)) {
        state.SkipWithError("no floor frame");
        return;
    }
    TFrameTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        floor.Draw();
        const double ms = MillisecondsSince(start);
        times.Add(ms);
        sFloorTimes[output].Add(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    times.WriteCounters(state, "", 0.0);
    state.SetLabel(FormatString("raw SDL: one opaque 1366x768 picture scaled to %s, nearest", kOutputs[output].name));
}

TRoomWindow* Room()
{
    return dynamic_cast<TRoomWindow*>(TMyWindowManager::Instance()->GetTopScreen());
}

// The centre of a control of the room window on the virtual screen.
void ControlCentre(const TMyWindow* control, int& x, int& y)
{
    x = Room()->GetX() + control->GetCenterX();
    y = Room()->GetY() + control->GetCenterY();
}

// The rescale button clicked, as a player brings the picture back to its fitting zoom, centred.
bool FitPicture()
{
    const TMyButton* rescale = TBoardMahjong::Instance()->GetRescaleButton();
    if (!rescale || !Room()) return false;
    int x = 0, y = 0;
    ControlCentre(rescale, x, y);
    SDL_Event move = MakeMouseMotionEvent(ToWindowX(x), ToWindowY(y));
    SDL_PushEvent(&move);
    TBenchGame::Instance()->Click(x, y);
    TBenchGame::Instance()->RunFrames(0.5);
    return true;
}

void ViewCentre(int& x, int& y)
{
    const Rect_t& view = TBoardMahjong::Instance()->GetPaint().mViewRect;
    x = view.x + view.w / 2;
    y = view.y + view.h / 2;
}

// Notches in then out, or out then in where the zoom has not room for three notches in.
Script_t WheelScript(int spacing)
{
    const TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    const int room = static_cast<int>(std::floor((paint.mMaxZoom - paint.mZoom) / 0.1f + 0.001f));
    const bool inFirst = room >= 3;
    const int roomOut = static_cast<int>(std::floor((paint.mZoom - paint.mMinZoom) / 0.1f + 0.001f));
    const int notches = std::min(10, inFirst ? room : roomOut);
    Script_t script;
    for (int half = 0; half < 2; ++half)
        for (int notch = 0; notch < notches; ++notch) {
            script.push_back({MakeMouseWheelEvent(0, (half == 0) == inFirst ? 1 : -1)});
            for (int gap = 1; gap < spacing; ++gap) script.push_back({});
        }
    return script;
}

Script_t SliderScript()
{
    const TBaseSlider* slider = TBoardMahjong::Instance()->GetScaleSlider();
    if (!slider) return {};
    int x = 0, y = 0;
    ControlCentre(slider, x, y);
    x = Room()->GetX() + slider->GetX() + slider->mMargin + slider->GetThumbOffset();
    const int step = std::max(1, slider->GetTrackLength() / 60) * (slider->GetPosition() > 0.5f ? -1 : 1);
    Script_t script;
    SDL_Event press = MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, ToWindowX(x), ToWindowY(y));
    for (int frame = 0; frame < 40; ++frame) {
        x += frame < 20 ? step : -step;
        script.push_back({MakeMouseMotionEvent(ToWindowX(x), ToWindowY(y), SDL_BUTTON_LMASK)});
    }
    script.front().insert(script.front().begin(), press);
    script.push_back({MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, ToWindowX(x), ToWindowY(y))});
    return script;
}

Script_t PanScript(int sign)
{
    int x = 0, y = 0;
    ViewCentre(x, y);
    const int step = 6 * sign;
    Script_t script;
    SDL_Event press = MakeMouseButtonEvent(true, SDL_BUTTON_RIGHT, ToWindowX(x), ToWindowY(y));
    for (int frame = 0; frame < 30; ++frame) {
        const int move = frame < 20 ? step : -step;
        x += move;
        y += move / 2;
        script.push_back(
            {MakeMouseMotionEvent(ToWindowX(x), ToWindowY(y), SDL_BUTTON_RMASK, ToWindowX(move), ToWindowY(move / 2))});
    }
    script.front().insert(script.front().begin(), press);
    script.push_back({MakeMouseButtonEvent(false, SDL_BUTTON_RIGHT, ToWindowX(x), ToWindowY(y))});
    return script;
}

Script_t MakeScript(Gesture_t gesture, int cycle)
{
    switch (gesture) {
    case Gesture_t::kStill:
        return Script_t(40);
    case Gesture_t::kWheel:
        return WheelScript(1);
    case Gesture_t::kWheelSlow:
        return WheelScript(4);
    case Gesture_t::kSlider:
        return SliderScript();
    case Gesture_t::kPan:
        return PanScript(cycle % 2 ? -1 : 1);
    }
    return {};
}

// What the gesture did to the view, read after it: a script that moves nothing measures nothing.
struct View_t {
    float zoom = 0.0f;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    bool operator==(const View_t& other) const
    {
        return zoom == other.zoom && offsetX == other.offsetX && offsetY == other.offsetY;
    }
};

View_t ReadView()
{
    const TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    return {paint.mZoom, paint.mOffsetX, paint.mOffsetY};
}

// Plays one gesture and its rest; false when it moved nothing it should have moved.
bool PlayGesture(Gesture_t gesture, int cycle, TFrameTimes* frames, TFrameTimes* rest)
{
    const Script_t script = MakeScript(gesture, cycle);
    if (script.empty()) return false;
    const View_t before = ReadView();
    View_t midway;
    if (frames && sPrintFrames) fprintf(stderr, "%s cycle %d:", sGestureName.c_str(), cycle);
    for (size_t i = 0; i < script.size(); ++i) {
        const double ms = TimedFrame(script[i]);
        if (frames) frames->Add(ms, i < kFirstFrames);
        if (frames && sPrintFrames) fprintf(stderr, " %.2f", ms);
        if (i == script.size() / 2) midway = ReadView();
    }
    const View_t after = ReadView();
    for (int i = 0; i < kRestFrames; ++i) {
        const double ms = TimedFrame({});
        if (rest) rest->Add(ms);
        if (rest && sPrintFrames) fprintf(stderr, "%s %.2f", i == 0 ? " | rest" : "", ms);
    }
    if (frames && sPrintFrames) fprintf(stderr, "\n");
    if (gesture == Gesture_t::kStill) return true;
    return !(midway == before) || !(after == before);
}

std::string GestureName(int output, int size, const GestureKind_t& kind)
{
    return FormatString("BM_Gesture/%s/%dx%d/%s", kOutputs[output].name, TBenchGame::kGestureSizes[size][0],
                        TBenchGame::kGestureSizes[size][1], kind.name);
}

void BM_Gesture(benchmark::State& state, int output, int size, GestureKind_t kind)
{
    TBenchGame* game = TBenchGame::Instance();
    if (!UseOutput(output)) {
        state.SkipWithError("the output is not of that size (1024x768 runs first)");
        return;
    }
    if (!game->ShowGestureBoard(size) || !FitPicture()) {
        state.SkipWithError("the board did not show the benchmark's picture");
        return;
    }
    // Over the picture, for the wheel; and the first gestures untimed, a tip they bring dismissed.
    int x = 0, y = 0;
    ViewCentre(x, y);
    SDL_Event move = MakeMouseMotionEvent(ToWindowX(x), ToWindowY(y));
    SDL_PushEvent(&move);
    game->RunFrames(0.25);
    for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) PlayGesture(kind.gesture, cycle, nullptr, nullptr);
    game->RunFrames(1.5);
    while (game->DismissTip()) {}
    TFrameTimes frames, rest;
    sGestureName = GestureName(output, size, kind);
    int cycle = 0, tips = 0;
    bool moved = true;
    for (auto _ : state) {
        const double before = frames.GetSum();
        const size_t count = frames.GetCount();
        moved = PlayGesture(kind.gesture, cycle++, &frames, &rest) && moved;
        state.SetIterationTime((frames.GetSum() - before) / static_cast<double>(frames.GetCount() - count) / 1000.0);
        while (game->DismissTip()) ++tips;
    }
    if (!moved) {
        state.SkipWithError("the gesture did not move the view");
        return;
    }
    const double floorMs = sFloorTimes[output].GetMedian();
    frames.WriteCounters(state, "", floorMs);
    if (kind.gesture != Gesture_t::kStill) rest.WriteCounters(state, "rest_", floorMs);
    state.counters["frames"] = static_cast<double>(frames.GetCount());
    if (tips > 0) state.counters["tips_dismissed"] = tips;
    const TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    state.SetLabel(FormatString("board %s, picture %dx%d, %s, zoom %.2f of %.2f..%.2f", kOutputs[output].name,
                                TBenchGame::kGestureSizes[size][0], TBenchGame::kGestureSizes[size][1], kind.name,
                                paint.mZoom, paint.mMinZoom, paint.mMaxZoom));
}

std::string FloorName(int output)
{
    return FormatString("BM_GestureFloor/%s", kOutputs[output].name);
}

// The run's names carry what Google Benchmark adds to them.
std::string RunName(const std::string& name, int iterations)
{
    return FormatString("%s/iterations:%d/manual_time", name.c_str(), iterations);
}

void PrintFigure(const TRatioReporter& reporter, const std::string& run, const char* counter, const char* format)
{
    double value = 0.0;
    if (reporter.GetCounter(run, counter, value))
        printf(format, value);
    else
        printf("%8s", "-");
}

// One line a gesture: the figures in ms, then against the floor of its output.
void PrintTable(const TRatioReporter& reporter)
{
    printf("\nBoard gestures, frames in ms (ratio to the floor of the same output); medians of the repetitions\n");
    printf("%-42s %8s %8s %8s %8s %8s %6s %8s %8s %8s %8s %8s %8s\n", "gesture", "mean", "median", "p99", "first",
           "worst", ">16.7", "mean_x", "median_x", "p99_x", "first_x", "worst_x", "rest_w_x");
    for (int output = 0; output < 2; ++output) {
        const std::string floor = RunName(FloorName(output), kFloorFrames);
        double floorMs = 0.0;
        if (reporter.GetCounter(floor, "median_ms", floorMs))
            printf("%-42s %8.3f\n", FloorName(output).c_str(), floorMs);
        for (int size = 0; size < 3; ++size)
            for (const GestureKind_t& kind : kGestures) {
                const std::string name = GestureName(output, size, kind);
                const std::string run = RunName(name, kCycles);
                double frames = 0.0;
                if (!reporter.GetCounter(run, "frames", frames)) continue;
                printf("%-42s", name.c_str() + 11);
                for (const char* counter : {"mean_ms", "median_ms", "p99_ms", "first_ms", "worst_ms"})
                    PrintFigure(reporter, run, counter, " %8.3f");
                PrintFigure(reporter, run, "over_16.7ms", " %6.0f");
                for (const char* counter : {"mean_x", "median_x", "p99_x", "first_x", "worst_x", "rest_worst_x"})
                    PrintFigure(reporter, run, counter, " %8.2f");
                printf("\n");
            }
    }
    printf("first: the worst of the gestures' first two frames; rest_w_x: the worst of the frames after the release\n");
    printf("goal: every gesture frame <= 3x the floor and <= 16.7 ms; still frames at or under the floor\n");
}
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--frames") {
            fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 1;
        }
        sPrintFrames = true;
    }
    TBenchGame* game = TBenchGame::Instance();
    if (!game->Start(0, 0, false)) {
        fprintf(stderr, "the game did not reach its main menu: %s\n", SDL_GetError());
        game->Stop();
        return 1;
    }
    for (int output = 0; output < 2; ++output) {
        benchmark::RegisterBenchmark(FloorName(output).c_str(), BM_GestureFloor, output)
            ->Iterations(kFloorFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        for (int size = 0; size < 3; ++size)
            for (const GestureKind_t& kind : kGestures)
                benchmark::RegisterBenchmark(GestureName(output, size, kind).c_str(), BM_Gesture, output, size, kind)
                    ->Iterations(kCycles)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
    }
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter);
    benchmark::Shutdown();
    game->Stop();
    return 0;
}
