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
#include <vector>

#include "platform/object.h"

namespace meme {

class FrameClock;
class Log;
class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, GameTime, RealTime, Frame };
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

// co_await WaitForSecondsRealtime{1}: real time, also while the game stands still.
struct WaitForSecondsRealtime {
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

  // Resumes every routine whose wait is over and runs due delayed calls.
  void Tick();
  size_t active() const { return entries_.size(); }

  const FrameClock& clock() const { return clock_; }

 private:
  struct Entry {
    RoutineId id;
    Routine::Handle routine;
    std::function<void()> call;
    int64_t callDueUs = 0;
    const Component* owner;
    bool finished = false;
  };
  bool Due(const Entry& e) const;
  void RunOnce(Entry& e);
  void Finish(Entry& e);
  void LogError(std::exception_ptr error);
  void Compact();

  const FrameClock& clock_;
  Log& log_;
  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  bool ticking_ = false;
  Routine::Handle running_{};
};

}  // namespace meme
