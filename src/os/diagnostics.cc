/*
 * Gathers the lines a program will print and words its file errors. Report and PrintOutputLine
 * append to sys.messages, or drop the line when it is null; PrintProgramMessages later writes the
 * gathered lines to the two streams. The other functions turn a DOS path and a failure into text
 * naming the host file, the reason and, where they can tell, what is wrong with the path.
 */
#include "os/diagnostics.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "os/dos_path.h"
#include "os/failures.h"

namespace os {

void PrintProgramMessages(const ProgramMessages& messages, std::FILE* out, std::FILE* err) {
  for (const std::string& line : messages.output) std::fprintf(out, "%s\n", line.c_str());
  // Flushed before the errors are written, so output comes first when both streams go to the same
  // place.
  std::fflush(out);
  for (const std::string& line : messages.errors) {
    std::fprintf(err, "%s: %s\n", messages.program.c_str(), line.c_str());
  }
  std::fflush(err);
}

void Report(Platform& sys, std::string_view line) {
  if (sys.messages != nullptr) sys.messages->errors.emplace_back(line);
}

void PrintOutputLine(Platform& sys, std::string_view line) {
  if (sys.messages != nullptr) sys.messages->output.emplace_back(line);
}

void ReportRecord(Platform& sys, std::string& problem, std::string_view message) {
  // A pending problem takes the place of the message and is cleared, so it is reported once and
  // the next call gives its own message.
  if (problem.empty()) {
    Report(sys, message);
  } else {
    Report(sys, problem);
    problem.clear();
  }
}

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The drive letter of a DOS path whose drive has no DOS_DRIVE_ variable.
std::optional<char> UnmappedDrive(Platform& sys, std::string_view dos_path) {
  if (dos_path.size() < 2 || dos_path[1] != ':') return std::nullopt;
  char letter = dos_path[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  std::string name = "DOS_DRIVE_";
  name += letter;
  // A variable set to an empty string counts as not set.
  if (!sys.env->Get(name).value_or("").empty()) return std::nullopt;
  return letter;
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string ParentOf(const std::string& host) {
  std::size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

}  // namespace

std::string QuotedHostPath(Platform& sys, std::string_view dos_path) {
  // Without a mapping the DOS path itself is quoted, as there is no host directory to show.
  if (UnmappedDrive(sys, dos_path)) return Quoted(dos_path);
  std::optional<std::string> host = ResolveDosPath(*sys.fs, *sys.env, dos_path);
  return Quoted(host.value_or(std::string(dos_path)));
}

std::string FileAndReason(Platform& sys, std::string_view dos_path) {
  return FileAndReason(sys, dos_path, FileFailure{});
}

std::string FileAndReason(Platform& sys, std::string_view dos_path, const FileFailure& failure) {
  std::string text;
  if (std::optional<char> drive = UnmappedDrive(sys, dos_path)) {
    const std::string variable = std::string("DOS_DRIVE_") + *drive;
    text = Quoted(dos_path) + ": drive " + *drive + ": is not mapped (" + variable +
           " is not set; set it to the directory that holds drive " + *drive + ":'s files)";
  } else {
    std::optional<std::string> host = ResolveDosPath(*sys.fs, *sys.env, dos_path);
    if (!host) return Quoted(dos_path) + ": " + std::strerror(ENOENT);
    text = Quoted(*host);
    // The recorded error is used only when it belongs to the very file the DOS path resolves to
    // now. Otherwise the disk is asked, and a reason is added only if neither a file nor a
    // directory is there.
    if (!failure.host_path.empty() && failure.host_path == *host) {
      text += std::string(": ") + FileErrorText(failure.system_error);
    } else if (!sys.fs->IsRegularFile(*host) && !sys.fs->IsDirectory(*host)) {
      text += std::string(": ") + std::strerror(ENOENT);
    }
    const std::string parent = ParentOf(*host);
    if (!sys.fs->IsDirectory(parent)) text += " (there is no directory " + Quoted(parent) + ")";
  }
  if (!dos_path.empty() && (dos_path.back() == ' ' || dos_path.back() == '\t')) {
    text += "; the name ends with a blank";
  }
  return text;
}

std::string DescribeFileFailure(Platform& sys, const IoFailure& failure) {
  // The failure's words are the action and the DOS path: "creating C:\\X".
  const std::string what = failure.what();
  // Split at the first blank only, so blanks inside the path survive: "creating C:\MY FILE" gives
  // "creating" and "C:\MY FILE". Without a blank the words are appended whole.
  const std::size_t blank = what.find(' ');
  std::string text =
      "file error " + std::to_string(failure.code) + " (" + DosErrorText(failure.code) + ")";
  if (blank == std::string::npos) return text + " " + what;
  const std::string dos_path = what.substr(blank + 1);
  text += " " + what.substr(0, blank) + " ";
  // A system error carried by the failure itself comes before the cause, and is given without the
  // hints on drive mapping or a missing parent directory.
  if (failure.system_error != 0) {
    return text + QuotedHostPath(sys, dos_path) + ": " + FileErrorText(failure.system_error);
  }
  return text + FileAndReason(sys, dos_path, failure.cause);
}

}  // namespace os
