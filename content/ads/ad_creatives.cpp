// The made-up advertisers of the simulated network.
#include "content/ads/ad_creatives.h"

#include <array>

#include "platform/render/render_types.h"

namespace pi {

std::span<const AdCreative> GameAdCreatives() {
    // None of these exist: the network is simulated and nothing is sold or sent anywhere.
    static const std::array<AdCreative, 6> kCreatives{{
        {"써니 복숭아 주스 (Sunny Peach Juice)", "하루 한 병, 상큼하게! (A bottle a day, fresh all the way!)", "🍑",
         Hex(0xffd8c2), Hex(0xe8505b)},
        {"버블블룸 비누 (Bubble Bloom Soap)", "거품 가득, 향기 가득 (Full of bubbles, full of smiles)", "🧼",
         Hex(0xd6f0ff), Hex(0x2f80c8)},
        {"로켓 라면 (Rocket Noodles)", "3분이면 우주까지! (Three minutes to outer space!)", "🍜", Hex(0xfff0b3),
         Hex(0xd9480f)},
        {"해피투스 치약 (Happy Tooth Paste)", "웃을 때마다 반짝 (Sparkle with every smile)", "🪥", Hex(0xe3fbe3),
         Hex(0x2b8a3e)},
        {"폭신 곰 인형 (Fluffy Bear Plush)", "꼭 안아 주세요 (Made for big hugs)", "🧸", Hex(0xf3e3d3),
         Hex(0x8d5524)},
        {"두둥실 풍선 가게 (Floaty Balloon Shop)", "파티는 하늘 높이! (Parties that float sky high!)", "🎈",
         Hex(0xfde2f3), Hex(0xc2255c)},
    }};
    return kCreatives;
}

}  // namespace pi
