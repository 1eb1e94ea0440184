/*
 * Runs coroutines and delayed calls from one list of entries, checked at each Tick. An awaiter
 * only writes its wake condition into the coroutine's promise; Due compares that with the clock
 * and RunOnce resumes the routine. Ended entries are first marked finished and later dropped by
 * Compact, which is held back while a Tick walks the list, so that its indices stay valid. The
 * entries own the coroutine frames.
 */
#include "platform/routine.h"

#include <algorithm>
#include <cmath>

#include "platform/frame_clock.h"
#include "platform/log.h"

namespace meme {

namespace {
// Scaled in double and rounded: 0.2f is slightly above 0.2, yet gives exactly 200000.
int64_t ToUs(float seconds) { return std::llround(static_cast<double>(seconds) * 1e6); }
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::GameTime;
  p.wakeUs = p.scheduler->clock().gameTimeUs() + ToUs(seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::RealTime;
  p.wakeUs = p.scheduler->clock().realTimeUs() + ToUs(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Frame;
  p.wakeFrame = p.scheduler->clock().frameCount() + 1;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.routine) e.routine.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  // Release takes the frame out of `routine`, whose destructor would otherwise destroy it.
  Entry e{nextId_++, routine.Release(), {}, 0, &owner};
  e.routine.promise().scheduler = this;
  entries_.push_back(e);
  // The first leg runs now, as part of the caller's work; it may start more routines.
  RunOnce(entries_.back());
  // Read from the local copy, since the first leg may have grown `entries_` and moved the stored
  // entry.
  const RoutineId id = e.id;
  if (!ticking_) Compact();
  return id;
}

RoutineId RoutineScheduler::Invoke(Component& owner, std::function<void()> fn, float seconds) {
  entries_.push_back(Entry{nextId_++, {}, std::move(fn), clock_.gameTimeUs() + ToUs(seconds), &owner});
  return entries_.back().id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) Finish(e);
  if (!ticking_) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) Finish(e);
  if (!ticking_) Compact();
}

void RoutineScheduler::StopAllOf(const GameObject& object) {
  for (auto& e : entries_)
    if (!e.finished && &e.owner->gameObject() == &object) Finish(e);
  if (!ticking_) Compact();
}

bool RoutineScheduler::Due(const Entry& e) const {
  if (e.finished) return false;
  if (!e.routine) return clock_.gameTimeUs() >= e.callDueUs;
  const auto& p = e.routine.promise();
  using Wait = Routine::promise_type::Wait;
  switch (p.wait) {
    case Wait::None:
      return true;
    case Wait::GameTime:
      return clock_.gameTimeUs() >= p.wakeUs;
    case Wait::RealTime:
      return clock_.realTimeUs() >= p.wakeUs;
    case Wait::Frame:
      return clock_.frameCount() >= p.wakeFrame;
  }
  return false;
}

void RoutineScheduler::RunOnce(Entry& e) {
  if (!e.routine) {
    // Moved out and marked first: the callback may add entries, which can move `e`, or stop its
    // own id, which clears `e.call`.
    auto call = std::move(e.call);
    e.finished = true;
    call();
    return;
  }
  Routine::Handle h = e.routine;
  h.promise().wait = Routine::promise_type::Wait::None;
  // A routine may start another from its body, so the outer handle is put back once the inner leg
  // ends.
  const Routine::Handle outer = running_;
  running_ = h;
  h.resume();
  running_ = outer;
  if (h.done() && h.promise().error) LogError(h.promise().error);
  // `e` may have moved if the routine started others; find it again by its handle. A routine that
  // was stopped from inside its own body is destroyed only now that it has suspended.
  for (auto& other : entries_) {
    if (other.routine != h) continue;
    if (h.done() || other.finished) {
      other.routine = {};
      other.finished = true;
      h.destroy();
    }
    break;
  }
}

void RoutineScheduler::LogError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    log_.Line(std::string("A routine stopped with an error: ") + ex.what());
  } catch (...) {
    log_.Line("A routine stopped with an unknown error");
  }
}

// The running routine can't be destroyed while its own code is on the stack: it keeps its handle
// and is only marked, and RunOnce destroys it once it has suspended.
void RoutineScheduler::Finish(Entry& e) {
  e.finished = true;
  e.call = nullptr;
  if (e.routine && e.routine != running_) {
    Routine::Handle h = e.routine;
    e.routine = {};
    h.destroy();
  }
}

void RoutineScheduler::Tick() {
  ticking_ = true;
  // Routines started during this pass already ran their first leg; they wait for the next tick.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (Due(entries_[i])) RunOnce(entries_[i]);
  }
  ticking_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  // A finished entry that still holds a handle stays, because RunOnce has yet to find it and
  // destroy the frame.
  std::erase_if(entries_, [](const Entry& e) { return e.finished && !e.routine; });
}

}  // namespace meme
