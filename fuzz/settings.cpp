// A settings file: any text gives settings or an error with a message.
#include "game/config/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto s = glimmer::Settings::fromJson(text, error);
  if (!s && error.empty()) std::abort();
  if (s) {
    // Derived values are built from whatever the file gave.
    (void)s->freqURL();
    (void)s->ADD_DEVICE_URL();
    (void)s->mailBodyText();
  }
  return 0;
}
