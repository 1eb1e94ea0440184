/*
 * Registers the sound player's play operations through the shared clip helper.
 */
#include "shooter/sound_effector_l3.h"

namespace meme {

void SoundEffectorL3::Operations(OperationTable<SoundEffectorL3>& ops) { AddClipOperations(ops); }

}  // namespace meme
