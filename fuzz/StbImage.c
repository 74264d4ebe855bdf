/* The PNG fuzzer decodes with the distribution's stb_image compiled into it, so the decoder is
 * instrumented (coverage and sanitizers) like the rest of the program; its definitions take
 * the place of the shared library's. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
