#pragma once
// The title of a panel, as a screen reader announces it when the panel opens: the text of the
// panel's own label named "heading" or ending in "Title" ("Paused", "GAME OVER"), else of its
// "question" ("Leave the deep for now?"). Only the panel's direct children count: a button's
// caption deeper down is not the panel's title. "" when the view has none.

#include <string>

#include "platform/view_pool.h"

namespace gd {

std::string panelTitle(const ViewPool& views, ViewId panel);

}  // namespace gd
