// The PNG writer's code, which the desktop takes from Debian's stb library.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
