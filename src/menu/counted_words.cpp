/*
 * Joins a number with the noun form that Russian grammar asks for.
 */
#include "menu/counted_words.h"

namespace meme {

std::string Counted(int64_t n, const NounForms& forms) {
  const int64_t last = (n < 0 ? -n : n) % 100;
  // The teens are tested first: 12 takes `many` although it ends in 2, while 22 takes `few`.
  const std::string_view noun = last / 10 == 1                     ? forms.many
                                : last % 10 == 1                   ? forms.one
                                : last % 10 >= 2 && last % 10 <= 4 ? forms.few
                                                                   : forms.many;
  return std::to_string(n) + " " + std::string(noun);
}

}  // namespace meme
