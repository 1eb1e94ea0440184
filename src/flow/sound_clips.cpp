/*
 * Plays a clip on a sound source, or does nothing if the reference is empty.
 */
#include "flow/sound_clips.h"

namespace meme {

void PlayOneShot(const Ref<AudioSource>& source, const AudioClip& clip) {
  if (AudioSource* s = source.get()) s->PlayOneShot(clip);
}

}  // namespace meme
