#pragma once

namespace glimmer {

// ALSA's library writes every failed lookup of its configuration to stderr
// ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'", eight lines
// on a machine without a sound card) while SDL probes it. This gives the
// library, when it is there, a handler that drops those lines; whether a
// device opened is still reported through SDL. Safe to call more than once.
void silenceAlsa();

}  // namespace glimmer
