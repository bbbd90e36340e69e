// The models' glTF reader for the browser build, compiled from Debian's header (the host's
// library is not wasm): the reader and stb's image decoder, which the models' textures use too.
// Both of stb's parts come in as this file's own (static) copies, beside the engine's decoder,
// the screenshot writer and the tests' readers.
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <tiny_gltf.h>
