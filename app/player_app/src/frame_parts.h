// The pieces one player frame is drawn from: the 3D view of the main camera, the screen
// canvases, the immediate labels, the minimap, the simulated ads and the help line. Each reads
// the world and draws; none of them changes game state.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/base/math.h"
#include "engine/core/world.h"
#include "engine/terrain/terrain.h"
#include "player/mat4.h"
#include "player/model_drawer.h"
#include "player/renderer2d.h"
#include "player/renderer3d.h"

namespace app::view {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Window pixels (origin top-left) of an engine rectangle given by its bottom-left-origin bounds.
inline player::Rect topLeftRect(Vec2 min, Vec2 max, float screenHeight) {
    return {min.x, screenHeight - max.y, max.x - min.x, max.y - min.y};
}

// A label placed in the world and projected onto the screen.
struct ScreenLabel {
    Vec2 center;  // window pixels, origin top-left
    std::string text;
    float pixelSize = 20;
    Color color = Color::white();
};

// What the 3D pass saw, for the passes drawn over it.
struct ViewResult {
    bool hasCamera = false;
    std::vector<ScreenLabel> labels;
};

// The main camera's view of every renderer in the world. The engine's frame is left-handed
// (x right, y up, z forward) and the toolkit's right-handed, so the projection mirrors x; the
// built-in shapes are symmetric in x, so mirroring them as well keeps their winding front-facing.
class ModelView;

class SceneDrawer {
  public:
    SceneDrawer(player::Renderer3D& renderer, player::ModelDrawer& models);
    ~SceneDrawer();
    ViewResult draw(engine::World& world, int width, int height);

  private:
    struct TerrainMesh {
        player::MeshHandle mesh;
        int resolution = 0;
        Vec3 origin;
        float firstSample = 0, lastSample = 0;
        bool seen = false;
    };
    player::MeshHandle terrainMesh(const engine::Terrain& terrain);

    player::Renderer3D& renderer_;
    player::ModelDrawer& modelDrawer_;
    std::unique_ptr<ModelView> models_;
    std::map<const engine::Terrain*, TerrainMesh> terrains_;
};

// Every active element of the screen canvases, back to front. `mouse` is in bottom-left-origin
// pixels (negative for none), for the hover tint.
void drawCanvases(player::Renderer2D& r2d, engine::World& world, int width, int height, Vec2 mouse);
void drawImmediateLabels(player::Renderer2D& r2d, engine::World& world, int height);
void drawWorldLabels(player::Renderer2D& r2d, const std::vector<ScreenLabel>& labels);
void drawMinimaps(player::Renderer2D& r2d, engine::World& world, int width, int height);
void drawHelpLine(player::Renderer2D& r2d, engine::World& world, int width, int height);

// Where the simulated ads sit on the screen, in window pixels (origin top-left).
struct AdLayout {
    struct View {
        engine::AdFormat format = engine::AdFormat::Banner;
        std::string unit;
        player::Rect rect;
    };
    std::optional<engine::FullscreenAdOnScreen> fullscreen;
    player::Rect fullscreenRect, closeButton;
    std::vector<View> views;  // visible and loaded ones only
};
AdLayout layoutAds(const engine::AdScreenState& screen, int width, int height);
void drawAds(player::Renderer2D& r2d, const AdLayout& layout);

enum class AdHit { None, Close, Fullscreen, View };
// What a click at this window point (origin top-left) lands on; for View, `view` says which.
AdHit adHitAt(const AdLayout& layout, Vec2 point, const AdLayout::View** view = nullptr);

inline bool rectContains(const player::Rect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

}  // namespace app::view
