// Rewarded video adverts: sets up the advertising service, offers a video (or the in-house stub when
// none is ready) and pays for finished videos. The service's events are handled on the main thread.
#pragma once

#include <string>
#include <vector>

#include "services/advertising.h"
#include "ui/ui.h"

namespace meme {

class AdsTimer;
class AdvertisingStubTimer;

class RewAdController : public Component, public RewardedVideoListener, public InitializationListener {
  MEME_COMPONENT(RewAdController)
 public:
  ~RewAdController() override;

  static void Operations(OperationTable<RewAdController>& ops);
  void Start() override;
  void Update() override;

  void ShowRewardedAd(int32_t typeNumber);

  // Events of the advertising service.
  void OnInitializationFinished(const std::vector<std::string>& errors) override;
  void OnRewardedVideoLoaded(bool isPrecache) override;
  void OnRewardedVideoFailedToLoad() override {}
  void OnRewardedVideoShown() override;
  void OnRewardedVideoShowFailed() override {}
  void OnRewardedVideoClosed(bool finished) override;
  void OnRewardedVideoFinished(double amount, const std::string& currency) override;
  void OnRewardedVideoExpired() override {}
  void OnRewardedVideoClicked() override {}

  // The application key and the test flag are build settings ("advertsAppKey", "advertsTestMode"),
  // read at start; the scene does not set them.
  std::string appKey;
  bool testMode = false;
  MEME_REQUIRED(Ref<AdsTimer>, adsTimer);
  MEME_REQUIRED(Ref<AdvertisingStubTimer>, advertisingStubTimer);
  MEME_REQUIRED(Ref<GameObject>, panelLoadingAds);
  MEME_STATE(int32_t, adTypeNumber) = 0;
  MEME_REQUIRED(std::vector<Ref<Text>>, textNumAd);  // the count labels of types 1 and 2
  MEME_REQUIRED(Ref<GameObject>, videoBadge);        // shown while a video can be watched now

 private:
  // The service this listens to, once started; a copy (a template's instance) listens to nothing.
  struct ServiceLink {
    AdvertisingService* service = nullptr;
    ServiceLink() = default;
    ServiceLink(const ServiceLink&) {}
    ServiceLink& operator=(const ServiceLink&) { return *this; }
  };
  ServiceLink link_;
};

// A 48-character lowercase hexadecimal application key.
bool IsAdvertAppKey(const std::string& key);

}  // namespace meme
