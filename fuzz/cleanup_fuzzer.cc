// The whole clean-up run (RunCleanup) on a memory disk. Two kinds of input,
// by the first byte:
// - even: a log of simple shape built from the input (a head, dated lines
//   of one month, export and import count lines, mailer lines, separators,
//   today's part); the summary blocks after the run must hold, for every
//   conference, the sum of its export and of its import counts over the old
//   part before, today's part must follow them unchanged, and a run on the
//   next day must fold everything into blocks that hold the sums over the
//   whole log;
// - odd: the input is the log itself, with the disk filling up, the user's
//   break during a read, or too little free space. A run that does not end
//   with status 0 leaves the log byte for byte as it was; the log is only
//   ever replaced whole; today's part survives a rewrite; nothing but the
//   log, LOG.$$$ and DRIMBLET.ERR is written, and the error file only grows.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board_file_system.h"
#include "cleanup/cleanup_context.h"
#include "cleanup/program_flow.h"
#include "fuzz_support.h"
#include "os/failures.h"
#include "support/test_support.h"
#include "support/watched_file_system.h"

namespace {

constexpr const char* kLogHost = "/board/CALLER";
constexpr const char* kTempHost = "/board/LOG.$$$";
constexpr const char* kErrorHost = "/board/DRIMBLET.ERR";
const std::string kExport = " Msg(s)from area: ";
const std::string kImport = " messages imported to area ";

class CleanupFileSystem : public BoardFileSystem {
 public:
  std::size_t break_after = SIZE_MAX;

  std::unique_ptr<os::ByteSource> OpenForReading(const std::string& path, int& error) override {
    std::unique_ptr<os::ByteSource> source = support::MemoryFileSystem::OpenForReading(path, error);
    if (source && path == log_path && break_after != SIZE_MAX) {
      return std::make_unique<support::BreakingSource>(std::move(source), break_after);
    }
    return source;
  }
  // The clean-up's new log is its own content, not a rollover's copy.
  int Replace(const std::string& from, const std::string& to,
              const std::optional<os::FileId>& read_from) override {
    Expect(to == log_path && from == kTempHost, "replaced " + to + " by " + from);
    return support::MemoryFileSystem::Replace(from, to, read_from);
  }
};

struct Run {
  support::FakeSystem fake;
  CleanupFileSystem fs;
  std::unique_ptr<cleanup::CleanupContext> ctx = std::make_unique<cleanup::CleanupContext>();

  Run(const std::string& log, int day) {
    fake.clock = support::FixedClock(os::DateTime{1996, 3, day, 2, 19, 45});
    fs.current_directory = "/board";
    fs.AddDirectory("/board");
    fs.AddFile(kLogHost, log);
    fs.log_path = kLogHost;
    ctx->sys = fake.Services();
    ctx->sys.fs = &fs;
    ctx->Arguments = {"caller"};
  }
  int Go() { return cleanup::RunCleanup(*ctx); }
  std::string Log() { return *fs.Content(kLogHost); }
};

bool IsSeparator(const std::string& line) {
  return line.size() >= 12 && line.compare(0, 12, std::string(12, '*')) == 0;
}

// Runs of separator lines shrunk to their first, as the new log has them.
std::vector<std::string> Shrunk(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (IsSeparator(line) && !out.empty() && IsSeparator(out.back())) continue;
    out.push_back(line);
  }
  return out;
}

bool IsDated(const std::string& line) {
  return line.size() >= 6 && line[2] == '-' && line[5] == '-';
}

// Where today's part begins: the first line dated today after the first
// dated line; lines.size() when there is none.
std::size_t TodaysPart(const std::vector<std::string>& lines, const std::string& today) {
  std::size_t i = 0;
  while (i < lines.size() && !IsDated(lines[i])) ++i;
  for (++i; i < lines.size(); ++i) {
    if (IsDated(lines[i]) && lines[i].compare(0, 8, today) == 0) return i;
  }
  return lines.size();
}

void ExpectTodaysPartKept(const std::vector<std::string>& before, const std::string& after_text,
                          const std::string& today) {
  std::size_t from = TodaysPart(before, today);
  std::vector<std::string> part = Shrunk(
      std::vector<std::string>(before.begin() + static_cast<std::ptrdiff_t>(from), before.end()));
  std::vector<std::string> after = ReadLines(after_text);
  Expect(after.size() >= part.size(), "the new log is shorter than today's part");
  for (std::size_t i = 0; i < part.size(); ++i) {
    Expect(after[after.size() - part.size() + i] == part[i],
           "today's line " + std::to_string(from + i + 1) + " is not at the end of the new log");
  }
}

// ---- Logs of simple shape.

using Totals = std::map<std::string, std::int64_t>;

struct Recount {
  Totals old_export, old_import;  // the old part: before today's first line
  Totals all_export, all_import;  // everything after the first dated line
};

const char* const kNames[] = {"ALPHA", "BETA", "Gamma", "RIME.CHAT", "SYSOP", "alpha"};
const std::string kMailer[] = {"      Dialing 1:234/5", "      CONNECT 14400",
                               "      Carrier dropped", "      Sent EMSI_DAT",
                               "      Remote AKA 1:234/5"};

std::string TwoDigits(unsigned n) {
  std::string text = std::to_string(n % 100);
  return text.size() == 1 ? "0" + text : text;
}

void Note(Totals& totals, const std::string& name, std::int64_t value) { totals[name] += value; }

std::string SimpleLog(Choices& in, Recount& recount) {
  std::vector<std::string> lines;
  for (unsigned head = in.Below(3); head > 0; --head) {
    lines.push_back(in.Flag() ? std::string(62, '*') : "PCBoard caller log");
  }
  bool today_reached = false;
  const unsigned count = 1 + in.Below(500);
  for (unsigned i = 0; i < count; ++i) {
    unsigned kind = i == 0 ? 0 : in.Below(10);
    if (kind <= 1) {
      // A dated line of March 96, now and then of today, the 12th.
      unsigned day = 1 + in.Below(11);
      if (i > 0 && in.Below(8) == 0) day = 12;
      if (i == 0 && in.Below(16) == 0) day = 12;
      static const char* const kTexts[] = {"Beginning FIDO Message Export", "NODE 1 ONLINE",
                                           "Beginning FIDO mail import", "Ending message import"};
      lines.push_back("03-" + TwoDigits(day) + "-96 (" + TwoDigits(in.Below(24)) + ":" +
                      TwoDigits(in.Below(60)) + ") " + kTexts[in.Below(4)]);
      if (i > 0 && day == 12) today_reached = true;
    } else if (kind <= 5) {
      bool import = kind >= 4;
      std::string name = kNames[in.Below(sizeof kNames / sizeof kNames[0])];
      std::int64_t value = in.Below(100000);
      lines.push_back(std::string(1 + in.Below(10), ' ') + std::to_string(value) +
                      (import ? kImport : kExport) + name + ".");
      // A conference met in either direction is listed in both blocks.
      Note(import ? recount.all_import : recount.all_export, name, value);
      Note(import ? recount.all_export : recount.all_import, name, 0);
      if (!today_reached) {
        Note(import ? recount.old_import : recount.old_export, name, value);
        Note(import ? recount.old_export : recount.old_import, name, 0);
      }
    } else if (kind <= 7) {
      lines.push_back(kMailer[in.Below(5)]);
    } else if (kind == 8) {
      lines.push_back(std::string(62, '*'));
    } else {
      lines.push_back("      Caller: JOHN SMITH");
    }
  }
  return CrLfText(lines);
}

// The counts of the summary blocks of a log, by conference.
void ReadBlocks(const std::string& log, Totals& exported, Totals& imported) {
  Totals* block = nullptr;
  const std::string* marker = nullptr;
  for (const std::string& line : ReadLines(log)) {
    if (line.ends_with(" Beginning FIDO Message Export (Drimblet)")) {
      block = &exported;
      marker = &kExport;
    } else if (line.ends_with(" Beginning FIDO mail import (Drimblet)")) {
      block = &imported;
      marker = &kImport;
    } else if (line.ends_with("(Drimblet)")) {
      block = nullptr;
    } else if (block != nullptr) {
      std::size_t at = line.find(*marker);
      Expect(at != std::string::npos && line.back() == '.', "a block line without count: " + line);
      std::string name = line.substr(at + marker->size());
      name.pop_back();
      Expect(block->count(name) == 0, "a conference listed twice in a block: " + name);
      (*block)[name] = std::stoll(line.substr(0, at));
    }
  }
}

std::string Show(const Totals& totals) {
  std::string text;
  for (const auto& [name, value] : totals) text += " " + name + "=" + std::to_string(value);
  return text;
}

void ExpectBlocks(const std::string& log, const Totals& want_export, const Totals& want_import,
                  const char* run) {
  Totals exported, imported;
  ReadBlocks(log, exported, imported);
  Expect(exported == want_export,
         std::string(run) + ": export block" + Show(exported) + ", recount" + Show(want_export));
  Expect(imported == want_import,
         std::string(run) + ": import block" + Show(imported) + ", recount" + Show(want_import));
}

void RunSimpleLog(Choices& in) {
  Recount recount;
  const std::string log = SimpleLog(in, recount);
  const std::vector<std::string> before = ReadLines(log);

  Run first(log, 12);
  int status = first.Go();
  const std::string after = first.Log();
  Expect(first.fs.Content(kTempHost) == nullptr, "LOG.$$$ left behind");
  // The first dated line is the last line: no start date.
  std::size_t head = 0;
  while (head < before.size() && !IsDated(before[head])) ++head;
  if (head + 1 >= before.size()) {
    Expect(status == 1 && after == log, "a log without a start date");
    return;
  }
  Expect(status == 0, "status " + std::to_string(status));
  if (before[head].compare(0, 8, "03-12-96") == 0) {
    Expect(after == log, "a log of today only changed");
    return;
  }
  ExpectBlocks(after, recount.old_export, recount.old_import, "first run");
  ExpectTodaysPartKept(before, after, "03-12-96");

  // The next day everything is old and is folded into the new blocks.
  Run second(after, 13);
  Expect(second.Go() == 0, "second run");
  ExpectBlocks(second.Log(), recount.all_export, recount.all_import, "second run");
}

// ---- Raw logs with faults.

void RunRawLog(Choices& in) {
  const unsigned fault = in.Below(4);
  const std::size_t amount = 16 * static_cast<std::size_t>(in.Below(8192));
  const bool old_error_file = in.Flag();
  const std::string log = in.Rest();

  Run run(log, 12);
  if (old_error_file) run.fs.AddFile(kErrorHost, std::string(63, '*') + "\r\n");
  if (fault == 1) run.fs.write_budget = amount;
  if (fault == 2) run.fs.break_after = amount;
  if (fault == 3) run.fs.free_space = log.size() / 2;
  const std::map<std::string, std::string> files_before = AllFiles(run.fs);

  const int status = run.Go();
  const std::string after = run.Log();
  static const int kStatuses[] = {0, 1, 2, 3, 4, 5, 100, 101, 103, 215, 255};
  bool known = false;
  for (int s : kStatuses) known = known || s == status;
  Expect(known, "exit status " + std::to_string(status));
  if (status != 0)
    Expect(after == log, "the log changed in a run that ended with " + std::to_string(status));
  if (status == 0 || status == 1) {
    Expect(run.fs.Content(kTempHost) == nullptr, "LOG.$$$ left behind after a normal end");
  }
  if (status == 0 && after != log) ExpectTodaysPartKept(ReadLines(log), after, "03-12-96");

  for (const auto& [path, content] : AllFiles(run.fs)) {
    auto old = files_before.find(path);
    if (path == kLogHost || path == kTempHost) continue;
    if (path == kErrorHost) {
      Expect(old == files_before.end() || content.starts_with(old->second),
             "DRIMBLET.ERR did not only grow");
      continue;
    }
    Expect(old != files_before.end() && old->second == content, "wrote " + path);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return ByFirstByte(data, size, RunSimpleLog, RunRawLog);
}
