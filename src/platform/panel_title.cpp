#include "platform/panel_title.h"

#include <string_view>

namespace gd {
namespace {

// 2 for a heading, 1 for a question, 0 for any other name.
int titleRank(std::string_view name) {
  if (name == "heading" || (name.size() > 5 && name.ends_with("Title"))) return 2;
  return name == "question" ? 1 : 0;
}

}  // namespace

std::string panelTitle(const ViewPool& views, ViewId panel) {
  const View* p = views.get(panel);
  if (!p) return {};
  const View* best = nullptr;
  int bestRank = 0;
  for (ViewId id : p->children()) {
    const View* c = views.get(id);
    if (!c || !c->active || !c->label.present || c->label.text.empty()) continue;
    if (const int rank = titleRank(c->name()); rank > bestRank) {
      best = c;
      bestRank = rank;
    }
  }
  if (!best) return {};
  // A wrapped heading reads as one line.
  std::string title = best->label.text;
  for (char& c : title) {
    if (c == '\n') c = ' ';
  }
  return title;
}

}  // namespace gd
