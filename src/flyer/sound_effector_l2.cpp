#include "flyer/sound_effector_l2.h"

namespace meme {

void SoundEffectorL2::VisitFields(FieldVisitor& v) {
  v("audioSourceL2", audioSourceL2);
  v("jumpSoundL2", jumpSoundL2);
  v("coinSoundL2", coinSoundL2);
  v("loseSoundL2", loseSoundL2);
  v("loseSoundCoolL2", loseSoundCoolL2);
  v("loseSoundLoserL2", loseSoundLoserL2);
}

void SoundEffectorL2::Operations(OperationTable<SoundEffectorL2>& ops) {
  ops.Add("PlayJumpSoundL2", &SoundEffectorL2::PlayJumpSoundL2);
  ops.Add("PlayCoinSoundL2", &SoundEffectorL2::PlayCoinSoundL2);
  ops.Add("PlayLoseSoundL2", &SoundEffectorL2::PlayLoseSoundL2);
  ops.Add("PlayLoseSoundLoserL2", &SoundEffectorL2::PlayLoseSoundLoserL2);
  ops.Add("PlayLoseSoundCoolL2", &SoundEffectorL2::PlayLoseSoundCoolL2);
}

void SoundEffectorL2::Play(const AudioClip& clip) {
  if (AudioSource* source = audioSourceL2.get()) source->PlayOneShot(clip, 1.f);
}

void SoundEffectorL2::PlayJumpSoundL2() { Play(jumpSoundL2); }
void SoundEffectorL2::PlayCoinSoundL2() { Play(coinSoundL2); }
void SoundEffectorL2::PlayLoseSoundL2() { Play(loseSoundL2); }
void SoundEffectorL2::PlayLoseSoundLoserL2() { Play(loseSoundLoserL2); }
void SoundEffectorL2::PlayLoseSoundCoolL2() { Play(loseSoundCoolL2); }

}  // namespace meme
