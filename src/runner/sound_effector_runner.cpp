/*
 * Hands the operation table to `AddClipOperations`, which registers the clip operations.
 */
#include "runner/sound_effector_runner.h"

namespace meme {

void SoundEffectorRunner::Operations(OperationTable<SoundEffectorRunner>& ops) { AddClipOperations(ops); }

}  // namespace meme
