// The game scene's object templates: poops, needles and the chief.
#include "scenes/game_scene_pieces.h"

#include <algorithm>

#include "game/buttocks_manager.h"
#include "game/hand_cop_ctrl.h"
#include "game/poop_enemy_ctrl.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/game_scene_animations.h"
#include "scenes/game_scene_tuning.h"

namespace pi::game_scene {
namespace {

const Sprite& Pic(const std::string& name) { return SpriteCatalogue::Instance().Get(name); }

}  // namespace

SoundPlayer& AddSound(GameObject& g, const char* clip, bool loop, float volume) {
    return g.AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = Clip(clip), .loop = loop, .volume = volume});
}

// The returned function captures its arguments by value, so it can be kept and run long after this
// call. Each run makes a new object, while the animation controller is shared by all of them.
ObjectTemplate PoopTemplate(const std::string& name, const std::string& sprite,
                            const std::shared_ptr<const AnimatorController>& animation) {
    return [name, sprite, animation](World& w) -> GameObject& {
        GameObject& g = w.CreateObject(name);
        g.tag = "Poop";
        g.transform().SetLocalScale({kPoopScale, kPoopScale, kPoopScale});
        SpriteRenderer& sr = g.AddComponent<SpriteRenderer>(Pic(sprite));
        sr.sortingOrder = 4;
        if (sprite == "poop") {
            sr.largeSprite = Pic("poop_giant");  // giant poops grow to 2.5..4.5 times
            // An ordinary poop at kPoopScale 0.85 stays below this threshold; the giant sizes lie
            // above it.
            sr.largeFromScale = 1.5f;
        }
        const Vec2 size = sr.sprite.WorldSize();
        auto& rb = g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 0.2f, .gravityScale = 0.25f});
        // The radius is 0.4 of the shorter side, so the circle spans 80 % of it: a picture of 1.0
        // by 1.2 gets a radius of 0.4.
        Collider2D::Def body = Collider2D::Circle(0.4f * std::min(size.x, size.y));
        body.layers = kPoopLayer;
        // The ~ works on an int, so the cast cuts the result back to 16 bits: 0x0002 gives 0xFFFD,
        // every layer but the poops' own.
        body.touches = static_cast<std::uint16_t>(~kPoopLayer);
        g.AddComponent<Collider2D>(body);
        auto& anim = g.AddComponent<Animator>(animation);
        auto& poop = g.AddComponent<PoopEnemyCtrl>();
        poop.at_MyAnimator = anim;
        poop.rb_MyRigid = rb;
        return g;
    };
}

// One template serves both needles; `big` is captured and decides name, tag, scale, picture and
// thrust at each run. Gravity is off, so only the thrust and other forces move the needle.
ObjectTemplate NeedleTemplate(bool big, const std::shared_ptr<const AnimatorController>& animation) {
    return [big, animation](World& w) -> GameObject& {
        GameObject& g = w.CreateObject(big ? "BigHandNeedle" : "PoopNeedle");
        // The big hand needle is a weapon: it also clears the poops it passes.
        g.tag = big ? "Weapon" : "Hand_Cop";
        const float scale = big ? 1.1f : 0.75f;
        g.transform().SetLocalScale({scale, scale, 1});
        SpriteRenderer& sr = g.AddComponent<SpriteRenderer>(Pic(big ? "needle_big" : "needle"));
        sr.sortingOrder = 6;
        const Vec2 size = sr.sprite.WorldSize();
        auto& rb = g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = kNeedleMass, .gravityScale = 0});
        // Pivot near the tip: the hit box is the upper part of the picture.
        g.AddComponent<Collider2D>(Collider2D::Box({size.x * 0.45f, size.y * 0.5f}, {0, 0}));
        auto& anim = g.AddComponent<Animator>(animation);
        HandCopCtrl& needle = g.AddComponent<HandCopCtrl>();
        // The big needle gets 2.5 * 1.2 = 3.0.
        needle.f_MoveSpeed = big ? kNeedleThrust * 1.2f : kNeedleThrust;
        needle.rb_MyRigidBody = rb;
        needle.at_MyAnimator = anim;
        // The list is filled from left to right, so the positions are fixed: click 0, hit 1,
        // centre hit 2. Keep that order when adding a sound.
        needle.as_HitEffectSounds = {AddSound(g, "sfx_click", false, 0.6f), AddSound(g, "sfx_needle_hit"),
                                     AddSound(g, "sfx_needle_hit_center")};
        return g;
    };
}

// The puff a hop of the chief leaves at its old and its new place.
ObjectTemplate HopPuffTemplate() {
    // Picture and animation are fetched once, when the template is made, and reused for each puff.
    const Sprite picture = Pic("emoji:💨");
    auto animation = HopPuffAnimation();
    return [picture, animation](World& w) -> GameObject& {
        GameObject& g = w.CreateObject("HopPuff");
        g.transform().SetLocalScale({kHopPuffScale, kHopPuffScale, 1});
        g.AddComponent<SpriteRenderer>(picture).sortingOrder = 6;  // dust over the chief's bottom
        g.AddComponent<Animator>(animation);
        // The delayed destroy is booked at birth, so whoever spawns a puff need not keep track of
        // it.
        w.Destroy(g, kHopPuffSeconds);
        return g;
    };
}

// The chief's animation and puff template are made once here and captured along with a copy of
// `poops`. The order of `poops` matters: n_CurrentPoopIndex is set to kGoldenPoopTemplate, which
// is 1, so the golden one belongs in second place.
ObjectTemplate ChiefTemplate(ChiefWidgets widgets, const std::vector<ObjectTemplate>& poops) {
    auto animation = ChiefAnimation();
    const ObjectTemplate puff = HopPuffTemplate();
    return [widgets, poops, animation, puff](World& w) -> GameObject& {
        GameObject& chief = w.CreateObject("PoopChief");
        chief.tag = "Buttock";
        chief.transform().SetLocalScale({kChiefScale, kChiefScale, 1});
        SpriteRenderer& sr = chief.AddComponent<SpriteRenderer>(Pic("chief"));
        sr.sortingOrder = 5;
        const Vec2 size = sr.sprite.WorldSize();
        const Vec2 pivot = sr.sprite.pivot;
        // Offsets from the object's position (the sprite's pivot) to the picture's centre.
        const float midY = (0.5f - pivot.y) * size.y;
        // Both cheeks are "Buttock"; the cleft between them, open at the bottom, is the centre.
        const float cleft = size.x * 0.14f;
        // For a picture of width w the cleft is 0.14w, a cheek 0.41w - 0.07w = 0.34w and its
        // middle 0.07w + 0.17w = 0.24w. The cheeks so reach from 0.07w to 0.41w on each side and
        // meet the cleft without overlapping it.
        const float cheekW = size.x * 0.5f * 0.82f - cleft * 0.5f;
        const float cheekX = cleft * 0.5f + cheekW * 0.5f;
        chief.AddComponent<Collider2D>(Collider2D::Box({cheekW, size.y * 0.7f}, {-cheekX, midY}));
        chief.AddComponent<Collider2D>(Collider2D::Box({cheekW, size.y * 0.7f}, {cheekX, midY}));
        // Closes the cleft from above, as part of the chief itself: it spans 0.095 to 0.345 of the
        // height over the middle, while the centre's box below reaches from -0.345 to 0.105. A
        // needle coming up the cleft therefore meets the centre first.
        chief.AddComponent<Collider2D>(Collider2D::Box({cleft, size.y * 0.25f}, {0, midY + size.y * 0.22f}));
        // A tag belongs to a whole object, so the centre needs a child of its own to be told apart
        // from the cheeks.
        GameObject& centre = w.CreateObject("PoopChief/Center", &chief);
        centre.tag = "Buttock_Center";
        centre.transform().SetLocalPosition({0, midY - size.y * 0.12f, 0});
        centre.AddComponent<Collider2D>(Collider2D::Box({cleft, size.y * 0.45f}));
        GameObject& drop = w.CreateObject("go_SpawnObject", &chief);
        // The cheek boxes end at 0.35 of the height below the middle, so this point lies just
        // under the chief's colliders.
        drop.transform().SetLocalPosition({0, midY - size.y * 0.4f, 0});  // the bottom of the cleft

        auto& anim = chief.AddComponent<Animator>(animation);
        auto& bm = chief.AddComponent<ButtocksManager>();
        // The same constant also feeds vec_MakingPositon below, which keeps the two heights equal.
        bm.go_Fixed_Y_Position = kChiefRestY;
        bm.go_SpawnObject = drop;
        bm.go_PoopObjectArray = poops;
        bm.n_CurrentPoopIndex = kGoldenPoopTemplate;
        bm.txt_Life = widgets.life;
        bm.sd_ButtockLife = widgets.bar;
        bm.str_PooCreate_Array = kPoopRows;
        bm.at_MyAnimator = anim;
        bm.as_EffectSounds = {AddSound(chief, "sfx_chief_win"), AddSound(chief, "sfx_chief_destroyed")};
        bm.vec_MakingPositon = {0, kChiefRestY, 0};
        bm.pf_HopPuff = puff;
        bm.vec_HopPuffOffset = {0, kHopPuffBelowChief, 0};
        return chief;
    };
}

}  // namespace pi::game_scene
