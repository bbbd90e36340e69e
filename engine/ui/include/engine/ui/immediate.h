// Immediate-mode interface: behaviours that draw each frame register a drawing function here;
// once per frame, when the interface draws (after the after-frame calls), each function of an
// active and enabled behaviour fills the label list, which the player then draws. The list is
// emptied at the start of every frame. Owns the list and the registrations only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"

namespace engine {

// Screen pixels, origin at the bottom-left like every other UI coordinate.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct GuiLabel {
    GuiRect rect;
    std::string text;
    float fontSize = 24;
    Color color = Color::white();
    TextAlignment anchor;
};

class ImmediateGui : public Service {
  public:
    using DrawFunction = std::function<void(ImmediateGui&)>;

    void label(GuiRect rect, std::string text, float fontSize = 24, Color color = Color::white(),
               TextAlignment anchor = {});
    const std::vector<GuiLabel>& labels() const { return labels_; }

    // One drawing function per behaviour: adding again replaces it. It is skipped while the
    // behaviour is disabled or inactive and dropped once the behaviour is destroyed.
    void add(Behaviour& owner, DrawFunction draw);
    void remove(const Behaviour& owner);
    std::size_t registeredCount() const { return entries_.size(); }

    void frameStart(World&) override { labels_.clear(); }
    void frameEnd(World&) override { draw(); }
    void draw();

  private:
    struct Entry {
        Handle owner;
        DrawFunction draw;
    };
    std::vector<GuiLabel> labels_;
    std::vector<Entry> entries_;
};

}  // namespace engine
