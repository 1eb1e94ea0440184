#include "runner/sound_effector_runner.h"

namespace meme {

void SoundEffectorRunner::VisitFields(FieldVisitor& v) {
  v("audioSource", audioSource);
  VisitClips(v, *this, kClips);
}

void SoundEffectorRunner::Operations(OperationTable<SoundEffectorRunner>& ops) { AddClipOperations(ops); }

}  // namespace meme
