// The player's identifier as the profile and the friends page show it: the last 20 characters of
// the device's identifier, or the whole identifier when it is shorter.
#pragma once

#include <string>

namespace meme {

inline constexpr size_t kPlayerIdentifierLength = 20;

std::string PlayerIdentifier(const std::string& deviceId);

// A name as a label shows it: never markup (the label is literal), and control characters, which
// would break the line or show nothing, drawn as U+FFFD. The stored name stays as typed.
std::string ShownName(const std::string& name);

}  // namespace meme
