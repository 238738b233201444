/*
 * Renders an SVG into a square Cairo image, converts the pixels to straight alpha in an SDL
 * surface and hands that to the window. Each step that can fail fills in the error text and
 * returns before the window is touched.
 */
#include "platform/sdl/WindowIcon.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace glimmer {

bool setWindowIcon(SDL_Window* window, const std::filesystem::path& file, int size,
                   std::string& error) {
  GError* gerror = nullptr;
  // The handle is released through GObject on every return path.
  std::unique_ptr<RsvgHandle, void (*)(gpointer)> svg(
      rsvg_handle_new_from_file(file.c_str(), &gerror), g_object_unref);
  if (!svg) {
    // The message belongs to the GError, so it is copied into the string before the error is
    // freed.
    error = file.string() + ": " + (gerror ? gerror->message : "cannot be read");
    if (gerror) g_error_free(gerror);
    return false;
  }
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> image(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
  cairo_t* cr = cairo_create(image.get());
  RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
  const bool drawn = rsvg_handle_render_document(svg.get(), cr, &viewport, &gerror);
  cairo_destroy(cr);
  if (!drawn) {
    error = file.string() + ": " + (gerror ? gerror->message : "cannot be drawn");
    if (gerror) g_error_free(gerror);
    return false;
  }
  // Cairo may still hold pending drawing; flushing makes the bytes read below complete.
  cairo_surface_flush(image.get());
  // Cairo keeps colours multiplied by their alpha; SDL wants them plain.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) {
    error = SDL_GetError();
    return false;
  }
  const unsigned char* from = cairo_image_surface_get_data(image.get());
  const int fromStride = cairo_image_surface_get_stride(image.get());
  // The two images may pad their rows differently, so each row's start is computed from its own
  // stride.
  for (int y = 0; y < size; ++y) {
    auto* src = reinterpret_cast<const std::uint32_t*>(from + y * fromStride);
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(icon->pixels) +
                                                 y * icon->pitch);
    for (int x = 0; x < size; ++x) {
      const std::uint32_t p = src[x];
      const std::uint32_t a = p >> 24;
      // Divides the alpha back out: a stored 64 at alpha 128 gives 64 * 255 / 128 = 127. Alpha 0
      // gives 0 instead of dividing by zero, and the cap keeps a channel from spilling into its
      // neighbour.
      auto plain = [a](std::uint32_t c) {
        return a ? std::min<std::uint32_t>(255, c * 255 / a) : 0;
      };
      dst[x] = (a << 24) | (plain((p >> 16) & 0xff) << 16) | (plain((p >> 8) & 0xff) << 8) |
               plain(p & 0xff);
    }
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon, so the surface can be freed here.
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace glimmer
