// The floor for the game's memory: the least a program needs to show a
// level. It opens the same window with the game's hints and renderer, loads
// librsvg and pango (one line of text in the game's font), rasterises the
// level's two pictures into textures at the window's scale, and shows them
// for a second. Its peak RSS is what the game's is compared with.
//   game_memory_floor PICTURES.svg   (the level's picture group, as
//                                     game_memory_bench writes it)
#include <SDL.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <vector>

namespace {

SDL_Texture* toTexture(SDL_Renderer* r, cairo_surface_t* s) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (t)
    SDL_UpdateTexture(t, nullptr, cairo_image_surface_get_data(s),
                      cairo_image_surface_get_stride(s));
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PICTURES.svg\n", argv[0]);
    return 2;
  }
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
      driver && SDL_strcmp(driver, "software") == 0)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1066,
                                   800, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r) return 1;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(r, &ow, &oh);
  const double scale = std::min(ow / 1066.0, oh / 800.0);

  GError* err = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &err);
  if (!svg) {
    std::fprintf(stderr, "%s\n", err ? err->message : "unreadable SVG");
    return 1;
  }
  // The two pictures: the left and the right half of the level's picture group.
  RsvgRectangle vp{0, 0, 1066, 800}, ink{}, logical{};
  rsvg_handle_get_geometry_for_layer(svg, nullptr, &vp, &ink, &logical, nullptr);
  std::vector<SDL_Texture*> textures;
  std::vector<SDL_Rect> places;
  for (double left : {ink.x, 533.0}) {
    double width = left < 533 ? 533 - ink.x : ink.x + ink.width - 533;
    int pw = static_cast<int>(width * scale + 0.5), ph = static_cast<int>(ink.height * scale + 0.5);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -left, -ink.y);
    rsvg_handle_render_document(svg, cr, &vp, nullptr);
    cairo_destroy(cr);
    textures.push_back(toTexture(r, s));
    places.push_back({static_cast<int>(left * scale), static_cast<int>(ink.y * scale), pw, ph});
    cairo_surface_destroy(s);
  }
  g_object_unref(svg);

  // One line of text in the game's font, as its clock shows.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 48);
  cairo_t* cr = cairo_create(s);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Comfortaa Bold 32px");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "100", -1);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  textures.push_back(toTexture(r, s));
  places.push_back({0, 0, 160, 48});
  cairo_surface_destroy(s);

  for (int f = 0; f < 60; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderClear(r);
    for (std::size_t i = 0; i < textures.size(); ++i)
      SDL_RenderCopy(r, textures[i], nullptr, &places[i]);
    SDL_RenderPresent(r);
    SDL_Delay(16);
  }
  for (auto* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
