#define TINYGLTF_IMPLEMENTATION
#include "engine/render/TinyGltfConfig.h"
