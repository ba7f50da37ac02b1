#pragma once
// Accessible play: the player's accessibility choices (AccessPrefs, in a file
// of their own), keyboard play (KeyboardPlay), the high-contrast look
// (HighContrastLook) and the announcements (Announcements), all on the same
// object. Sits on
// "AccessManager"; initialised last, once every screen exists.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/UI.h"
#include "game/access/AccessPrefs.h"
#include "game/core/Managers.h"

namespace Lexigrove::Access {

class KeyboardPlay;
class HighContrastLook;
class Announcements;

class AccessManager : public Engine::Behaviour {
 public:
  // Finds KeyboardPlay on its own object.
  void Awake() override;
  // Reads the choices from the storage and starts keyboard play.
  void Init(MainManager* mainManager);

  const AccessPrefs& prefs() const { return prefs_; }
  // Takes new choices: saved at once, then every listener is told.
  void SetPrefs(const AccessPrefs& prefs);
  // Told of every change of the choices (and once at Init).
  void AddPrefsListener(std::function<void(const AccessPrefs&)> listener);
  // The file the choices live in.
  std::string PrefsPath() const;

  MainManager* mainManager = nullptr;
  KeyboardPlay* keyboardPlay = nullptr;
  HighContrastLook* highContrastLook = nullptr;
  Announcements* announcements = nullptr;

 private:
  // Puts the choices into effect: reduced motion (tweens end at once, no
  // confetti), more time (the daily clock starts at twice its time; the play
  // screen hands that on to the statistics, whose figures mark such a
  // result) and the high-contrast look.
  void Apply();

  AccessPrefs prefs_;
  Engine::GameObject* confetti_ = nullptr;

  std::vector<std::function<void(const AccessPrefs&)>> listeners_;
};

}  // namespace Lexigrove::Access
