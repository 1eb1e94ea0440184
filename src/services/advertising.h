// The rewarded-video advertising service. A real advertising network delivers its events on its own
// threads; here every service queues them and hands them to the listeners on the main thread, once
// a frame (Engine::Frame calls Update), so the game's handlers may touch the store and the widgets.
//
// Two services ship: NoAdvertising never has a video (the game's in-house stub serves every time),
// and LocalAdvertising shows the game's own promotion full screen as if it were a video.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace meme {

class Log;

// The ad types a service is initialised for (a bit set); the game uses rewarded videos only.
inline constexpr int kRewardedVideo = 128;

class InitializationListener {
 public:
  virtual ~InitializationListener() = default;
  virtual void OnInitializationFinished(const std::vector<std::string>& errors) = 0;
};

class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
  virtual void OnRewardedVideoFailedToLoad() = 0;
  virtual void OnRewardedVideoShown() = 0;
  virtual void OnRewardedVideoShowFailed() = 0;
  // `finished`: watched to the end.
  virtual void OnRewardedVideoClosed(bool finished) = 0;
  virtual void OnRewardedVideoFinished(double amount, const std::string& currency) = 0;
  virtual void OnRewardedVideoExpired() = 0;
  virtual void OnRewardedVideoClicked() = 0;
};

// Every operation is called on the main thread.
class AdvertisingService {
 public:
  virtual ~AdvertisingService();

  virtual void SetTesting(bool testing) = 0;
  // Keeps video adverts silent while the device's call sound is muted.
  virtual void MuteVideosWhenCallsMuted(bool mute) = 0;
  void SetRewardedVideoListener(RewardedVideoListener* listener);
  virtual void Initialize(const std::string& appKey, int adTypes, InitializationListener* listener) = 0;
  virtual bool IsLoaded(int adType) const = 0;
  virtual void Show(int adType) = 0;
  // A listener that goes away (its scene ends) is forgotten; events for it are dropped.
  void Forget(const RewardedVideoListener* listener);
  void Forget(const InitializationListener* listener);

  // Once a frame: moves a stepped service's timeline on by the frame's real time, then delivers the
  // queued events.
  void Update(double realSeconds);

 protected:
  struct Event {
    enum class Kind {
      Initialized,
      Loaded,
      FailedToLoad,
      Shown,
      ShowFailed,
      Closed,
      Finished,
      Expired,
      Clicked
    };
    Event(Kind k, bool f = false) : kind(k), flag(f) {}  // NOLINT: events are written as {Kind, flag}
    Kind kind;
    bool flag = false;  // Loaded: precache; Closed: finished
    double amount = 0.0;
    std::string currency;
    std::vector<std::string> errors;
  };
  // Safe on any thread.
  void Post(Event event);
  void SetInitializationListener(InitializationListener* listener);
  virtual void Advance(double /*realSeconds*/) {}

 private:
  void Deliver(const Event& event);

  std::mutex queueMutex_;
  std::deque<Event> queue_;
  RewardedVideoListener* videoListener_ = nullptr;
  InitializationListener* initListener_ = nullptr;
};

class NoAdvertising final : public AdvertisingService {
 public:
  void SetTesting(bool) override {}
  void MuteVideosWhenCallsMuted(bool) override {}
  void Initialize(const std::string& appKey, int adTypes, InitializationListener* listener) override;
  bool IsLoaded(int) const override { return false; }
  void Show(int) override;
};

// What a finished show of the local service reports, as a network reports the reward set up for
// the game: the game's settings name the currency.
struct AdvertReward {
  double amount = 1.0;
  std::string currency;
};

// The game's own promotion in place of a network's video: a video is "loaded" `loadDelay` seconds
// after initialisation and after each show; a show runs `showLength` seconds and ends finished,
// unless closed before (closed without finished).
//
// Threaded: a worker thread keeps the timeline in real time and posts the events, as a network
// would. Stepped: the timeline moves only with Update's frame time, on the main thread, so that
// headless runs do the same thing every time.
class LocalAdvertising final : public AdvertisingService {
 public:
  struct Timing {
    double loadDelay = 3.0;
    double showLength = 5.0;
  };
  enum class Clock { Threaded, Stepped };

  LocalAdvertising(Clock clock, Timing timing, Log& log, AdvertReward reward = {});
  ~LocalAdvertising() override;

  void SetTesting(bool testing) override;
  void MuteVideosWhenCallsMuted(bool mute) override;
  void Initialize(const std::string& appKey, int adTypes, InitializationListener* listener) override;
  bool IsLoaded(int adType) const override;
  void Show(int adType) override;

  // The promotion on screen: which one (counts up with every show) and the seconds it has left.
  struct Showing {
    int promotion;
    double secondsLeft;
  };
  std::optional<Showing> showing() const;
  // The promotion's close button: ends the show now, unfinished.
  void Close();

  // Controls for tests and the automation driver.
  void MakeReady();      // a video is loaded now, and loads again by itself after each show
  void MakeNone();       // no video now, and none loads by itself until MakeReady
  void FinishShowing();  // the show plays to its end now
  void Fail();           // the show breaks off, or the loaded video is lost (failed to load)

 protected:
  void Advance(double realSeconds) override;

 private:
  double Now() const;  // seconds on the service's timeline; needs mutex_
  void Tick();         // needs mutex_
  void EndShow(bool finished);
  void ScheduleLoad();
  void WorkerLoop();

  const Clock clock_;
  const Timing timing_;
  const AdvertReward reward_;
  Log& log_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::thread worker_;
  bool stop_ = false;
  double stepped_ = 0.0;
  std::chrono::steady_clock::time_point origin_;
  bool initialized_ = false;
  bool testing_ = false;
  bool autoLoad_ = true;
  bool loaded_ = false;
  std::optional<double> loadAt_;
  std::optional<double> showEnd_;
  int promotion_ = -1;
};

// "local" or "none" (config/settings.json's "adverts"); anything else is none, with a log line.
// `reward` is what the local service's finished shows report.
std::unique_ptr<AdvertisingService> MakeAdvertisingService(const std::string& name,
                                                           LocalAdvertising::Clock clock, Log& log,
                                                           AdvertReward reward = {});

}  // namespace meme
