#include "os/text_file.h"

#include <cstring>

#include "os/break_signal.h"
#include "os/failures.h"

namespace os {

namespace {
constexpr std::size_t kReadBuffer = 1 << 16;
constexpr std::size_t kWriteBuffer = 1 << 16;
constexpr char kCtrlZ = 26;
}  // namespace

TextReader::TextReader(std::unique_ptr<ByteSource> source, std::string name)
    : source_(std::move(source)),
      name_(std::move(name)),
      buffer_(std::make_unique_for_overwrite<char[]>(kReadBuffer)) {}

void TextReader::Fail(int dos_error) const { throw IoFailure(dos_error, "reading " + name_); }

bool TextReader::Fill() {
  if (source_done_) return false;
  if (start_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  char* into = buffer_.get() + end_;
  const std::size_t room = kReadBuffer - end_;
  const std::ptrdiff_t count = source_->Read(into, room);
  if (count < 0) {
    pending_error_ = DosErrorForRead(static_cast<int>(-count));
    source_done_ = true;
    return false;
  }
  if (count == 0) {
    source_done_ = true;
    // A Ctrl-Z as the last byte ends the file.
    if (end_ > start_ && buffer_[end_ - 1] == kCtrlZ) {
      --end_;
      ended_by_ctrl_z_ = true;
    }
    return false;
  }
  end_ += static_cast<std::size_t>(count);
  return true;
}

bool TextReader::AtEnd() {
  // One byte is held back until the source is exhausted, so that a final
  // Ctrl-Z is recognised before it is read as a line.
  while (!source_done_ && end_ - start_ < 2) {
    if (!Fill()) break;
  }
  return start_ == end_ && pending_error_ == 0;
}

bool TextReader::AtUnendedPiece() {
  if (AtEnd()) return false;
  for (;;) {
    const std::string_view rest(buffer_.get() + start_, end_ - start_);
    if (rest.find('\n') != std::string_view::npos) return false;
    if (source_done_) return pending_error_ == 0 && !ended_by_ctrl_z_ && !rest.empty();
    // A line longer than the buffer is read as a line, as ever.
    if (start_ == 0 && end_ == kReadBuffer) return false;
    Fill();
  }
}

int TextReader::ReadLine(std::string_view& line, std::size_t keep) {
  CheckForBreak();
  line = {};
  last_line_ended_ = true;
  if (AtEnd()) return 0;
  bool overflow = false;
  std::size_t scanned = 0;  // bytes after start_ already searched for a line end
  for (;;) {
    const char* begin = buffer_.get() + start_;
    std::size_t available = end_ - start_;
    const void* found = std::memchr(begin + scanned, '\n', available - scanned);
    if (found != nullptr) {
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
      start_ += length + 1;
      if (overflow) {
        line = long_line_;
        return 0;
      }
      std::string_view piece(begin, length);
      if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
      line = piece.substr(0, keep);
      return 0;
    }
    scanned = available;
    if (!source_done_) {
      if (start_ == 0 && end_ == kReadBuffer) {
        // A line longer than the buffer: keep its head, drop the rest.
        if (!overflow) long_line_.assign(begin, std::min(available, keep));
        overflow = true;
        start_ = end_;
        scanned = 0;
      }
      if (Fill()) continue;
    }
    if (pending_error_ != 0) {
      int error = pending_error_;
      pending_error_ = 0;
      start_ = end_;
      return error;
    }
    // The last line, without a line end.
    begin = buffer_.get() + start_;
    available = end_ - start_;
    start_ = end_;
    if (overflow) {
      line = long_line_;
      return 0;
    }
    last_line_ended_ = ended_by_ctrl_z_;
    std::string_view piece(begin, available);
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    line = piece.substr(0, keep);
    return 0;
  }
}

std::string_view TextReader::BufferedLines() {
  CheckForBreak();
  last_line_ended_ = true;
  for (;;) {
    const char* begin = buffer_.get() + start_;
    std::size_t available = end_ - start_;
    // Searched from the end: the last line feed lies within the last line.
    const std::size_t last = std::string_view(begin, available).rfind('\n');
    if (last != std::string_view::npos) return {begin, last + 1};
    // A line longer than the buffer, the last line without a line end, or
    // a failure: ReadLine knows what to do with each.
    if (source_done_ || (start_ == 0 && end_ == kReadBuffer)) return {};
    if (!Fill()) return {};
  }
}

void WriteLineAsRead(TextWriter& to, std::string_view line, const TextReader& from) {
  to.Write(line);
  if (from.LastLineEnded()) to.EndLine();
}

TextWriter::TextWriter(std::unique_ptr<ByteSink> sink, std::string name)
    : sink_(std::move(sink)), name_(std::move(name)) {
  buffer_.reserve(kWriteBuffer);
}

TextWriter::~TextWriter() {
  // A writer dropped while a stop unwinds keeps what was written; a file
  // being replaced keeps its old content.
  if (!sink_) return;
  if (!buffer_.empty()) sink_->Write(buffer_.data(), buffer_.size());
  sink_->Drop();
}

void TextWriter::Write(std::string_view text) {
  if (text.size() >= kWriteBuffer && sink_) {
    // A large piece (kept lines handed on whole from a read buffer)
    // goes out as it is.
    Flush();
    const int error = sink_->Write(text.data(), text.size());
    if (error != 0) throw IoFailure(DosErrorForWrite(error), "writing " + name_, error);
    return;
  }
  buffer_.append(text);
  if (buffer_.size() >= kWriteBuffer) Flush();
}

void TextWriter::EndLine() { Write("\r\n"); }

void TextWriter::Flush() {
  if (!sink_) throw IoFailure(kFileNotOpen, "writing " + name_);
  if (buffer_.empty()) return;
  int error = sink_->Write(buffer_.data(), buffer_.size());
  buffer_.clear();
  if (error != 0) throw IoFailure(DosErrorForWrite(error), "writing " + name_, error);
}

void TextWriter::Sync() {
  Flush();
  int error = sink_->Sync();
  if (error != 0) throw IoFailure(DosErrorForWrite(error), "writing " + name_, error);
}

void TextWriter::Close() {
  Flush();
  int error = sink_->Close();
  sink_.reset();
  if (error != 0) throw IoFailure(DosErrorForWrite(error), "closing " + name_, error);
}

}  // namespace os
