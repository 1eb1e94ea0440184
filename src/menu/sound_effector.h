// The menu's sound player: one play operation per clip, each a one-shot over whatever plays.
#pragma once

#include "audio/audio.h"

namespace meme {

class SoundEffector : public Component {
  MEME_COMPONENT(SoundEffector)
 public:
  static void Operations(OperationTable<SoundEffector>& ops);

  void PlayOpenBoxSound();
  void PlayEmptyBoxSound();
  void PlaySound1();
  void PlayBtnSoundOld();
  void PlayZeroMoneySound();

  MEME_REQUIRED(Ref<AudioSource>, audioSource);
  MEME_CONFIG(AudioClip, openBoxSound);
  MEME_CONFIG(AudioClip, emptyBoxSound);
  MEME_CONFIG(AudioClip, sound1);
  MEME_CONFIG(AudioClip, btnSoundOld);
  MEME_CONFIG(AudioClip, zeroMoney);

 private:
  void Play(const AudioClip& clip, float volumeScale);
};

}  // namespace meme
