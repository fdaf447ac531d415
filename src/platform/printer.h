// The printer: a device name opened like a file for output.
//
// A DOS printer port (PRN, LPT1 ... LPT9, in any case, with or without a
// trailing ":") stands for the system's print spooler: what is written is
// kept until Close, which starts "lp" or, failing that, "lpr" from the PATH
// directly, without a shell, with the bytes on its standard input and its
// messages sent to /dev/null, and waits for it. Each open and close is one
// print job; a job with nothing in it is not sent. Any other name is a
// device or a file, opened through the DOS file layer (created or emptied).
//
// Failures are DosErrors: no spooler on the PATH is found when the port is
// opened, a spooler that fails is reported by Close (both error 25, device
// fault); a device or file fails as dos_files.h says.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tiklari {

class TextFile;

bool IsPrinterPort(std::string_view dosName);

class PrinterOutput {
 public:
  explicit PrinterOutput(std::string_view dosName);
  ~PrinterOutput();
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  void Write(std::string_view bytes);
  void WriteLine(std::string_view line);  // adds CR LF
  // Sends everything; errors throw here. The destructor closes without
  // sending a spooler job and never throws.
  void Close();

 private:
  std::unique_ptr<TextFile> file_;  // a device or file
  std::string spooler_;             // the spooler's path, for a port
  std::string job_;
};

}  // namespace tiklari
