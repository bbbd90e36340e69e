// The desktop player's main loop: the engine's fixed frames under the display's rate, or, for
// screenshots, as fast as they come in a hidden window until the moment of the shot.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "bridges.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/runtime/engine.h"
#include "engine/ui/layout.h"
#include "engine_setup.h"
#include "gallery.h"
#include "headless/runner.h"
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

    // Portrait or landscape as the platform asks (only a change resizes, so the user may drag
    // the window to any size in between), and the pointer's visibility and lock.
    void followPlatform(engine::World& world) {
        auto* platform = world.service<engine::Platform>();
        if (!platform) return;
        const engine::ScreenOrientation wanted = platform->orientation();
        if (orientation != wanted) {
            orientation = wanted;
            if (wanted == engine::ScreenOrientation::Portrait)
                window.resize(720, 1280);
            else
                window.resize(1280, 720);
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
    return frame;
}

// Frames at the display's rate, input fed before them, a picture after them.
void playInteractively(engine::Engine& engine, Presenter& presenter) {
    using Clock = std::chrono::steady_clock;
    engine::World& world = engine.world();
    const double step = world.time().frameStep;
    double accumulated = 0;
    Clock::time_point last = Clock::now();
    QuitPrompt prompt;
    bool backKeyPending = false;  // Esc went down and no frame has run since
    while (true) {
        const Clock::time_point frameStart = Clock::now();
        const player::InputFrame input = presenter.window.pollEvents();
        if (input.quitRequested) break;
        presenter.mouseX = input.mouse.x;
        presenter.mouseY = input.mouse.y;
        presenter.followPlatform(world);
        const int w = presenter.window.width(), h = presenter.window.height();
        if (prompt.shown()) {
            const QuitPrompt::Answer answer = prompt.handle(input, w, h);
            if (answer == QuitPrompt::Answer::Quit) break;
            feedInput(world, releasesOnly(input), w, h);
            last = frameStart;  // the time spent on the question is not caught up afterwards
        } else {
            feedInput(world, input, w, h);
            if (input.keyPressed("escape")) backKeyPending = true;

            // A stall (dragging the window, a debugger) counts as a quarter second at most.
            accumulated += std::min(std::chrono::duration<double>(frameStart - last).count(), 0.25);
            last = frameStart;
            int steps = 0;
            while (accumulated >= step && steps < kMaxCatchUpSteps && !world.quitRequested()) {
                engine.frame();
                accumulated -= step;
                ++steps;
            }
            if (steps == kMaxCatchUpSteps) accumulated = std::min(accumulated, step);
            if (world.quitRequested()) {
                if (prompt.onGameQuit(backKeyPending)) break;
                world.cancelQuit();
                accumulated = 0;
            }
            if (steps > 0) backKeyPending = false;
        }

        if (presenter.sound) presenter.sound->update(world);
        presenter.draw(world);
        presenter.renderer.drawQuitPrompt(prompt, w, h);
        presenter.window.swap();

        auto* platform = world.service<engine::Platform>();
        const int target = platform ? platform->targetFrameRate() : 60;
        if (target > 0)
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(1.0 / target)));
    }
}

// The window's reason without its own "no display (...)" wrapping, which our line adds.
std::string displayProblem(std::string reason) {
    const std::string prefix = "no display (";
    if (reason.starts_with(prefix) && reason.ends_with(")"))
        reason = reason.substr(prefix.size(), reason.size() - prefix.size() - 1);
    return reason;
}

}  // namespace

int runPlayer(const AppOptions& options) {
    RunStart run;
    if (engine::Status s = prepareRun(options, false, run); !s) return cannotStart(s.message());
    const engine::EngineOptions& eo = run.engine;

    const bool shooting = options.screenshot.has_value();
    Presenter presenter;
    player::WindowOptions wo;
    wo.visible = !shooting;
    wo.vsync = !shooting;
    if (player::Status s = presenter.window.open(wo); !s) {
        std::fprintf(stderr, "menagerie: no display (%s); use --headless\n",
                     displayProblem(s.message()).c_str());
        return 2;
    }
    if (player::Status s = presenter.renderer.init(); !s)
        return cannotStart("cannot draw: " + s.message());
    if (!shooting) {
        // Without a device the game plays silently; the player has said why in the log.
        static_cast<void>(presenter.audio.open());
        presenter.sound.emplace(presenter.audio);
    }

    ShotState shot;
    if (shooting) {
        shot.path = *options.screenshot;
        shot.at = std::max(0.0f, options.screenshotAt);
    }

    const auto makeEngine = [&eo, &presenter] {
        auto engine = startEngine(eo);
        if (engine)
            setScreen((*engine)->world(), presenter.window.width(), presenter.window.height());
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
        takeShot(presenter, world, shot);
        runner.engine().shutdown();
        return finishShot(shot, code);
    }

    engine::Result<std::unique_ptr<engine::Engine>> started = makeEngine();
    if (!started) return cannotStart(started.message());
    std::unique_ptr<engine::Engine> engine = std::move(*started);
    if (options.gallery) {
        std::vector<GalleryCell> cells;
        engine::Status s = buildGallery(engine->world(), presenter.window.width(),
                                        presenter.window.height(), cells);
        if (!s) return cannotStart(s.message());
    }
    if (shooting) {
        engine::World& world = engine->world();
        while (world.time().realTime + 1e-9 < shot.at && !world.quitRequested())
            engine->frame();
        takeShot(presenter, world, shot);
        engine->shutdown();
        return finishShot(shot, 0);
    }
    playInteractively(*engine, presenter);
    engine->shutdown();
    presenter.sound->stopAll();
    return 0;
}

}  // namespace app
