#include "engine/Context.h"

namespace Engine {

Context& Context::Root() {
  return Default();
}

Context& Context::Default() {
  // Made on first use, whichever context is current then; it is current
  // wherever no host's context is.
  static Context root{Unlinked{}};
  return root;
}

}  // namespace Engine
