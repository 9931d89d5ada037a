#include "board/touch_game.h"

#include "audio/game_manager.h"
#include "board/panel_buy_item.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/layout_params.h"
#include "platform/pref_store.h"
#include "platform/random.h"
#include "profile/game_data.h"
#include "profile/keys.h"
#include "profile/round.h"
#include "rules/move_log.h"
#include "rules/quest.h"

namespace gd {

namespace {
constexpr double kTestTouchSeconds = 0.01;
constexpr std::size_t kHeldPresses = 8;  // more than a thumb makes while a monster steps
}  // namespace

PrefStore& TouchGame::prefs() {
  return *engine().platform().prefs;
}

void TouchGame::sfx(std::string_view clip) const {
  GameManager::of(*this)->playSfx(clip);
}

void TouchGame::configure(const LayoutParams& params) {
  if (auto it = params.find("testmode"); it != params.end() && it->is_boolean()) {
    testmode = it->get<bool>();
  }
  // The round is the scene's from its first start on: a quest is its scene's, and the endless
  // game plays the tutorial until the first game has begun.
  round_.questLevel = questOfScene(engine().sceneName());
  round_.isTutorial = round_.questLevel == 0 && prefs().GetInt(keys::kFirstPlay, 0) == 0;
  engine().services().provide(round_);
  service<GameData>().beginRound(round_);
}

TouchGame::~TouchGame() {
  Services* table = services();
  if (!table) return;
  table->withdraw(round_);
  if (GameData* profile = table->find<GameData>()) profile->endRound(round_);
}

// The scene start, in order: the board load, the view build, the automatic play mode, the
// first current-tile scale, and the end of a game whose stored board is full.
void TouchGame::start() {
  initData();
  buildView();
  setTestMode(testmode);
  scaleCurrentTile();
  endFullStoredBoard();
}

// The input poll. A press while monsters have steps due waits for them, so every turn sees the
// board its steps left, and is played then, one a frame, never dropped.
void TouchGame::update() {
  scaleCurrentTile();
  showCoinCount();
  const double now = engine().time();
  if (lastUpdate_ >= 0 && readyForPlay()) round_.playSeconds += now - lastUpdate_;
  lastUpdate_ = now;
  const std::vector<Vec3> presses = engine().pressesDown();
  if (!presses.empty() && heldPresses_.size() < kHeldPresses)
    heldPresses_.push_back(presses.front());
  if (stepsDue_ > 0 || heldPresses_.empty()) return;
  const Vec3 world = heldPresses_.front();
  heldPresses_.pop_front();
  press(world);
}

bool TouchGame::readyForPlay() const {
  return !round_.isTutorial && !round_.isWin && !round_.isFail &&
         round_.isLock == Round::Lock::Unlocked;
}

bool TouchGame::readyForMove() const {
  return readyForPlay() && settled() && !engine().sceneSwitchPending();
}

void TouchGame::playMove(const Move& move) {
  switch (move.kind) {
    case Move::Kind::Cell: {
      const Vec3 at = cellCentre(move.cell.x, move.cell.y);
      return On_TouchStart(Gesture{bg, engine().camera().worldToScreen(at)});
    }
    case Move::Kind::Slot:
      return touchReady(move.slot);
    case Move::Kind::Item:
      if (const ShopItem* item = shopItemOf(move.item)) touchItems(std::string(item->name));
      return;
  }
}

void TouchGame::press(Vec3 world) {
  // Once the game is over the score board covers the board: nothing under it reacts.
  if (round_.isWin || round_.isFail) return;
  ViewId hit = engine().hitTest(world);
  const View* v = engine().get(hit);
  if (!v) return;
  const std::string name = v->name();
  if (name == "gridbg") {
    On_TouchStart(Gesture{hit, engine().camera().worldToScreen(world)});
  } else if (name == "ready0") {
    touchReady(0);
  } else if (name == "ready1") {
    touchReady(1);
  } else if (name == "ready2") {
    touchReady(2);
  } else if (name == "allfit" || name == "bomb" || name == "shove" || name == "undo") {
    touchItems(name);
  }
}

void TouchGame::setTestMode(bool on) {
  testmode = on;
  if (!testmode || testLoopRunning_) return;
  testLoopRunning_ = true;
  after(kTestTouchSeconds, [this] { runTestTouch(); });
}

// One automatic touch; every second one repeats the one before, which confirms it.
void TouchGame::runTestTouch() {
  if (!testmode) {
    testLoopRunning_ = false;
    return;
  }
  // Like a player's presses, its touches wait for the monsters' steps, so that its game is one
  // its recorded moves play again.
  if (stepsDue_ > 0) {
    after(kTestTouchSeconds, [this] { runTestTouch(); });
    return;
  }
  Random& rng = *engine().platform().random;
  ScreenPoint p{lastTestPos.x, lastTestPos.y};
  if (n % 2 == 0) {
    // The draws are over a 500 x 900 screen; ours is larger, so the point is scaled to it,
    // else no automatic touch would ever reach the right column or the bottom rows.
    const int x = rng.range(0, 499);
    const int y = rng.range(100, 799);
    const Camera& cam = engine().camera();
    p = {static_cast<float>(x) * cam.screenWidth / 500,
         static_cast<float>(y) * cam.screenHeight / 900};
  }
  On_TouchStart(Gesture{self(), p});
  lastTestPos = {p.x, p.y, 0};
  ++n;
  after(kTestTouchSeconds, [this] { runTestTouch(); });
}

}  // namespace gd
