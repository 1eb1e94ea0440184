/*
 * Registers the play operations by handing the table to the shared template.
 */
#include "flyer/sound_effector_l2.h"

namespace meme {

void SoundEffectorL2::Operations(OperationTable<SoundEffectorL2>& ops) { AddClipOperations(ops); }

}  // namespace meme
