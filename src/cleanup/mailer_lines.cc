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

// Patterns that may begin anywhere from column 7 on.
constexpr std::array<std::string_view, 6> kFromColumn7 = {
    "received", "requested", "duplicate", " bps ", "sent", "from this packet"};

bool HoldsAt(std::string_view line, std::size_t column, std::string_view pattern) {
  if (line.size() < column - 1) return false;
  return line.substr(column - 1).starts_with(pattern);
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
  return std::any_of(kFromColumn7.begin(), kFromColumn7.end(), [rest](std::string_view pattern) {
    return rest.find(pattern) != std::string_view::npos;
  });
}
