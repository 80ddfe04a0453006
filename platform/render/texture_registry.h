#pragma once
// Internal link between pictures and the renderers that made textures from them.
#include <cstdint>

namespace pi::detail {

/// Every live renderer frees the texture it made from picture `imageId`, if any.
void ForgetImageTextures(std::uint64_t imageId);

}  // namespace pi::detail
