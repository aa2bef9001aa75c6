// The picture loader the sprite book uses; on the desktop it comes from the system's stb
// library, here it is compiled into the program.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
