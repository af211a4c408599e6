// The stb implementations for the web build (Debian's libstb, which the desktop build links,
// is built for the host): the image reader, the PNG writer and the TrueType rasteriser.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
