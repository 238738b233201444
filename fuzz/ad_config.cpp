// The advert-configuration answer: any body leaves a frequency that is a
// finite number or none, and promo texts the game can hold. The body goes
// the way the game's web client takes it: parsed, or not JSON at all.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "game/services/AdHelper.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/net/Json.h"
#include "platform/services/HeadlessServices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static glimmer::HeadlessBackend rt;
  static glimmer::HeadlessServices services(
      rt, std::filesystem::temp_directory_path() / "glimmerlot-fuzz-ad-config");
  std::string_view body(reinterpret_cast<const char*>(data), size);
  // A run's adverts of their own for each answer, as each run of the game has.
  glimmer::AdHelper ads(services.adverts, services.http, rt.app);
  ads.readConfiguration(glimmer::parseJson(body));
  const auto r = ads.report();
  if (r.frequency && !std::isfinite(*r.frequency)) std::abort();
  if (!r.configured) std::abort();
  return 0;
}
