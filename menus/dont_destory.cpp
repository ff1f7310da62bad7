/*
 * Protects the object from Start on, not from Awake.
 */
#include "menus/dont_destory.h"

#include "platform/world.h"

namespace calcora {

void DontDestory::Start() {
    world().DontDestroyOnLoad(&gameObject());
}

}  // namespace calcora
