/*
 * Turns one line of text into an action on a running game session and a JSON answer. A table ties
 * each command word to its argument limits, its help text and a handler; the handler reads the
 * call's words or raw line, drives the session, and fills in the answer. It returns an empty
 * string on success or the reason for failure. Handlers index the words without checking how many
 * there are, so the table's limits must have been applied before one runs. Many run frames
 * themselves, so that the next command meets the result.
 */
#include "driver/commands.h"

#include <cmath>
#include <ctime>
#include <map>
#include <optional>

#include "board/touch_game.h"
#include "driver/replay_commands.h"
#include "driver/sandbox_commands.h"
#include "game/snapshot.h"
#include "platform/decimal.h"
#include "platform/save_folder.h"
#include "profile/history.h"
#include "profile/save_transfer.h"
#include "profile/statistics.h"
#include "replay/replay_code.h"
#include "screens/save_exchange.h"
#include "screens/screen_ops.h"

namespace gd {
namespace {

using nlohmann::json;

// The text after the first n words, as written (for values with spaces).
std::string rest(const std::string& line, int n) {
  // Each round skips blanks, then moves to the blank that ends the word. For "set name str a b"
  // with n = 3, `at` stops at 3, 8 and 12, and the text from 13 on, "a b", is returned. Just one
  // blank is dropped after the nth word, so further leading blanks belong to the value. A line
  // that ends with or before the nth word gives an empty string.
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  return at + 1 <= line.size() ? line.substr(at + 1) : "";
}

// Takes the whole text or nothing: stof stops at the first character it cannot use, so "1.5x"
// leaves `used` at 3 of 4 and is refused. It also reads "inf" and "nan", hence the finite check,
// and throws on text that is no number or is out of range, which becomes nullopt here.
std::optional<float> parseFloat(const std::string& text) {
  try {
    std::size_t used = 0;
    float value = std::stof(text, &used);
    if (used != text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

// A count of frames or seconds: finite, 0 to a million.
std::optional<float> parseAmount(const std::string& text) {
  // The upper limit also keeps the callers' conversions to int in range: a million seconds at 60
  // frames each is 60 million frames.
  auto value = parseFloat(text);
  if (!value || *value < 0 || *value > 1e6) return std::nullopt;
  return value;
}

// An unknown name is refused before anything changes. The answer takes the scene's name from the
// engine after the frame, so it tells where the game really stands.
std::string scene(CommandCall& call) {
  Engine& engine = call.session.engine();
  const std::string& name = call.words[1];
  if (!engine.hasScene(name)) return "no scene " + name;
  call.session.openScene(name);
  call.frames(1);
  call.answer["scene"] = engine.sceneName();
  return "";
}

std::string frames(CommandCall& call) {
  auto count = parseAmount(call.words[1]);
  if (!count) return "bad count " + call.words[1];
  // A fraction is cut off: 2.9 runs 2 frames.
  call.frames(static_cast<int>(*count));
  return "";
}

std::string wait(CommandCall& call) {
  auto seconds = parseAmount(call.words[1]);
  if (!seconds) return "bad count " + call.words[1];
  // Rounds up so that at least the asked time passes: at 1/60 s a frame, 0.51 s is 30.6 frames and
  // runs 31. The small amount taken off keeps a whole number from gaining a frame through rounding
  // error: 0.5 s that comes out a hair over 30 still runs 30.
  call.frames(static_cast<int>(std::ceil(*seconds / Engine::kFrameSeconds - 1e-6)));
  return "";
}

// A point or a cell: finite and within a million, so that it always converts to a whole
// number of pixels or cells.
std::optional<Vec3> point(const CommandCall& call) {
  constexpr float kReach = 1e6f;
  auto x = parseFloat(call.words[1]);
  auto y = parseFloat(call.words[2]);
  if (!x || !y || std::fabs(*x) > kReach || std::fabs(*y) > kReach) return std::nullopt;
  return Vec3{*x, *y, 0};
}

std::string tap(CommandCall& call) {
  auto at = point(call);
  if (!at) return "bad point";
  call.session.tap(*at);
  return "";
}

std::string cell(CommandCall& call) {
  auto at = point(call);
  if (!at) return "bad point";
  // The conversion cuts towards zero, so 1.9 means column 1. The board's own layout gives the
  // centre, and a position without a cell comes back empty and is reported.
  auto centre =
      boardCellCentre(call.session.engine(), static_cast<int>(at->x), static_cast<int>(at->y));
  if (!centre) return "no board cell " + call.words[1] + " " + call.words[2];
  call.session.tap(*centre);
  return "";
}

// Goes through a tap at the view's place in the world, as a player's finger would, and does not
// ask whether the view is active. `control` is the way to click a view without any pointer input.
std::string press(CommandCall& call) {
  Engine& engine = call.session.engine();
  ViewId id = engine.find(call.words[1]);
  if (!id) return "no view " + call.words[1];
  call.session.tap(engine.views().worldPosition(id));
  return "";
}

std::string control(CommandCall& call) {
  Engine& engine = call.session.engine();
  ViewId id = engine.find(call.words[1]);
  if (!id) return "no view " + call.words[1];
  // The click is handed straight to the view, so this check stands in for what a player could
  // reach: a view under an inactive parent is refused too.
  if (!engine.views().activeInHierarchy(id)) return "view " + call.words[1] + " is not active";
  engine.click(id);
  call.frames(1);
  return "";
}

std::string back(CommandCall& call) {
  FrameInput input;
  input.back = true;
  call.session.frame(input);
  return "";
}

// A cursor key in one frame (its tap's release, for enter, in the next).
std::string key(CommandCall& call) {
  // Built once, on the first call; a name outside it is refused before any frame runs.
  static const std::map<std::string, NavKey, std::less<>> kKeys = {{"left", NavKey::Left},
                                                                   {"right", NavKey::Right},
                                                                   {"up", NavKey::Up},
                                                                   {"down", NavKey::Down},
                                                                   {"enter", NavKey::Press}};
  const auto it = kKeys.find(call.words[1]);
  if (it == kKeys.end()) return "unknown key " + call.words[1] + " (left, right, up, down, enter)";
  FrameInput input;
  input.keys.push_back(it->second);
  call.session.frame(input);
  call.frames(1);
  return "";
}

// Reading the state also changes it: the sounds and log lines are drained, so a second call lists
// just those that came after the first. Without a sound recording the list is empty, but the key
// is still there.
std::string state(CommandCall& call) {
  Engine& engine = call.session.engine();
  json& answer = call.answer;
  answer["scene"] = engine.sceneName();
  answer["frame"] = engine.frameCount();
  answer["time"] = engine.time();
  answer["timeScale"] = engine.timeScale;
  describeGame(engine, answer);
  answer["sounds"] = call.session.recording() ? call.session.recording()->drainStarted()
                                              : std::vector<std::string>{};
  answer["log"] = call.session.log().drain();
  answer["notice"] = call.session.notice();
  describeReplay(engine, answer);
  return "";
}

std::string views(CommandCall& call) {
  const std::string prefix = call.words.size() == 2 ? call.words[1] : "";
  json list = json::array();
  const ViewPool& pool = call.session.engine().views();
  for (ViewId id : pool.all()) {
    const View* view = pool.get(id);
    // An empty prefix matches every name; a name shorter than the prefix does not match.
    if (view->name().compare(0, prefix.size(), prefix) != 0) continue;
    const Vec3 position = pool.worldPosition(id);
    const Vec3 scale = pool.worldScale(id);
    // Looks at the view's own sprite and label, not its parents, so a view can be shown yet not
    // active. A sprite without an image does not count.
    const bool shown = (!view->sprite.image.empty() && view->sprite.shown) ||
                       (view->label.present && view->label.shown);
    list.push_back({{"name", view->name()},
                    {"tag", view->tag},
                    {"active", pool.activeInHierarchy(id)},
                    {"shown", shown},
                    {"x", position.x},
                    {"y", position.y},
                    {"sx", scale.x},
                    {"sy", scale.y},
                    {"text", view->label.text},
                    {"template", view->templateName}});
  }
  call.answer["views"] = list;
  return "";
}

std::string prefs(CommandCall& call) {
  json all = json::object();
  for (const auto& [key, value] : call.session.prefs().entries()) {
    if (value.kind == PrefValue::Kind::Int) {
      all[key] = {{"kind", "int"}, {"value", value.i}};
    } else {
      all[key] = {{"kind", "str"}, {"value", value.s}};
    }
  }
  call.answer["prefs"] = all;
  return "";
}

// The table sets no real upper limit on words because a str value may hold blanks, so the int
// branch must check for exactly four words itself. A str value is cut from the raw line to keep
// its inner spacing; with none given, the key gets an empty string. Bad input returns before
// anything is written or committed.
std::string set(CommandCall& call) {
  PrefStore& store = call.session.prefs();
  const auto& words = call.words;
  if (words[2] == "int") {
    auto value = words.size() == 4 ? parseInt32(words[3]) : std::nullopt;
    if (!value) return "bad int value";
    store.SetInt(words[1], *value);
  } else if (words[2] == "str") {
    store.SetString(words[1], rest(call.line, 3));
  } else {
    return "set takes int or str";
  }
  store.commitFrame();
  return "";
}

std::string del(CommandCall& call) {
  call.session.prefs().DeleteKey(call.words[1]);
  call.session.prefs().commitFrame();
  return "";
}

std::string sandbox(CommandCall& call) {
  return runSandboxCommand(call.session.engine(), call.words);
}

std::string hold(CommandCall& call) {
  // The name is the rest of the line, not one word, because names such as "left shift" hold a
  // blank.
  call.session.holdKey(rest(call.line, 1), true);
  call.frames(1);
  return "";
}

std::string release(CommandCall& call) {
  const std::string key = rest(call.line, 1);
  if (key == "all") {
    call.session.releaseKeys();
  } else {
    call.session.holdKey(key, false);
  }
  call.frames(1);
  return "";
}

std::string autoPlay(CommandCall& call) {
  const std::string& how = call.words[1];
  // Checked before the board is looked up, so a wrong word is reported as such in any scene.
  if (how != "on" && how != "off") return "auto takes on or off";
  TouchGame* board = call.session.engine().findBehaviour<TouchGame>();
  if (!board) return "no board in this scene";
  board->setTestMode(how == "on");
  return "";
}

std::string undo(CommandCall& call) {
  TouchGame* board = call.session.engine().findBehaviour<TouchGame>();
  if (!board) return "no board in this scene";
  // Uses the same entry point by item name as the board's items; the outcome is not in the answer,
  // so ask for `state` to see it.
  board->touchItems("undo");
  call.frames(1);
  return "";
}

std::string history(CommandCall& call) {
  nlohmann::json list = nlohmann::json::array();
  for (const GameRecord& record : readHistory(call.session.prefs())) {
    nlohmann::json entry = toJson(record);
    // The code is worked out from the record at each call; it is the text that `replay` takes.
    entry["code"] = encodeReplay(replayOf(record));
    list.push_back(std::move(entry));
  }
  call.answer["history"] = list;
  return "";
}

// The file's name is a path only: it is opened as it stands, never handed to a shell.
std::string exportFile(CommandCall& call) {
  const PrefStore& store = call.session.prefs();
  // Success is an empty reason; the file and summary are added to the answer only then.
  const std::string why = writeWholeFile(call.words[1], exportSave(store.entries(), utcNow()));
  if (!why.empty()) return why;
  call.answer["file"] = call.words[1];
  call.answer["summary"] = toJson(summarise(store.entries()));
  return "";
}

std::string importFile(CommandCall& call) {
  // Two arguments mean a replacement, and the second must be exactly "yes", so a slip there stops
  // the command before the file is even read.
  const bool replace = call.words.size() == 3;
  if (replace && call.words[2] != "yes") return "import takes FILE, or FILE yes to replace";
  const PickedFile file = readFileUpTo(call.words[1], kSaveFileMaxBytes);
  if (!file.error.empty()) return file.error;
  const SaveRead read = readSave(file.text);
  if (!read.entries) return read.error;
  call.answer["summary"] = toJson(read.summary);
  // Set before the replacement is tried, so a failure later on still answers false.
  call.answer["replaced"] = false;
  if (!replace) return "";
  Engine& engine = call.session.engine();
  // A board's scene is left first, so nothing of its game is written after the new save.
  if (!screens::sameScene(engine.sceneName(), "MainMenu") &&
      !screens::sameScene(engine.sceneName(), "SaveFile")) {
    call.session.openScene("MainMenu");
    call.frames(1);
  }
  const screens::SaveWritten done = screens::replaceFromFile(engine, *read.entries);
  if (!done.ok) return done.message;
  call.frames(1);
  call.answer["replaced"] = true;
  call.answer["keptAs"] = done.name;
  call.answer["message"] = done.message;
  return "";
}

// Today is the player's own date unless the command names one, so a check can pin the streak.
std::string stats(CommandCall& call) {
  // The default must be the local date, not UTC, since the streak is counted in the player's own
  // days.
  int32_t today = localDate(std::time(nullptr));
  if (call.words.size() > 1) {
    const std::optional<int32_t> date = parseInt32(call.words[1]);
    if (!date || !isCalendarDate(*date)) return "DATE must be a date as yyyymmdd";
    today = *date;
  }
  call.answer["stats"] = toJson(readStatistics(call.session.prefs(), today));
  return "";
}

std::string help(CommandCall& call) {
  call.answer["commands"] = commandHelp();
  return "";
}

std::string quit(CommandCall& call) {
  // The order matters: the reason is asked for after the shutdown, so that it covers the last
  // write as well. The call is marked finished even when saving failed, so a failure never keeps
  // the driver running.
  call.session.shutdown();
  call.finished = true;
  return call.session.prefs().unsavedReason();
}

// About a million words, in effect no limit.
constexpr int kAnyCount = 1 << 20;

// The two numbers are the fewest and most arguments, not counting the command's own word: `import`
// with 1, 2 sees two or three words. They must agree with the indexes its handler reads. `help`
// lists the rows in this order.
constexpr Command kCommands[] = {
    {"scene", "NAME", 1, 1, "load scene NAME at once, run one frame", scene},
    {"frames", "N", 1, 1, "run N frames (1/60 s each)", frames},
    {"wait", "S", 1, 1, "run frames until S seconds have passed", wait},
    {"tap", "X Y", 2, 2, "press at world point (X, Y) in one frame, release in the next", tap},
    {"cell", "X Y", 2, 2, "tap the centre of board cell (X, Y): column X, row Y", cell},
    {"press", "NAME", 1, 1, "tap the centre of the named view", press},
    {"control", "NAME", 1, 1, "click the named control as if pressed and released on it", control},
    {"back", "", 0, 0, "the back key in one frame", back},
    {"key", "left|right|up|down|enter", 1, 1,
     "a cursor key: the arrows move the keyboard cursor, enter taps where it stands", key},
    {"state", "", 0, 0,
     "scene, frame, time, profile (with the game's random draws so far, rngDraws), board, "
     "sounds and log lines since the last, saving notice; in a replay replayTurn and "
     "replayMatches",
     state},
    {"views", "[PREFIX]", 0, 1,
     "name, tag, active, shown, position, scale, text and template of the views whose name "
     "starts "
     "with PREFIX",
     views},
    {"prefs", "", 0, 0, "every stored key with its kind and value", prefs},
    {"set", "KEY int|str V", 2, kAnyCount,
     "write a stored key directly (a str value may hold spaces)", set},
    {"del", "KEY", 1, 1, "delete a stored key", del},
    {"hold", "KEY", 1, kAnyCount,
     "hold a key or game pad button down by name (\"left shift\", \"joystick button 0\") until "
     "released; runs one frame",
     hold},
    {"release", "KEY|all", 1, kAnyCount, "let go of a held key, or of every one; runs one frame",
     release},
    {"auto", "on|off", 1, 1, "start or stop the board's automatic play (two taps every 0.01 s)",
     autoPlay},
    {"undo", "", 0, 0,
     "press the Undo item: take back the last turn (buying the item first when none is held), "
     "runs one frame",
     undo},
    {"history", "", 0, 0, "the finished games' records, oldest first, each with its replay code",
     history},
    {"replay", "CODE", 1, 1, "open the replay of a game from its code, runs two frames",
     replayOpen},
    {"replaystep", "", 0, 0, "play the open replay on to the end of its next turn", replayStep},
    {"replayend", "", 0, 0,
     "play the open replay to its end and say whether it ends as its game did", replayEnd},
    {"export", "FILE", 1, 1,
     "write the whole save to FILE as a save file; answers with its summary", exportFile},
    {"import", "FILE [yes]", 1, 2,
     "check the save file FILE and answer with its summary, changing nothing; with yes, replace "
     "the save with it (the old one kept beside the save) and open the main menu",
     importFile},
    {"stats", "[DATE]", 0, 1,
     "the statistics of the finished games per mode, the daily streak (on DATE, yyyymmdd; "
     "default today) and the quests' stars",
     stats},
    {"sandbox", "WHAT ARG", 1, kAnyCount, "script the offline providers (below)", sandbox},
    {"help", "", 0, 0, "this list", help},
    {"quit", "", 0, 0,
     "commit and flush, exit 0 (end of input does the same); ok false and exit 1 when that "
     "failed or this run cannot save",
     quit},
};

}  // namespace

void CommandCall::frames(int n) const {
  // Looks for a quit request before each frame, so a long `wait` ends early once the game asks to
  // close; zero or a negative count runs nothing.
  for (int i = 0; i < n && !session.device().quitRequested(); ++i) session.frame({});
}

std::span<const Command> driverCommands() {
  // The table has static storage, so the span stays valid for the whole run.
  return kCommands;
}

std::string usage(const Command& command) {
  return command.args.empty() ? std::string(command.name)
                              : std::string(command.name) + " " + std::string(command.args);
}

// Lists the driver's own commands first, then the sandbox ones with "sandbox" put in front, so
// each usage reads as it is typed.
json commandHelp() {
  json rows = json::array();
  for (const Command& command : kCommands)
    rows.push_back({{"usage", usage(command)}, {"help", command.help}});
  for (const SandboxCommand& command : sandboxCommands())
    rows.push_back(
        {{"usage", "sandbox " + std::string(command.what) + " " + std::string(command.args)},
         {"help", command.help}});
  return rows;
}

}  // namespace gd
