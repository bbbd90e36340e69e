// The player's main loop: the engine's fixed frames under the display's rate (in the page, one
// call per animation frame), or, for screenshots, as fast as they come in a hidden window until
// the moment of the shot.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "bridges.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/runtime/engine.h"
#include "engine/ui/layout.h"
#include "engine_setup.h"
#include "gallery.h"
#include "headless/runner.h"
#include "later_content.h"
#include "page_queries.h"
#include "player/audio.h"
#include "player/window.h"
#include "player_app.h"
#include "quit_prompt.h"

namespace app {
namespace {

constexpr int kMaxCatchUpSteps = 5;  // behind by more than this, the backlog is dropped

// The window, what draws into it and the sound: shared by every engine of a run (a scenario's
// relaunch makes a new one).
struct Presenter {
    player::Window window;
    FrameRenderer renderer;
    player::AudioOut audio;
    std::optional<SoundBridge> sound;
    std::optional<engine::ScreenOrientation> orientation;
    std::optional<std::pair<bool, bool>> cursor;  // visible, locked
    int mouseX = -1, mouseY = -1;
    bool visible = true;  // a window on the display (not a hidden one for a screenshot)

    // Portrait or landscape as the platform asks (only a change resizes, so the user may drag
    // the window to any size in between), and the pointer's visibility and lock.
    void followPlatform(engine::World& world) {
        auto* platform = world.service<engine::Platform>();
        if (!platform) return;
        const engine::ScreenOrientation wanted = platform->orientation();
        if (orientation != wanted) {
            orientation = wanted;
            if (wanted == engine::ScreenOrientation::Portrait) {
                // The phone's 9:16, as large as the display leaves room for; a hidden window
                // (screenshots) is bound by no display and keeps the standard size.
                player::WindowSize size{720, 1280};
                if (const auto room = window.usableArea(); room && visible)
                    size = player::largestFitting(room->width, room->height, 9, 16);
                window.resize(size.width, size.height);
            } else {
                window.resize(1280, 720);
            }
        }
        const std::pair<bool, bool> wantedCursor{platform->cursorVisible(),
                                                 platform->cursorLocked()};
        if (cursor != wantedCursor) {
            cursor = wantedCursor;
            window.setCursor(wantedCursor.first, wantedCursor.second);
        }
    }

    void draw(engine::World& world) {
        const int w = window.width(), h = window.height();
        renderer.render(world, w, h, float(mouseX), mouseX < 0 ? -1.0f : float(h - mouseY));
    }
};

// The picture to take: after `at` seconds of play, and with a scenario not before its last
// command, so a script can bring the game to the screen it wants to show.
struct ShotState {
    std::filesystem::path path;
    double at = 1;
    player::Status result;
};

void takeShot(Presenter& presenter, engine::World& world, ShotState& shot) {
    presenter.followPlatform(world);
    // A resized window gets its new drawable only once the display has answered: a few polled,
    // swapped frames settle it before the picture.
    for (int i = 0; i < 3; ++i) {
        presenter.window.pollEvents();
        presenter.draw(world);
        presenter.window.swap();
    }
    if (auto* layout = world.service<engine::UiLayout>())
        layout->setScreenSize({float(presenter.window.width()), float(presenter.window.height())});
    presenter.draw(world);
    shot.result = presenter.window.screenshot(shot.path.string());
}

void setScreen(engine::World& world, int width, int height) {
    if (auto* layout = world.service<engine::UiLayout>())
        layout->setScreenSize({float(width), float(height)});
    if (auto* input = world.service<engine::Input>()) input->setScreenSize(width, height);
}

int finishShot(const ShotState& shot, int code) {
    if (!shot.result) {
        std::fprintf(stderr, "menagerie: screenshot: %s\n", shot.result.message().c_str());
        return 2;
    }
    return code;
}

// While the quit question is up the game stands still and sees only keys and buttons let go,
// so nothing stays held once it goes on.
player::InputFrame releasesOnly(const player::InputFrame& input) {
    player::InputFrame frame;
    frame.keysUp = input.keysUp;
    frame.mouse.x = input.mouse.x;
    frame.mouse.y = input.mouse.y;
    for (int b = 0; b < 3; ++b)
        frame.mouse.up[b] = input.mouse.up[b];
    for (const player::TouchEvent& t : input.touches)
        if (t.kind == player::TouchEvent::Kind::Up) frame.touches.push_back(t);
    return frame;
}

// Interactive play one displayed frame at a time: input fed before the engine's frames, a
// picture after them. The desktop calls it in a loop; the page once per animation frame.
class InteractivePlay {
  public:
    using Clock = std::chrono::steady_clock;

    InteractivePlay(std::unique_ptr<engine::Engine> engine, std::unique_ptr<Presenter> presenter)
        : engine_(std::move(engine)), presenter_(std::move(presenter)), last_(Clock::now()) {}

    // False once the player has quit.
    bool frame() {
        engine::World& world = engine_->world();
        const double step = world.time().frameStep;
        frameStart_ = Clock::now();
        const player::InputFrame input = presenter_->window.pollEvents();
        if (input.quitRequested) return false;
        presenter_->mouseX = input.mouse.x;
        presenter_->mouseY = input.mouse.y;
        presenter_->followPlatform(world);
        const int w = presenter_->window.width(), h = presenter_->window.height();
        if (prompt_.shown()) {
            const QuitPrompt::Answer answer = prompt_.handle(input, w, h);
            if (answer == QuitPrompt::Answer::Quit) return false;
            feedInput(world, releasesOnly(input), w, h);
            last_ = frameStart_;  // the time spent on the question is not caught up afterwards
        } else {
            if (onKeys_) onKeys_(input, w, h);
            feedInput(world, input, w, h);
            if (input.keyPressed("escape")) backKeyPending_ = true;

            // A stall (dragging the window, a debugger) counts as a quarter second at most.
            accumulated_ +=
                std::min(std::chrono::duration<double>(frameStart_ - last_).count(), 0.25);
            last_ = frameStart_;
            int steps = 0;
            while (accumulated_ >= step && steps < kMaxCatchUpSteps && !world.quitRequested()) {
                engine_->frame();
                accumulated_ -= step;
                ++steps;
            }
            if (steps == kMaxCatchUpSteps) accumulated_ = std::min(accumulated_, step);
            if (world.quitRequested()) {
                if (prompt_.onGameQuit(backKeyPending_)) return false;
                world.cancelQuit();
                accumulated_ = 0;
            }
            if (steps > 0) backKeyPending_ = false;
        }

        if (presenter_->sound) presenter_->sound->update(world);
        presenter_->draw(world);
        presenter_->renderer.drawQuitPrompt(prompt_, w, h);
        presenter_->window.swap();
        return true;
    }

    // When the next frame is due at the platform's target rate.
    Clock::time_point nextFrameDue() const {
        auto* platform = engine_->world().service<engine::Platform>();
        const int target = platform ? platform->targetFrameRate() : 60;
        if (target <= 0) return frameStart_;
        return frameStart_ + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(1.0 / target));
    }

    engine::Engine& engine() { return *engine_; }

    // Called with each frame's input (and the window's size) before the engine's frames run,
    // where the scene may be rebuilt: the gallery turns its pages so.
    void onKeys(std::function<void(const player::InputFrame&, int, int)> call) {
        onKeys_ = std::move(call);
    }

    void finish() {
        engine_->shutdown();
        if (presenter_->sound) presenter_->sound->stopAll();
    }

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Presenter> presenter_;
    QuitPrompt prompt_;
    double accumulated_ = 0;
    Clock::time_point last_;
    Clock::time_point frameStart_;
    bool backKeyPending_ = false;  // Esc went down and no frame has run since
    std::function<void(const player::InputFrame&, int, int)> onKeys_;
};

#ifdef __EMSCRIPTEN__
// The page owns the loop: one frame per animation frame, for as long as the page lives.
void playInteractively(std::unique_ptr<InteractivePlay> play) {
    answerPageQueriesFrom(&play->engine());
    emscripten_set_main_loop_arg(
        [](void* state) {
            auto* play = static_cast<InteractivePlay*>(state);
            if (play->frame()) return;
            emscripten_cancel_main_loop();
            answerPageQueriesFrom(nullptr);
            play->finish();
            delete play;
        },
        play.release(), 0, 0);
}
#else
void playInteractively(std::unique_ptr<InteractivePlay> play) {
    while (play->frame())
        std::this_thread::sleep_until(play->nextFrameDue());
    play->finish();
}
#endif

// The window's reason without its own "no display (...)" wrapping, which our line adds.
std::string displayProblem(std::string reason) {
    const std::string prefix = "no display (";
    if (reason.starts_with(prefix) && reason.ends_with(")"))
        reason = reason.substr(prefix.size(), reason.size() - prefix.size() - 1);
    return reason;
}

// A game that cannot start says why in its window too, for a few seconds or until the player
// presses a key, clicks or closes it; a screenshot run photographs the line instead.
void showProblem(Presenter& presenter, const std::string& problem,
                 const std::filesystem::path* shotPath) {
    constexpr auto kShown = std::chrono::seconds(6);
    const auto until = std::chrono::steady_clock::now() + kShown;
    while (true) {
        const player::InputFrame input = presenter.window.pollEvents();
        presenter.renderer.drawProblem(problem, presenter.window.width(),
                                       presenter.window.height());
        if (shotPath) {
            if (player::Status s = presenter.window.screenshot(shotPath->string()); !s)
                std::fprintf(stderr, "menagerie: %s\n", s.message().c_str());
            return;
        }
        presenter.window.swap();
        if (input.quitRequested || !input.keysDown.empty() ||
            input.mouse.pressed(player::MouseButton::Left) ||
            std::chrono::steady_clock::now() >= until)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

}  // namespace

int runPlayer(const AppOptions& options) {
    RunStart run;
    if (engine::Status s = prepareRun(options, false, run); !s) return cannotStart(s.message());
    run.engine.modelsArrived = modelsArrivedCheck();
    const engine::EngineOptions& eo = run.engine;

    const bool shooting = options.screenshot.has_value();
    auto presenter = std::make_unique<Presenter>();
    player::WindowOptions wo;
    wo.visible = !shooting;
    presenter->visible = wo.visible;
    wo.vsync = !shooting;
    if (player::Status s = presenter->window.open(wo); !s) {
        std::fprintf(stderr, "menagerie: no display (%s); use --headless\n",
                     displayProblem(s.message()).c_str());
        return 2;
    }
    if (player::Status s = presenter->renderer.init(); !s)
        return cannotStart("cannot draw: " + s.message());
    if (!shooting) {
        // Without a device the game plays silently; the player has said why in the log.
        static_cast<void>(presenter->audio.open());
        presenter->sound.emplace(presenter->audio);
    }

    ShotState shot;
    if (shooting) {
        shot.path = *options.screenshot;
        shot.at = std::max(0.0f, options.screenshotAt);
    }

    const auto makeEngine = [&eo, &presenter] {
        auto engine = startEngine(eo);
        if (engine)
            setScreen((*engine)->world(), presenter->window.width(), presenter->window.height());
        return engine;
    };

    if (run.script) {
        // Scenarios come here only to be photographed (without --screenshot they run headless).
        ScenarioRunner runner(makeEngine);
        if (engine::Status s = runner.start(); !s) return cannotStart(s.message());
        const int code = runner.run(*run.script);
        engine::World& world = runner.world();
        while (world.time().realTime + 1e-9 < shot.at && !world.quitRequested())
            runner.engine().frame();
        takeShot(*presenter, world, shot);
        runner.engine().shutdown();
        return finishShot(shot, code);
    }

    engine::Result<std::unique_ptr<engine::Engine>> started = makeEngine();
    if (!started) {
        showProblem(*presenter, started.message(), shooting ? &shot.path : nullptr);
        return cannotStart(started.message());
    }
    std::unique_ptr<engine::Engine> engine = std::move(*started);
    if (options.gallery) {
        std::vector<GalleryCell> cells;
        engine::Status s = buildGallery(engine->world(), presenter->window.width(),
                                        presenter->window.height(), options.galleryPage, cells);
        if (!s) return cannotStart(s.message());
    }
    if (shooting) {
        engine::World& world = engine->world();
        while (world.time().realTime + 1e-9 < shot.at && !world.quitRequested())
            engine->frame();
        takeShot(*presenter, world, shot);
        engine->shutdown();
        return finishShot(shot, 0);
    }
    auto play = std::make_unique<InteractivePlay>(std::move(engine), std::move(presenter));
    if (options.gallery) {
        // Page Down and Page Up turn the gallery's pages; past either end nothing changes.
        play->onKeys([world = &play->engine().world(), page = options.galleryPage](
                         const player::InputFrame& input, int w, int h) mutable {
            const int turn = input.keyPressed("pagedown") ? 1 : input.keyPressed("pageup") ? -1 : 0;
            if (turn == 0) return;
            std::vector<GalleryCell> cells;
            if (buildGallery(*world, w, h, page + turn, cells)) page += turn;
        });
    }
    // The page keeps playing after this returns: its loop owns the engine and the window.
    playInteractively(std::move(play));
    return 0;
}

}  // namespace app
