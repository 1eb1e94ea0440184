#include "menu/rewards/rew_ad_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "menu/rewards/ads_timer.h"
#include "menu/rewards/advert_views.h"
#include "menu/rewards/advertising_stub_timer.h"

namespace meme {

bool IsAdvertAppKey(const std::string& key) {
  return key.size() == 48 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

RewAdController::~RewAdController() {
  // Still null when Start never ran, and then there is no registration to withdraw.
  if (!link_.service) return;
  // The service was given pointers to this object, so both roles are withdrawn before it is gone.
  // The casts choose which of the two listener bases each call is about.
  link_.service->Forget(static_cast<RewardedVideoListener*>(this));
  link_.service->Forget(static_cast<InitializationListener*>(this));
}

void RewAdController::Operations(OperationTable<RewAdController>& ops) {
  ops.Add("ShowRewardedAd", &RewAdController::ShowRewardedAd);
}

void RewAdController::Start() {
  Engine& engine = scene().engine();
  appKey = engine.Setting("advertsAppKey");
  testMode = engine.Setting("advertsTestMode") == "true";
  AdvertisingService& service = engine.adverts();
  link_.service = &service;
  service.SetTesting(testMode);
  service.MuteVideosWhenCallsMuted(true);
  // Registered before Initialize, so that no video event can arrive ahead of its listener.
  service.SetRewardedVideoListener(this);
  // A key that is not a real one would only be refused by the network: the stub serves instead.
  if (IsAdvertAppKey(appKey))
    service.Initialize(appKey, kRewardedVideo, this);
  else
    engine.log().Line("The advertising key in the settings is not 48 lowercase hex digits; adverts stay off");
  ShowStoredAdvertCounts(engine.store(), textNumAd);
}

void RewAdController::Update() {
  const bool ready = adsTimer->adsActive && link_.service && link_.service->IsLoaded(kRewardedVideo);
  videoBadge->SetActive(ready);
}

void RewAdController::ShowRewardedAd(int32_t typeNumber) {
  adTypeNumber = typeNumber;
  if (!adsTimer->adsActive) {
    panelLoadingAds->SetActive(true);
    return;
  }
  if (link_.service && link_.service->IsLoaded(kRewardedVideo)) {
    link_.service->Show(kRewardedVideo);
    return;
  }
  advertisingStubTimer->StartAdsStubTimer(adTypeNumber);
}

void RewAdController::OnInitializationFinished(const std::vector<std::string>&) {}

void RewAdController::OnRewardedVideoLoaded(bool) { scene().engine().log().Line("Реклама загружена"); }

void RewAdController::OnRewardedVideoShown() { scene().engine().log().Line("Реклама просматривается"); }

// A video watched to the end pays and starts the pause in one action, so that no kill between the
// service's two events leaves a paid view without its pause; the close that follows finds the
// pause running and changes nothing. A video closed early only starts the pause.
void RewAdController::OnRewardedVideoClosed(bool) { adsTimer->ClaimAds(); }

void RewAdController::OnRewardedVideoFinished(double, const std::string&) {
  ProgressStore& store = scene().engine().store();
  const ProgressStore::Action view(store);
  PayForAdvertView(store, adTypeNumber, textNumAd);
  adsTimer->ClaimAds();
}

}  // namespace meme
