// Bytes that one build writes and the same build reads back (the assets compiled at build time,
// core/baked_assets.h): numbers as the machine holds them, texts and lists after their length.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/math.h"

namespace meme {

class ByteWriter {
 public:
  template <typename T>
  void Put(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Put(const Color& c) { Put(std::array{c.r, c.g, c.b, c.a}); }
  void Put(const Vec2& v) { Put(std::array{v.x, v.y}); }
  void Put(std::string_view text) {
    PutCount(text.size());
    bytes_ += text;
  }
  void Put(const std::string& text) { Put(std::string_view(text)); }
  void Put(const char* text) = delete;  // a pointer is no text to keep
  // A count or a length, in as few bytes as it takes: seven bits a byte, the high bit saying more
  // come.
  void PutCount(uint64_t n) {
    for (; n >= 0x80; n >>= 7) bytes_ += static_cast<char>(0x80 | (n & 0x7f));
    bytes_ += static_cast<char>(n);
  }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads what a ByteWriter wrote. A read past the end, or a count the bytes left cannot hold, leaves
// it failed, with everything read after it zero: the reader of a damaged file gets nothing to trust
// and says so.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  bool failed() const { return failed_; }
  // All of it read, and well.
  bool done() const { return !failed_ && bytes_.empty(); }

  template <typename T>
  T Get() {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    if (!Check(bytes_.size() >= sizeof value)) return value;
    std::memcpy(&value, bytes_.data(), sizeof value);
    bytes_.remove_prefix(sizeof value);
    return value;
  }
  float Number() { return Get<float>(); }
  Vec2 Point() { return {Number(), Number()}; }
  Color Colour() { return {Number(), Number(), Number(), Number()}; }
  // What PutCount wrote, whatever it counts.
  uint64_t Whole() {
    uint64_t n = 0;
    for (int shift = 0; Check(!bytes_.empty() && shift < 64); shift += 7) {
      const auto byte = static_cast<uint8_t>(bytes_.front());
      bytes_.remove_prefix(1);
      n |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return n;
    }
    return 0;
  }
  // A count of things at least `each` bytes long apiece, which the bytes left must hold.
  size_t Count(size_t each) {
    const uint64_t n = Whole();
    return Check(n <= bytes_.size() / each) ? static_cast<size_t>(n) : 0;
  }
  std::string_view Text() {
    const size_t n = Count(1);
    const std::string_view text = bytes_.substr(0, n);
    bytes_.remove_prefix(n);
    return text;
  }
  // Fails the reader unless `ok`; gives `ok`.
  bool Check(bool ok) {
    if (!ok) failed_ = true, bytes_ = {};
    return ok;
  }

 private:
  std::string_view bytes_;
  bool failed_ = false;
};

}  // namespace meme
