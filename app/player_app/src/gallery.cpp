#include "gallery.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/graphics/graphics.h"
#include "engine/ui/widgets.h"

namespace app {
namespace {

struct Cell {
    std::string model;  // path under the content folder
    std::string clip;   // empty: the rest pose of a model without clips
    std::string look;   // a coat from models/skins/, empty for the model's own
};

// A cell's size on the screen, about: the page holds as many as fit the window.
constexpr int kCellPixelsWide = 180;
constexpr int kCellPixelsHigh = 175;
// Each model turned to show its flank and tipped toward the camera, as a player mostly sees it.
constexpr float kTurn = 35;
constexpr float kTip = 18;
constexpr float kLabelPixels = 13;

// Every model file with its clips and looks, in file order.
engine::Result<std::vector<Cell>> listCells(engine::ModelLibrary& library) {
    const std::filesystem::path folder = library.contentRoot() / "models";
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".glb")
            files.push_back("models/" + entry.path().filename().string());
    }
    if (files.empty()) {
        return engine::Status::failure("gallery: no model files in " + folder.string());
    }
    std::sort(files.begin(), files.end());
    std::vector<Cell> cells;
    for (const std::string& file : files) {
        auto model = library.model(file);
        std::vector<Cell> row;
        if (model) {
            for (const std::string& clip : (*model)->clipNames())
                row.push_back({file, clip, ""});
        }
        if (row.empty()) row.push_back({file, "", ""});  // unreadable (a stand-in) or without clips
        // Each other look of the model (models/skins/<model>_<look>.png) in its first clip.
        const std::string stem = std::filesystem::path(file).stem().string();
        std::vector<std::string> looks;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "skins", ec)) {
            const std::string name = entry.path().stem().string();
            if (entry.path().extension() == ".png" && name.rfind(stem + "_", 0) == 0)
                looks.push_back(name.substr(stem.size() + 1));
        }
        std::sort(looks.begin(), looks.end());
        const std::string firstClip = row.front().clip;
        for (const std::string& look : looks)
            row.push_back({file, firstClip, look});
        cells.insert(cells.end(), row.begin(), row.end());
    }
    return cells;
}

void addLabel(engine::World& world, const std::string& text, engine::Vec3 at, float size) {
    engine::GameObject& label = world.createObject("Label");
    label.setPosition(at);
    auto& words = label.add<engine::WorldText>();
    words.text = text;
    words.size = size;
}

}  // namespace

engine::Status buildGallery(engine::World& world, int screenWidth, int screenHeight, int page,
                            std::vector<GalleryCell>& cells) {
    auto* library = world.service<engine::ModelLibrary>();
    if (!library) return engine::Status::failure("gallery: no model library");
    engine::Result<std::vector<Cell>> listed = listCells(*library);
    if (!listed) return listed.status();
    const std::vector<Cell>& all = *listed;

    const int columns = std::max(1, screenWidth / kCellPixelsWide);
    const int rows = std::max(1, screenHeight / kCellPixelsHigh);
    const int perPage = columns * rows;
    const int pages = int((all.size() + std::size_t(perPage) - 1) / std::size_t(perPage));
    if (page < 1 || page > pages) {
        return engine::Status::failure(
            "gallery: no page " + std::to_string(page) + "; there " +
            (pages == 1 ? "is 1 page" : "are " + std::to_string(pages) + " pages"));
    }
    world.clearScene();

    // The cells in metres: one wide, as high as the window's share gives; the page fills the
    // window with a margin, and each cell's place on the screen follows from it.
    const float cellWidth = 1;
    const float cellHeight =
        (float(screenHeight) / float(rows)) / (float(screenWidth) / float(columns));
    const float pixelsPerMetre = std::min(float(screenWidth) * 0.97f / (float(columns) * cellWidth),
                                          float(screenHeight) * 0.97f / (float(rows) * cellHeight));
    const float halfHeight = float(screenHeight) * 0.5f / pixelsPerMetre;
    const float distance = 30;
    // A label's size: the drawer's pixels for a size at this distance and scale.
    const float labelSize = 2 * distance * kLabelPixels / pixelsPerMetre;
    const float lineHeight = kLabelPixels * 1.25f / pixelsPerMetre;

    const std::size_t first = std::size_t(page - 1) * std::size_t(perPage);
    const std::size_t last = std::min(all.size(), first + std::size_t(perPage));
    for (std::size_t i = first; i < last; ++i) {
        const Cell& cell = all[i];
        const int r = int(i - first) / columns, c = int(i - first) % columns;
        // From the screen's middle to the cell's left edge, in metres: the camera looks along
        // -z, so the world's +x is the screen's left.
        const float left = (float(c) - float(columns) * 0.5f) * cellWidth;
        const float centreX = -(left + cellWidth * 0.5f);
        const float top = (float(rows) * 0.5f - float(r)) * cellHeight;
        const int lines = cell.look.empty() ? 1 : 2;
        // The model's room: the cell below its label, with a margin.
        const float roomTop = top - lineHeight * (float(lines) + 0.3f);
        const float roomBottom = top - cellHeight + 0.06f * cellWidth;
        const engine::Vec3 middle{centreX, (roomTop + roomBottom) * 0.5f, 0};
        const float room = std::min(cellWidth * 0.9f, roomTop - roomBottom);

        engine::GameObject& object = world.createObject(cell.model + " " + cell.clip);
        object.setPositionAndRotation(middle, engine::Quat::euler({kTip, 0, 0}));
        if (!cell.clip.empty()) {
            // One state, the clip's own: the renderer plays it, looping.
            auto& animator = object.add<engine::Animator>();
            animator.states.push_back({cell.clip, std::nullopt});
            animator.defaultState = cell.clip;
        }
        auto& renderer = object.add<engine::ModelRenderer>();
        renderer.loops = {cell.clip};
        renderer.fade = 0;
        renderer.yaw = kTurn;
        if (!cell.look.empty()) {
            // A material of its own whose main texture is the coat image, as content gives it.
            auto* materials = world.service<engine::MaterialLibrary>();
            const std::string name = "Gallery " + cell.model + " " + cell.look;
            if (materials) {
                const std::string stem = std::filesystem::path(cell.model).stem().string();
                materials->addTexture(name).image =
                    "models/skins/" + stem + "_" + cell.look + ".png";
                materials->addMaterial(name).setMainTexture(engine::TextureRef(name));
                renderer.material = engine::MaterialRef(name);
            }
        }
        if (engine::Status s = renderer.setModel(cell.model); !s) {
            engine::logError("{}; the gallery shows a stand-in", s.message());
        }
        // Scaled so that it fits its room however a clip turns it (its rest pose's diagonal),
        // a jump leaving it room above; its middle on the room's middle. A model that cannot be
        // read stands in as a box of a metre.
        const engine::ModelBounds b = renderer.asset()
                                          ? renderer.asset()->bounds
                                          : engine::ModelBounds{{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}};
        // A skinned model's clips may reach past its rest pose (arms flung out as it falls).
        const bool skinned = renderer.asset() && !renderer.asset()->skins.empty();
        const float reach = b.size().length() * (skinned ? 1.25f : 1.0f);
        const float scale = room / std::max(reach, 1e-3f);
        renderer.scale = {scale, scale, scale};
        renderer.offset = engine::Quat::angleAxis(kTurn, engine::Vec3::up()) *
                          ((b.min + b.max) * (-0.5f * scale));

        std::string name = std::filesystem::path(cell.model).stem().string();
        addLabel(world, cell.clip.empty() ? name : name + ": " + cell.clip,
                 {centreX, top - lineHeight * 0.75f, 0}, labelSize);
        if (!cell.look.empty())
            addLabel(world, cell.look, {centreX, top - lineHeight * 1.75f, 0}, labelSize);

        GalleryCell placed;
        placed.model = cell.model;
        placed.clip = cell.clip;
        placed.look = cell.look;
        placed.x = int(std::lround(float(screenWidth) * 0.5f + left * pixelsPerMetre));
        placed.y = int(std::lround(float(screenHeight) * 0.5f - top * pixelsPerMetre));
        placed.width = int(cellWidth * pixelsPerMetre);
        placed.height = int(cellHeight * pixelsPerMetre);
        cells.push_back(placed);
    }

    engine::GameObject& eye = world.createObject("Gallery Camera");
    eye.setPositionAndRotation({0, 0, distance}, engine::Quat::euler({0, 180, 0}));
    auto& camera = eye.add<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = halfHeight;
    camera.far = distance * 2;
    camera.clearColor = {0.55f, 0.62f, 0.70f, 1};
    engine::logInfo("gallery: page {} of {}", page, pages);
    for (const GalleryCell& cell : cells) {
        engine::logInfo("gallery: {} \"{}\"{} in {} {} {} {}", cell.model, cell.clip,
                        cell.look.empty() ? "" : " look " + cell.look, cell.x, cell.y, cell.width,
                        cell.height);
    }
    return engine::Status::success();
}

}  // namespace app
