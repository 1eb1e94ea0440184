// Frame timing: real frame time is capped, scaled by the global time scale into game time, and
// game time feeds an accumulator of fixed physics steps of 0.02 s. Clocks are kept in integer
// microseconds, so that fifty steps make exactly one second (floats drift).
//
// What is left in the accumulator after a frame's steps says how far the game has got towards the
// next step: the drawing places moving things that far between the last two steps' poses, so that
// motion looks even whether a frame ran no step, one or two.
#pragma once

#include <cstdint>

namespace meme {

class FrameClock {
 public:
  static constexpr int64_t kFixedStepUs = 20'000;
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr double kMaxFrameSeconds = 0.1;  // a hitch never advances the game by more
  static constexpr int kMaxStepsPerFrame = 10;     // beyond that the game slows down instead of spiralling

  // Starts a frame of `realSeconds` (negative counts as 0, more than kMaxFrameSeconds as that).
  void BeginFrame(double realSeconds);
  // True while another fixed step is due in this frame; consumes it. No step runs while the time
  // scale is 0, also when the scale dropped to 0 during this frame's earlier steps.
  bool TakeFixedStep();

  // How far game time has got past the last step, as a share of a step: 0 up to (not including) 1;
  // 0 while the game stands still (a pause drops the share, as it drops the due steps).
  float stepFraction() const { return static_cast<float>(accumulatorUs_) / static_cast<float>(kFixedStepUs); }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }

  // Game time of this frame in seconds (capped real frame time × time scale).
  float deltaTime() const { return static_cast<float>(frameGameUs_) * 1e-6f; }
  float unscaledDeltaTime() const { return static_cast<float>(frameRealUs_) * 1e-6f; }
  int64_t gameTimeUs() const { return gameUs_; }
  int64_t realTimeUs() const { return realUs_; }
  int64_t frameCount() const { return frames_; }
  int stepsThisFrame() const { return stepsThisFrame_; }

 private:
  float timeScale_ = 1.f;
  int64_t realUs_ = 0;
  int64_t gameUs_ = 0;
  int64_t frameRealUs_ = 0;
  int64_t frameGameUs_ = 0;
  int64_t accumulatorUs_ = 0;
  int64_t frames_ = 0;
  int stepsThisFrame_ = 0;
};

}  // namespace meme
