#include "gltf_accessors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

namespace engine::gltf {
namespace {

int componentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

int componentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        case TINYGLTF_TYPE_MAT4:
            return 16;
        default:
            return 0;
    }
}

bool isUnsigned(int componentType) {
    return componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
           componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
           componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
}

float readComponent(const unsigned char* at, int componentType, bool normalized) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, at, 4);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? float(*at) / 255.0f : float(*at);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            auto v = static_cast<std::int8_t>(*at);
            return normalized ? std::max(float(v) / 127.0f, -1.0f) : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, at, 2);
            return normalized ? float(v) / 65535.0f : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, at, 2);
            return normalized ? std::max(float(v) / 32767.0f, -1.0f) : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, at, 4);
            return float(v);
        }
        default:
            return 0;
    }
}

}  // namespace

Result<std::vector<float>> readAccessor(const tinygltf::Model& model, int index,
                                        const AccessorRule& rule, int& components,
                                        const std::string& what) {
    if (index < 0 || std::size_t(index) >= model.accessors.size()) {
        return Result<std::vector<float>>::failure(
            fmt::format("{} names accessor {}, which does not exist", what, index));
    }
    const tinygltf::Accessor& accessor = model.accessors[std::size_t(index)];
    if (accessor.sparse.isSparse) {
        return Result<std::vector<float>>::failure(
            fmt::format("{} uses a sparse accessor, which models may not", what));
    }
    components = componentCount(accessor.type);
    if (components == 0 ||
        std::find(rule.types.begin(), rule.types.end(), accessor.type) == rule.types.end()) {
        return Result<std::vector<float>>::failure(
            fmt::format("{} has an element type it may not have", what));
    }
    int size = componentSize(accessor.componentType);
    bool isFloat = accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    bool allowed = size > 0 && ((isFloat && rule.floats) ||
                                (!isFloat && accessor.normalized && rule.normalizedIntegers) ||
                                (!isFloat && !accessor.normalized && rule.plainIntegers &&
                                 isUnsigned(accessor.componentType)));
    if (!allowed) {
        return Result<std::vector<float>>::failure(
            fmt::format("{} has a component type it may not have", what));
    }
    if (accessor.bufferView < 0 || std::size_t(accessor.bufferView) >= model.bufferViews.size()) {
        return Result<std::vector<float>>::failure(fmt::format("{} has no buffer view", what));
    }
    const tinygltf::BufferView& view = model.bufferViews[std::size_t(accessor.bufferView)];
    if (view.buffer < 0 || std::size_t(view.buffer) >= model.buffers.size()) {
        return Result<std::vector<float>>::failure(
            fmt::format("{}: its buffer view names a buffer that does not exist", what));
    }
    const std::vector<unsigned char>& data = model.buffers[std::size_t(view.buffer)].data;
    // Everything in 64 bits: counts and offsets come from the file.
    std::uint64_t elementSize = std::uint64_t(size) * std::uint64_t(components);
    std::uint64_t stride = view.byteStride == 0 ? elementSize : std::uint64_t(view.byteStride);
    std::uint64_t count = accessor.count;
    bool viewFits = std::uint64_t(view.byteOffset) <= data.size() &&
                    std::uint64_t(view.byteLength) <= data.size() - view.byteOffset;
    bool strideFits = stride >= elementSize;
    bool elementsFit =
        count == 0 || (std::uint64_t(accessor.byteOffset) <= view.byteLength &&
                       count - 1 <= (view.byteLength - accessor.byteOffset) / stride &&
                       (count - 1) * stride + elementSize <= view.byteLength - accessor.byteOffset);
    if (!viewFits || !strideFits || !elementsFit) {
        return Result<std::vector<float>>::failure(
            fmt::format("{} reaches past the end of its buffer", what));
    }
    std::vector<float> values;
    values.reserve(std::size_t(count * std::uint64_t(components)));
    const unsigned char* base = data.data() + view.byteOffset + accessor.byteOffset;
    for (std::uint64_t i = 0; i < count; ++i) {
        const unsigned char* element = base + i * stride;
        for (int c = 0; c < components; ++c) {
            float v =
                readComponent(element + c * size, accessor.componentType, accessor.normalized);
            if (!std::isfinite(v)) {
                return Result<std::vector<float>>::failure(
                    fmt::format("{} holds a value that is not a finite number", what));
            }
            values.push_back(v);
        }
    }
    return values;
}

}  // namespace engine::gltf
