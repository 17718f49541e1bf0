#include "cleanup/mailer_lines.h"

#include <array>
#include <cstdint>

namespace {

// Patterns that must begin exactly at column 7.
constexpr std::array<std::string_view, 29> kAtColumn7 = {"Carrier dropped",
                                                         "EMSI",
                                                         "Sent ACK",
                                                         "Sent EMSI",
                                                         "Received emsi",
                                                         "Connected to",
                                                         "In receive",
                                                         "In state",
                                                         "Incoming connection",
                                                         "send emsi",
                                                         "Sending Emsi",
                                                         "Sending EMSI",
                                                         "Remote AKA",
                                                         "Beginning mail",
                                                         "Shelling to",
                                                         "End of mail",
                                                         "Disconnected from",
                                                         "Removing",
                                                         "Dialing",
                                                         "CONNECT",
                                                         "Nothing to send",
                                                         "Event",
                                                         "Exporting",
                                                         "Line was busy",
                                                         "Packet",
                                                         "POLL",
                                                         "(POLL)",
                                                         "Private",
                                                         "Sending netmail"};

// Patterns that must begin exactly at column 18, where a dated line's text starts.
constexpr std::array<std::string_view, 11> kAtColumn18 = {"Beginning mail run",
                                                          "Beginning incoming mail transfer",
                                                          "Ending mail run",
                                                          "Removing POLL",
                                                          "Adding POLL",
                                                          "Beginning FIDO Message Export",
                                                          "Ending FIDO Message Export",
                                                          "Beginning FIDO mail import",
                                                          "Ending message import",
                                                          "Beginning NETMAIL export",
                                                          "Ending NETMAIL export"};

// Patterns that may begin anywhere from column 7 on, each with the position
// of a byte in it that none of the others has and few lines hold: one pass
// over the line looks only for those bytes, and compares a whole pattern
// only where its byte stands. The pair of uncommon bytes of each marks the
// lines that may hold it.
struct Anywhere {
  std::string_view pattern;
  std::size_t key;
  std::size_t pair_first, pair_second;
};
constexpr std::array<Anywhere, 6> kFromColumn7 = {{{"received", 5, 5, 7},
                                                   {"requested", 2, 2, 5},
                                                   {"duplicate", 2, 0, 2},
                                                   {" bps ", 1, 1, 3},
                                                   {"sent", 2, 0, 2},
                                                   {"from this packet", 13, 13, 15}}};

// For each byte, 1 + the index of the pattern whose key byte it is, or 0.
struct KeyTable {
  std::array<unsigned char, 256> pattern_of{};
  constexpr KeyTable() {
    for (std::size_t k = 0; k < kFromColumn7.size(); ++k) {
      const Anywhere& anywhere = kFromColumn7[k];
      pattern_of[static_cast<unsigned char>(anywhere.pattern[anywhere.key])] =
          static_cast<unsigned char>(k + 1);
    }
  }
};
constexpr KeyTable kKeys;

// For each byte, the patterns of a list that begin with it, one bit each;
// and each pattern's first four bytes as one number (every pattern has
// four), compared before the rest.
template <std::size_t N>
struct FirstBytes {
  std::array<std::uint32_t, 256> patterns{};
  std::array<std::uint32_t, N> heads{};
  explicit constexpr FirstBytes(const std::array<std::string_view, N>& list) {
    for (std::size_t k = 0; k < N; ++k) {
      patterns[static_cast<unsigned char>(list[k][0])] |= std::uint32_t{1} << k;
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
static_assert(kAtColumn7.size() <= 32 && kAtColumn18.size() <= 32);
constexpr FirstBytes<kAtColumn7.size()> kFirstAt7(kAtColumn7);
constexpr FirstBytes<kAtColumn18.size()> kFirstAt18(kAtColumn18);

// Whether one of the patterns starts exactly at the zero-based `at`.
template <std::size_t N>
bool AnyAt(std::string_view line, std::size_t at, const std::array<std::string_view, N>& list,
           const FirstBytes<N>& first) {
  if (line.size() < at + 4) return false;
  std::string_view rest = line.substr(at);
  std::uint32_t candidates = first.patterns[static_cast<unsigned char>(rest[0])];
  if (candidates == 0) return false;
  const std::uint32_t head = FirstBytes<N>::Head(rest);
  for (; candidates != 0; candidates &= candidates - 1) {
    const auto k = static_cast<std::size_t>(__builtin_ctz(candidates));
    if (first.heads[k] == head && rest.starts_with(list[k])) return true;
  }
  return false;
}

bool ContainsAnyAnywhere(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    unsigned k = kKeys.pattern_of[static_cast<unsigned char>(text[at])];
    if (k == 0) continue;
    const Anywhere& anywhere = kFromColumn7[k - 1];
    if (at < anywhere.key) continue;
    if (text.substr(at - anywhere.key, anywhere.pattern.size()) == anywhere.pattern) return true;
  }
  return false;
}

constexpr std::string_view k24Blanks = "                        ";
static_assert(k24Blanks.size() == 24);

}  // namespace

bool IsMailerLineByColumns(std::string_view line) {
  // Most lines are indented by six blanks: the seventh byte tells first.
  if (line.size() >= 24 && line[6] == ' ' && line.starts_with(k24Blanks)) return true;
  if (AnyAt(line, 6, kAtColumn7, kFirstAt7)) return true;
  if (AnyAt(line, 17, kAtColumn18, kFirstAt18)) return true;
  return !line.empty() && line.back() == 'e' && line.ends_with("reque");
}

bool HoldsMailerPatternAnywhere(std::string_view line) {
  return line.size() > 6 && ContainsAnyAnywhere(line.substr(6));
}

bool IsMailerLine(std::string_view line) {
  return IsMailerLineByColumns(line) || HoldsMailerPatternAnywhere(line);
}

void AddMailerPairs(PairMarks& pairs) {
  for (const Anywhere& anywhere : kFromColumn7) {
    pairs.Add(PairOf(anywhere.pattern, anywhere.pair_first, anywhere.pair_second), 0);
  }
}
