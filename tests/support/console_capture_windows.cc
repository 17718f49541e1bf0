// console_capture.exe OUT COMMAND ARGS...: runs COMMAND in this console,
// waits for it, and writes what the console's screen buffer then holds (its
// rows down to the cursor's) to OUT, as UTF-8 text with SGR colour
// sequences, the way `tmux capture-pane -e` does: the screen a Windows
// console window shows, for pictures and for looking at the console
// backend under Wine. Exits with COMMAND's status.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Console attributes have the PC's colour bits (blue 1, green 2, red 4,
// bright 8); SGR numbers its colours in the other order.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Sgr(WORD attribute) {
  const int foreground = attribute & 15;
  const int background = (attribute >> 4) & 7;
  std::string sequence = "\x1b[0";
  if (foreground >= 8) sequence += ";1";
  sequence += ";3" + std::to_string(kAnsiColour[foreground & 7]);
  if (background != 0) sequence += ";4" + std::to_string(kAnsiColour[background]);
  return sequence + "m";
}

void AppendUtf8(std::string& out, wchar_t c) {
  const unsigned code = static_cast<unsigned>(c);
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: console_capture OUT COMMAND [ARGS...]\n");
    return 2;
  }
  std::string command;
  for (int i = 2; i < argc; ++i) {
    if (!command.empty()) command += ' ';
    command += argv[i];
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "console_capture: cannot start %s\n", command.c_str());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);

  HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info)) {
    std::fprintf(stderr, "console_capture: no console\n");
    return 2;
  }
  const SHORT width = info.dwSize.X;
  const SHORT rows = static_cast<SHORT>(info.dwCursorPosition.Y + 1);
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(width) * rows);
  SMALL_RECT region{0, 0, static_cast<SHORT>(width - 1), static_cast<SHORT>(rows - 1)};
  if (!ReadConsoleOutputW(console, cells.data(), COORD{width, rows}, COORD{0, 0}, &region)) {
    std::fprintf(stderr, "console_capture: the console cannot be read\n");
    return 2;
  }
  std::string text;
  for (SHORT row = 0; row < rows; ++row) {
    const CHAR_INFO* line = cells.data() + static_cast<std::size_t>(row) * width;
    int last = width;
    while (last > 0 && line[last - 1].Char.UnicodeChar == L' ' &&
           (line[last - 1].Attributes & 0x70) == 0) {
      --last;
    }
    int shown = -1;
    for (int column = 0; column < last; ++column) {
      const int attribute = line[column].Attributes & 0xFF;
      if (attribute != shown) {
        text += Sgr(static_cast<WORD>(attribute));
        shown = attribute;
      }
      AppendUtf8(text, line[column].Char.UnicodeChar);
    }
    text += "\x1b[0m\n";
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0) {
    std::fprintf(stderr, "console_capture: cannot write %s\n", argv[1]);
    return 2;
  }
  return static_cast<int>(status);
}
