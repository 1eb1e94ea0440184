#include "menu/profile/player_identifier.h"

namespace meme {

std::string PlayerIdentifier(const std::string& deviceId) {
  // The device identifier is ASCII (a hash in hex), so characters are bytes here.
  if (deviceId.size() <= kPlayerIdentifierLength) return deviceId;
  return deviceId.substr(deviceId.size() - kPlayerIdentifierLength);
}

std::string ShownName(const std::string& name) {
  std::string shown;
  shown.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f)
      shown += "\xEF\xBF\xBD";
    else
      shown += c;
  }
  return shown;
}

}  // namespace meme
