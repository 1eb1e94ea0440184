// A sound player's clips, each bound once to the play operation that plays it.
//
// A sound player (the runner's `SoundEffectorRunner`, the flyer's `SoundEffectorL2`, ...) declares
// each clip as a configured field, and binds the clips to their play operations in one table of
// `SoundClip`s: operation name, member. The table gives the player one play operation per clip
// (AddClipOperations); code plays a clip with `Play(&Player::clipField)`. Each play is a one-shot
// on the player's sound source at full volume: clips may overlap, none stops another.
//
//   class SoundEffectorL2 : public Component {
//     MEME_COMPONENT(SoundEffectorL2)
//    public:
//     static void Operations(OperationTable<SoundEffectorL2>& ops) { AddClipOperations(ops); }
//     void Play(AudioClip SoundEffectorL2::*clip) { audioSourceL2->PlayOneShot(this->*clip); }
//     template <size_t I> void PlayClip() { Play(kClips[I].clip); }  // the operations' body
//
//     MEME_REQUIRED(Ref<AudioSource>, audioSourceL2);
//     MEME_CONFIG(AudioClip, jumpSoundL2);
//     ...
//     static const SoundClip<SoundEffectorL2> kClips[];
//   };
//   inline constexpr SoundClip<SoundEffectorL2> SoundEffectorL2::kClips[] = {
//       {"PlayJumpSoundL2", &SoundEffectorL2::jumpSoundL2}, ...};
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "audio/audio.h"

namespace meme {

template <class Player>
struct SoundClip {
  constexpr SoundClip(std::string_view op, AudioClip Player::*member) : operation(op), clip(member) {}

  std::string_view operation;  // the play operation, e.g. "PlayJumpSound"
  AudioClip Player::*clip;
};

namespace detail {
template <class Player, size_t... I>
void AddClipOperations(OperationTable<Player>& ops, std::index_sequence<I...>) {
  (ops.Add(std::string(Player::kClips[I].operation), &Player::template PlayClip<I>), ...);
}
}  // namespace detail

// One operation per entry of `Player::kClips`, each running `Player::PlayClip<I>`.
template <class Player>
void AddClipOperations(OperationTable<Player>& ops) {
  detail::AddClipOperations(ops, std::make_index_sequence<std::size(Player::kClips)>{});
}

}  // namespace meme
