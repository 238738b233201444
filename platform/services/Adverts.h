#pragma once

#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace glimmer {

namespace events {
inline constexpr const char* kBannerLoaded = "bannerLoaded";
inline constexpr const char* kBannerFailed = "bannerFailedToLoad";
inline constexpr const char* kBannerTapped = "bannerTapped";
inline constexpr const char* kInterstitialLoaded = "interstitialLoaded";
inline constexpr const char* kInterstitialFailed = "interstitialFailedToLoad";
inline constexpr const char* kInterstitialClosed = "interstitialClosed";
}  // namespace events

// Size of a banner's creative in screen pixels.
struct BannerSize {
  int width = 0;
  int height = 0;
};

// The advertising service's standard banner.
inline constexpr BannerSize kStandardBanner{320, 50};

// A banner unit. Its position and size are in screen pixels, as the device
// reports its screen; it is out of view until shown.
class BannerAd : public EventDispatcher {
 public:
  BannerAd(std::string unitId, BannerSize size)
      : unitId_(std::move(unitId)), size_(size), width_(size.width), height_(size.height) {}

  const std::string& unitId() const { return unitId_; }
  // Asks for an advert; "bannerLoaded" or "bannerFailedToLoad" follows.
  virtual void load() = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool shown() const = 0;

  double x() const { return x_; }
  double y() const { return y_; }
  double width() const { return width_; }
  double height() const { return height_; }
  void setX(double v) { x_ = v, placed(); }
  void setY(double v) { y_ = v, placed(); }
  void setWidth(double v) { width_ = v, placed(); }
  void setHeight(double v) { height_ = v, placed(); }
  int creativeWidth() const { return size_.width; }
  int creativeHeight() const { return size_.height; }

 protected:
  // Called after the position or size changed.
  virtual void placed() {}

 private:
  std::string unitId_;
  BannerSize size_;
  double x_ = 0, y_ = 0, width_, height_;
};

// A full-screen interstitial unit: load, then show when ready.
class InterstitialAd : public EventDispatcher {
 public:
  explicit InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}
  const std::string& unitId() const { return unitId_; }
  // Asks for an advert; "interstitialLoaded" or "interstitialFailedToLoad" follows.
  virtual void load() = 0;
  virtual bool isReady() const = 0;
  // Shows a ready advert (which is then used up); "interstitialClosed" when it goes.
  virtual void show() = 0;

 private:
  std::string unitId_;
};

// The advertising service: it makes banner and interstitial units.
class Adverts {
 public:
  virtual ~Adverts() = default;
  virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
};

}  // namespace glimmer
