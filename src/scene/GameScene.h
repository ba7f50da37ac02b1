#pragma once
// Builds the whole scene of the game: the named managers, the camera, the
// play screen with its board, and the user-interface canvas with its screens.
namespace Engine {
class Scene;
}

namespace Lexigrove::SceneContent {

// Creates every object of the game in the scene (awake hooks run on the
// first frame).
void BuildGameScene(Engine::Scene& scene);

}  // namespace Lexigrove::SceneContent
