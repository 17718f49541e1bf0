// A text of at most N bytes, as every stored text of both programs is:
// assigning a longer text keeps its leading bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace text {

// Keeps a text of up to N bytes inside the object, with its length beside it and no heap memory.
// Constructors and assignments from other text go through Assign, which cuts what does not fit,
// while Append fills only the room left. Reading goes through view(), which covers just the bytes
// in use, and the comparisons and the + operators build on it. Joining gives a std::string, so
// nothing is cut until the result is stored in a ShortText again.
template <std::size_t N>
class ShortText {
  // The length is stored in a single uint8_t, which ends at 255.
  static_assert(N >= 1 && N <= 255, "a short text holds 1 to 255 bytes");

 public:
  ShortText() = default;
  ShortText(std::string_view text) { Assign(text); }    // NOLINT(google-explicit-constructor)
  ShortText(const char* text) { Assign(text); }         // NOLINT(google-explicit-constructor)
  ShortText(const std::string& text) { Assign(text); }  // NOLINT(google-explicit-constructor)
  template <std::size_t M>
  ShortText(const ShortText<M>& other) {  // NOLINT(google-explicit-constructor)
    Assign(other.view());
  }

  ShortText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  // A literal converts equally well to string_view and std::string, so without this overload
  // assigning one would be ambiguous.
  ShortText& operator=(const char* text) {
    Assign(text);
    return *this;
  }
  ShortText& operator=(const std::string& text) {
    Assign(text);
    return *this;
  }
  template <std::size_t M>
  ShortText& operator=(const ShortText<M>& other) {
    Assign(other.view());
    return *this;
  }

  void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
    if (N <= 16 && length_ == N) {
      // A short text filled to the brim (a date, a time) is copied without a call.
      std::memmove(data_, text.data(), N);
    } else if (length_ > 0) {
      // memmove allows the source to be a part of this same text. Bytes after the new length keep
      // their old values.
      std::memmove(data_, text.data(), length_);
    }
  }
  // Appends what still fits.
  void Append(std::string_view text) {
    // With N = 8 and 5 bytes stored, room is 3: appending "abcd" adds "abc".
    std::size_t room = N - length_;
    std::size_t count = text.size() < room ? text.size() : room;
    if (count > 0) std::memmove(data_ + length_, text.data(), count);
    length_ = static_cast<std::uint8_t>(length_ + count);
  }
  void Clear() { length_ = 0; }

  // Points into this object, so it must not outlive it, and a later assignment changes the bytes
  // it shows. No zero byte marks the end.
  std::string_view view() const { return {data_, length_}; }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  static constexpr std::size_t capacity() { return N; }
  // Zero-based byte access.
  char operator[](std::size_t index) const { return data_[index]; }
  // Writing through this pointer does not change length_.
  char* data() { return data_; }

 private:
  char data_[N] = {};
  std::uint8_t length_ = 0;
};

template <std::size_t N>
bool operator==(const ShortText<N>& a, std::string_view b) {
  return a.view() == b;
}
// Capacities may differ: only the bytes in use are compared, not leftovers of an earlier, longer
// text.
template <std::size_t N, std::size_t M>
bool operator==(const ShortText<N>& a, const ShortText<M>& b) {
  return a.view() == b.view();
}
template <std::size_t N>
std::string operator+(const ShortText<N>& a, std::string_view b) {
  std::string out(a.view());
  out += b;
  return out;
}
template <std::size_t N>
std::string operator+(std::string_view a, const ShortText<N>& b) {
  std::string out(a);
  out += b.view();
  return out;
}
template <std::size_t N>
std::string operator+(const std::string& a, const ShortText<N>& b) {
  return a + std::string(b.view());
}
template <std::size_t N>
std::string operator+(const char* a, const ShortText<N>& b) {
  return std::string(a) + std::string(b.view());
}
template <std::size_t N, std::size_t M>
std::string operator+(const ShortText<N>& a, const ShortText<M>& b) {
  std::string out(a.view());
  out += b.view();
  return out;
}

}  // namespace text
