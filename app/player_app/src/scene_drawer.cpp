// The 3D pass: camera, sky and fog from the scene's render settings, then every visible
// renderer walked through the hierarchy so an animal's pose bends its body and legs (or, for
// a model, its clips move its skeleton), with a soft shadow under every character.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/graphics/graphics.h"
#include "engine/physics_components/physics_components.h"
#include "engine/ui/widgets.h"
#include "frame_parts.h"
#include "model_view.h"

namespace app::view {
namespace {

using engine::Quat;
using player::Mat4;

// Used twice on what is drawn through it: once in the projection and once in the model matrix. Two
// reflections cancel in the winding, so front faces stay front faces while the picture gets the x
// flip it needs.
const Mat4 kMirrorX = Mat4::scaling({-1, 1, 1});

player::Primitive primitiveOf(engine::MeshShape shape) {
    switch (shape) {
        case engine::MeshShape::Box:
            return player::Primitive::Box;
        case engine::MeshShape::Sphere:
            return player::Primitive::Sphere;
        case engine::MeshShape::Capsule:
            return player::Primitive::Capsule;
        case engine::MeshShape::Cylinder:
            return player::Primitive::Cylinder;
        case engine::MeshShape::Plane:
            return player::Primitive::Plane;
        case engine::MeshShape::Cone:
            return player::Primitive::Cone;
    }
    // Reached only by a value outside the listed shapes; a box is drawn then.
    return player::Primitive::Box;
}

player::PatternKind patternOf(engine::Pattern p) {
    switch (p) {
        case engine::Pattern::None:
            return player::PatternKind::None;
        case engine::Pattern::Stripes:
            return player::PatternKind::Stripes;
        case engine::Pattern::Spots:
            return player::PatternKind::Spots;
        case engine::Pattern::Checker:
            return player::PatternKind::Checker;
    }
    return player::PatternKind::None;
}

// Alpha is multiplied as well, so a half-transparent texture makes an opaque material translucent.
Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A material's look: its colour, tinted by its main texture, whose pattern wins when it has one.
struct Look {
    Color color = Color::white();
    player::Pattern pattern;
};

// Without a material the fallback colour is used with a default pattern. Otherwise the fallback is
// ignored, and a main texture multiplies into the colour and replaces the material's pattern and
// second colour together.
Look lookOf(const engine::Material* material, Color fallback, float patternScale) {
    Look look;
    if (!material) {
        look.color = fallback;
        return look;
    }
    look.color = material->color();
    look.pattern = {patternOf(material->pattern()), material->color2(), patternScale};
    if (const engine::Texture* texture = material->mainTexture().get()) {
        look.color = multiply(look.color, texture->color);
        look.pattern = {patternOf(texture->pattern), texture->color2, patternScale};
    }
    return look;
}

// Both projection and viewProjection already contain the x mirror; view does not.
struct CameraSetup {
    Mat4 view, projection, viewProjection;
    Vec3 eye;
    float far = 1000;
    Color clear;
};

// Gives nothing when the world has no main camera, which draw treats as a frame of sky alone.
std::optional<CameraSetup> mainCamera(const engine::World& world, int width, int height) {
    engine::Camera* camera = engine::Cameras::main(world);
    if (!camera) return std::nullopt;
    const engine::GameObject& object = camera->gameObject();
    CameraSetup setup;
    setup.eye = object.position();
    setup.view = Mat4::cameraView(setup.eye, object.rotation());
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    // Near is kept above zero and far beyond near, so the depth range cannot collapse: 0 and 0
    // become 0.01 and 0.11.
    const float nearZ = std::max(camera->near, 0.01f);
    const float farZ = std::max(camera->far, nearZ + 0.1f);
    Mat4 projection;
    if (camera->orthographic) {
        // The size is half the visible height: 5 in a 16:9 window shows 5 units up and down and
        // about 8.9 to each side.
        const float h = std::max(camera->orthographicSize, 0.01f);
        projection = Mat4::orthographic(-h * aspect, h * aspect, -h, h, nearZ, farZ);
    } else {
        // The clamp keeps the angle away from 0 and 180 degrees, where a perspective projection
        // breaks down.
        projection =
            Mat4::perspective(std::clamp(camera->fieldOfView, 1.0f, 170.0f), aspect, nearZ, farZ);
    }
    // The mirror stands on the left, so it acts after the projection and flips only the horizontal
    // result.
    setup.projection = kMirrorX * projection;
    setup.viewProjection = setup.projection * setup.view;
    setup.far = farZ;
    setup.clear = camera->clearColor;
    return setup;
}

Vec3 translationOf(const Mat4& m) {
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

// The body's pose: raised by the jump, pushed and tipped forward by a lunge, rolled on its side
// when lying down.
Mat4 bodyPose(const engine::Pose& pose) {
    // A full jump lifts the body by 0.8; a full lunge moves it 0.35 forward and tips it 12
    // degrees; a full lie rolls it 90 degrees. The rotation is applied before the lift, so lying
    // down does not turn the jump sideways.
    const Vec3 lift{0, pose.jump * 0.8f, pose.lunge * 0.35f};
    const Quat roll = Quat::angleAxis(pose.lie * 90.0f, Vec3::forward());
    const Quat pitch = Quat::angleAxis(pose.lunge * 12.0f, Vec3::right());
    return Mat4::translation(lift) * Mat4::rotation(roll * pitch);
}

// Legs swing in diagonal pairs: the first and last together, the middle two against them.
float legPhase(int legIndex) {
    // Legs 0 to 3 get +1, -1, -1, +1, and the pattern repeats from leg 4.
    return (legIndex % 4 == 0 || legIndex % 4 == 3) ? 1.0f : -1.0f;
}

// Only the first three letters count, and case matters; a shorter name simply does not match.
bool isLegName(std::string_view name) {
    return name.substr(0, 3) == "Leg";
}

// A mesh put off until the opaque ones are drawn. The distance runs from the eye to the model's
// origin, not to its nearest surface.
struct Translucent {
    player::MeshHandle mesh;
    Mat4 model;
    Color color;
    float distance;
};

// References to the locals of one SceneDrawer::draw call, so it must not outlive that call.
struct WalkContext {
    const CameraSetup& camera;
    player::Renderer3D& renderer;
    std::vector<Translucent>& translucent;
    std::vector<ScreenLabel>& labels;
    int width, height;
};

// What an animated object hands down to its descendants. It is passed by value, so a change
// reaches only the subtree below, but legCounter points to one shared count, so the legs of one
// body are numbered in a single sequence.
struct PoseContext {
    bool animated = false;
    engine::Pose pose;
    int* legCounter = nullptr;
};

// Fixed burst directions, so a burst looks the same every time.
constexpr std::array<Vec3, 8> kBurst{{{1, 0.6f, 0},
                                      {-1, 0.5f, 0.2f},
                                      {0.2f, 0.8f, 1},
                                      {-0.3f, 0.7f, -1},
                                      {0.7f, 1.2f, 0.7f},
                                      {-0.7f, 1.0f, -0.6f},
                                      {0.6f, 0.3f, -0.8f},
                                      {-0.6f, 0.4f, 0.8f}}};

// Sorts by alpha: nearly invisible meshes are dropped, translucent ones are queued, and opaque
// ones are drawn at once. Queuing matters because blending needs whatever lies behind to be in the
// picture already.
void drawMesh(WalkContext& ctx, player::MeshHandle mesh, const Mat4& model, Color color,
              player::Pattern pattern) {
    if (color.a <= 0.001f) return;
    if (color.a < 1.0f) {
        ctx.translucent.push_back(
            {mesh, model, color, distance(translationOf(model), ctx.camera.eye)});
        return;
    }
    ctx.renderer.draw(mesh, model, color, pattern);
}

void drawParticles(WalkContext& ctx, const engine::ParticleEffect& effect, const Mat4& world) {
    if (!effect.isPlaying()) return;
    // As t goes from 0 to 1 the spheres fly out from 0.2 to 1.3 times the effect's size and shrink
    // from 0.28 to about 0.11 of it, but never below 0.05.
    const float t = effect.progress();
    const float reach = effect.size * (0.2f + 1.1f * t);
    const float ball = std::max(0.05f, effect.size * 0.28f * (1.0f - 0.6f * t));
    Color color = effect.color;
    // Full strength until t reaches 0.15, then a steady fade to 15% at t = 1.
    color.a *= std::clamp(1.15f - t, 0.0f, 1.0f);
    const Vec3 centre = translationOf(world);
    const player::MeshHandle sphere = ctx.renderer.builtin(player::Primitive::Sphere);
    for (Vec3 direction : kBurst) {
        // The directions differ in length; normalising them puts the spheres at one common
        // distance.
        const Vec3 p = centre + direction.normalized() * reach;
        drawMesh(ctx, sphere, Mat4::trs(p, Quat::identity(), Vec3{ball, ball, ball}), color, {});
    }
}

void projectLabel(WalkContext& ctx, const engine::WorldText& text, const Mat4& world) {
    if (text.text.empty()) return;
    const Vec3 p = translationOf(world);
    const Vec3 inView = ctx.camera.view.transformPoint(p);
    if (inView.z > -0.05f) return;  // behind the camera
    const Vec3 ndc = ctx.camera.viewProjection.transformPoint(p);
    if (std::fabs(ndc.x) > 1.2f || std::fabs(ndc.y) > 1.2f) return;
    const float distanceAhead = -inView.z;
    const float projectedScale = std::fabs(ctx.camera.projection.at(1, 1)) * 0.5f * ctx.height;
    // Text is never drawn below a readable size, so a label further off than that size allows
    // fades out over its last halving and is then left out: far labels would otherwise pile up
    // at the horizon at the smallest size, one over the other.
    constexpr float kSmallest = 12.0f;
    const float trueSize = text.size * 0.5f * projectedScale / distanceAhead;
    if (trueSize <= kSmallest * 0.5f) return;
    ScreenLabel label;
    label.center = {(ndc.x * 0.5f + 0.5f) * ctx.width, (0.5f - ndc.y * 0.5f) * ctx.height};
    label.text = text.text;
    label.pixelSize = std::clamp(trueSize, kSmallest, 72.0f);
    label.color = text.color;
    if (trueSize < kSmallest) label.color.a *= (trueSize - kSmallest * 0.5f) / (kSmallest * 0.5f);
    ctx.labels.push_back(std::move(label));
}

// Whether the object or one of its children shows a model: the model's clips then move the
// body, and the coarse pose bend stays off.
bool drivesModel(const engine::GameObject& object) {
    if (object.get<engine::ModelRenderer>()) return true;
    for (const engine::GameObject* child : object.children())
        if (child->get<engine::ModelRenderer>()) return true;
    return false;
}

float columnLength(const Mat4& m, int column) {
    return Vec3{m.at(0, column), m.at(1, column), m.at(2, column)}.length();
}

const Color kStandIn{1.0f, 0.0f, 1.0f, 1.0f};
const Color kShadow{0.0f, 0.0f, 0.0f, 0.32f};

void drawModel(WalkContext& ctx, ModelView& models, engine::World& world,
               const engine::ModelRenderer& renderer, const Mat4& objectWorld) {
    const Mat4 placed = objectWorld * Mat4::translation(renderer.offset) *
                        Mat4::rotation(Quat::angleAxis(renderer.yaw, Vec3::up())) *
                        Mat4::scaling(renderer.scale);
    const engine::ModelAsset* asset = renderer.asset();
    if (!models.draw(world, renderer, placed, world.time().time)) {
        // Seen at once for what it is: a magenta box of the model's size, standing on its feet.
        Vec3 size = asset ? asset->bounds.size() : Vec3::one();
        Vec3 centre = asset ? (asset->bounds.min + asset->bounds.max) * 0.5f : Vec3{0, 0.5f, 0};
        size = {std::max(size.x, 0.1f), std::max(size.y, 0.1f), std::max(size.z, 0.1f)};
        drawMesh(ctx, ctx.renderer.builtin(player::Primitive::Box),
                 placed * Mat4::translation(centre) * Mat4::scaling(size) * kMirrorX, kStandIn, {});
        return;
    }
    if (!asset || asset->skins.empty()) return;
    // Characters (the skinned models) sit on the ground on a soft round shadow.
    const Vec3 size = asset->bounds.size();
    const float radius =
        0.55f * std::max(size.x * columnLength(placed, 0), size.z * columnLength(placed, 2));
    const Vec3 feet = translationOf(placed);
    drawMesh(
        ctx, ctx.renderer.builtin(player::Primitive::Cylinder),
        Mat4::trs(feet + Vec3{0, 0.03f, 0}, Quat::identity(), Vec3{radius * 2, 0.01f, radius * 2}) *
            kMirrorX,
        kShadow, {});
}

}  // namespace

SceneDrawer::SceneDrawer(player::Renderer3D& renderer, player::ModelDrawer& models)
    : renderer_(renderer), modelDrawer_(models), models_(std::make_unique<ModelView>(models)) {}

SceneDrawer::~SceneDrawer() = default;

// Returns the uploaded mesh for a terrain, building it on first use. The cache is keyed by address
// and checked against resolution, origin and the first and last heights; the samples in between
// are not compared.
player::MeshHandle SceneDrawer::terrainMesh(const engine::Terrain& terrain) {
    const auto& heights = terrain.heights();
    const float first = heights.empty() ? 0 : heights.front();
    const float last = heights.empty() ? 0 : heights.back();
    auto it = terrains_.find(&terrain);
    if (it != terrains_.end()) {
        TerrainMesh& cached = it->second;
        // A new terrain can reuse a freed one's address; a different grid means a new upload.
        if (cached.resolution == terrain.resolution() && cached.origin == terrain.origin() &&
            cached.firstSample == first && cached.lastSample == last) {
            // Marks the entry as used in this frame, or the sweep at the end of draw would release
            // it.
            cached.seen = true;
            return cached.mesh;
        }
        // The mesh is released before its entry goes, because the entry holds the handle.
        renderer_.releaseMesh(cached.mesh);
        terrains_.erase(it);
    }
    // Every step-th sample keeps the grid at most 96 cells a side: plenty for broad,
    // flat-shaded hills, and a fraction of the vertex work of the full grid.
    const int step = std::max(1, (terrain.resolution() - 1 + 95) / 96);
    // The division above rounds up: a resolution of 257 has 256 cells and gets step 3, a little
    // over 85 cells a side, while 97 still gets step 1.
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    terrain.toTriangles(vertices, indices, step);
    for (Vec3& v : vertices)
        v.x = -v.x;  // drawn through the x mirror, see kMirrorX
    std::vector<std::uint32_t> upload;
    upload.reserve(indices.size());
    // The bound stops at the last whole triangle, so a short tail is never read past the end.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Reversed so the faces stay front-facing and lit from above once mirrored.
        upload.push_back(std::uint32_t(indices[i]));
        // Swapping the last two corners turns (0, 1, 2) into (0, 2, 1).
        upload.push_back(std::uint32_t(indices[i + 2]));
        upload.push_back(std::uint32_t(indices[i + 1]));
    }
    TerrainMesh entry;
    entry.mesh = renderer_.uploadMesh(vertices, upload);
    entry.resolution = terrain.resolution();
    entry.origin = terrain.origin();
    entry.firstSample = first;
    entry.lastSample = last;
    entry.seen = true;
    // Stored whatever handle came back; the caller tests valid() before drawing it.
    terrains_[&terrain] = entry;
    return entry.mesh;
}

ViewResult SceneDrawer::draw(engine::World& world, int width, int height) {
    ViewResult result;
    auto* settings = world.service<engine::RenderSettings>();
    const std::optional<CameraSetup> camera = mainCamera(world, width, height);

    Color skyTop{0.19f, 0.30f, 0.47f, 1}, skyBottom = skyTop;
    if (camera) skyTop = skyBottom = camera->clear;
    if (settings) {
        if (const engine::Material* sky = settings->skybox().get()) {
            skyTop = sky->color();
            skyBottom = sky->color2();
        }
    }
    renderer_.beginFrame(width, height, skyTop, skyBottom);
    if (!camera) return result;
    result.hasCamera = true;

    renderer_.setCamera(camera->view, camera->projection);
    modelDrawer_.setCamera(camera->view, camera->projection);
    float ambient = 0.4f;
    if (settings) {
        const Color a = settings->ambientColor();
        ambient = std::clamp(0.3f + 0.6f * (0.3f * a.r + 0.59f * a.g + 0.11f * a.b), 0.3f, 0.75f);
    }
    const Vec3 lightDirection{0.35f, -1.0f, 0.45f};
    renderer_.setLight(lightDirection, Color::white(), ambient);
    modelDrawer_.setLight(lightDirection, Color::white(), ambient);
    Color fogColor = Color::white();
    float fogStart = 0, fogEnd = 0;
    if (settings && settings->fog().enabled) {
        const engine::Fog& fog = settings->fog();
        fogColor = fog.color;
        if (fog.mode == engine::FogMode::Linear) {
            fogStart = fog.start;
            fogEnd = fog.end;
        } else {  // about 95% fogged at 3 / density
            fogEnd = 3.0f / std::max(fog.density, 1e-4f);
        }
    }
    renderer_.setFog(fogColor, fogStart, fogEnd);
    modelDrawer_.setFog(fogColor, fogStart, fogEnd);

    for (auto& [terrain, entry] : terrains_)
        entry.seen = false;

    std::vector<Translucent> translucent;
    // The ground goes after the objects standing on it, so the depth test spares the pixels
    // they cover (software renderers feel every shaded pixel).
    struct Ground {
        player::MeshHandle mesh;
        Look look;
    };
    std::vector<Ground> grounds;
    WalkContext ctx{*camera, renderer_, translucent, result.labels, width, height};

    const auto walk = [&](auto& self, engine::GameObject& object, const Mat4& parentWorld,
                          PoseContext pose) -> void {
        if (!object.activeSelf() || object.destroying()) return;
        Mat4 shape = Mat4::identity();  // pose bend between rotation and scale
        int legs = 0;
        if (auto* animator = object.get<engine::Animator>();
            animator && animator->enabled() && !drivesModel(object)) {
            pose.animated = true;
            pose.pose = animator->pose();
            pose.legCounter = &legs;
            shape = bodyPose(pose.pose);
        } else if (pose.animated && isLegName(object.name()) && pose.legCounter) {
            const float swing = pose.pose.legSwing * 35.0f * legPhase((*pose.legCounter)++);
            shape = Mat4::rotation(Quat::angleAxis(swing, Vec3::right()));
        }
        const Mat4 worldMatrix = parentWorld * Mat4::translation(object.localPosition()) *
                                 Mat4::rotation(object.localRotation()) * shape *
                                 Mat4::scaling(object.localScale());

        for (auto* mesh : object.getAll<engine::MeshRenderer>()) {
            if (!mesh->enabled()) continue;
            const Look look = lookOf(mesh->material.get(), mesh->color, 4.0f);
            const Mat4 model = worldMatrix * Mat4::translation(mesh->offset) *
                               Mat4::scaling(mesh->size) * kMirrorX;
            drawMesh(ctx, renderer_.builtin(primitiveOf(mesh->shape)), model, look.color,
                     look.pattern);
        }
        for (auto* model : object.getAll<engine::ModelRenderer>()) {
            if (model->enabled()) drawModel(ctx, *models_, world, *model, worldMatrix);
        }
        for (auto* sprite : object.getAll<engine::SpriteRenderer>()) {
            if (!sprite->enabled()) continue;
            const Mat4 model =
                worldMatrix * Mat4::scaling({sprite->size.x, sprite->size.y, 0.02f}) * kMirrorX;
            drawMesh(ctx, renderer_.builtin(player::Primitive::Box), model, sprite->color, {});
        }
        if (auto* terrainRenderer = object.get<engine::TerrainRenderer>();
            terrainRenderer && terrainRenderer->enabled()) {
            const engine::Terrain* terrain = terrainRenderer->terrain();
            if (!terrain) {
                if (auto* terrainObject = object.get<engine::TerrainObject>())
                    terrain = &terrainObject->terrain();
            }
            if (terrain) {
                const Look look =
                    lookOf(terrainRenderer->material.get(), Color{0.45f, 0.65f, 0.35f, 1}, 0.08f);
                const player::MeshHandle mesh = terrainMesh(*terrain);
                if (mesh.valid()) grounds.push_back({mesh, look});
            }
        }
        for (auto* effect : object.getAll<engine::ParticleEffect>())
            if (effect->enabled()) drawParticles(ctx, *effect, worldMatrix);
        for (auto* text : object.getAll<engine::WorldText>())
            if (text->enabled()) projectLabel(ctx, *text, worldMatrix);

        for (engine::GameObject* child : object.children())
            self(self, *child, worldMatrix, pose);
    };
    for (engine::GameObject* root : world.roots())
        walk(walk, *root, Mat4::identity(), {});

    for (const Ground& g : grounds)
        renderer_.draw(g.mesh, kMirrorX, g.look.color, g.look.pattern);
    std::sort(translucent.begin(), translucent.end(),
              [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });
    for (const Translucent& t : translucent)
        renderer_.draw(t.mesh, t.model, t.color);

    for (auto it = terrains_.begin(); it != terrains_.end();) {
        if (it->second.seen) {
            ++it;
        } else {
            renderer_.releaseMesh(it->second.mesh);
            it = terrains_.erase(it);
        }
    }
    return result;
}

}  // namespace app::view
