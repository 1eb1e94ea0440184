/*
 * Raises a stored record and fills number labels; a null label is skipped, so a scene may leave
 * one out.
 */
#include "flow/run_results.h"

#include "store/progress_store.h"

namespace meme {

int32_t RaiseRecord(ProgressStore& store, std::string_view recordKey, int32_t offered) {
  if (offered > store.GetInt(recordKey)) store.SetInt(recordKey, offered);
  return store.GetInt(recordKey);
}

void ShowNumber(const Ref<Text>& label, int32_t value) {
  if (Text* t = label.get()) t->text = std::to_string(value);
}

}  // namespace meme
