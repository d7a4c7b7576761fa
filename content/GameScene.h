// GameScene: the one scene of the game, as its editor would have laid it out.
//
// Everything is built inside one Scene::Build, like a scene load: the creation steps run
// once the whole scene exists, in the order the objects were made — the player before
// the run controller, the cameras before the camera director, the application root last.
#pragma once

namespace content {

// Registers the templates and builds the scene into the current engine. False when the
// loaded asset catalogue lacks the line of a dialog it registers, which is said in one
// error line; the game still starts, without that dialog.
bool BuildGameScene();

}  // namespace content
