/*
 * Plays voices as arithmetic on a Clock, without mixing samples. start() stores a voice and
 * schedules the end of its pass, passEnded() then begins the next pass or drops the voice, and
 * stop() cancels what was scheduled. Starts, stops, scheduled pass ends and volume changes are
 * appended to one record list.
 */
#include "platform/audio/HeadlessAudioEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/WavInfo.h"

namespace glimmer {

HeadlessAudioEngine::~HeadlessAudioEngine() {
  // The scheduled callbacks capture this, so none may stay on the clock once the engine is gone.
  for (auto& [id, v] : voices_) clock_.cancel(v.end);
}

bool HeadlessAudioEngine::loadSound(const std::string& id, const std::filesystem::path& wav,
                                    std::string& error) {
  auto sound = decodeWav(wav, error);
  if (!sound) return false;
  lengths_[id] = sound->lengthMs();
  return true;
}

std::optional<double> HeadlessAudioEngine::soundLengthMs(const std::string& id) const {
  auto it = lengths_.find(id);
  if (it == lengths_.end()) return std::nullopt;
  return it->second;
}

std::optional<VoiceId> HeadlessAudioEngine::start(const std::string& id, double startMs,
                                                  double volume, bool loop,
                                                  PassEndHandler onPassEnd) {
  auto len = soundLengthMs(id);
  if (!device_ || !len || voices_.size() >= maxVoices_) return std::nullopt;
  VoiceId vid = next_++;
  Voice v{id,
          *len,
          std::clamp(startMs, 0.0, *len),
          clock_.now(),
          std::clamp(volume, 0.0, 1.0),
          loop,
          std::move(onPassEnd)};
  // schedulePassEnd writes the event's id into the voice it is given, so it needs the one stored
  // in the map, not the moved-from local.
  auto& placed = voices_.emplace(vid, std::move(v)).first->second;
  record(AudioRecord::Kind::Start, vid, placed, placed.fromMs);
  schedulePassEnd(vid, placed);
  return vid;
}

void HeadlessAudioEngine::schedulePassEnd(VoiceId id, Voice& v) {
  // A loop nobody listens to goes round without waking the clock: its
  // position is worked out when asked.
  if (v.loop && !v.onPassEnd) return;
  // A sound of no length must not loop within one instant for ever.
  double left = std::max(v.lengthMs - v.fromMs, v.loop ? 1.0 : 0.0);
  // A 1000 ms sound started at 400 ms ends its pass 600 ms after passStart.
  v.end = clock_.scheduleAt(v.passStart + msToUs(left), [this, id] { passEnded(id); });
}

void HeadlessAudioEngine::passEnded(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  record(AudioRecord::Kind::PassEnd, id, v, v.lengthMs);
  // Copied, because the voice may be erased below, and called last, so a handler that starts or
  // stops voices finds the map already up to date.
  PassEndHandler handler = v.onPassEnd;
  if (v.loop) {
    v.fromMs = 0;
    v.passStart = clock_.now();
    schedulePassEnd(id, v);
  } else {
    voices_.erase(it);
  }
  if (handler) handler();
}

std::optional<double> HeadlessAudioEngine::positionMs(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return std::nullopt;
  const Voice& v = it->second;
  double pos = v.fromMs + static_cast<double>(clock_.now() - v.passStart) / 1000.0;
  // Such a loop never has its passStart moved on, so the elapsed time is wrapped here: 2250 ms
  // into a 1000 ms sound reads as 250.
  if (v.loop && !v.onPassEnd) return v.lengthMs > 0 ? std::fmod(pos, v.lengthMs) : 0.0;
  return std::min(pos, v.lengthMs);
}

std::optional<double> HeadlessAudioEngine::stop(VoiceId voice) {
  // Worked out before the erase, since the position depends on the stored voice.
  auto pos = positionMs(voice);
  if (!pos) return std::nullopt;
  auto it = voices_.find(voice);
  clock_.cancel(it->second.end);
  record(AudioRecord::Kind::Stop, voice, it->second, *pos);
  voices_.erase(it);
  return pos;
}

void HeadlessAudioEngine::setVolume(VoiceId voice, double volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = std::clamp(volume, 0.0, 1.0);
  record(AudioRecord::Kind::Volume, voice, it->second, *positionMs(voice));
}

std::vector<std::pair<std::string, double>> HeadlessAudioEngine::playing() const {
  std::vector<std::pair<std::string, double>> out;
  // Ids only grow and the map is sorted by them, which gives the start order.
  for (const auto& [id, v] : voices_) out.emplace_back(v.sound, v.volume);
  return out;
}

void HeadlessAudioEngine::record(AudioRecord::Kind k, VoiceId id, const Voice& v, double pos) {
  records_.push_back({k, v.sound, id, pos, v.volume, v.loop, clock_.nowMs()});
}

}  // namespace glimmer
