// A world with the UI and graphics services, and helpers to build canvases and elements.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics.h"
#include "engine/ui/ui.h"

namespace uitest {

// Collects codec errors instead of reporting them to a loader.
struct CollectingReader : engine::FieldReader {
    // Kept in the order reported, so tests can check messages by index.
    std::vector<std::string> errors;
    // Object references never resolve here, so this reader suits only fields that don't point at
    // scene objects.
    engine::GameObject* resolveObject(const engine::Json&) override { return nullptr; }
    void error(std::string message) override { errors.push_back(std::move(message)); }
};

// Registers the UI and graphics services before a test creates its first object, and keeps a
// reference to each so tests can drive them directly.
class UiWorld : public ::testing::Test {
  protected:
    // Derived fixtures pass options here when they need another time step; the world reads them as
    // it is built, before a derived constructor's body runs.
    explicit UiWorld(engine::WorldOptions options = {})
        : world(options),
          layout(world.addService(std::make_unique<engine::UiLayout>())),
          tweens(world.addService(std::make_unique<engine::Tweens>())),
          gui(world.addService(std::make_unique<engine::ImmediateGui>())),
          materials(world.addService(std::make_unique<engine::MaterialLibrary>())),
          renderSettings(world.addService(std::make_unique<engine::RenderSettings>())) {}

    // The name comes from the sort order, so two canvases with the same order share a name.
    engine::GameObject& canvas(int sortOrder = 0, float match = 0.5f) {
        engine::GameObject& o = world.createObject("Canvas" + std::to_string(sortOrder));
        auto& c = o.add<engine::Canvas>();
        c.sortOrder = sortOrder;
        c.match = match;
        return o;
    }

    // Anchors and pivot keep UiRect's defaults, which place the position relative to the parent's
    // centre; tests needing others set them on the returned reference.
    engine::UiRect& element(engine::GameObject& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 position = {0, 0}) {
        engine::GameObject& o = world.createObject(std::move(name), &parent);
        auto& r = o.add<engine::UiRect>();
        r.sizeDelta = size;
        r.anchoredPosition = position;
        return r;
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            world.tick();
    }

    // Must stay declared before the references: members are initialised in declaration order, and
    // each reference comes from a call on world.
    engine::World world;
    engine::UiLayout& layout;
    engine::Tweens& tweens;
    engine::ImmediateGui& gui;
    engine::MaterialLibrary& materials;
    engine::RenderSettings& renderSettings;
};

// A pointer a test moves by hand: each frame it reports what was set for that frame.
struct ScriptedPointer : engine::PointerSource {
    // These mark the frame in which the pointer goes down or up, not whether it is being held.
    // Nothing here clears them, so the test must do so between ticks.
    bool down = false, up = false;
    engine::Vec2 position;
    bool pointerDown() const override { return down; }
    bool pointerUp() const override { return up; }
    engine::Vec2 pointerPosition() const override { return position; }
};

}  // namespace uitest
