/*
 * Carries rewarded-video events from the thread that produces them to listeners on the thread that
 * calls Update. Producers Post into a locked queue; Update advances the timeline, takes the queue
 * over and delivers its events in posting order. The local service is a small state machine: a
 * load deadline leads to a loaded video, Show trades that for a show deadline, and the end of the
 * show schedules the next load. One mutex guards that state and another the queue; where both are
 * held, the queue's is taken second.
 */
#include "services/advertising.h"

#include <algorithm>
#include <utility>

#include "core/log.h"

namespace meme {

// ---- The queue every service shares ---------------------------------------------------------

AdvertisingService::~AdvertisingService() = default;

void AdvertisingService::SetRewardedVideoListener(RewardedVideoListener* listener) {
  videoListener_ = listener;
}

void AdvertisingService::SetInitializationListener(InitializationListener* listener) {
  initListener_ = listener;
}

// Compares before clearing, so a late Forget from an old listener leaves a newer one registered.
void AdvertisingService::Forget(const RewardedVideoListener* listener) {
  if (videoListener_ == listener) videoListener_ = nullptr;
}

void AdvertisingService::Forget(const InitializationListener* listener) {
  if (initListener_ == listener) initListener_ = nullptr;
}

void AdvertisingService::Post(Event event) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(event));
}

void AdvertisingService::Update(double realSeconds) {
  // Advancing first lets an event that a stepped service posts in this call be delivered in the
  // same call.
  Advance(realSeconds);
  std::deque<Event> due;
  {
    std::lock_guard lock(queueMutex_);
    // Taking the queue out lets the handlers run without the lock. A handler that calls Show posts
    // again, which would deadlock if the mutex were still held; its event waits for the next
    // Update.
    due.swap(queue_);
  }
  for (const Event& e : due) Deliver(e);
}

void AdvertisingService::Deliver(const Event& e) {
  using Kind = Event::Kind;
  if (e.kind == Kind::Initialized) {
    if (initListener_) initListener_->OnInitializationFinished(e.errors);
    return;
  }
  // Read anew for each event, so a handler that forgets or replaces the listener also affects the
  // rest of the batch.
  RewardedVideoListener* l = videoListener_;
  if (!l) return;
  switch (e.kind) {
    case Kind::Loaded:
      l->OnRewardedVideoLoaded(e.flag);
      break;
    case Kind::FailedToLoad:
      l->OnRewardedVideoFailedToLoad();
      break;
    case Kind::Shown:
      l->OnRewardedVideoShown();
      break;
    case Kind::ShowFailed:
      l->OnRewardedVideoShowFailed();
      break;
    case Kind::Closed:
      l->OnRewardedVideoClosed(e.flag);
      break;
    case Kind::Finished:
      l->OnRewardedVideoFinished(e.amount, e.currency);
      break;
    case Kind::Expired:
      l->OnRewardedVideoExpired();
      break;
    case Kind::Clicked:
      l->OnRewardedVideoClicked();
      break;
    case Kind::Initialized:
      break;
  }
}

// ---- No service -----------------------------------------------------------------------------

void NoAdvertising::Initialize(const std::string&, int, InitializationListener* listener) {
  SetInitializationListener(listener);
  Event done(Event::Kind::Initialized);
  done.errors.push_back("this build has no advertising network");
  // The failure goes through the queue as well, so the listener hears of it from Update and not
  // inside this call.
  Post(std::move(done));
}

void NoAdvertising::Show(int) { Post({Event::Kind::ShowFailed}); }

// ---- The local promotion ----------------------------------------------------------------------

LocalAdvertising::LocalAdvertising(Clock clock, Timing timing, Log& log, AdvertReward reward)
    : clock_(clock),
      timing_(timing),
      reward_(std::move(reward)),
      log_(log),
      origin_(std::chrono::steady_clock::now()) {
  // Started in the constructor's body, when all members are initialised; the loop reads several
  // that are declared after worker_.
  if (clock_ == Clock::Threaded) worker_ = std::thread([this] { WorkerLoop(); });
}

LocalAdvertising::~LocalAdvertising() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the worker cannot test stop_ and then fall asleep past the
    // notification. The join below keeps the members alive until the loop has left.
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

double LocalAdvertising::Now() const {
  if (clock_ == Clock::Stepped) return stepped_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

void LocalAdvertising::SetTesting(bool testing) {
  std::lock_guard lock(mutex_);
  testing_ = testing;
}

void LocalAdvertising::MuteVideosWhenCallsMuted(bool) {
  // The promotion plays no sound of its own, so there is nothing to keep quiet.
}

void LocalAdvertising::Initialize(const std::string& /*appKey: the local service checks none*/, int adTypes,
                                  InitializationListener* listener) {
  SetInitializationListener(listener);
  bool testing = false;
  {
    std::lock_guard lock(mutex_);
    // A repeated call replaces the listener and reports again, but schedules no second load.
    if (!initialized_) {
      initialized_ = true;
      if (adTypes & kRewardedVideo) ScheduleLoad();
    }
    testing = testing_;
  }
  // The application key is a secret of the build: never logged.
  log_.Line(std::string("Local adverts started") + (testing ? " in test mode" : ""));
  Post({Event::Kind::Initialized});
  wake_.notify_all();
}

bool LocalAdvertising::IsLoaded(int adType) const {
  std::lock_guard lock(mutex_);
  return (adType & kRewardedVideo) && loaded_ && !showEnd_;
}

void LocalAdvertising::Show(int adType) {
  {
    std::lock_guard lock(mutex_);
    if (!(adType & kRewardedVideo) || !loaded_ || showEnd_) {
      Post({Event::Kind::ShowFailed});
      return;
    }
    // Showing uses the video up: IsLoaded stays false until another load completes.
    loaded_ = false;
    showEnd_ = Now() + timing_.showLength;
    ++promotion_;
    Post({Event::Kind::Shown});
  }
  // The worker may be asleep without a deadline or until another one; waking it makes it take the
  // new showEnd_ into account.
  wake_.notify_all();
}

std::optional<LocalAdvertising::Showing> LocalAdvertising::showing() const {
  std::lock_guard lock(mutex_);
  if (!showEnd_) return std::nullopt;
  // Clamped, since the deadline can pass shortly before Tick ends the show.
  return Showing{promotion_, std::max(0.0, *showEnd_ - Now())};
}

void LocalAdvertising::Close() {
  std::lock_guard lock(mutex_);
  // Without a show this does nothing, so a second click on the close button posts no second
  // Closed.
  if (showEnd_) EndShow(false);
}

void LocalAdvertising::FinishShowing() {
  std::lock_guard lock(mutex_);
  if (showEnd_) EndShow(true);
}

void LocalAdvertising::MakeReady() {
  std::lock_guard lock(mutex_);
  autoLoad_ = true;
  // Drops a pending load, which would otherwise post Loaded a second time.
  loadAt_.reset();
  if (!loaded_) {
    loaded_ = true;
    Post({Event::Kind::Loaded, false});
  }
}

void LocalAdvertising::MakeNone() {
  std::lock_guard lock(mutex_);
  autoLoad_ = false;
  // The worker needs no waking: at the old deadline Tick finds nothing due and the loop waits
  // again.
  loadAt_.reset();
  loaded_ = false;
}

void LocalAdvertising::Fail() {
  {
    std::lock_guard lock(mutex_);
    // A show that breaks off posts ShowFailed alone, with neither Finished nor Closed.
    if (showEnd_) {
      showEnd_.reset();
      Post({Event::Kind::ShowFailed});
    } else {
      loaded_ = false;
      Post({Event::Kind::FailedToLoad});
    }
    ScheduleLoad();
  }
  wake_.notify_all();
}

void LocalAdvertising::Advance(double realSeconds) {
  // With the threaded clock the worker does the ticking, and the frame's time is ignored.
  if (clock_ != Clock::Stepped) return;
  std::lock_guard lock(mutex_);
  stepped_ += realSeconds;
  Tick();
}

void LocalAdvertising::Tick() {
  const double now = Now();
  if (loadAt_ && now >= *loadAt_) {
    loadAt_.reset();
    loaded_ = true;
    Post({Event::Kind::Loaded, false});
  }
  // A long step ends the show without also completing the next load, because that delay counts
  // from Now(). A show begun at 0 and stepped by 10 seconds ends at 10, and with the default delay
  // the load is due at 13.
  if (showEnd_ && now >= *showEnd_) EndShow(true);
}

// Needs mutex_. A finished show posts the reward before Closed, so the listener learns of the
// reward first; a show closed early posts only Closed, with false.
void LocalAdvertising::EndShow(bool finished) {
  showEnd_.reset();
  if (finished) {
    Event reward(Event::Kind::Finished);
    reward.amount = reward_.amount;
    reward.currency = reward_.currency;
    Post(std::move(reward));
  }
  Post({Event::Kind::Closed, finished});
  ScheduleLoad();
  wake_.notify_all();
}

void LocalAdvertising::ScheduleLoad() {
  // Does nothing while automatic loading is off, before initialisation or with a video already
  // loaded. Otherwise it replaces a pending deadline, so the delay starts afresh.
  if (autoLoad_ && initialized_ && !loaded_) loadAt_ = Now() + timing_.loadDelay;
}

void LocalAdvertising::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    std::optional<double> next = loadAt_;
    // Takes the earlier of the two deadlines: a load at 8 and a show end at 5 give 5.
    if (showEnd_ && (!next || *showEnd_ < *next)) next = showEnd_;
    if (next) {
      const auto due = origin_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(*next));
      // The mutex is released while waiting. The wait may end early, by a notification or for no
      // reason, which is harmless because Tick compares the times itself.
      wake_.wait_until(lock, due);
    } else {
      wake_.wait(lock);
    }
    if (!stop_) Tick();
  }
}

std::unique_ptr<AdvertisingService> MakeAdvertisingService(const std::string& name,
                                                           LocalAdvertising::Clock clock, Log& log,
                                                           AdvertReward reward) {
  if (name == "local")
    return std::make_unique<LocalAdvertising>(clock, LocalAdvertising::Timing{}, log, std::move(reward));
  // An empty name means none as well, and is not logged.
  if (name != "none" && !name.empty())
    log.Line("Unknown advertising service \"" + name + "\" in the settings; adverts are off");
  return std::make_unique<NoAdvertising>();
}

}  // namespace meme
