// Generates a realistic PCBoard caller log for benchmarks and fixtures:
// caller entries between separator lines, front-end mailer sessions, FIDO
// export and import runs with their count lines, NETMAIL runs, and (unless
// told otherwise) the two summary blocks an earlier clean-up left at the top.
//
//   gen_caller_log --lines N [--days D] [--conferences C] [--mail-share P]
//                  [--end MM-DD-YY] [--prev-month-days K] [--seed S]
//                  [--long-lines P] [--areas-per-run A] [--no-summary] > CALLER.LOG
//
// The log covers the D calendar days ending at --end (default: today), each
// with an equal share of the lines; the last day is "today" for a run on the
// end date. With --prev-month-days K the first K of those days are taken
// from the end of the month before the end date's, for a change of month.
// --mail-share is the share of lines, in per mille, that belong to mail runs
// (mailer sessions and FIDO runs); --long-lines the per mille of caller lines
// longer than 200 characters; --areas-per-run the most count lines of one
// FIDO run (each conference at most once; default 25). The output is a function of the arguments
// alone: the random numbers come from splitmix64 and no floating point
// decides anything, so a fixture made from it is stable.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Options {
  long long lines = 100000;
  int days = 20;
  int conferences = 200;
  int mail_share = 300;  // per mille of lines
  int long_lines = 0;    // per mille of caller lines
  int prev_month_days = 0;
  int areas_per_run = 25;  // most count lines in one FIDO run
  std::uint64_t seed = 1;
  bool summary = true;
  int end_month = 0, end_day = 0, end_year = 0;  // 0: today
};

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool PerMille(int chance) { return Below(1000) < chance; }

 private:
  std::uint64_t state_;
};

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const char* const kWords[] = {
    "RIME",     "CHAT",    "SYSOPS",    "TECH",  "NETMAIL", "ADS",   "MODEMS", "OS2",
    "LINUX",    "DOS",     "WINDOWS",   "GAMES", "TREK",    "SCIFI", "RADIO",  "HAMS",
    "ASTRO",    "SCIENCE", "MEDICAL",   "LEGAL", "BOOKS",   "MUSIC", "MOVIES", "COOKING",
    "GARDEN",   "TRAVEL",  "AVIATION",  "BOATS", "CARS",    "PETS",  "HUMOR",  "POLITICS",
    "RELIGION", "HISTORY", "GENEALOGY", "CPP",   "PASCAL",  "BASIC", "ASM",    "DBASE"};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

// Distinct conference names of at most 23 characters: single words first,
// then word pairs, then numbered words; some with a "." inside (the name ends
// at the last "."), some in mixed case, and one pair differing only in case.
std::vector<std::string> ConferenceNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; static_cast<int>(names.size()) < count; ++i) {
    std::string name;
    if (i < kWordCount) {
      name = kWords[i];
    } else if (i < kWordCount + kWordCount * kWordCount) {
      int pair = i - kWordCount;
      name = std::string(kWords[pair / kWordCount]) + (pair % 3 == 0 ? "." : "_") +
             kWords[pair % kWordCount];
      if (name.size() > 23) name.resize(23);
    } else {
      name = std::string(kWords[i % kWordCount]) + "_" + std::to_string(i);
    }
    if (i % 11 == 5) {
      // Mixed case: only the first letter upper.
      for (std::size_t k = 1; k < name.size(); ++k) {
        if (name[k] >= 'A' && name[k] <= 'Z') name[k] = static_cast<char>(name[k] - 'A' + 'a');
      }
    }
    bool taken = false;
    for (const std::string& other : names) taken = taken || other == name;
    if (!taken) names.push_back(name);
  }
  if (count >= 20) names[count - 1] = "Rime";  // beside "RIME": equal after upper-casing
  return names;
}

const char* const kFirstNames[] = {"JOHN",  "MARY", "PETER", "SUSAN", "DAVID", "LINDA", "MIKE",
                                   "KAREN", "PAUL", "NANCY", "TOM",   "ELLEN", "RICK",  "JUDY"};
const char* const kLastNames[] = {"SMITH",  "JONES", "MILLER", "DAVIS",  "WILSON", "MOORE",
                                  "TAYLOR", "CLARK", "LEWIS",  "WALKER", "HALL",   "YOUNG"};
const char* const kCities[] = {"PORTLAND, OR", "AUSTIN, TX", "DENVER, CO", "BOSTON, MA",
                               "TULSA, OK",    "FARGO, ND",  "OMAHA, NE",  "BOISE, ID"};
const char* const kFiles[] = {"PKZ204G.EXE", "TELIX351.ZIP", "QMODEM.ZIP", "NODELIST.A12",
                              "DOOM1_9.ZIP", "RIMELIST.ZIP", "FDOOR.ZIP",  "LHA213.EXE"};

template <std::size_t N>
const char* Pick(Random& r, const char* const (&list)[N]) {
  return list[r.Below(static_cast<int>(N))];
}

class Writer {
 public:
  Writer(const Options& options, Random& random)
      : options_(options), random_(random), names_(ConferenceNames(options.conferences)) {
    buffer_.reserve(1 << 20);
  }
  ~Writer() { Flush(); }

  long long written() const { return written_; }
  long long mail_lines() const { return mail_lines_; }
  bool full() const { return written_ >= options_.lines; }

  void SetDay(const std::string& date) { date_ = date; }
  void SetMinute(int minute) { minute_ = minute < 1439 ? minute : 1439; }

  // One line, unless the wanted number of lines is reached.
  void Line(const std::string& text, bool mail) {
    if (full()) return;
    buffer_ += text;
    buffer_ += "\r\n";
    ++written_;
    if (mail) ++mail_lines_;
    if (buffer_.size() >= (1 << 20)) Flush();
  }
  std::string Stamp() const {
    char text[32];
    std::snprintf(text, sizeof text, "%s (%02d:%02d)", date_.c_str(), minute_ / 60, minute_ % 60);
    return text;
  }
  void Dated(const std::string& text, bool mail) { Line(Stamp() + " " + text, mail); }
  void Separator(bool mail) { Line(std::string(62, '*'), mail); }

  void CallerEntry() {
    Separator(false);
    std::string caller = std::string(Pick(random_, kFirstNames)) + " " + Pick(random_, kLastNames);
    Dated(caller + " (" + Pick(random_, kCities) + ")", false);
    Line("      Node " + std::to_string(random_.Between(1, 8)) + ", " +
             std::to_string(random_.Between(0, 3) == 0 ? 2400 : 14400) + " baud",
         false);
    int actions = random_.Between(2, 8);
    for (int i = 0; i < actions; ++i) {
      switch (random_.Below(9)) {
        case 0:
          Line("      Joined Conference " + std::to_string(random_.Between(1, 40)) + " (" +
                   names_[random_.Below(static_cast<int>(names_.size()))] + ")",
               false);
          break;
        case 1:
          Line("      Read Messages " + std::to_string(random_.Between(1, 5000)) + "-" +
                   std::to_string(random_.Between(5000, 9000)),
               false);
          break;
        case 2:
          Line("      Downloaded (Z) " + std::string(Pick(random_, kFiles)), false);
          break;
        case 3:
          Line("      Uploaded (Z) " + std::string(Pick(random_, kFiles)), false);
          break;
        case 4:
          Line("      Opened Door " + std::to_string(random_.Between(1, 12)), false);
          break;
        case 5:
          Line("      Entered Message to ALL", false);
          break;
        case 6:
          // An ordinary line that the mailer table happens to catch.
          Line("      Message " + std::to_string(random_.Between(1, 999)) + " sent to SYSOP",
               false);
          break;
        case 7:
          Line("      File Search for \"" + std::string(Pick(random_, kFiles)) + "\"", false);
          break;
        default:
          Line("      Bulletin " + std::to_string(random_.Between(1, 9)) + " read", false);
          break;
      }
    }
    if (options_.long_lines > 0 && random_.PerMille(options_.long_lines)) {
      std::string comment = "      Comment to Sysop: ";
      while (comment.size() < 260) comment += "the board is great, thanks for the files! ";
      Line(comment, false);
    }
    Line("      Minutes Used: " + std::to_string(random_.Between(1, 60)), false);
    Dated(random_.Below(4) == 0 ? "Automatic Logoff" : "Logoff (G)", false);
  }

  void MailerSession() {
    std::string node = "1:" + std::to_string(random_.Between(100, 399)) + "/" +
                       std::to_string(random_.Between(1, 99));
    Separator(true);
    Dated(random_.Below(3) == 0 ? "Beginning incoming mail transfer" : "Beginning mail run", true);
    if (random_.Below(5) == 0) Dated("Adding POLL " + node, true);
    Line("      Event " + std::to_string(random_.Between(1, 9)) + " started", true);
    Line("      Dialing " + node, true);
    if (random_.Below(6) == 0) {
      Line("      Line was busy", true);
      Line("      Dialing " + node, true);
    }
    Line("      CONNECT 14400/ARQ/V42BIS", true);
    Line("      Connected to " + node, true);
    Line("      14400 bps ARQ/V42BIS", true);
    Line(random_.Below(2) == 0 ? "      Sending EMSI" : "      send emsi", true);
    Line("      Received emsi data", true);
    Line("      Remote AKA " + node + "@fidonet", true);
    Line("      In state EMSI_ACK", true);
    Line("      Sent ACK", true);
    Line("      Packet " + std::to_string(random_.Between(10000000, 99999999)) + ".PKT", true);
    Line("      " + std::to_string(random_.Between(1, 300)) + " messages from this packet", true);
    if (random_.Below(4) == 0)
      Line("      NODEDIFF.A" + std::to_string(random_.Between(10, 99)) + " reque", true);
    if (random_.Below(4) == 0) Line("      2 duplicate messages", true);
    Line("      File " + std::string(Pick(random_, kFiles)) + " received", true);
    Line("                        (continued) CRC ok", true);
    Line("      Carrier dropped", true);
    Line("      Disconnected from " + node, true);
    Line("      End of mail session", true);
    if (random_.Below(5) == 0) Dated("Removing POLL " + node, true);
    Dated("Ending mail run", true);
  }

  // One FIDO run: the begin line, a count line per conference with traffic,
  // the end line.
  void FidoRun(bool import) {
    Dated(import ? "Beginning FIDO mail import" : "Beginning FIDO Message Export", true);
    int most = options_.areas_per_run < static_cast<int>(names_.size())
                   ? options_.areas_per_run
                   : static_cast<int>(names_.size());
    int count = random_.Between(1, most);
    // Each conference once per run, as a tosser writes them.
    int first = random_.Below(static_cast<int>(names_.size()));
    for (int i = 0; i < count; ++i) {
      const std::string& name = names_[(first + i) % names_.size()];
      int messages = random_.Below(10) == 0 ? random_.Between(100, 1500) : random_.Between(1, 60);
      if (import) {
        Line("      " + std::to_string(messages) + " messages imported to area " + name + ".",
             true);
      } else {
        Line("      " + std::to_string(messages) + " Msg(s)from area: " + name + ".", true);
      }
    }
    Dated(import ? "Ending message import" : "Ending FIDO Message Export", true);
  }

  void MailRun() {
    MailerSession();
    FidoRun(true);
    FidoRun(false);
    if (random_.Below(3) == 0) {
      Dated("Beginning NETMAIL export", true);
      Line("      Sending netmail to 1:" + std::to_string(random_.Between(100, 399)) + "/1", true);
      Dated("Ending NETMAIL export", true);
    }
  }

  // The two blocks an earlier clean-up left, dated with the log's first day.
  void SummaryBlocks() {
    for (int pass = 0; pass < 2; ++pass) {
      Separator(true);
      Dated(pass == 0 ? "Beginning FIDO Message Export (Drimblet)"
                      : "Beginning FIDO mail import (Drimblet)",
            true);
      for (const std::string& name : names_) {
        std::string count = std::to_string(random_.Between(0, 5000));
        if (pass == 0) {
          Line("         " + count + " Msg(s)from area: " + name + ".", true);
        } else {
          Line("      " + count + " messages imported to area " + name + ".", true);
        }
      }
      Dated(
          pass == 0 ? "Ending FIDO Message Export (Drimblet)" : "Ending message import (Drimblet)",
          true);
    }
  }

  void Flush() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }

 private:
  const Options& options_;
  Random& random_;
  std::vector<std::string> names_;
  std::string buffer_;
  std::string date_;
  int minute_ = 0;
  long long written_ = 0;
  long long mail_lines_ = 0;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: gen_caller_log --lines N [--days D] [--conferences C] [--mail-share P]\n"
               "       [--end MM-DD-YY] [--prev-month-days K] [--seed S] [--long-lines P]\n"
               "       [--areas-per-run A] [--no-summary]\n");
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--no-summary") {
      o.summary = false;
      continue;
    }
    if (i + 1 >= argc) Usage();
    const char* value = argv[++i];
    if (arg == "--lines") {
      o.lines = std::atoll(value);
    } else if (arg == "--days") {
      o.days = std::atoi(value);
    } else if (arg == "--conferences") {
      o.conferences = std::atoi(value);
    } else if (arg == "--mail-share") {
      o.mail_share = std::atoi(value);
    } else if (arg == "--long-lines") {
      o.long_lines = std::atoi(value);
    } else if (arg == "--areas-per-run") {
      o.areas_per_run = std::atoi(value);
    } else if (arg == "--prev-month-days") {
      o.prev_month_days = std::atoi(value);
    } else if (arg == "--seed") {
      o.seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--end") {
      if (std::sscanf(value, "%d-%d-%d", &o.end_month, &o.end_day, &o.end_year) != 3) Usage();
      o.end_year += o.end_year >= 80 ? 1900 : 2000;
    } else {
      Usage();
    }
  }
  if (o.lines < 1 || o.days < 1 || o.conferences < 1 || o.conferences > 1500 || o.mail_share < 0 ||
      o.mail_share > 1000 || o.prev_month_days < 0 || o.prev_month_days >= o.days ||
      o.areas_per_run < 1) {
    Usage();
  }
  if (o.end_month == 0) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    o.end_year = local.tm_year + 1900;
    o.end_month = local.tm_mon + 1;
    o.end_day = local.tm_mday;
  }
  return o;
}

// The dates of the log, oldest first, as MM-DD-YY.
std::vector<std::string> LogDates(const Options& o) {
  std::vector<long> days;
  long end = DaysFromCivil(o.end_year, o.end_month, o.end_day);
  int this_month = o.days - o.prev_month_days;
  long first_of_month = DaysFromCivil(o.end_year, o.end_month, 1);
  if (o.prev_month_days > 0) {
    // The last K days of the month before, then the first days of this one.
    for (int k = o.prev_month_days; k >= 1; --k) days.push_back(first_of_month - k);
    for (int k = this_month - 1; k >= 0; --k) days.push_back(end - k);
  } else {
    for (int k = o.days - 1; k >= 0; --k) days.push_back(end - k);
  }
  std::vector<std::string> dates;
  for (long day : days) {
    int y, m, d;
    CivilFromDays(day, y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", m, d, y % 100);
    dates.push_back(text);
  }
  return dates;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  Random random(options.seed);
  Writer out(options, random);
  std::vector<std::string> dates = LogDates(options);

  out.SetDay(dates.front());
  out.SetMinute(0);
  if (options.summary) out.SummaryBlocks();
  for (int day = 0; day < options.days; ++day) {
    out.SetDay(dates[day]);
    long long day_start = out.written();
    // An equal share of what is left, so an entry running over its day's
    // share takes from the days after it, not from the last.
    long long day_lines = (options.lines - day_start) / (options.days - day);
    if (day_lines < 1) day_lines = 1;
    while (!out.full() && out.written() - day_start < day_lines) {
      // The time of day follows the share of the day's lines written.
      out.SetMinute(static_cast<int>((out.written() - day_start) * 1440 / day_lines));
      if (out.mail_lines() * 1000 < static_cast<long long>(options.mail_share) * out.written()) {
        out.MailRun();
      } else {
        out.CallerEntry();
      }
    }
  }
  return 0;
}
