/*
 * Each operation registered here plays its own clip at a loudness fixed per clip, all through one
 * shared audio source.
 */
#include "menu/sound_effector.h"

namespace meme {

void SoundEffector::Operations(OperationTable<SoundEffector>& ops) {
  ops.Add("PlayOpenBoxSound", &SoundEffector::PlayOpenBoxSound);
  ops.Add("PlayEmptyBoxSound", &SoundEffector::PlayEmptyBoxSound);
  ops.Add("PlaySound1", &SoundEffector::PlaySound1);
  ops.Add("PlayBtnSoundOld", &SoundEffector::PlayBtnSoundOld);
  ops.Add("PlayZeroMoneySound", &SoundEffector::PlayZeroMoneySound);
}

void SoundEffector::Play(const AudioClip& clip, float volumeScale) {
  audioSource->PlayOneShot(clip, volumeScale);
}

void SoundEffector::PlayOpenBoxSound() { Play(openBoxSound, 0.7f); }
void SoundEffector::PlayEmptyBoxSound() { Play(emptyBoxSound, 1.f); }
void SoundEffector::PlaySound1() { Play(sound1, 0.8f); }
void SoundEffector::PlayBtnSoundOld() { Play(btnSoundOld, 1.f); }
void SoundEffector::PlayZeroMoneySound() { Play(zeroMoney, 0.3f); }

}  // namespace meme
