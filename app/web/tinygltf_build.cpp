// The models' glTF reader for the browser build, compiled from Debian's header (the host's
// library is not wasm): the reader and stb's image decoder, which the models' textures use too.
// stb's image writer comes in as this file's own (static) copy, beside the screenshot writer's.
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <tiny_gltf.h>
