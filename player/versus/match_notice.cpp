#include "player/versus/match_notice.h"

#include "platform/ui/graphic.h"
#include "platform/world.h"

namespace calcora {

// Each text is written only when it changes: copied every frame it would be work for nothing.
void MatchNotice::Update() {
    const NetworkManager& network = world().network();
    const std::string& peer = network.peerName();
    if (Text* name = otherName.get(); name && !peer.empty() && name->text != peer) {
        name->text = peer;
    }
    const std::string& notice = network.notice();
    if (GameObject* shown = banner.get()) {
        if (shown->activeSelf() != !notice.empty()) shown->SetActive(!notice.empty());
    }
    if (Text* text = bannerText.get(); text && text->text != notice) text->text = notice;
}

}  // namespace calcora
