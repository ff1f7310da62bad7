#include "player/versus/match_notice.h"

#include "platform/ui/graphic.h"
#include "platform/world.h"

namespace calcora {

void MatchNotice::Update() {
    const NetworkManager& network = world().network();
    if (Text* name = otherName.get(); name && !network.peerName().empty()) {
        name->text = network.peerName();
    }
    const std::string& notice = network.notice();
    if (GameObject* shown = banner.get()) {
        if (shown->activeSelf() != !notice.empty()) shown->SetActive(!notice.empty());
    }
    if (Text* text = bannerText.get()) text->text = notice;
}

}  // namespace calcora
