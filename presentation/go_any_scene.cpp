/*
 * Passes a button's scene name unchanged to the engine's scene loader.
 */
#include "presentation/go_any_scene.h"

#include "platform/engine/engine.h"

namespace pi {

void GoAnyScene::GoSelectedScene(const std::string& _str_sceneName) {
    Engine::Current().scenes().LoadScene(_str_sceneName);
}

}  // namespace pi
