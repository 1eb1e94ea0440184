// Timed routines (C++20 coroutines) and delayed calls, resumed on the main thread once a frame,
// after every Update. Waits count game time, so they stand still while the time scale is 0;
// NextFrame waits one frame whatever the scale (loading screens rely on that). A routine belongs to
// a component: it ends when stopped or when its object is removed from the scene, and keeps going
// while the component is switched off or its object is inactive.
//
//   Routine Blink() {
//     for (int i = 0; i < 4; ++i) { co_await WaitForSeconds{0.2f}; ... }
//   }
//   StartCoroutine(Blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <queue>
#include <vector>

#include "core/object.h"

namespace meme {

class FrameClock;
class Log;
class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, GameTime, Frame };
    Wait wait = Wait::None;
    int64_t wakeUs = 0;
    int64_t wakeFrame = 0;
    RoutineScheduler* scheduler = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine(const Routine&) = delete;
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

// co_await WaitForSeconds{0.2f}: game time.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

// Routines and calls sit in slots that are reused; each component threads its own through a list,
// so stopping a component's or an object's routines touches only theirs. Waits are kept in queues
// by wake time, so a tick looks only at what is due.
class RoutineScheduler {
 public:
  RoutineScheduler(const FrameClock& clock, Log& log) : clock_(clock), log_(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait at once; returns an id for Stop.
  RoutineId Start(Component& owner, Routine routine);
  // Calls `fn` once after `seconds` of game time.
  RoutineId Invoke(Component& owner, std::function<void()> fn, float seconds);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  // Stops everything that belongs to a component of this object (the object is being removed).
  void StopAllOf(const GameObject& object);

  // Resumes, in the order they were started, every routine whose wait is over and runs due
  // delayed calls. Routines started meanwhile wait for the next tick.
  void Tick();
  size_t active() const { return active_; }

  const FrameClock& clock() const { return clock_; }

 private:
  static constexpr uint32_t kNone = 0;  // slot numbers in links are plus one
  struct Entry {
    RoutineId id = 0;  // 0: a free slot
    uint64_t order = 0;
    Routine::Handle routine;
    std::function<void()> call;
    Component* owner = nullptr;
    uint32_t prev = kNone, next = kNone;  // the owner's other entries
    bool finished = false;
    bool running = false;
  };
  struct Wake {
    int64_t at;
    uint64_t order;
    RoutineId id;
    bool operator>(const Wake& o) const { return at != o.at ? at > o.at : order > o.order; }
  };
  using WakeQueue = std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>>;

  RoutineId Add(Component& owner);
  Entry* Find(RoutineId id);
  void Schedule(uint32_t slot);
  void RunOnce(RoutineId id);
  void Finish(uint32_t slot);
  void Free(uint32_t slot);
  void TakeDue(WakeQueue& queue, int64_t now, std::vector<RoutineId>& due);
  void LogError(std::exception_ptr error);

  const FrameClock& clock_;
  Log& log_;
  std::vector<Entry> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> generation_;
  WakeQueue gameWaits_;
  std::vector<std::pair<int64_t, RoutineId>> frameWaits_;  // (frame, id)
  uint64_t nextOrder_ = 1;
  size_t active_ = 0;
};

}  // namespace meme
