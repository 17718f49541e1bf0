#include "cleanup/mailer_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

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
// of an uncommon byte in it: the search looks for that byte first (memchr
// is quick), and compares the whole pattern only where it stands.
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

// The first byte is compared before the rest: most lines differ there.
bool HoldsAt(std::string_view line, std::size_t column, std::string_view pattern) {
  return line.size() >= column - 1 + pattern.size() && line[column - 1] == pattern[0] &&
         line.substr(column - 1, pattern.size()) == pattern;
}

bool Contains(std::string_view text, const Anywhere& anywhere) {
  const std::string_view pattern = anywhere.pattern;
  if (text.size() < pattern.size()) return false;
  const char* data = text.data();
  // Where the key byte may stand: the pattern must fit around it.
  const char* at = data + anywhere.key;
  const char* last = data + text.size() - pattern.size() + anywhere.key;
  while (at <= last) {
    const void* found =
        std::memchr(at, pattern[anywhere.key], static_cast<std::size_t>(last - at) + 1);
    if (found == nullptr) return false;
    const char* start = static_cast<const char*>(found) - anywhere.key;
    if (std::string_view(start, pattern.size()) == pattern) return true;
    at = static_cast<const char*>(found) + 1;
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
  std::string_view rest = line.size() > 6 ? line.substr(6) : std::string_view();
  return std::any_of(kFromColumn7.begin(), kFromColumn7.end(),
                     [rest](const Anywhere& anywhere) { return Contains(rest, anywhere); });
}
