#include "runner/sound_effector_runner.h"

namespace meme {

void SoundEffectorRunner::VisitFields(FieldVisitor& v) {
  v("audioSource", audioSource);
  v("jumpSound", jumpSound);
  v("coinSound", coinSound);
  v("crouchingSound", crouchingSound);
  v("loseSound", loseSound);
  v("loseSoundCool", loseSoundCool);
  v("loseSoundLoser", loseSoundLoser);
  v("loseSoundLoserTwo", loseSoundLoserTwo);
  v("damagePlayerSound", damagePlayerSound);
}

void SoundEffectorRunner::Operations(OperationTable<SoundEffectorRunner>& ops) {
  ops.Add("PlayJumpSound", &SoundEffectorRunner::PlayJumpSound);
  ops.Add("PlayCoinSound", &SoundEffectorRunner::PlayCoinSound);
  ops.Add("PlayCrouchingSound", &SoundEffectorRunner::PlayCrouchingSound);
  ops.Add("PlayDamagePlayerSound", &SoundEffectorRunner::PlayDamagePlayerSound);
  ops.Add("PlayLoseSound", &SoundEffectorRunner::PlayLoseSound);
  ops.Add("PlayLoseSoundCool", &SoundEffectorRunner::PlayLoseSoundCool);
  ops.Add("PlayloseSoundLoser", &SoundEffectorRunner::PlayloseSoundLoser);
  ops.Add("PlayloseSoundLoserTwo", &SoundEffectorRunner::PlayloseSoundLoserTwo);
}

void SoundEffectorRunner::Play(const AudioClip& clip) {
  if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
}

void SoundEffectorRunner::PlayJumpSound() { Play(jumpSound); }
void SoundEffectorRunner::PlayCoinSound() { Play(coinSound); }
void SoundEffectorRunner::PlayCrouchingSound() { Play(crouchingSound); }
void SoundEffectorRunner::PlayDamagePlayerSound() { Play(damagePlayerSound); }
void SoundEffectorRunner::PlayLoseSound() { Play(loseSound); }
void SoundEffectorRunner::PlayLoseSoundCool() { Play(loseSoundCool); }
void SoundEffectorRunner::PlayloseSoundLoser() { Play(loseSoundLoser); }
void SoundEffectorRunner::PlayloseSoundLoserTwo() { Play(loseSoundLoserTwo); }

}  // namespace meme
