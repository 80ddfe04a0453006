// A look at everything the render layer draws: every sprite kind, Korean and English
// text, the nine stage pictures behind a mock game screen, the stage map and the ship.
// Writes PNG screenshots to the folder given (default /tmp/pi_render).
//   render_demo [out_dir] [sheet...]   sheets: ui characters text bg map ship game
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "content/island_map.h"
#include "content/ship_parts.h"
#include "content/stage_pictures.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/render/sprite_renderer.h"

using namespace pi;

namespace {

SpriteCatalogue& Cat() { return SpriteCatalogue::Instance(); }

// Starting style that callers copy and adjust. The outline stays 3 whatever the size, so the
// larger titles in TextSheet set a wider one.
TextStyle Label(int size = 30, Color c = Color::White()) {
    TextStyle s;
    s.face = FontFace::Title;
    s.size = size;
    s.color = c;
    s.outline = 3;
    s.outlineColor = Hex(0x2B1A0E);
    return s;
}

// Call it right after BeginFrame: it covers the whole canvas, and the sheet's own pieces go on
// top. The half-clear dark fill has to follow the picture in order to dim it.
void Backdrop(Renderer& r) {
    r.DrawSprite(StagePicture(2), {0, 0, kCanvasWidth, kCanvasHeight});
    r.FillRect({0, 0, kCanvasWidth, kCanvasHeight}, Hex(0x10223D, 0.55f));
}

// Draws sprites in a grid of cells with their names.
void Grid(Renderer& r, const std::vector<std::string>& names, float cell, float top, int cols, bool sliced = false) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Sprite& s = Cat().Get(names[i]);
        // Index i runs along the rows. With 4 columns, cell 260 and top 110, index 5 is column 1
        // of row 1, at x 280 and y 410. The extra 40 in each row makes room for the name under the
        // cell.
        const float cx = 20 + (i % cols) * cell, cy = top + (i / cols) * (cell + 40);
        Vec2 size = s.PixelSize();
        // Fits the sprite inside the cell with 16 pixels to spare and keeps its shape. The cap of
        // 1 means small sprites are never enlarged: in a cell of 150, a sprite of 268 by 134 is
        // halved, while one of 64 by 64 stays as it is.
        const float k = std::min(1.0f, std::min((cell - 16) / size.x, (cell - 16) / size.y));
        size = size * k;
        const RectF dst{cx + (cell - size.x) * 0.5f, cy + (cell - size.y) * 0.5f, size.x, size.y};
        if (sliced) r.DrawSliced(s, dst);
        else r.DrawSprite(s, dst);
        r.DrawText(names[i], Label(22), {cx, cy + cell, cell, 34});
    }
}

// Makes two pictures with one renderer. The first is saved before the second BeginFrame, so the
// frames stay separate.
void UiSheet(Renderer& r, const std::string& out) {
    r.BeginFrame();
    Backdrop(r);
    r.DrawText("UI 스프라이트  UI sprites", Label(56, Hex(0xFFE066)), {0, 20, kCanvasWidth, 80});
    std::vector<std::string> buttons;
    // Each colour adds its normal and pressed names side by side, so a row of four shows two
    // colours in both states.
    for (const char* c : {"yellow", "green", "blue", "red", "orange", "purple", "grey"}) {
        buttons.push_back(std::string("ui:button_") + c);
        buttons.push_back(std::string("ui:button_") + c + "_pressed");
    }
    Grid(r, buttons, 260, 110, 4);
    std::vector<std::string> round;
    for (const char* c : {"yellow", "green", "blue", "red"}) {
        round.push_back(std::string("ui:round_") + c);
        round.push_back(std::string("ui:round_") + c + "_pressed");
    }
    // Four colours in two states fill one row of eight, which ends at 20 + 8 * 130 = 1060.
    Grid(r, round, 130, 1290, 8);
    Grid(r,
         {"ui:panel", "ui:panel_wood", "ui:panel_dark", "ui:slot", "ui:check", "ui:joystick_base", "ui:joystick_knob",
          "ui:circle", "ui:ring", "ui:outline", "ui:checkmark", "ui:sparkle", "ui:glow", "ui:shadow"},
         150, 1470, 7);
    r.EndFrame();
    r.SaveScreenshot(out + "/ui.png");

    // Sliced pieces drawn at game sizes.
    r.BeginFrame();
    Backdrop(r);
    r.DrawSliced(Cat().Get("ui:panel"), {60, 80, 960, 700});
    r.DrawText("게임 결과  RESULT", Label(64, Hex(0xFFE066)), {60, 100, 960, 100});
    r.DrawSliced(Cat().Get("ui:banner"), {90, 20, 900, 200});
    r.DrawText("승리!  YOU WIN!", Label(72, Hex(0xFFFFFF)), {90, 50, 900, 120});
    r.DrawSliced(Cat().Get("ui:button_green"), {120, 560, 380, 150});
    r.DrawText("홈  Home", Label(52), {120, 560, 380, 130});
    r.DrawSliced(Cat().Get("ui:button_blue_pressed"), {580, 560, 380, 150});
    // This label sits 10 pixels lower than the one on the green button, so that it goes down with
    // the pressed face.
    r.DrawText("랭킹  Rank", Label(52), {580, 570, 380, 130});
    r.DrawSliced(Cat().Get("ui:bar_back"), {140, 300, 800, 60});
    // The fill is inset 6 pixels on each side of its back, so a full bar would be 800 - 12 = 788
    // wide. 520 shows about two thirds.
    r.DrawSliced(Cat().Get("ui:bar_fill_yellow"), {146, 306, 520, 48});
    r.DrawSliced(Cat().Get("ui:bar_back"), {140, 400, 800, 60});
    r.DrawSliced(Cat().Get("ui:bar_fill_red"), {146, 406, 300, 48});
    r.DrawSliced(Cat().Get("ui:banner_gold"), {40, 860, 1000, 220});
    r.DrawText("READY!", Label(90, Hex(0xFFFFFF)), {40, 880, 1000, 140});
    r.DrawSliced(Cat().Get("ui:banner_blue"), {140, 1100, 800, 200});
    r.DrawText("패배  LOSE", Label(70), {140, 1120, 800, 120});
    r.DrawSliced(Cat().Get("ui:panel_dark"), {60, 1360, 960, 180});
    r.DrawText("게임중에만 사용할 수 있습니다.\r\nOnly available during the game.", Label(44), {60, 1360, 960, 180});
    r.DrawSprite(Cat().Get("ui:joystick_base"), {60, 1560, 330, 330});
    // Shares the base's centre: 60 + 165 and 145 + 80 are both 225, and 1560 + 165 and 1645 + 80
    // are both 1725. Moving one means moving the other.
    r.DrawSprite(Cat().Get("ui:joystick_knob"), {145, 1645, 160, 160});
    r.DrawSliced(Cat().Get("ui:slot"), {500, 1620, 180, 180});
    r.DrawSprite(Cat().Get("umbrella"), {525, 1645, 130, 130});
    // The slot takes its tint as a plain argument and the item below as a draw option, so both
    // ways are seen.
    r.DrawSliced(Cat().Get("ui:slot"), {720, 1620, 180, 180}, Color::Grey());
    r.DrawSprite(Cat().Get("toilet"), {745, 1645, 130, 130}, {.tint = Color::Grey()});
    r.EndFrame();
    r.SaveScreenshot(out + "/ui_sliced.png");
}

void CharacterSheet(Renderer& r, const std::string& out) {
    r.BeginFrame();
    Backdrop(r);
    r.DrawText("게임 스프라이트  Game sprites", Label(56, Hex(0xFFE066)), {0, 20, kCanvasWidth, 80});
    std::vector<std::string> names;
    // A colon marks a prefixed family such as ui:, bg: or ship:. Leaving those out keeps this grid
    // to the plain names, and a new plain name joins it without a change here.
    for (const std::string& n : Cat().Names())
        if (n.find(':') == std::string::npos) names.push_back(n);
    Grid(r, names, 210, 110, 5);
    r.EndFrame();
    r.SaveScreenshot(out + "/characters.png");

    r.BeginFrame();
    Backdrop(r);
    // Strings, not single characters: each emoji takes several bytes, and some, like the red
    // heart, are two code points.
    const char* emoji[] = {"🍑",    "💩", "👉",       "✋",      "🖐",    "👊", "❤️", "🤍", "⭐",
                           "🪙", "🎵", "🎶",       "☂️", "🌪️", "🚽", "💉",      "🚢",    "⛵",
                           "🌴",    "🌊", "🏝️", "💥",      "✔️",  "🏠", "🏆",      "🛒", "📖",
                           "❓",    "🔊", "🔇",       "🧑",   "🏃",       "😵", "🎉",      "💨",    "🗿"};
    int i = 0;
    for (const char* e : emoji) {
        const Sprite& s = Cat().Emoji(e);
        const float x = 30 + (i % 6) * 170, y = 120 + (i / 6) * 170;
        // Drawn at its own pixel size, unlike in Grid, so the spacing of 170 has to suit the emoji
        // as baked.
        r.DrawSprite(s, {x, y, s.PixelSize().x, s.PixelSize().y});
        ++i;
    }
    r.DrawText("emoji:*  Noto Color Emoji", Label(50), {0, 20, kCanvasWidth, 80});
    r.EndFrame();
    r.SaveScreenshot(out + "/emoji.png");
}

void TextSheet(Renderer& r, const std::string& out) {
    r.BeginFrame();
    Backdrop(r);
    float y = 40;
    // The height is both the text's box and the step down to the next line. Nothing is measured,
    // so a caller whose text wraps must pass a height that holds all its rows.
    auto line = [&](const std::string& text, TextStyle s, float h) {
        r.DrawText(text, s, {40, y, kCanvasWidth - 80.0f, h}, TextVAlign::Top);
        y += h;
    };
    TextStyle title = Label(96, Hex(0xFFE066));
    title.gradient = true;
    title.bottomColor = Hex(0xFF922B);
    title.outline = 7;
    title.shadowOffset = {0, 8};
    title.shadowBlur = 4;
    line("똥 섬  POOP ISLAND", title, 140);
    TextStyle body;
    body.face = FontFace::Body;
    body.size = 40;
    body.color = Hex(0x2B1A0E);
    body.align = TextAlign::Left;
    body.wrapWidth = 960;
    // The panel goes down before the text it carries. The title has moved y from 40 to 180, so the
    // panel spans 170 to 730 and the body text's box 210 to 710. A change to the title's height
    // moves both.
    r.DrawSliced(Cat().Get("ui:panel"), {20, y - 10, 1040, 560});
    y += 30;
    line(
        "똥마을에 들어갈 수 있는 백신입니다. 이 백신이 없으면 똥마을 근처에도 못가요.이 똥 백신은 아직 FDA승인을 "
        "거치지 않아서 "
        "일반 약국에서는 안 팔아요.\r\nIt is a vaccine that can enter the dung village. Neither is it near the dung "
        "village where "
        "there is no vaccine.",
        body, 500);
    TextStyle msg = Label(52);
    line("나와라! 황금 똥\r\nCome on, a golden poop", msg, 150);
    TextStyle right = Label(44, Hex(0xA5D8FF));
    right.align = TextAlign::Right;
    // Breaks its line with a bare \n where the message above uses \r\n, so the sheet shows both
    // kinds of line ending.
    line("오른쪽 정렬\nRight aligned", right, 130);
    TextStyle left = Label(44, Hex(0x8CE99A));
    left.align = TextAlign::Left;
    left.shadowOffset = {4, 4};
    left.shadowColor = Hex(0x000000, 0.6f);
    line("왼쪽 정렬 + 그림자\nLeft aligned with shadow", left, 130);
    TextStyle counter = Label(80, Color::White());
    counter.outline = 6;
    line("000,123  100%  8.8", counter, 120);
    TextStyle small = Label(28);
    small.outline = 2;
    line("Game Level : 3     GAMESECME f_Player_Upgrade_Percent=5", small, 60);
    // Starts from a bare TextStyle, not from Label, so the title face and the outline of 3 are not
    // carried in.
    TextStyle plain;
    plain.face = FontFace::BodyBold;
    plain.size = 36;
    plain.color = Hex(0xFFFFFF);
    plain.wrapWidth = 900;
    line(
        "백신은 상점에서 구입하거나 백신획득 찬스를 사용하면 얻을 수 있다. Vaccines can be obtained from the store or "
        "by using the "
        "Vaccine button.",
        plain, 200);
    r.EndFrame();
    r.SaveScreenshot(out + "/text.png");
}

// A mock game screen over a stage picture, drawn through the engine's RenderSystem.
void GameScreen(int stage, const std::string& path) {
    // Each call has an engine and world of its own, so no object from one stage shows up in the
    // next stage's picture.
    Engine engine;
    RenderSystem& rs = engine.System<RenderSystem>();
    World& w = engine.world();
    // The name serves as both the object's name and the catalogue key. Positions are world units
    // from the middle of the screen with y upwards; at the 192 pixels a unit that the island map
    // uses, 3.3 up is about 634 pixels above the middle. The world owns the object that is
    // returned.
    auto sprite = [&](const std::string& name, Vec3 pos, float scale = 1, int order = 0,
                      bool flip = false) -> GameObject& {
        GameObject& g = w.CreateObject(name);
        g.transform().SetLocalPosition(pos);
        g.transform().SetLocalScale({scale, scale, scale});
        auto& sr = g.AddComponent<SpriteRenderer>(Cat().Get(name));
        sr.sortingOrder = order;
        sr.flipX = flip;
        return g;
    };
    GameObject& bg = w.CreateObject("bg");
    // Stage pictures are 4 times smaller than the screen in world units, so this scale makes them
    // cover its 5.625 by 10 units.
    bg.transform().SetLocalScale({4, 4, 4});
    auto& bsr = bg.AddComponent<SpriteRenderer>(StagePicture(stage));
    bsr.renderLayer = RenderLayer::Background;
    bsr.color = {255, 255, 255, 125};  // as the game sets it: clamped to opaque white
    sprite("chief", {0.4f, 3.3f, 0}, 1, 5);
    sprite("poop", {-1.6f, 1.4f, 0}, 1, 3);
    sprite("poop", {0.9f, 0.3f, 0}, 1, 3);
    sprite("poop_golden", {-0.3f, -0.9f, 0}, 1, 3);
    sprite("poop", {1.9f, -1.8f, 0}, 0.7f, 3);
    sprite("coin", {-2.0f, -0.2f, 0}, 0.6f, 2);
    sprite("heart_fill", {1.5f, 2.0f, 0}, 0.6f, 2);
    sprite("needle", {0.1f, 0.9f, 0}, 1, 4);
    sprite("player_walk1", {-0.6f, -3.35f, 0}, 1, 6, true);
    (void)rs;
    // A few HUD texts the way the game will show them.
    struct Hud : DrawableComponent {
        // A local struct cannot use the variables of the function around it, so the stage number
        // needs a member of its own.
        int stage = 1;
        // The camera is ignored because everything below is placed in canvas pixels.
        void Draw(Renderer& r, const Camera&) override {
            TextStyle s;
            s.size = 44;
            s.outline = 4;
            s.outlineColor = Hex(0x2B1A0E);
            s.align = TextAlign::Left;
            r.DrawSliced(SpriteCatalogue::Instance().Get("ui:panel_dark"), {16, 16, 1048, 130});
            r.DrawText("점수 000,120", s, {40, 28, 500, 50});
            // One style is changed step by step between the calls, so their order matters. Right
            // alignment ends the text at 540 + 500 = 1040, inside the panel's edge at 1064.
            s.align = TextAlign::Right;
            s.color = Hex(0xFFE066);
            r.DrawText("코인 0350", s, {540, 28, 500, 50});
            // Undoes the coin counter's yellow, which the level text and the copy taken for the
            // message would otherwise inherit.
            s.color = Color::White();
            s.size = 32;
            s.align = TextAlign::Left;
            r.DrawText("Game Level : " + std::to_string(stage), s, {40, 86, 500, 44});
            r.DrawSliced(SpriteCatalogue::Instance().Get("ui:bar_back"), {560, 90, 480, 40});
            r.DrawSliced(SpriteCatalogue::Instance().Get("ui:bar_fill_red"), {564, 94, 330, 32});
            TextStyle m = s;
            m.size = 50;
            m.align = TextAlign::Centre;
            m.outline = 5;
            r.DrawText("보여주리라! 뿌직 똥\r\nShow you! Pimply poop!", m, {0, 560, 1080, 150});
            r.DrawSprite(SpriteCatalogue::Instance().Get("ui:joystick_base"), {40, 1560, 320, 320});
            r.DrawSprite(SpriteCatalogue::Instance().Get("ui:joystick_knob"), {120, 1640, 160, 160});
            r.DrawSprite(SpriteCatalogue::Instance().Get("ui:round_red"), {860, 1640, 180, 190});
            r.DrawSprite(SpriteCatalogue::Instance().Get("emoji:👆"), {905, 1675, 90, 90});
            // Slots 84 wide start every 90 pixels, so the fifth ends at 760 + 84 = 844, just short
            // of the red button at 860. A sixth would run into it.
            float x = 400;
            for (const char* item : {"item_big_hand", "music", "umbrella", "hurricane", "toilet"}) {
                r.DrawSliced(SpriteCatalogue::Instance().Get("ui:slot"), {x, 1730, 84, 84});
                r.DrawSprite(SpriteCatalogue::Instance().Get(item), {x + 10, 1740, 64, 64});
                x += 90;
            }
        }
    };
    GameObject& hud = w.CreateObject("hud");
    auto& h = hud.AddComponent<Hud>();
    h.renderLayer = RenderLayer::Canvas;
    // The component is made without arguments and shows stage 1 until this is set, so it must come
    // before the screenshot.
    h.stage = stage;
    rs.SaveScreenshot(path);
}

// Step positions are pixels of the 1080 by 1920 map picture. The map fills the canvas here, so
// they serve as canvas positions without scaling.
void MapSheet(Renderer& r, const std::string& out) {
    r.BeginFrame();
    r.DrawSprite(Cat().Get("map:island"), {0, 0, kCanvasWidth, kCanvasHeight});
    const auto& steps = IslandMap::StepPositions();
    for (int i = 0; i < 9; ++i) {
        const Vec2 p = steps[static_cast<std::size_t>(i)];
        // Marks steps 1 to 4 as done; the player is then placed on the fifth, index 4. The mark is
        // centred on the step and ends 10 pixels above it.
        if (i < 4) r.DrawSprite(Cat().Get("ui:check"), {p.x - 40, p.y - 90, 80, 80});
    }
    const Vec2 p = steps[4];
    const Sprite& pl = Cat().Get("player_stand");
    // At 0.8 of full size, moving left by 0.4 of the width centres the player, and moving up by
    // 0.8 of the height puts the picture's bottom edge on the step.
    r.DrawSprite(pl, {p.x - pl.PixelSize().x * 0.4f, p.y - pl.PixelSize().y * 0.8f, pl.PixelSize().x * 0.8f,
                      pl.PixelSize().y * 0.8f});
    r.EndFrame();
    r.SaveScreenshot(out + "/map.png");
}

void ShipSheet(Renderer& r, const std::string& out) {
    r.BeginFrame();
    Backdrop(r);
    const Vec2 full = ShipParts::FullSize();
    const float k = 0.38f;
    // Cell n shows the ship with its first n pieces, so the nine cells follow it being built. They
    // run three to a row: n = 5 is at x 370 and y 360.
    for (int n = 1; n <= 9; ++n) {
        const float ox = 20 + ((n - 1) % 3) * 350.0f, oy = 40 + ((n - 1) / 3) * 320.0f;
        r.FillRect({ox, oy, full.x * k, full.y * k}, Hex(0xFFFFFF, 0.08f));
        for (int i = 1; i <= n; ++i) {
            const RectI pr = ShipParts::PieceRect(i);
            // Piece rectangles are in the whole ship's pixels, so offset and size must share the
            // one scale, or the pieces would not meet.
            r.DrawSprite(Cat().Get("ship:" + std::to_string(i)), {ox + pr.x * k, oy + pr.y * k, pr.w * k, pr.h * k});
        }
        r.DrawText(std::to_string(n) + "/9", Label(30), {ox, oy + full.y * k - 30, full.x * k, 30});
    }
    const Sprite& whole = Cat().Get("ship:full");
    r.DrawSprite(whole, {90, 1040, whole.PixelSize().x, whole.PixelSize().y});
    r.EndFrame();
    r.SaveScreenshot(out + "/ship.png");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "/tmp/pi_render";
    // Makes missing parent folders too and accepts a folder that is already there. A failure
    // throws, which ends the program.
    std::filesystem::create_directories(out);
    std::set<std::string> want;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // "raw:NAME" writes one sprite's own picture, enlarged 3 times, to look at closely.
        if (a.rfind("raw:", 0) == 0) {
            const Sprite& s = Cat().Get(a.substr(4));
            Image big(s.rect.w * 3, s.rect.h * 3);
            Painter(big).DrawImage(*s.image, {0, 0, float(big.width()), float(big.height())});
            // The name becomes part of a file name, so "ui:panel" is written to raw_ui_panel.png
            // and a slash cannot point into another folder.
            std::string file = a.substr(4);
            for (char& c : file)
                if (c == ':' || c == '/') c = '_';
            big.SavePng(out + "/raw_" + file + ".png");
            // Raw names stay out of the wanted set. A run with nothing but raw names therefore
            // leaves it empty and goes on to draw every sheet as well.
            continue;
        }
        want.insert(a);
    }
    // The word "none" stops here, after the raw pictures and before a renderer is needed. It wins
    // over any sheet named beside it.
    if (!want.empty() && want.count("none")) return 0;
    // An empty set means every sheet. A name that matches none of the checks below draws nothing
    // and gives no message.
    const auto on = [&](const char* s) { return want.empty() || want.count(s) != 0; };
    // The sheets share this renderer and run one after another. The game screens use their own
    // engine, yet a failure here ends the run before them too.
    auto r = Renderer::CreateOffscreen();
    if (!r) return 1;
    if (on("ui")) UiSheet(*r, out);
    if (on("characters")) CharacterSheet(*r, out);
    if (on("text")) TextSheet(*r, out);
    if (on("map")) MapSheet(*r, out);
    if (on("ship")) ShipSheet(*r, out);
    if (on("bg")) {
        // The nine stage pictures side by side, a third of their size.
        r->BeginFrame();
        // Remainder gives the column and whole division the row, so stage 6 lands at x 720 and y
        // 640.
        for (int stage = 1; stage <= 9; ++stage) {
            const float x = ((stage - 1) % 3) * 360.0f, y = ((stage - 1) / 3) * 640.0f;
            r->DrawSprite(StagePicture(stage), {x, y, 360, 640});
            r->DrawText(std::to_string(stage), Label(40), {x + 10, y + 10, 60, 50});
        }
        r->EndFrame();
        r->SaveScreenshot(out + "/backgrounds.png");
    }
    if (on("game"))
        for (int stage = 1; stage <= 9; ++stage) GameScreen(stage, out + "/game_" + std::to_string(stage) + ".png");
    std::printf("screenshots in %s\n", out.c_str());
    return 0;
}
