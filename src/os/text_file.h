// Text files of code page 437 lines. Reading accepts CR LF and a bare LF, a
// missing last line end, and a Ctrl-Z that ends the file; writing ends every
// line with CR LF.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/file_system.h"
#include "text/short_text.h"

namespace os {

class TextReader {
 public:
  TextReader(std::unique_ptr<ByteSource> source, std::string name);

  // True when no line is left.
  bool AtEnd();
  // For a file that grows while it is read (the board appends to its log):
  // once the end was reached, the next AtEnd or ReadLine looks at the file
  // again, so that lines appended since can be read.
  void ReadOnAfterEnd() { source_done_ = false; }
  // Reads the next line without its line end; `line` stays valid until the
  // next call and holds at most `keep` bytes (the rest of a longer line is
  // skipped). Past the end it yields an empty line. Returns 0 or the DOS
  // error number of a failed read (the line is empty then).
  int ReadLine(std::string_view& line, std::size_t keep);
  template <std::size_t N>
  int ReadLine(text::ShortText<N>& line) {
    std::string_view view;
    int error = ReadLine(view, N);
    line = view;
    return error;
  }
  // False when the line just read by ReadLine was the file's last piece
  // without a line end (not closed by a Ctrl-Z): another program may still
  // be writing that line, and a copy of the file carries it over as it is,
  // without a line end, for that program's next write to complete it.
  bool LastLineEnded() const { return last_line_ended_; }
  // True when what is left is such a piece (the data read to its end holds
  // no further line feed): a scan that must not take a line still being
  // written for a whole one stops before it, and the piece stays unread.
  bool AtUnendedPiece();
  // As ReadLine, but a failed read throws IoFailure.
  template <std::size_t N>
  void ReadLineOrFail(text::ShortText<N>& line) {
    int error = ReadLine(line);
    if (error != 0) Fail(error);
  }
  // For scanners that look at many lines at once: the complete lines now
  // in the buffer (the bytes up to and including the last line feed, line
  // ends as in the file), reading more when none is there. Empty at the end
  // of the data, before a failed read, and when the next line does not fit
  // the buffer; ReadLine then takes that line as usual. The view stays valid
  // until the next call of any reading function; Consume marks its first
  // `bytes` (whole lines) as read.
  std::string_view BufferedLines();
  void Consume(std::size_t bytes) { start_ += bytes; }
  // The source itself.
  ByteSource& source() { return *source_; }
  const std::string& name() const { return name_; }
  [[noreturn]] void Fail(int dos_error) const;

 private:
  // Makes more bytes available; false at the end of the data or on error.
  bool Fill();

  std::unique_ptr<ByteSource> source_;
  std::string name_;
  // Left unfilled: only the bytes read into it are looked at, and a short
  // file then touches a page of it, not 64 KiB zeroed for each file read.
  std::unique_ptr<char[]> buffer_;
  std::size_t start_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last byte read from the source
  bool source_done_ = false;
  bool ended_by_ctrl_z_ = false;  // the data ended in a Ctrl-Z, taken off
  bool last_line_ended_ = true;
  int pending_error_ = 0;
  std::string long_line_;
};

class TextWriter;
// Writes a line just read from `from` as it was read: with CR LF, or
// without a line end when it was the file's unended last piece.
void WriteLineAsRead(TextWriter& to, std::string_view line, const TextReader& from);

class TextWriter {
 public:
  TextWriter(std::unique_ptr<ByteSink> sink, std::string name);
  // Closes without reporting (a replacement is dropped, the old file kept);
  // call Close to learn of failures.
  ~TextWriter();

  void Write(std::string_view text);
  void EndLine();
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
  // Writes the buffer out, so that the file can be read back whole.
  void Flush();
  // Writes the buffer out and forces it to the disk.
  void Sync();
  // Writes the buffer out and closes the file. Failures throw IoFailure.
  void Close();
  const std::string& name() const { return name_; }

 private:
  std::unique_ptr<ByteSink> sink_;
  std::string name_;
  std::string buffer_;
};

}  // namespace os
