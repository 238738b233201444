/*
 * Draws house adverts as nodes on a shared overlay and gives them the same load, show and close
 * events as a real advert unit. A load asks the network check only once its delay has run, and the
 * answer decides which event goes out. The banner appears when it is both wanted and loaded, in
 * whichever order these come, whereas the interstitial ignores a show that comes before a
 * successful load. The units take weak references to themselves for timers and clicks, so they
 * must be held by a shared_ptr before load or show is called.
 */
#include "platform/services/DesktopAdverts.h"

#include "platform/display/Stage.h"
#include "platform/input/Application.h"
#include "platform/services/OverlayArt.h"

namespace glimmer {
namespace {

// Runs `fn` after a delay unless the owner has gone by then.
template <class T>
void later(Clock& clock, const std::shared_ptr<T>& owner, double ms, std::function<void(T&)> fn) {
  // The timer holds the unit weakly, so a pending load does not keep it alive; if the unit goes
  // first, the callback does nothing and no event follows.
  std::weak_ptr<T> weak = owner;
  clock.scheduleAfter(msToUs(ms), [weak, fn = std::move(fn)] {
    if (auto self = weak.lock()) fn(*self);
  });
}

// Two flags decide what is seen: wanted_ follows show and hide, hasAdvert_ follows loading. Every
// change goes through refresh(), which applies both flags along with the position and size.
class HouseBanner : public BannerAd, public std::enable_shared_from_this<HouseBanner> {
 public:
  HouseBanner(Clock& clock, std::shared_ptr<Container> overlay, std::function<bool()> network,
              const std::string& unitId, BannerSize size)
      : BannerAd(unitId, size),
        clock_(clock),
        overlay_(std::move(overlay)),
        network_(std::move(network)) {}
  // The overlay shares ownership of the strip, which would stay on it after the unit had gone.
  ~HouseBanner() override {
    if (node_) node_->removeFromParent();
  }

  void load() override {
    later<HouseBanner>(clock_, shared_from_this(), DesktopAdverts::kLoadDelayMs,
                       [](HouseBanner& b) { b.loaded(); });
  }
  void show() override {
    wanted_ = true;
    refresh();
  }
  void hide() override {
    wanted_ = false;
    refresh();
  }
  // A strip that is visible but was never added to the overlay, or was taken off it, does not
  // count as shown.
  bool shown() const override { return node_ && node_->visible && node_->parent(); }

 protected:
  void placed() override { refresh(); }

 private:
  void loaded() {
    bool ok = network_ && network_();
    // The strip is built at the first successful load and reused by later ones.
    if (ok && !node_) build();
    // Once set this stays set: a later load that fails still sends its failure event, but the
    // advert already there stays usable.
    hasAdvert_ = hasAdvert_ || ok;
    // Runs before the event, so a listener that asks shown() gets the new state.
    refresh();
    Event e(ok ? events::kBannerLoaded : events::kBannerFailed);
    dispatchEvent(e);
  }

  void build() {
    node_ = std::make_shared<Button>();
    node_->name = "houseBanner";
    node_->addChild(overlay::panel(0, 0, creativeWidth(), creativeHeight(), 0x1d3557));
    // A 3-pixel line along the bottom edge: for a creative 50 high it covers 47 to 50.
    node_->addChild(overlay::panel(0, creativeHeight() - 3, creativeWidth(), 3, 0xf2b632));
    node_->addChild(overlay::label("houseBanner_txt", "Glimmerlot - find all ten differences!",
                                   {8, creativeHeight() / 2.0 - 11, creativeWidth() - 16.0, 22}, 15,
                                   0xffffff, TextAlign::Center, true));
    // The banner owns the node and the node owns this listener, so a strong reference here would
    // be a cycle that keeps both alive.
    std::weak_ptr<HouseBanner> weak = weak_from_this();
    node_->addEventListener(events::kClick, [weak](Event&) {
      if (auto self = weak.lock()) {
        Event tapped(events::kBannerTapped);
        self->dispatchEvent(tapped);
      }
    });
  }

  // Screen pixels to overlay units: through the stage's letterbox when the
  // overlay is on a stage, one to one otherwise.
  void refresh() {
    // Before the first successful load there is nothing to place; the position and size wait in
    // the base class until loaded() calls this again.
    if (!node_) return;
    // Added to the overlay the first time it is due to be seen; hiding later only clears the
    // visible flag and leaves it there.
    if (wanted_ && hasAdvert_ && !node_->parent()) overlay_->addChild(node_);
    node_->visible = wanted_ && hasAdvert_;
    double scale = 1;
    Point at{x(), y()};
    if (Stage* stage = overlay_->stage()) {
      Letterbox lb = stage->letterbox();
      // With a letterbox scale of 2, a 320-wide creative set to 640 screen pixels gets scaleX 640
      // / 320 * 0.5 = 1, that is 320 overlay units, which the stage draws as 640 pixels.
      scale = 1 / lb.scale;
      at = overlay_->globalToLocal(lb.toDesign(at));
    }
    node_->x = at.x, node_->y = at.y;
    node_->scaleX = width() / creativeWidth() * scale;
    node_->scaleY = height() / creativeHeight() * scale;
  }

  Clock& clock_;
  std::shared_ptr<Container> overlay_;
  std::function<bool()> network_;
  std::shared_ptr<Button> node_;
  bool wanted_ = false;
  bool hasAdvert_ = false;
};

// One successful load pays for one show. ready_ says an advert is waiting and panel_ is set only
// while one is on view, so the next can be loaded while the current one still shows.
class HouseInterstitial : public InterstitialAd,
                          public std::enable_shared_from_this<HouseInterstitial> {
 public:
  HouseInterstitial(Clock& clock, Application& app, std::shared_ptr<Container> overlay,
                    std::function<bool()> network, const std::string& unitId)
      : InterstitialAd(unitId),
        clock_(clock),
        app_(app),
        overlay_(std::move(overlay)),
        network_(std::move(network)) {}
  ~HouseInterstitial() override {
    // The back key handler is registered under this pointer, so it is given up before the object
    // goes; the Application must therefore outlive the unit. No closed event is sent from here.
    app_.releaseBackKey(this);
    if (panel_) panel_->removeFromParent();
  }

  void load() override {
    later<HouseInterstitial>(
        clock_, shared_from_this(), DesktopAdverts::kLoadDelayMs, [](HouseInterstitial& a) {
          bool ok = a.network_ && a.network_();
          // A failed load does not take away an advert that is already waiting.
          a.ready_ = a.ready_ || ok;
          Event e(ok ? events::kInterstitialLoaded : events::kInterstitialFailed);
          a.dispatchEvent(e);
        });
  }
  bool isReady() const override { return ready_; }

  void show() override {
    // Does nothing without a waiting advert or while a panel is already up, so there is never a
    // second panel to lose track of.
    if (!ready_ || panel_) return;
    ready_ = false;
    panel_ = std::make_shared<Container>();
    panel_->name = "houseInterstitial";
    double w = Stage::kDesignWidth, h = Stage::kDesignHeight;
    // Covers the whole stage, so nothing beneath takes taps while it shows.
    panel_->addChild(overlay::panel(0, 0, w, h, 0x0b132b, 0.92));
    panel_->addChild(overlay::panel(w / 2 - 320, h / 2 - 200, 640, 400, 0x1d3557, 1, 24));
    panel_->addChild(overlay::label("houseInterstitial_title", "Glimmerlot",
                                    {w / 2 - 300, h / 2 - 150, 600, 60}, 48, 0xf2b632,
                                    TextAlign::Center, true));
    panel_->addChild(overlay::label(
        "houseInterstitial_txt", "Fifty scenes, ten differences each. Can you find them all?",
        {w / 2 - 300, h / 2 - 50, 600, 40}, 22, 0xffffff, TextAlign::Center));
    std::weak_ptr<HouseInterstitial> weak = weak_from_this();
    panel_->addChild(overlay::button("close_btn", "Close", w / 2 - 90, h / 2 + 80, 180, 64, [weak] {
      if (auto self = weak.lock()) self->close();
    }));
    overlay_->addChild(panel_);
    // Over the game, the back key closes the advert, as on a phone.
    app_.takeBackKey(this, [weak] {
      if (auto self = weak.lock()) self->close();
    });
  }

 private:
  void close() {
    // The button and the back key both lead here; whichever comes second finds no panel, so the
    // closed event goes out once per show.
    if (!panel_) return;
    app_.releaseBackKey(this);
    auto keep = panel_;  // the click that closes it is still being delivered
    panel_->removeFromParent();
    // Cleared before the event, so a listener may call show() straight away if another advert has
    // been loaded.
    panel_.reset();
    Event e(events::kInterstitialClosed);
    dispatchEvent(e);
  }

  Clock& clock_;
  Application& app_;
  std::shared_ptr<Container> overlay_;
  std::function<bool()> network_;
  std::shared_ptr<Container> panel_;
  bool ready_ = false;
};

}  // namespace

std::shared_ptr<BannerAd> DesktopAdverts::createBanner(const std::string& unitId, BannerSize size) {
  // Made with make_shared because load() calls shared_from_this().
  return std::make_shared<HouseBanner>(clock_, overlay_, network_, unitId, size);
}

std::shared_ptr<InterstitialAd> DesktopAdverts::createInterstitial(const std::string& unitId) {
  return std::make_shared<HouseInterstitial>(clock_, app_, overlay_, network_, unitId);
}

}  // namespace glimmer
