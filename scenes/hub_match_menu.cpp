#include "scenes/hub_match_menu.h"

#include <string>

#include "menus/match_lobby.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace calcora {

using namespace anchor;
using namespace palette;

namespace {

std::function<void()> OnLobby(World& world, void (MatchLobby::*action)()) {
    return [&world, action] {
        if (MatchLobby* lobby = world.FindObjectOfType<MatchLobby>(true)) (lobby->*action)();
    };
}

}  // namespace

void BuildArenaMatchMenu(World& world, GameObject* arenaCard, GameObject* canvas) {
    // The difficulties in a row under their caption: a round played alone.
    MakeLabel(world, arenaCard, "PlayAloneLabel", Centred({0, -98}, {480, 36}), "PLAY ALONE",
              {.size = type::kSmall, .colour = kSoftInk, .bold = true});
    const char* difficulties[] = {"EASY", "MEDIUM", "HARD"};
    for (int d = 0; d < 3; ++d) {
        GameObject* button = arenaCard->Find(std::string("ArenaMenu") + difficulties[d]);
        if (!button) continue;
        RectTransform* place = button->GetComponent<RectTransform>();
        place->anchoredPosition = {-170.0f + 170.0f * static_cast<float>(d), -48.0f};
        place->sizeDelta = {156.0f, 56.0f};
    }
    MakeButton(world, arenaCard, "HostMatch", Centred({0, 28}, {360, 58}), "HOST A MATCH",
               {.colour = kBlue}, OnLobby(world, &MatchLobby::Host));
    MakeButton(world, arenaCard, "JoinMatch", Centred({0, 94}, {360, 58}), "JOIN A MATCH",
               {.colour = kGreen}, OnLobby(world, &MatchLobby::OpenJoin));

    GameObject* dim = MakePanel(world, canvas, "MatchLobby", Fill(), {kDim, 0.0f});
    GameObject* card = MakeCard(world, dim, "MatchLobbyCard", Centred({0, -25}, {680, 460}),
                                "MATCH", {.banner = kPurple});
    auto* lobby = dim->AddComponent<MatchLobby>();
    lobby->panel = dim;
    if (GameObject* title = world.Find("MatchLobbyCardTitle", true)) {
        lobby->title = title->GetComponent<Text>();
    }
    lobby->status = MakeLabel(world, card, "MatchStatus", Centred({0, -70}, {600, 90}), "",
                              {.size = type::kBody, .colour = kInk, .bold = true});
    lobby->peerLine = MakeLabel(world, card, "MatchPeer", Centred({0, 0}, {600, 44}), "",
                                {.size = type::kBody, .colour = kSoftInk});

    GameObject* row = MakeElement(world, card, "MatchJoinRow", Centred({0, 70}, {600, 72}));
    GameObject* field = MakePanel(world, row, "MatchAddressField",
                                  At(kLeft, kLeft, {0, 0}, {380, 64}), {kWhite, radius::kSlot});
    auto* input = field->AddComponent<InputField>();
    input->targetGraphic = field->GetComponent<Image>();
    input->characterLimit = 64;
    lobby->addressField = input;
    lobby->addressText = MakeLabel(
        world, field, "MatchAddressText", Fill({28, 8}), "",
        {.size = type::kBody, .colour = kInk, .align = TextAnchor::MiddleLeft, .wrap = false});
    MakeButton(world, row, "MatchConnect", At(kRight, kRight, {0, 0}, {200, 64}), "JOIN",
               {.colour = kGreen}, OnLobby(world, &MatchLobby::Join));
    lobby->joinRow = row;

    lobby->startButton =
        MakeButton(world, card, "MatchStart", At(kBottom, kBottom, {-130, -28}, {230, 64}), "START",
                   {.colour = kOrange}, OnLobby(world, &MatchLobby::StartMatch));
    lobby->leaveButton =
        MakeButton(world, card, "MatchLeave", At(kBottom, kBottom, {130, -28}, {230, 64}), "LEAVE",
                   {.colour = kPaleInk}, OnLobby(world, &MatchLobby::Leave))
            ->GetComponent<RectTransform>();
    dim->SetActive(false);
}

}  // namespace calcora
