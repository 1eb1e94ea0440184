// Names of parameterised test cases that read as what they test: what PrintTo says of the case,
// letters and digits kept and every other run made one underscore (all a test name may hold), cut
// to a readable length, with the case's index, so that two cases never share a name.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace meme::testing {

struct ReadableCaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    std::string name;
    for (const char c : ::testing::PrintToString(info.param)) {
      if (name.size() >= 48) break;
      if (std::isalnum(static_cast<unsigned char>(c)))
        name += c;
      else if (!name.empty() && name.back() != '_')
        name += '_';
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    return (name.empty() ? "Case" : name) + "_" + std::to_string(info.index);
  }
};

}  // namespace meme::testing
