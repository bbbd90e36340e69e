// The stored settings as a service of the world, and the short way for behaviours to reach
// them: engine::settings().getInt("Mode").
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "engine/settings/settings_store.h"

namespace engine {

class Settings : public Service {
  public:
    explicit Settings(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {}
    SettingsStore& store() { return *store_; }

  private:
    std::unique_ptr<SettingsStore> store_;
};

// The store of the current world. A world without one gets an in-memory store (and a warning),
// so behaviours never meet a null store.
SettingsStore& settings();

}  // namespace engine
