// Checked reads of glTF accessors: every element is proved to lie inside its buffer view and
// buffer before it is read, and every float is finite. Internal to the loader.
#pragma once

#include <tiny_gltf.h>

#include <string>
#include <vector>

#include "engine/base/status.h"

namespace engine::gltf {

// What an attribute may hold: its element types (TINYGLTF_TYPE_*) and whether integer
// components (TINYGLTF_COMPONENT_TYPE_*) are allowed (as normalised values for floats).
struct AccessorRule {
    std::vector<int> types;
    bool floats = true;
    bool normalizedIntegers = false;
    bool plainIntegers = false;  // unsigned ones, for joints and indices
};

// The accessor's elements, component by component, as floats (integers as their value, or
// normalised to 0..1 when the accessor says so). `components` receives the element width.
Result<std::vector<float>> readAccessor(const tinygltf::Model& model, int index,
                                        const AccessorRule& rule, int& components,
                                        const std::string& what);

}  // namespace engine::gltf
