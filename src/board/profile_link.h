#pragma once
// The profile as the board sees it. profile/game_data.h and rules/grid.h both define gd::kMaxN;
// until one of them drops its copy, the profile's is renamed here so that a file may use both.
// Board files include this header instead of profile/game_data.h, before rules headers.

#define kMaxN kMaxN_profile
#include "profile/game_data.h"
#undef kMaxN
