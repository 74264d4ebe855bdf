// The stb libraries' implementations for the web build. Natively Debian's libstb holds them (and
// defining them again would clash); the web has only the headers, so this file compiles them.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
