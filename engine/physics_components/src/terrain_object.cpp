#include "engine/physics_components/physics_components.h"

#include "engine/graphics/renderers.h"

namespace engine {

void TerrainObject::describe(TypeBuilder<TerrainObject>& t) {
    t.field("resolution", &TerrainObject::resolution);
    t.field("size", &TerrainObject::size);
    t.field("baseHeight", &TerrainObject::baseHeight);
    t.field("hillHeight", &TerrainObject::hillHeight);
    t.field("hillScale", &TerrainObject::hillScale);
    t.field("seed", &TerrainObject::seed);
    t.field("flatAreas", &TerrainObject::flatAreas);
}

void TerrainObject::onCreate() {
    TerrainDesc desc;
    desc.seed = static_cast<std::uint64_t>(seed);
    desc.resolution = resolution;
    desc.sizeX = size.x;
    desc.sizeZ = size.y;
    Vec3 p = gameObject().position();
    desc.origin = {p.x - size.x / 2, p.y, p.z - size.y / 2};
    desc.baseHeight = baseHeight;
    desc.hillAmplitude = hillHeight;
    desc.hillScale = hillScale;
    for (Vec3 a : flatAreas)
        desc.flatAreas.push_back({a.x, a.y, a.z, std::max(4.0f, a.z * 0.5f)});
    terrain_ = std::make_shared<Terrain>(Terrain::generate(desc));
    if (auto* r = gameObject().get<TerrainRenderer>()) r->setTerrain(terrain_);
}

float TerrainObject::heightAt(float x, float z) const {
    // Before a terrain exists, the object's own height stands in.
    return terrain_ ? terrain_->heightAt(x, z) : gameObject().position().y;
}

Vec3 TerrainObject::normalAt(float x, float z) const {
    return terrain_ ? terrain_->normalAt(x, z) : Vec3::up();
}

}  // namespace engine
