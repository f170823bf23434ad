#pragma once
// tinygltf as the engine uses it: models carry their colours in their materials and buffers, so no
// image codec is built in and nothing outside the file is ever read for an image.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
