#include "cleanup/mailer_lines.h"

#include <array>
#include <cstdint>

#include "callerlog/vocabulary.h"

namespace cleanup {

namespace {

// For each byte, 1 + the index of the pattern whose unique byte it is, or 0.
struct KeyTable {
  std::array<unsigned char, 256> pattern_of{};
  constexpr KeyTable() {
    for (std::size_t k = 0; k < callerlog::kMailerAnywhere.size(); ++k) {
      const callerlog::AnywherePattern& anywhere = callerlog::kMailerAnywhere[k];
      pattern_of[static_cast<unsigned char>(anywhere.key.text[anywhere.unique])] =
          static_cast<unsigned char>(k + 1);
    }
  }
};
constexpr KeyTable kKeys;

// For each byte, the patterns of a list that begin with it, and those whose
// second byte it is, one bit each; and each pattern's first four bytes as
// one number (every pattern has four), compared before the rest.
template <std::size_t N>
struct FirstBytes {
  std::array<std::uint32_t, 256> patterns{};
  std::array<std::uint32_t, 256> seconds{};
  std::array<std::uint32_t, N> heads{};
  explicit constexpr FirstBytes(const std::array<std::string_view, N>& list) {
    for (std::size_t k = 0; k < N; ++k) {
      patterns[static_cast<unsigned char>(list[k][0])] |= std::uint32_t{1} << k;
      seconds[static_cast<unsigned char>(list[k][1])] |= std::uint32_t{1} << k;
      heads[k] = Head(list[k]);
    }
  }
  static constexpr std::uint32_t Head(std::string_view text) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
  }
};
constexpr FirstBytes<callerlog::kMailerAtColumn7.size()> kFirstAt7(callerlog::kMailerAtColumn7);
constexpr FirstBytes<callerlog::kMailerAtColumn18.size()> kFirstAt18(callerlog::kMailerAtColumn18);

// Whether one of the patterns starts exactly at the zero-based `at`.
template <std::size_t N>
bool AnyAt(std::string_view line, std::size_t at, const std::array<std::string_view, N>& list,
           const FirstBytes<N>& first) {
  if (line.size() < at + 4) return false;
  std::string_view rest = line.substr(at);
  std::uint32_t candidates = first.patterns[static_cast<unsigned char>(rest[0])] &
                             first.seconds[static_cast<unsigned char>(rest[1])];
  if (candidates == 0) return false;
  const std::uint32_t head = FirstBytes<N>::Head(rest);
  for (; candidates != 0; candidates &= candidates - 1) {
    const auto k = static_cast<std::size_t>(__builtin_ctz(candidates));
    if (k < N && first.heads[k] == head && rest.starts_with(list[k])) return true;
  }
  return false;
}

bool ContainsAnyAnywhere(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    unsigned k = kKeys.pattern_of[static_cast<unsigned char>(text[at])];
    if (k == 0) continue;
    const callerlog::AnywherePattern& anywhere = callerlog::kMailerAnywhere[k - 1];
    const std::string_view pattern = anywhere.key.text;
    if (at < anywhere.unique) continue;
    if (text.substr(at - anywhere.unique, pattern.size()) == pattern) return true;
  }
  return false;
}

constexpr std::string_view k24Blanks = "                        ";
static_assert(k24Blanks.size() == callerlog::kMailerIndent);

}  // namespace

bool IsMailerLineByColumns(std::string_view line) {
  // Most lines are indented by six blanks: the seventh byte tells first.
  if (line.size() >= 24 && line[6] == ' ' && line.starts_with(k24Blanks)) return true;
  if (AnyAt(line, 6, callerlog::kMailerAtColumn7, kFirstAt7)) return true;
  if (AnyAt(line, 17, callerlog::kMailerAtColumn18, kFirstAt18)) return true;
  return !line.empty() && line.back() == callerlog::kMailerEnding.back() &&
         line.ends_with(callerlog::kMailerEnding);
}

bool HoldsMailerPatternAnywhere(std::string_view line) {
  return line.size() > 6 && ContainsAnyAnywhere(line.substr(6));
}

bool IsMailerLine(std::string_view line) {
  return IsMailerLineByColumns(line) || HoldsMailerPatternAnywhere(line);
}

}  // namespace cleanup
