#include "core/routine.h"

#include <algorithm>
#include <cmath>

#include "core/frame_clock.h"
#include "core/log.h"

namespace meme {

namespace {
int64_t ToUs(float seconds) { return std::llround(static_cast<double>(seconds) * 1e6); }
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::GameTime;
  p.wakeUs = p.scheduler->clock().gameTimeUs() + ToUs(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Frame;
  p.wakeFrame = p.scheduler->clock().frameCount() + 1;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : slots_)
    if (e.routine) e.routine.destroy();
}

RoutineId RoutineScheduler::Add(Component& owner) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    generation_.push_back(0);
  }
  if (++generation_[slot] == 0) generation_[slot] = 1;
  Entry& e = slots_[slot];
  e = Entry{};
  e.id = (RoutineId{generation_[slot]} << 32) | slot;
  e.order = nextOrder_++;
  e.owner = &owner;
  // The owner's list: newest first.
  e.next = owner.routines_;
  if (e.next != kNone) slots_[e.next - 1].prev = slot + 1;
  owner.routines_ = slot + 1;
  ++active_;
  return e.id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
  const uint64_t slot = id & 0xffffffffu;
  if (id == 0 || slot >= slots_.size() || slots_[slot].id != id) return nullptr;
  return &slots_[slot];
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  const RoutineId id = Add(owner);
  Entry& e = *Find(id);
  e.routine = routine.Release();
  e.routine.promise().scheduler = this;
  // The first leg runs now, as part of the caller's work; it may start more routines.
  RunOnce(id);
  return id;
}

RoutineId RoutineScheduler::Invoke(Component& owner, std::function<void()> fn, float seconds) {
  const RoutineId id = Add(owner);
  Entry& e = *Find(id);
  e.call = std::move(fn);
  gameWaits_.push({clock_.gameTimeUs() + ToUs(seconds), e.order, id});
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  if (Find(id)) Finish(static_cast<uint32_t>(id & 0xffffffffu));
}

void RoutineScheduler::StopAll(const Component& owner) {
  // Finishing frees the slot (or not, for a running routine), so the next link is read first.
  for (uint32_t s = owner.routines_; s != kNone;) {
    const uint32_t next = slots_[s - 1].next;
    Finish(s - 1);
    s = next;
  }
}

void RoutineScheduler::StopAllOf(const GameObject& object) {
  for (const auto& c : object.components()) StopAll(*c);
}

// Puts a suspended routine in the queue of what it waits for.
void RoutineScheduler::Schedule(uint32_t slot) {
  const Entry& e = slots_[slot];
  const auto& p = e.routine.promise();
  using Wait = Routine::promise_type::Wait;
  switch (p.wait) {
    case Wait::GameTime:
      gameWaits_.push({p.wakeUs, e.order, e.id});
      break;
    case Wait::Frame:
      frameWaits_.emplace_back(p.wakeFrame, e.id);
      break;
    case Wait::None:  // suspended by something else: looked at again on the next tick
      frameWaits_.emplace_back(clock_.frameCount(), e.id);
      break;
  }
}

void RoutineScheduler::RunOnce(RoutineId id) {
  Entry* e = Find(id);
  if (!e || e->finished) return;
  const uint32_t slot = static_cast<uint32_t>(id & 0xffffffffu);
  if (!e->routine) {
    auto call = std::move(e->call);
    Free(slot);
    call();
    return;
  }
  Routine::Handle h = e->routine;
  h.promise().wait = Routine::promise_type::Wait::None;
  e->running = true;
  h.resume();
  // The slots may have moved if the routine started others. A routine that was stopped from inside
  // its own body (or from a routine it started) is destroyed only now that it has suspended.
  e = &slots_[slot];
  e->running = false;
  if (h.done() && h.promise().error) LogError(h.promise().error);
  if (h.done() || e->finished) {
    e->routine = {};
    h.destroy();
    Free(slot);
  } else {
    Schedule(slot);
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

void RoutineScheduler::Finish(uint32_t slot) {
  Entry& e = slots_[slot];
  if (e.id == 0 || e.finished) return;
  e.finished = true;
  if (e.running) return;  // RunOnce ends it once its body has suspended
  Routine::Handle h = e.routine;
  e.routine = {};
  std::function<void()> call = std::move(e.call);
  Free(slot);
  if (h) h.destroy();  // last: the frame's locals may stop other routines as they go
}

// Unlinks the entry from its owner's list; its queued wakes go stale and are skipped.
void RoutineScheduler::Free(uint32_t slot) {
  Entry& e = slots_[slot];
  if (e.prev != kNone)
    slots_[e.prev - 1].next = e.next;
  else
    e.owner->routines_ = e.next;
  if (e.next != kNone) slots_[e.next - 1].prev = e.prev;
  e.id = 0;
  e.owner = nullptr;
  e.prev = e.next = kNone;
  e.call = nullptr;
  free_.push_back(slot);
  --active_;
}

void RoutineScheduler::TakeDue(WakeQueue& queue, int64_t now, std::vector<RoutineId>& due) {
  while (!queue.empty() && queue.top().at <= now) {
    if (Find(queue.top().id)) due.push_back(queue.top().id);
    queue.pop();
  }
}

void RoutineScheduler::Tick() {
  std::vector<RoutineId> due;
  TakeDue(gameWaits_, clock_.gameTimeUs(), due);
  std::erase_if(frameWaits_, [&](const std::pair<int64_t, RoutineId>& w) {
    if (w.first > clock_.frameCount()) return false;
    if (Find(w.second)) due.push_back(w.second);
    return true;
  });
  // In the order they were started, as if every entry were asked in turn.
  std::sort(due.begin(), due.end(), [&](RoutineId a, RoutineId b) { return Find(a)->order < Find(b)->order; });
  for (RoutineId id : due) RunOnce(id);
}

}  // namespace meme
