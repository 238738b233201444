// A stored row's bytes: decoding never crashes, and whatever decodes encodes
// back to the same bytes (the codec has one form per value).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/store/StoreCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto v = glimmer::decodeStoreValue(bytes);
  if (!v) return 0;
  std::string again = glimmer::encodeStoreValue(*v);
  if (again != bytes) std::abort();
  auto back = glimmer::decodeStoreValue(again);
  if (!back || !(*back == *v)) std::abort();
  return 0;
}
