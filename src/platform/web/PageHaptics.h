#pragma once
// Haptics in a web page: the browser's vibration (navigator.vibrate) gives the
// selection tick where the browser has one (phones' browsers); elsewhere a
// request is silent and reports nothing.
#include "platform/Haptics.h"

namespace Lexigrove::Platform {

class PageHaptics : public HapticsClient {
 public:
  void SelectionFeedback() override;
};

}  // namespace Lexigrove::Platform
