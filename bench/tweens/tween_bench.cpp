// A thousand running tweens advanced by one 1/60 s frame (goal: well under 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace {

struct TweenScene {
    engine::World world;
    engine::Tweens& tweens = world.addService(std::make_unique<engine::Tweens>());

    explicit TweenScene(int count) {
        const engine::Ease eases[] = {engine::Ease::Linear, engine::Ease::OutBack,
                                      engine::Ease::InOutQuad, engine::Ease::Flash};
        for (int i = 0; i < count; ++i) {
            engine::GameObject& o = world.createObject("Tweened");
            auto& image = o.add<engine::Image>();
            auto& rect = o.add<engine::UiRect>();
            // Long durations: every tween is still running when the timing ends.
            const engine::Ease ease = eases[i % 4];
            switch (i % 4) {
                case 0:
                    tweens.fillAmount(image, 0, 1e6f).ease(ease);
                    break;
                case 1:
                    tweens.scale(o, {2, 2, 2}, 1e6f).ease(ease);
                    break;
                case 2:
                    tweens.anchoredPosition(rect, {300, 40}, 1e6f).ease(ease);
                    break;
                default:
                    tweens.rotateZ(o, 360, 1e6f).ease(ease);
                    break;
            }
        }
        world.tick();  // tweens begin moving from the frame after they are made
    }
};

void TweensAdvancedOneFrame(benchmark::State& state) {
    TweenScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.tweens.frameUpdate(scene.world);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TweensAdvancedOneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same inside a whole world frame, for what a frame costs with nothing else in it.
void WorldFrameWithTweens(benchmark::State& state) {
    TweenScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.world.tick();
}
BENCHMARK(WorldFrameWithTweens)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
