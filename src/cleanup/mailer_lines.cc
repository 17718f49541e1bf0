#include "cleanup/mailer_lines.h"

#include <algorithm>
#include <array>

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
// only where its byte stands.
struct Anywhere {
  std::string_view pattern;
  std::size_t key;
};
constexpr std::array<Anywhere, 6> kFromColumn7 = {{{"received", 5},
                                                   {"requested", 2},
                                                   {"duplicate", 2},
                                                   {" bps ", 1},
                                                   {"sent", 2},
                                                   {"from this packet", 13}}};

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

// The first byte is compared before the rest: most lines differ there.
bool HoldsAt(std::string_view line, std::size_t column, std::string_view pattern) {
  return line.size() >= column - 1 + pattern.size() && line[column - 1] == pattern[0] &&
         line.substr(column - 1, pattern.size()) == pattern;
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

}  // namespace

bool IsMailerLine(std::string_view line) {
  if (line.size() >= 24 && line.find_first_not_of(' ') >= 24) return true;
  auto at_column = [line](std::size_t column) {
    return [line, column](std::string_view pattern) { return HoldsAt(line, column, pattern); };
  };
  if (std::any_of(kAtColumn7.begin(), kAtColumn7.end(), at_column(7))) return true;
  if (std::any_of(kAtColumn18.begin(), kAtColumn18.end(), at_column(18))) return true;
  if (line.ends_with("reque")) return true;
  return line.size() > 6 && ContainsAnyAnywhere(line.substr(6));
}
