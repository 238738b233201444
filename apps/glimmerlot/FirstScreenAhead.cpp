#include "FirstScreenAhead.h"

#include <algorithm>
#include <fstream>

#include "platform/display/Stage.h"
#include "platform/symbols/DrawingStamp.h"

namespace glimmer {

namespace {

bool readKept(const std::filesystem::path& file, const std::string& stamp,
              StageRenderer::Prepared& prepared) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  return in && std::getline(in, line) && line == stamp && prepared.read(in);
}

// Pixels are worth keeping only where the save has room to spare.
constexpr std::uintmax_t kRoomToKeep = 64u << 20;

// Written aside and renamed into place, so a run stopped halfway leaves the
// old file or none, never half of one.
void keep(const std::filesystem::path& file, const std::string& stamp,
          const StageRenderer::Prepared& prepared) {
  std::error_code ec;
  const auto room = std::filesystem::space(file.parent_path(), ec);
  if (ec || room.available < kRoomToKeep) return;
  std::filesystem::path aside = file;
  aside += ".new";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << stamp << '\n';
    if (!prepared.write(out) || !out.flush()) {
      out.close();
      std::filesystem::remove(aside, ec);
      return;
    }
  }
  std::filesystem::rename(aside, file, ec);
  if (ec) std::filesystem::remove(aside, ec);
}

}  // namespace

FirstScreenAhead::FirstScreenAhead(const SymbolLibrary& library, const std::string& symbol,
                                   std::optional<std::pair<int, int>> outputSize,
                                   std::filesystem::path cacheFile, std::string margins)
    : libraryFree_(libraryDone_.get_future()), drawn_(drawnDone_.get_future()) {
  thread_ = std::thread([this, &library, symbol, outputSize, cacheFile, margins] {
    bool released = false;
    StageRenderer::Prepared toKeep;
    std::string stamp;
    try {
      if (outputSize) {
        auto screen = library.create(symbol);
        if (!margins.empty()) margins_ = library.create(margins);
        // From here on only the screen and its art: the game may use the
        // library meanwhile, and art measures itself once, whoever asks.
        libraryDone_.set_value();
        released = true;
        prepared_ =
            StageRenderer::plan(*screen, fitDesign(outputSize->first, outputSize->second).scale);
        // What was drawn before is only good for the same art in the same fonts.
        if (!cacheFile.empty()) stamp = symbol + " " + drawingStamp();
        fromCache_ = !cacheFile.empty() && readKept(cacheFile, stamp, prepared_);
        if (!fromCache_) {
          const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1;
          StageRenderer::make(prepared_, threads);
          // The same pixels, shared: they are written while the window shows them.
          if (!cacheFile.empty()) toKeep = prepared_;
        }
        screen_ = std::move(screen);
      } else {
        library.preload(symbol);
      }
    } catch (const std::exception&) {
    }
    if (!released) libraryDone_.set_value();
    drawnDone_.set_value();
    if (toKeep.size() > 0) keep(cacheFile, stamp, toKeep);
  });
}

FirstScreenAhead::~FirstScreenAhead() {
  if (thread_.joinable()) thread_.join();
}

void FirstScreenAhead::waitForLibrary() {
  libraryFree_.wait();
}

void FirstScreenAhead::handTo(StageRenderer& renderer) {
  drawn_.wait();
  renderer.adopt(std::move(prepared_));
}

bool FirstScreenAhead::showOn(SdlBackend& backend, Point centre) {
  handTo(backend.stageRenderer());
  if (!screen_) return false;
  screen_->x = centre.x, screen_->y = centre.y;
  if (margins_) margins_->x = centre.x, margins_->y = centre.y;
  backend.stage->setMarginArt(margins_);
  backend.stage->addChild(screen_);
  const bool shown = backend.presentNow();
  backend.stage->removeChild(*screen_);
  backend.stage->setMarginArt(nullptr);
  screen_.reset(), margins_.reset();
  return shown;
}

}  // namespace glimmer
