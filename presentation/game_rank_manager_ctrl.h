#pragma once
// GameRankManager_Ctrl: the ranking screen ("GameRank"). The screen is all layout
// (best score, the rank table, a way back through GoAnyScene); its controller has no
// behaviour of its own, and the back key does nothing here.
#include "platform/engine/component.h"

namespace pi {

class GameRankManager_Ctrl : public Behaviour {};

}  // namespace pi
