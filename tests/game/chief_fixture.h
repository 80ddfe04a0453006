/*
 * Builds a small world in which the drop patterns can be driven by hand, one call at a time. SetUp
 * makes the music player first because the controller is handed it, then the controller, then the
 * chief, and ends with one short frame. The templates tag what they create "Poop", and Poops and
 * ClearPoops find the objects by that tag alone. The raw pointers refer to objects that live in
 * the world, so they are good only until those objects are destroyed.
 */
#pragma once
// A game controller with a poop chief, two poop templates ("plain" 0, "golden" 1),
// a drop point under the chief and a music player with named clips.
#include <memory>
#include <string>
#include <vector>

#include "game/buttocks_manager.h"
#include "game/poop_enemy_ctrl.h"
#include "game_fixture.h"
#include "platform/audio/sound_player.h"
#include "platform/sequence/sequence.h"
#include "presentation/sound_manager_ctrl.h"

namespace pi::test {

inline ClipPtr NamedMusic(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->kind = ClipKind::Music;
    clip->length = 100;
    return clip;
}

// The name is captured by value because the template runs later, when the chief drops a poop; a
// reference to the argument could dangle by then.
inline ObjectTemplate PoopOf(const std::string& name) {
    return [name](World& w) -> GameObject& {
        GameObject& g = w.CreateObject(name);
        g.tag = "Poop";
        auto& rb = g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 1, .gravityScale = 1});
        g.AddComponent<Collider2D>(Collider2D::Circle(0.2f));
        g.AddComponent<PoopEnemyCtrl>().rb_MyRigid = rb;
        return g;
    };
}

class ChiefFixture : public GameFixture {
protected:
    static constexpr float kRestY = 2.75f;

    void SetUp() override {
        engine.world().Build([&](World& w) {
            GameObject& m = w.CreateObject("music");
            musicPlayer = &m.AddComponent<SoundPlayer>();
            music = &m.AddComponent<SoundManagerCtrl>();
            music->as_AudioPlayer = *musicPlayer;
            music->bg_AudioClips = {NamedMusic("bg0"), NamedMusic("bg1")};
            // Seven clips, ef0 to ef6. Pattern p plays the clip at p - 2, so patterns 2 to 7 use
            // ef0 to ef5.
            for (int i = 0; i < 7; ++i) music->ef_AudioClips.push_back(NamedMusic("ef" + std::to_string(i)));
        });
        gm = &MakeController([&](GameManagerCtrl& g) {
            g.ctrl_SoundManager = *music;
            g.f_MinButtockMoveRange = -2;
            g.f_MaxButtockMoveRange = 2;
        });
        StopAllSequences(*gm);  // the tests choose the game state themselves
        chief = &MakeChief({0, kRestY, 0});
        engine.Frame(0.001);  // the chief's first frame clears its counters: let it pass
    }
    ButtocksManager& MakeChief(Vec3 at) {
        ButtocksManager* bm = nullptr;
        engine.world().Build([&](World& w) {
            GameObject& g = w.CreateObject("chief");
            g.tag = "Buttock";
            g.transform().SetPosition(at);
            GameObject& drop = w.CreateObject("drop point", &g);
            // With the chief at its rest height of 2.75 the drop point lies at y 2.25.
            drop.transform().SetLocalPosition({0, -0.5f, 0});
            bm = &g.AddComponent<ButtocksManager>();
            bm->go_Fixed_Y_Position = kRestY;
            bm->go_SpawnObject = drop;
            bm->go_PoopObjectArray = {PoopOf("plain"), PoopOf("golden")};
            // Makes "golden" the current template, so a "plain" poop shows that template 0 was
            // asked for explicitly.
            bm->n_CurrentPoopIndex = 1;
            bm->str_PooCreate_Array = "*.**";
            bm->txt_Life = MakeText("life");
            bm->sd_ButtockLife = w.CreateObject("life bar").AddComponent<Slider>();
            bm->vec_MakingPositon = {0, 1, 0};
        });
        return *bm;
    }
    std::vector<GameObject*> Poops() { return engine.world().FindGameObjectsWithTag("Poop"); }
    // The frame lets the destruction take effect before the next count; it also moves the game on
    // by a millisecond.
    void ClearPoops() {
        for (GameObject* p : Poops()) Destroy(*p);
        engine.Frame(0.001);
    }
    std::string Music() const { return musicPlayer->clip() ? musicPlayer->clip()->name : "(none)"; }

    SoundPlayer* musicPlayer = nullptr;
    SoundManagerCtrl* music = nullptr;
    GameManagerCtrl* gm = nullptr;
    ButtocksManager* chief = nullptr;
};

}  // namespace pi::test
