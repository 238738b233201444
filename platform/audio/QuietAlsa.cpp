#include "platform/audio/QuietAlsa.h"

#include <dlfcn.h>

#include <mutex>

namespace glimmer {

namespace {

// The form of ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceAlsa() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The same library SDL opens by the same name, kept open so that the
    // handler is still in place when SDL's own handle reaches it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA on this system: nothing to silence
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
      set(&dropAlsaError);
  });
}

}  // namespace glimmer
