// The JSON of an invocation's argument (and of every answer the services
// read): parsing never crashes, the accessors take any document, and what
// parses prints back to text that parses to the same document.
#include "platform/net/Json.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto doc = glimmer::parseJson(text);
  if (!doc) return 0;
  for (const char* key : {"badge", "coins", "name", "type", "url", "message"}) {
    (void)glimmer::jsonMember(*doc, key);
    (void)glimmer::jsonText(*doc, key);
    (void)glimmer::jsonNumber(*doc, key);
  }
  std::string printed = glimmer::toJsonText(*doc);
  auto again = glimmer::parseJson(printed);
  if (!again) std::abort();
  // Texts that were not UTF-8 print with replacement characters, so only a
  // second round must be exact.
  if (glimmer::toJsonText(*again) != printed) std::abort();
  return 0;
}
