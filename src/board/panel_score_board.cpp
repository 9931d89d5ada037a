#include "board/panel_score_board.h"

#include <string>

#include "platform/decimal.h"
#include "platform/engine.h"
#include "platform/saturating.h"
#include "profile/game_data.h"
#include "profile/round.h"

namespace gd {

namespace {

constexpr int32_t kRows = 10;  // one row per number value
constexpr int64_t kPointsPerCoin = 300;

void setText(Engine& engine, ViewId id, const std::string& text) {
  if (View* v = engine.get(id)) {
    v->label.present = true;
    v->label.text = text;
  }
}

// A row's count after its prefix. (Appending, rather than "X" + text, also keeps GCC 12's
// false -Wrestrict warning about inserting at the front of a string away.)
std::string counted(const char* prefix, int64_t count) {
  std::string text = prefix;
  text += decimal(count);
  return text;
}

}  // namespace

ScoreBonus scoreBonus(int64_t cScore, const std::vector<int64_t>& njlist, int32_t bestJew) {
  ScoreBonus bonus{cScore, 0};
  for (int32_t n = 6; n <= kRows && n <= static_cast<int32_t>(njlist.size()); ++n) {
    // A row counts once however many tiles were made; it is skipped only when this game made none
    // and bestJew is lower. With bestJew 7 and no tiles made, rows 6 and 7 add 5 + 6 points and 1
    // + 2 coins.
    if (njlist[n - 1] == 0 && n > bestJew) continue;
    bonus.total = saturatingAdd(bonus.total, n - 1);
    bonus.coins = saturatingAdd(bonus.coins, n - 5);
  }
  // The division uses the total with the row points in it: a score of 290 with 11 such points
  // becomes 301 and earns one coin more.
  bonus.coins = saturatingAdd(bonus.coins, bonus.total / kPointsPerCoin);
  return bonus;
}

PanelScoreBoard::PanelScoreBoard() {
  operation("OnClick", [this](const Invocation& how) { OnClick(how.control); });
}

void PanelScoreBoard::show() {
  engine().setActive(self(), true);
  initView();
}

void PanelScoreBoard::initView() {
  ViewPool& views = engine().views();
  myPanel = self();
  basicScore = views.findChild(myPanel, "basicScore");
  totalScore = views.findChild(myPanel, "totalScore");
  const ViewId again = views.findChild(myPanel, "btnAgain");
  const ViewId againLabel = views.findChild(again, "Label");
  btnAgain = againLabel ? againLabel : again;
  // Each showing rebuilds the lists; without the clear, index n - 1 would still give the handles
  // of the first showing.
  jlist.clear();
  jlblist.clear();
  for (int32_t n = 1; n <= kRows; ++n) {
    const ViewId row = views.findChild(myPanel, "sj" + std::to_string(n));
    jlist.push_back(row);
    jlblist.push_back(views.findChild(row, "Label"));
  }
  lb11 = views.findChild(views.findChild(myPanel, "sj11"), "Label");
  lb12 = views.findChild(views.findChild(myPanel, "sj12"), "Label");
}

void PanelScoreBoard::refreshView() {
  Engine& eng = engine();
  GameData& data = service<GameData>();
  setText(eng, basicScore, decimal(data.cScore));
  setText(eng, btnAgain, "TRY AGAIN");
  njlist.clear();
  for (int32_t n = 1; n <= kRows; ++n) njlist.push_back(data.nj(n));

  for (int32_t n = 1; n <= kRows; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const int64_t count = njlist[i];
    setText(eng, jlblist[i], counted(" X ", count));
    // A value never reached, in this game or before, shows as a black shape with a question mark.
    const bool unknown = count == 0 && n > data.bestJew;
    if (View* row = eng.get(jlist[i])) {
      row->sprite.color = unknown ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
    }
    eng.setActive(eng.views().findChild(jlist[i], "lb?"), unknown);
  }
  setText(eng, lb11, counted("X", data.nj200));
  setText(eng, lb12, counted("X", data.nj201));

  const ScoreBonus bonus = scoreBonus(data.cScore, njlist, data.bestJew);
  data.addCoins(bonus.coins);
  setText(eng, totalScore, "Total Score: " + decimal(bonus.total));
  // The best score is the endless game's: a daily board's is kept with the daily.
  const Round* round = eng.services().find<Round>();
  if (!round || round->dailyDate == 0) data.recordBestScore(bonus.total);
}

void PanelScoreBoard::OnClick(ViewId g) {
  const View* button = engine().get(g);
  if (button && button->name() == "btnAgain") engine().loadScene(engine().sceneName());
}

}  // namespace gd
