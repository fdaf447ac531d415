#include "shell/screens/startup.h"

#include <array>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/core/shared_file.h"
#include "errors/screens/error_handler.h"
#include "help/screens/help_viewer.h"
#include "lessons/core/exercise_names.h"
#include "lessons/core/key_layout.h"
#include "lessons/screens/key_revision.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "shell/core/command_line.h"
#include "shell/core/configuration.h"
#include "shell/core/working_directory_setup.h"
#include "shell/screens/main_menu.h"
#include "shell/screens/option_screens.h"
#include "text/colour.h"
#include "ui/core/screen_image.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"
#include "users/screens/login.h"

namespace tiklari {

namespace {

// The error window was answered with a restart while a screen waited for a
// key: the step under way ends and the program starts again.
struct RestartAsked {};

// Every page of the display and the cursor, to put back as they were.
class SavedDisplay {
 public:
  explicit SavedDisplay(Video& video) : video_(video), cursor_(video.cursor()) {
    for (int k = 0; k < kPages; ++k) pages_[static_cast<size_t>(k)] = video.page(k);
  }
  void Restore() {
    const int drawing = video_.drawingPage();
    for (int k = kPages - 1; k >= 0; --k) {
      video_.SetDrawingPage(k);
      const Page& page = pages_[static_cast<size_t>(k)];
      for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kCols; ++col) {
          const Cell& cell = page[static_cast<size_t>((row - 1) * kCols + col - 1)];
          video_.Put(row, col, cell.ch, cell.attr);
        }
    }
    video_.SetDrawingPage(drawing);
    video_.SetCursor(cursor_.row, cursor_.col);
    video_.SetCursorBlock(cursor_.block);
    video_.ShowCursor(cursor_.visible);
  }

 private:
  Video& video_;
  Cursor cursor_;
  std::array<Page, kPages> pages_;
};

// The help behind F1 runs in the middle of a screen. When it fails (its
// file missing or damaged), the error window is shown at once: C leaves the
// help and the screen that asked for it goes on as it was, so that a login,
// say, is not given up for a help page.
void InstallGuardedHelp(Program& p) {
  InstallHelpViewer(p);
  p.keys.helpViewer = [&p, show = p.keys.helpViewer] {
    SavedDisplay before(p.video);
    try {
      show();
    } catch (const DosError& e) {
      if (!p.errors.handlerInstalled) throw;
      if (!e.location().empty()) p.At(e.location());
      switch (ErrorHandler(p, e.number())) {
        case ErrorOutcome::kContinue:
          before.Restore();
          return;
        case ErrorOutcome::kRestart:
          throw RestartAsked{};
        case ErrorOutcome::kEnd:
          throw ProgramExit{0};
      }
    }
  };
}

constexpr double kTitleWaitSeconds = 6.0;
constexpr int kSharedChannel = 2;

void ShowTitleScreen(Program& p) {
  if (FileExists("kirvo.bsv")) {
    LoadScreenImage(p, "kirvo.bsv", 0);
    StatusLine(p, 1, kWhite, kBlue, "", StatusMark::kPlain);
    PromptBar(p, "Please wait...");
  } else {
    DrawBaseScreen(p, p.win.shadowColour);
  }
}

// A shipped file missing from the data directory is read from the shipped
// data. Links that lead to an installation that was removed are said once,
// at the end of the run, instead of an error for each file; with no shipped
// data to read instead, the program ends here with that line.
void ReadMissingFromShippedData(Program& p) {
  ReadMissingFilesFrom(p.startup.shippedData, ".");
  const std::vector<std::filesystem::path> gone = LinksToRemovedFiles(".");
  if (gone.empty()) return;
  std::error_code error;
  const std::string removed = std::filesystem::read_symlink(gone.front(), error).parent_path().string();
  const std::string line = "Tiklari ei ole enää asennettu hakemistoon " + removed;
  if (p.startup.shippedData.empty()) {
    p.machine.ConsolePrint(Utf8ToCp437(line + "."));
    throw ProgramExit{1};
  }
  p.startup.notices.push_back(Utf8ToCp437(line + ": sen tiedostot luettiin hakemistosta " +
                                          p.startup.shippedData.string() + " (tiklari --asenna korjaa linkit)."));
}

// Remembers where the program was started and enters the data directory.
void EnterDataDirectory(Program& p) {
  p.At("Path 1");
  p.startup.startDirectory = CurrentDirectory();
  std::string path = p.settings.dataPath;
  if (path.size() == 2) path += "\\";
  p.At(path + " invalid!");
  ChangeDirectory(path);
  ShareNewFilesInAGroupsFolder();
  ReadMissingFromShippedData(p);
}

void ReadKeyFile(Program& p) {
  const std::string& name = p.settings.keyFile;
  if (!FileExists(name)) {
    p.At(name + " not found");
    if (p.settings.beeps) p.machine.Beep();
    RaiseError(err::kFileMissing);
  }
  p.At("File input/output " + name + " error");
  TextFile file(name, TextFile::Mode::kInput);
  ReadLayoutTable(file, p.startup.keyLayout);
}

// The number-key layout; in network mode through the shared channel, which
// also shows that the file system can lock.
void ReadNumberKey(Program& p) {
  if (p.startup.networkMode) {
    p.At("Check for share with number.key");
    bool opened = false;
    try {
      opened = SharedOpen(p, "number.key", "I", kSharedChannel);
    } catch (const DosError& e) {
      // A file system without locks: the advice of error 213 (/NoNet) is the way on.
      if (e.number() != dos::kSharingUnavailable) throw;
    }
    if (!opened) RaiseError(err::kShareNotLoaded);
    p.At("load number.key");
    ReadLayoutTable(SharedChannel(p, kSharedChannel), p.startup.numberLayout);
    SharedClose(p, kSharedChannel);
  } else {
    p.At("open number.key");
    TextFile file("NUMBER.KEY", TextFile::Mode::kInput);
    ReadLayoutTable(file, p.startup.numberLayout);
  }
}

// One step of the start-up sequence; the number says which. The command
// line has been read before the first step (it decides whether errors are
// caught at all); its requests are acted on in their steps.
void RunStep(Program& p, const CommandLineRequest& request, int step) {
  switch (step) {
    case kStepErrorHandler:
      break;  // installed unless EROFF: RunGuarded asks p.errors.handlerInstalled
    case kStepArrays:
      p.At("Out of Memory/Stack (er)");
      break;
    case kStepCheckDisplay:
      CheckDisplay(p);
      break;
    case kStepWindowColours:
      p.win.shadowColour = kDarkGrey;
      p.win.windowText = kBlue;
      p.win.windowBody = kLightGrey;
      p.win.fieldFg = kWhite;
      p.win.fieldBg = kBlack;
      p.win.selectionBg = kBlue;
      break;
    case kStepCommandLine:
      if (request.help) {
        PrintOptionHelp(p);
        throw ProgramExit{0};
      }
      break;
    case kStepHelpTrap:
      InstallGuardedHelp(p);
      InstallRevisionDrill(p);
      p.keys.helpTrapOn = false;
      break;
    case kStepConfiguration:
      ReadMissingFilesFrom({}, {});  // until the data directory is known
      ReadConfiguration(p, p.startup.cfgName);
      DeriveWindowColours(p);
      break;
    case kStepWindowsNotice:
      p.At("Version");
      if (GetEnvironment("windir")) p.machine.ConsolePrint("■ Windows detected. "_cp);
      if (GetEnvironment("OS") == std::optional<std::string>("Windows_NT"))
        p.machine.ConsolePrint("■ Windows NT detected. "_cp);
      break;
    case kStepVersionScreen:
      if (request.version) {
        PrintVersionScreen(p);
        throw ProgramExit{0};
      }
      break;
    case kStepConfigurationVersion:
      if (p.settings.version != "200") {
        p.At("kirvo.CFG");
        RaiseError(err::kWrongVersion);
      }
      break;
    case kStepDataDirectory:
      EnterDataDirectory(p);
      break;
    case kStepCapsLock:
      if (p.settings.ibmBios) CapsLockOff(p);
      break;
    case kStepFirstStart:
      p.startup.firstStart = true;
      break;
    case kStepTitleMode:
      p.At("Main program #1");
      p.machine.ConsoleClear(kBlack, kBlack);
      p.video.ShowCursor(false);
      p.startup.titleStart = p.machine.TimeOfDay();
      p.machine.SeedRandom(static_cast<uint64_t>(p.startup.titleStart * 1000));
      break;
    case kStepPalette:
      SetVgaPalette(p);
      break;
    case kStepTitleScreen:
      ShowTitleScreen(p);
      break;
    case kStepFlushKeys:
      FlushKeys(p);
      break;
    case kStepCourseList:
      LoadExerciseNames(p);
      break;
    case kStepKeyFile:
      ReadKeyFile(p);
      break;
    case kStepNumberKeyExists:
      if (!FileExists("NUMBER.KEY")) {
        p.At("NUMBER.KEY not found");
        RaiseError(err::kFileMissing);
      }
      break;
    case kStepNetworkMode:
      ReadNumberKey(p);
      break;
    case kStepPressEnter:
      PromptBar(p, p.startup.terminalNotice.empty() ? "► Paina Enter jatkaaksesi"_cp.str() : p.startup.terminalNotice);
      break;
    case kStepTitleWait:
      // The title ends at a key or once its time is over, and sleeps till then.
      for (double end = p.startup.titleStart + kTitleWaitSeconds;
           WaitRawKeyUntil(p, end).empty() && p.machine.TimeOfDay() < end;) {
      }
      break;
    case kStepBaseScreen:
      FlushKeys(p);
      DrawBaseScreen(p, p.win.shadowColour);
      break;
    case kStepLogin:
      if (p.startup.firstStart) {
        p.startup.firstStart = false;
        NimenSyotto(p);
      }
      p.startup.menuFromLogin = true;
      break;
    case kStepMainMenu:
      // The login's way into the menu and the way back after a continue are
      // one step, so an activity is logged at the same number either way.
      if (std::exchange(p.startup.menuFromLogin, false))
        MainMenuFromLogin(p);
      else
        MainMenu(p);
      break;
    default:
      break;
  }
}

// The DOS error number for a failure that did not come as a DosError.
int NumberOf(const std::exception& e) {
  if (auto dos = dynamic_cast<const DosError*>(&e)) return dos->number();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return dos::kOutOfMemory;
  if (auto fs = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) return DosErrorFromErrno(fs->code().value());
  return dos::kIllegalFunctionCall;  // out_of_range, length_error: an argument out of range
}

// Runs one step; on failure asks the error window what to do next and
// returns the number of the step to run next.
int RunGuarded(Program& p, const CommandLineRequest& request, int step) {
  int number = 0;
  try {
    p.errors.step = step;
    RunStep(p, request, step);
    return step == kStepMainMenu ? kStepMainMenu : step + 1;
  } catch (const DosError& e) {
    if (!e.location().empty()) p.At(e.location());
    number = NumberOf(e);
  } catch (const std::bad_alloc& e) {
    number = NumberOf(e);
  } catch (const std::filesystem::filesystem_error& e) {
    number = NumberOf(e);
  } catch (const std::out_of_range& e) {
    number = NumberOf(e);
  } catch (const std::length_error& e) {
    number = NumberOf(e);
  } catch (const RestartAsked&) {
    p.startup.firstStart = false;
    return kStepTitleMode;
  }
  if (!p.errors.handlerInstalled) {
    ReportUnhandledError(p, number);
    throw ProgramExit{1};
  }
  switch (ErrorHandler(p, number)) {
    case ErrorOutcome::kContinue:
      return step >= kStepLogin ? kStepMainMenu : step + 1;
    case ErrorOutcome::kRestart:
      // A restarted program goes from the title stage straight to the main
      // menu, even when the failure came before the login.
      p.startup.firstStart = false;
      return kStepTitleMode;
    case ErrorOutcome::kEnd:
      throw ProgramExit{0};
  }
  return kStepMainMenu;
}

}  // namespace

void RunStartup(Program& p, const std::string& commandLine) {
  CommandLineRequest request = ParseCommandLine(commandLine, p.startup, p.errors);
  for (int step = kStepErrorHandler;;) step = RunGuarded(p, request, step);
}

}  // namespace tiklari
