/*
 * Runs the maze game level by level as a loop of timed steps and key presses. Play sets up a
 * level, lets PlayLevel run it and, once it is cleared, counts the remaining time down for the
 * bonus. PlayLevel takes whatever is due of the monster step, the figure step and the time
 * display, then waits for a key until the next one is due. A typed character sets travel_;
 * FigureStep does the moving, and Walk clears travel_ at a junction, corner or dead end. Cells
 * left behind are redrawn from maze_.
 */
#include "games/maze/screens/maze_game.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/maze/core/maze_keys.h"
#include "games/maze/core/maze_level.h"
#include "games/maze/core/maze_monsters.h"
#include "games/maze/core/maze_moves.h"
#include "games/maze/core/maze_scoring.h"
#include "games/screens/high_score_screen.h"
#include "platform/cp437_literal.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"
#include "ui/screens/keyboard.h"

namespace tiklari {

namespace {

constexpr uint8_t kFace = 2;        // "☻"
constexpr uint8_t kMonsterFace = 234;  // "Ω"
constexpr uint8_t kMazeAttr = MakeAttr(kCyan, kBlack);
constexpr uint8_t kFigureAttr = MakeAttr(kWhite, kBlack);
constexpr uint8_t kMonsterAttr = MakeAttr(kYellow, kBlack);
constexpr double kStepUnit = 20;  // steps are in twentieths of a second
constexpr double kTimeDisplayInterval = 0.4;
constexpr double kClockTick = 1 / 18.2;
constexpr double kLateStep = 0.05;
constexpr int kPanelRight = 17;
constexpr int kTimeRow = 7, kTimeCol = 7, kTimeWidth = 5;
constexpr int kScoreRow = 9, kScoreCol = 10;
constexpr int kLevelEndBonusTone = 300;
const RawKey kEsc(1, 27);

enum class LevelEnd { kCleared, kGameOver, kLeft };

class MazeRun {
 public:
  MazeRun(Program& p, int startLevel, const std::string& characters)
      : p_(p), characters_(characters), random_([&p] { return p.machine.Random(); }), level_(startLevel) {}

  GameResult Play() {
    for (; level_ <= kMazeLevels; ++level_) {
      SetUpLevel();
      if (PlayLevel() != LevelEnd::kCleared) break;
      CountDownTheTimeLeft();
    }
    return SoFar();
  }
  GameResult SoFar() const { return {score_, level_}; }

 private:
  double Clock() { return p_.machine.TimeOfDay(); }
  double MonsterStepDue() const { return lastMonster_ + settings_.monsterStep / kStepUnit; }
  double FigureStepDue() const { return lastFigure_ + settings_.figureStep / kStepUnit; }
  double TimeDisplayDue() const { return lastTime_ + kTimeDisplayInterval; }

  void SetUpLevel() {
    travel_ = 0;
    bubbles_ = eaten_ = 0;
    lastMonster_ = lastFigure_ = lastTime_ = 0;
    levelStart_ = Clock();
    settings_ = MazeLevelTable(level_);
    maze_ = ReadMazeLevel(p_, settings_);
    monsters_ = MonstersAtHome(settings_, random_);
    DrawMaze();
    // This follows DrawMaze because it draws the bubbles in their own colour over the blue rows
    // and blanks the "X" cells printed there. DrawPanel comes after both, as a wide maze reaches
    // under the panel.
    bubbles_ = PlaceBubbles(maze_, settings_.start, p_.video);
    DrawPanel();
    Put(settings_.home, kMonsterFace, kMonsterAttr);
    timeShown_ = settings_.timeLimit;
    figure_ = settings_.start;
    // With travel_ at 0 nothing moves; the call is for open_, which AssignKeys and DrawFigure need
    // next. keys_ is not cleared between levels, so a direction open at the old place and the new
    // may keep its character.
    FigureStep();
    AssignKeys(keys_, open_, travel_, characters_, random_);
    DrawFigure();
  }

  void DrawMaze() {
    p_.video.ShowCursor(false);
    p_.video.Clear(kLightGrey, kBlack);
    for (int row = 1; row <= kRows; ++row) p_.video.Print(row, 1, maze_.Row(row), kBlue, kBlack);
  }

  void DrawPanel() {
    Video& v = p_.video;
    v.Print(1, 1, "┌───────────────┐"_cp, kLightGrey, kBlue);
    v.Print(kRows, 1, "└───────────────┘"_cp, kLightGrey, kBlue);
    for (int row = 2; row < kRows; ++row) {
      v.Print(row, 1, "│"_cp, kLightGrey, kBlue);
      v.Print(row, kPanelRight, "│"_cp, kLightGrey, kBlue);
    }
    v.Print(2, 2, "Mr", kYellow, kMagenta);
    v.Print(2, 4, " R a v e r a", kWhite, kBlue);
    v.Print(3, 2, std::string(15, static_cast<char>(250)), kWhite, kBlue);
    v.Print(5, 3, "Taso", kYellow, kBlue);
    v.Print(5, 7, SignedNumberText(level_), kWhite, kBlue);
    v.Print(kTimeRow, 3, "Aika", kYellow, kBlue);
    v.Print(kScoreRow, 3, "Pisteet", kYellow, kBlue);
    ShowScore();
    v.Print(24, 3, "► Esc - Pois"_cp, kWhite, kBlue);
    v.Print(24, 14, "s ", kYellow, kMagenta);
  }

  void ShowScore() { p_.video.Print(kScoreRow, kScoreCol, SignedNumberText(score_), kWhite, kBlue); }
  void ShowTime(int seconds) {
    p_.video.Print(kTimeRow, kTimeCol, PaddedOrCut(SignedNumberText(seconds), kTimeWidth), kWhite, kBlue);
  }

  LevelEnd PlayLevel() {
    for (;;) {
      if (Clock() >= MonsterStepDue()) {
        lastMonster_ = StepTime(MonsterStepDue());
        if (MonsterStep()) return LevelEnd::kGameOver;
      }
      if (travel_ != 0 && Clock() >= FigureStepDue()) {
        lastFigure_ = StepTime(FigureStepDue());
        if (FigureStep()) return LevelEnd::kGameOver;
        // Tested before the time, so a last bubble eaten on the same pass as the time runs out
        // still clears the level.
        if (eaten_ == bubbles_) return LevelEnd::kCleared;
      }
      if (Clock() >= TimeDisplayDue()) {
        lastTime_ = StepTime(TimeDisplayDue());
        timeShown_ = TimeLeft();
        ShowTime(timeShown_);
        if (timeShown_ <= 0) return LevelEnd::kGameOver;
      }
      RawKey key = WaitRawKeyUntil(p_, NextDue());
      if (key == kEsc) return LevelEnd::kLeft;
      if (int d = DirectionOfKey(keys_, key)) {
        travel_ = d;
        AssignKeys(keys_, open_, travel_, characters_, random_);
        DrawFigure();
      }
    }
  }

  // The moment a step due at `due` counts as taken: that moment itself when
  // the wake-up came a little late, so that the lateness does not add up
  // from step to step; the clock now after a longer break (a step that was
  // not due while the figure stood).
  double StepTime(double due) {
    double now = Clock();
    // With a step of 0.1 seconds due at 10.00, waking at 10.03 counts as 10.00 and the next step
    // is due at 10.10; waking at 10.08 counts as 10.08.
    return now - due < kLateStep ? due : now;
  }

  double NextDue() const {
    double due = std::min(MonsterStepDue(), TimeDisplayDue());
    // While the figure stands, its due moment soon lies in the past and would leave the wait
    // nothing to wait for.
    return travel_ != 0 ? std::min(due, FigureStepDue()) : due;
  }

  // The whole seconds left, counted from the time limit at the level's
  // first moment.
  int TimeLeft() {
    // With a limit of 150, floor gives 151 at the first moment and min cuts it to 150. After 1.1
    // seconds it gives 149, and just past 150 seconds 0, which ends the game.
    double left = std::floor(settings_.timeLimit + 1 - (Clock() - levelStart_));
    return static_cast<int>(std::min<double>(settings_.timeLimit, left));
  }

  // True when the figure walked into a monster.
  bool FigureStep() {
    MazeCell old = figure_;
    if (travel_ != 0) figure_ = Neighbour(figure_, travel_);
    // StepMonsters makes the same test after each monster's move, and figure and monsters move in
    // turn, so they cannot swap cells unnoticed.
    if (MonsterOn(figure_)) return true;
    if (travel_ != 0) {
      Redraw(old);
      // open_ still belongs to the old cell here, so this wipes the characters shown round it; it
      // must run before open_ is renewed.
      for (int d = kLeft; d <= kDown; ++d)
        if (open_[d]) Redraw(Neighbour(old, d));
    }
    open_ = OpenDirections(maze_, figure_);
    DropClosedKeys(keys_, open_);
    if (travel_ != 0) Walk();
    EatBubble();
    return false;
  }

  // Stops at every junction, corner and dead end; walks on in a plain corridor.
  void Walk() {
    DirectionOrder order = OrderOf(travel_);
    if (open_[order.side1] || open_[order.side2] || !open_[order.straight]) {
      travel_ = 0;
      AssignKeys(keys_, open_, travel_, characters_, random_);
    } else if (travel_ != keysTravel_) {
      AssignKeys(keys_, open_, travel_, characters_, random_);
      keysTravel_ = travel_;
    }
    DrawFigure();
  }

  void EatBubble() {
    if (maze_.At(figure_) != kBubble) return;
    ++eaten_;
    // From now on Redraw shows this cell empty once the figure has left it.
    maze_.Set(figure_, ' ');
    score_ += BubblePoints(level_);
    ShowScore();
  }

  bool MonsterOn(MazeCell cell) const {
    return std::any_of(monsters_.begin(), monsters_.end(), [cell](const Monster& m) { return m.at == cell; });
  }

  // True when a monster caught the figure.
  bool MonsterStep() {
    if (StepMonsters(monsters_, maze_, figure_, settings_.wanderChance, random_)) return true;
    for (Monster& m : monsters_) {
      // A monster may step into a cell that an earlier one in the list has just left; that cell
      // was wiped earlier in this loop, so the new face stays. Monsters still waiting at home come
      // later in the list and are drawn again after the wipe.
      Redraw(m.drawn);
      Put(m.at, kMonsterFace, kMonsterAttr);
      m.drawn = m.at;
    }
    return false;
  }

  void DrawFigure() {
    Put(figure_, kFace, kFigureAttr);
    for (int d = kLeft; d <= kDown; ++d)
      if (open_[d] && keys_.shown[d] != 0) Put(Neighbour(figure_, d), static_cast<uint8_t>(keys_.shown[d]), kFigureAttr);
  }

  void Redraw(MazeCell cell) { Put(cell, maze_.At(cell), kMazeAttr); }
  void Put(MazeCell cell, uint8_t ch, uint8_t attr) { p_.video.Put(cell.row, cell.col, ch, attr); }

  // The level's end: the time left counted down to 0, with its bonus.
  void CountDownTheTimeLeft() {
    p_.machine.Sleep(1.0);
    bool speaker = p_.settings.beeps;
    // timeShown_ itself is already on the screen. From 31 on level 2 the bonus comes at 30, 20 and
    // 10, 6 points each, 18 in all.
    for (int second = timeShown_ - 1; second >= 0; --second) {
      double noted = Clock();
      ShowTime(second);
      if (long points = CountDownPoints(second, level_)) {
        if (speaker) p_.machine.Tone(kLevelEndBonusTone, 1);
        score_ += points;
        ShowScore();
      }
      // The tone and the drawing count towards the tick of 1/18.2 seconds, and max keeps a slow
      // pass from asking for a negative sleep. With sound off the numbers run down unpaced.
      if (speaker) p_.machine.Sleep(std::max(0.0, noted + kClockTick - Clock()));
    }
    p_.machine.Sleep(2.0);
  }

  Program& p_;
  // A reference: the string handed to MazeGame must live as long as the run.
  const std::string& characters_;
  RandomSource random_;
  long score_ = 0;
  int level_;
  MazeLevelSettings settings_ = MazeLevelTable(1);
  Maze maze_;
  MazeCell figure_;
  int travel_ = 0;
  int keysTravel_ = 0;  // the direction the keys were last assigned for while walking
  FigureKeys keys_;
  DirectionFlags open_{};
  std::vector<Monster> monsters_;
  int bubbles_ = 0, eaten_ = 0, timeShown_ = 0;
  double levelStart_ = 0, lastMonster_ = 0, lastFigure_ = 0, lastTime_ = 0;
};

}  // namespace

GameResult MazeGame(Program& p, int level, const std::string& characters) {
  MazeRun game(p, level, characters);
  return PlayKeepingScore(p, HighScoreGame::kMaze, game);
}

}  // namespace tiklari
