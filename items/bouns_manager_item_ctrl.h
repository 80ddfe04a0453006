#pragma once
// BounsManagerItem_Ctrl: the game scene's bonus item generator. While the game is in
// START it drops one bonus item every half second (empty heart, full heart, score
// item, coin or, rarely, a music note); the music bonus makes it run the music show,
// 200 items in 16 seconds with no music note, after which play resumes.
#include <vector>

#include "core/controller_seams.h"
#include "items/bouns_item_kind.h"
#include "platform/engine/component.h"
#include "platform/engine/world.h"
#include "platform/sequence/sequence.h"

namespace pi {

class BounsManagerItem_Ctrl final : public Behaviour, public BonusGenerator {
public:
    /// Seconds between two items of the normal generation.
    static constexpr double GENERATE_SECONDS = 0.5;
    /// Items of one music show, and the seconds between two of them.
    static constexpr int MUSIC_SHOW_ITEMS = 200;
    static constexpr double MUSIC_SHOW_SECONDS = 0.08;

    // ---- fields, in the game's declaration order; scene settings but the last ----
    std::vector<ObjectTemplate> mItem_Array;                 // bonus item templates by kind
    std::vector<int> mItem_Score_Value_Array;                // score per kind
    std::vector<int> mItem_Coin_Value_Array;                 // coins per kind
    float x_Min_Position = 0, x_Max_Position = 0;            // spawn x range (world units)
    float y_position = 0;                                    // spawn height (world units)
    float f_MinVelocity = 0, f_MaxVelocity = 0;              // initial fall speed range (units per second, downwards)
    float f_Generate_Time = 0, f_Current_Generate_Time = 0;  // kept for the scene; the interval is fixed
    bool b_Start_Music_Item = false;                         // true while a music show runs

    /// Starts the generation; it ends by itself at its first step outside START.
    void StartGenerateItems() override;
    /// Starts the music show unless one is running.
    void StartMusicBounsItem();

    /// The kind drawn by the normal generation for r in 0..99 (25/25/26/21/3 in 100).
    static BOUNSITEMKIND KindForDraw(int r);

private:
    Sequence Update_Generate_Items();
    Sequence Start_Generate_Music_Item_Show();
    float GenerateVelocity();
    void MakeItem(BOUNSITEMKIND kind);
};

}  // namespace pi
