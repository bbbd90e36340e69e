// The graphics data module: materials and textures, renderers, cameras, scene render settings
// and particle effects. Everything the desktop player draws is described here; nothing here
// draws, opens windows or calls a graphics library.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/model_library.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderers.h"
