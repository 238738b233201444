/*
 * Plays adverts without drawing them: units log their calls, answer loads through the clock and
 * send events to their listeners. The factory methods hand out shared units and remember them
 * weakly, so that tapBanner() and closeInterstitial() can find those still alive. Units hold a
 * reference to the HeadlessAdverts that made them, which must therefore outlive them.
 */
#include "platform/services/HeadlessAdverts.h"

#include "platform/input/Application.h"

namespace glimmer {
namespace {

class HeadlessBanner : public BannerAd, public std::enable_shared_from_this<HeadlessBanner> {
 public:
  HeadlessBanner(HeadlessAdverts& owner, const std::string& unit, BannerSize size)
      : BannerAd(unit, size), owner_(owner) {}
  void load() override {
    owner_.log.push_back("banner.load " + unitId());
    // The weak pointer lets a banner be dropped while its load is waiting; the callback then does
    // nothing.
    std::weak_ptr<HeadlessBanner> weak = weak_from_this();
    owner_.clock().scheduleAfter(msToUs(owner_.loadDelayMs), [weak] {
      if (auto self = weak.lock()) self->answer();
    });
  }
  void show() override {
    owner_.log.push_back("banner.show " + unitId());
    shown_ = true;
  }
  void hide() override {
    owner_.log.push_back("banner.hide " + unitId());
    shown_ = false;
  }
  bool shown() const override { return shown_; }

 protected:
  void placed() override {
    // Casts cut the fractions towards zero, so x = 10.9 is logged as 10.
    owner_.log.push_back("banner.place " + unitId() + " " + std::to_string(int(x())) + "," +
                         std::to_string(int(y())) + " " + std::to_string(int(width())) + "x" +
                         std::to_string(int(height())));
  }

 private:
  void answer() {
    // The outcome is settled when the answer falls due, so a network change during the delay
    // counts.
    bool ok = owner_.loadSucceeds();
    owner_.log.push_back(std::string("banner.") + (ok ? "loaded " : "failed ") + unitId());
    Event e(ok ? events::kBannerLoaded : events::kBannerFailed);
    dispatchEvent(e);
  }
  HeadlessAdverts& owner_;
  bool shown_ = false;
};

class HeadlessInterstitial : public InterstitialAd,
                             public std::enable_shared_from_this<HeadlessInterstitial> {
 public:
  HeadlessInterstitial(HeadlessAdverts& owner, const std::string& unit)
      : InterstitialAd(unit), owner_(owner) {}
  // The back key is registered under this unit's address, so it must be given up before the
  // address becomes invalid.
  ~HeadlessInterstitial() override { owner_.app().releaseBackKey(this); }
  void load() override {
    owner_.log.push_back("interstitial.load " + unitId());
    std::weak_ptr<HeadlessInterstitial> weak = weak_from_this();
    owner_.clock().scheduleAfter(msToUs(owner_.loadDelayMs), [weak] {
      if (auto self = weak.lock()) self->answer();
    });
  }
  bool isReady() const override { return ready_; }
  void show() override {
    owner_.log.push_back(std::string("interstitial.show ") + unitId() +
                         (ready_ ? "" : " (not ready)"));
    if (!ready_) return;
    // One load serves one showing; another show() needs a new successful load.
    ready_ = false;
    showing = true;
    // The handler captures the owner, not the unit, and closes through the same path as a direct
    // closeInterstitial() call.
    owner_.app().takeBackKey(this, [&owner = owner_] { owner.closeInterstitial(); });
  }
  bool showing = false;

 private:
  void answer() {
    bool ok = owner_.loadSucceeds();
    // A failed load does not undo an earlier success: with ready_ true and ok false, the unit
    // stays ready.
    ready_ = ready_ || ok;
    owner_.log.push_back(std::string("interstitial.") + (ok ? "loaded " : "failed ") + unitId());
    Event e(ok ? events::kInterstitialLoaded : events::kInterstitialFailed);
    dispatchEvent(e);
  }
  HeadlessAdverts& owner_;
  bool ready_ = false;
};

}  // namespace

std::shared_ptr<BannerAd> HeadlessAdverts::createBanner(const std::string& unitId,
                                                        BannerSize size) {
  log.push_back("banner.create " + unitId + " " + std::to_string(size.width) + "x" +
                std::to_string(size.height));
  // weak_from_this() in load() needs the unit to be owned by a shared_ptr, hence make_shared. The
  // list does not keep it alive.
  auto b = std::make_shared<HeadlessBanner>(*this, unitId, size);
  banners.push_back(b);
  return b;
}

std::shared_ptr<InterstitialAd> HeadlessAdverts::createInterstitial(const std::string& unitId) {
  log.push_back("interstitial.create " + unitId);
  auto a = std::make_shared<HeadlessInterstitial>(*this, unitId);
  interstitials.push_back(a);
  return a;
}

bool HeadlessAdverts::tapBanner() {
  // Goes from newest to oldest, passing over expired and hidden banners: with A and B shown and a
  // later C hidden, B gets the tap.
  for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
    auto b = it->lock();
    if (b && b->shown()) {
      Event e(events::kBannerTapped);
      b->dispatchEvent(e);
      return true;
    }
  }
  return false;
}

bool HeadlessAdverts::closeInterstitial() {
  for (auto& w : interstitials) {
    auto a = std::dynamic_pointer_cast<HeadlessInterstitial>(w.lock());
    if (a && a->showing) {
      // State and back key are settled before the event, so a listener can show another
      // interstitial at once. Returning straight after the dispatch matters too, since a listener
      // that creates a unit may reallocate the vector being walked.
      a->showing = false;
      app_.releaseBackKey(a.get());
      log.push_back("interstitial.closed " + a->unitId());
      Event e(events::kInterstitialClosed);
      a->dispatchEvent(e);
      return true;
    }
  }
  return false;
}

}  // namespace glimmer
