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

}  // namespace

engine::Status buildGallery(engine::World& world, int screenWidth, int screenHeight,
                            std::vector<GalleryCell>& cells) {
    auto* library = world.service<engine::ModelLibrary>();
    if (!library) return engine::Status::failure("gallery: no model library");
    const std::filesystem::path folder = library->contentRoot() / "models";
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

    world.clearScene();
    // Rows of models, a column for each of a model's clips; cells as wide as the largest model.
    float cellSize = 1.0f;
    std::vector<std::vector<Cell>> rows;
    for (const std::string& file : files) {
        auto model = library->model(file);
        std::vector<Cell> row;
        if (model) {
            const engine::Vec3 size = (*model)->bounds.size();
            cellSize = std::max({cellSize, size.x * 1.3f, size.y * 1.1f, size.z * 1.3f});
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
        rows.push_back(std::move(row));
    }
    std::size_t columns = 1;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());

    // An orthographic camera from the front (models face +z, so the engine's +x is the screen's
    // left) fitting the grid with a margin: each cell's place on the screen follows from it.
    const float rowHeight = cellSize * 1.5f;  // room above for a jump
    const float gridWidth = float(columns) * cellSize, gridHeight = float(rows.size()) * rowHeight;
    const float aspect = float(screenWidth) / float(std::max(screenHeight, 1));
    const float halfHeight = 0.55f * std::max(gridHeight, gridWidth / aspect);
    const float pixelsPerMetre = float(screenHeight) * 0.5f / halfHeight;
    const engine::Vec3 centre{0, gridHeight * 0.5f, 0};

    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Cell& cell = rows[r][c];
            const engine::Vec3 feet{(float(c) - float(columns - 1) * 0.5f) * cellSize,
                                    float(rows.size() - 1 - r) * rowHeight, 0};
            engine::GameObject& object = world.createObject(cell.model + " " + cell.clip);
            object.setPosition(feet);
            if (!cell.clip.empty()) {
                // One state, the clip's own: the renderer plays it, looping.
                auto& animator = object.add<engine::Animator>();
                animator.states.push_back({cell.clip, std::nullopt});
                animator.defaultState = cell.clip;
            }
            auto& renderer = object.add<engine::ModelRenderer>();
            renderer.loops = {cell.clip};
            renderer.fade = 0;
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
            engine::GameObject& label = world.createObject("Label", &object);
            label.setLocalPosition({0, rowHeight * 0.92f, 0});
            auto& text = label.add<engine::WorldText>();
            std::string name = std::filesystem::path(cell.model).stem().string();
            text.text = cell.clip.empty() ? name : name + ": " + cell.clip;
            if (!cell.look.empty()) text.text += " (" + cell.look + ")";
            text.size = cellSize * 0.1f;

            GalleryCell placed;
            placed.model = cell.model;
            placed.clip = cell.clip;
            placed.look = cell.look;
            const float left =
                float(screenWidth) * 0.5f - (feet.x + cellSize * 0.5f - centre.x) * pixelsPerMetre;
            const float top =
                float(screenHeight) * 0.5f - (feet.y + rowHeight - centre.y) * pixelsPerMetre;
            placed.x = int(left);
            placed.y = int(top);
            placed.width = int(cellSize * pixelsPerMetre);
            placed.height = int(rowHeight * pixelsPerMetre);
            cells.push_back(placed);
        }
    }

    engine::GameObject& eye = world.createObject("Gallery Camera");
    eye.setPositionAndRotation(centre + engine::Vec3{0, 0, cellSize * 4 + 10},
                               engine::Quat::euler({0, 180, 0}));
    auto& camera = eye.add<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = halfHeight;
    camera.far = cellSize * 8 + 40;
    camera.clearColor = {0.55f, 0.62f, 0.70f, 1};
    for (const GalleryCell& cell : cells) {
        engine::logInfo("gallery: {} \"{}\"{} in {} {} {} {}", cell.model, cell.clip,
                        cell.look.empty() ? "" : " look " + cell.look, cell.x, cell.y, cell.width,
                        cell.height);
    }
    return engine::Status::success();
}

}  // namespace app
