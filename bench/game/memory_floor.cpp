// The floor for the game's memory: the least a program needs to show a
// level with what the game cannot do without. It opens the same window with
// the game's hints and renderer; saves one row in SQLite and commits it (the
// game's store); makes one web request to a loopback port through libcurl
// (the game's client); opens SDL audio and loads the game's sounds as the
// game loads them, playing one; loads librsvg and pango (one line of text in
// the game's font); rasterises the level's two pictures into textures at the
// window's scale, and shows them for a second. Its peak RSS is what the
// game's is compared with.
//   game_memory_floor PICTURES.svg SOUNDS   (the level's picture group, as
//                                            game_memory_bench writes it, and
//                                            the game's folder of sounds)
#include <SDL.h>
#include <librsvg/rsvg.h>
#include <netinet/in.h>
#include <pango/pangocairo.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/audio/SdlAudioEngine.h"
#include "platform/net/HttpClient.h"
#include "platform/store/KeyValueStore.h"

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

// A one-answer web server on a loopback port: the port, its thread serving
// one request.
int serveOnce(std::thread& server) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof at;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(fd, 1) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len) != 0)
    return -1;
  server = std::thread([fd] {
    int c = accept(fd, nullptr, nullptr);
    if (c >= 0) {
      char buf[2048];
      (void)!read(c, buf, sizeof buf);
      const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      (void)!write(c, answer, sizeof answer - 1);
      close(c);
    }
    close(fd);
  });
  return ntohs(at.sin_port);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PICTURES.svg SOUNDS\n", argv[0]);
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
  // The save: one row, committed.
  std::string dirPattern =
      (std::filesystem::temp_directory_path() / "glimmerlot-floor-XXXXXX").string();
  if (!mkdtemp(dirPattern.data())) return 1;
  const std::filesystem::path dir = dirPattern;
  {
    auto store = glimmer::KeyValueStore::open(dir, "floor");
    if (!store) return 1;
    store->set("previouslyViewed", glimmer::StoreValue(true));
    if (auto c = store->commit(); !c) return 1;
    if (auto w = store->waitUntilWritten(); !w) return 1;
  }
  // One web request, answered on a loopback port.
  std::thread server;
  const int port = serveOnce(server);
  glimmer::HttpClient http;
  bool answered = false;
  http.getText("http://127.0.0.1:" + std::to_string(port) + "/",
               [&](const glimmer::HttpResponse& a) { answered = a.ok(); });
  for (int i = 0; i < 200 && !answered; ++i) http.poll(20);
  if (server.joinable()) server.join();
  if (!answered) std::fprintf(stderr, "the loopback request was not answered\n");
  // The game's sounds, one of them playing.
  glimmer::TaskQueue tasks;
  glimmer::SdlAudioEngine audio(tasks);
  std::string firstSound;
  for (const auto& e : std::filesystem::directory_iterator(argv[2])) {
    if (e.path().extension() != ".wav") continue;
    std::string error;
    if (audio.loadSound(e.path().stem().string(), e.path(), error) && firstSound.empty())
      firstSound = e.path().stem().string();
  }
  if (!firstSound.empty()) audio.start(firstSound, 0, 1, true);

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
  std::filesystem::remove_all(dir);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
