/*
 * Turns the arena card into a choice between playing alone and playing a match, and builds the
 * lobby that the two match buttons lead to. The lobby is a canvas carrying a MatchLobby component;
 * the build hands that component the labels, buttons and panels it works with and leaves its root
 * panel hidden. Button callbacks look the MatchLobby up when pressed, which is why the host and
 * join buttons can be made before it exists. The difficulty buttons and the navigation canvas are
 * found by name, so both are built beforehand.
 */
#include "scenes/hub_match_menu.h"

#include <string>

#include "menus/match_lobby.h"
#include "menus/world_point_follower.h"
#include "platform/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "player/versus/player.h"
#include "scenes/chapter_looks.h"
#include "scenes/match_lobby_stand.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace calcora {

using namespace anchor;
using namespace palette;

namespace {

// Over the navigation bar, which the lobby puts away.
constexpr int kLobbyOrder = 25;
// Below a character's feet, under its pedestal, where its name hangs.
constexpr glm::vec3 kUnderFeet{0.0f, -0.35f, 0.0f};

// Wraps a MatchLobby method as a button callback. The lobby is looked up at the press, and without
// one the press does nothing. The world is captured by reference, so the callback must not outlive
// it.
std::function<void()> OnLobby(World& world, void (MatchLobby::*action)()) {
    return [&world, action] {
        if (MatchLobby* lobby = world.FindObjectOfType<MatchLobby>(true)) (lobby->*action)();
    };
}

// A name on a dark chip that hangs under a character of the set wherever the camera shows it.
GameObject* NameTag(World& world, GameObject* parent, const std::string& name, glm::vec3 feet,
                    Ref<Text>& text) {
    GameObject* tag = MakePanel(world, parent, name, At(kCentre, kTop, {0, 0}, {150, 40}),
                                {WithAlpha(kNight, 0.8f), radius::kPill, false});
    // The camera is read once, here, so the main camera has to exist before the lobby is built.
    auto* follower = tag->AddComponent<WorldPointFollower>();
    follower->camera = Camera::main(world);
    // The point is fixed at build time: a tag for feet at height 0 hangs at -0.35 and does not
    // follow a character that walks away.
    follower->point = feet + kUnderFeet;
    follower->alongHeight = true;
    text = MakeLabel(world, tag, name + "Text", Fill({20, 4}), "",
                     {.size = type::kBody, .colour = kWhite, .bold = true, .wrap = false});
    return tag;
}

void BuildLobby(World& world) {
    GameObject* canvas = MakeCanvas(world, "MatchLobbyCanvas", kLobbyOrder);
    auto* lobby = canvas->AddComponent<MatchLobby>();
    // Found by name, so BuildNavigation has to run before the arena menu is built.
    lobby->navigation = world.Find("NavigationCanvas");
    lobby->stand = BuildMatchLobbyStand(world);
    // Clear, so the two characters are seen, yet it keeps taps from what lies behind.
    GameObject* root = MakePanel(world, canvas, "MatchLobby", Fill(), {kClear});
    lobby->panel = root;
    // Between the two characters, which stand left and right of the home view's middle.
    GameObject* card = MakeCard(world, root, "MatchLobbyCard", Centred({0, -20}, {540, 440}),
                                "MATCH", {.banner = kPurple});
    // MakeCard returns the card alone, so its title label is fetched by the card's name with
    // "Title" added. Renaming the card means changing this string too.
    if (GameObject* title = world.Find("MatchLobbyCardTitle", true)) {
        lobby->title = title->GetComponent<Text>();
    }
    lobby->status = MakeLabel(world, card, "MatchStatus", Centred({0, -60}, {480, 90}), "",
                              {.size = type::kBody, .colour = kInk, .bold = true});
    lobby->peerLine = MakeLabel(world, card, "MatchPeer", Centred({0, 10}, {480, 40}), "",
                                {.size = type::kBody, .colour = kSoftInk});

    // The row is 480 wide: the 300 field at its left end and the 160 button at its right leave a
    // gap of 20. Both are children of the row, so switching the row switches them together.
    GameObject* row = MakeElement(world, card, "MatchJoinRow", Centred({0, 80}, {480, 64}));
    GameObject* field = MakePanel(world, row, "MatchAddressField",
                                  At(kLeft, kLeft, {0, 0}, {300, 64}), {kWhite, radius::kSlot});
    auto* input = field->AddComponent<InputField>();
    input->targetGraphic = field->GetComponent<Image>();
    input->characterLimit = 64;
    lobby->addressField = input;
    lobby->addressText = MakeLabel(
        world, field, "MatchAddressText", Fill({28, 8}), "",
        {.size = type::kBody, .colour = kInk, .align = TextAnchor::MiddleLeft, .wrap = false});
    MakeButton(world, row, "MatchConnect", At(kRight, kRight, {0, 0}, {160, 64}), "JOIN",
               {.colour = kGreen}, OnLobby(world, &MatchLobby::Join));
    lobby->joinRow = row;

    // The two buttons stand 115 either side of the middle and are 200 wide, so they cover -215 to
    // -15 and 15 to 215.
    lobby->startButton =
        MakeButton(world, card, "MatchStart", At(kBottom, kBottom, {-115, -28}, {200, 64}), "START",
                   {.colour = kOrange}, OnLobby(world, &MatchLobby::StartMatch));
    lobby->leaveButton =
        MakeButton(world, card, "MatchLeave", At(kBottom, kBottom, {115, -28}, {200, 64}), "LEAVE",
                   {.colour = kPaleInk}, OnLobby(world, &MatchLobby::Leave))
            ->GetComponent<RectTransform>();

    NameTag(world, root, "MatchOwnTag", MatchLobby::kOwnPlace, lobby->ownName);
    GameObject* other =
        NameTag(world, root, "MatchOtherTag", Player::kLobbyPlace, lobby->otherName);
    // The player's own tag stays active under the root, while the other one starts hidden.
    other->SetActive(false);
    lobby->otherTag = other;
    // The root is hidden, not the canvas: the MatchLobby sits on the canvas, which stays active.
    root->SetActive(false);
}

}  // namespace

void BuildArenaMatchMenu(World& world, GameObject* arenaCard) {
    // The difficulties in a row under their caption: a round played alone.
    MakeLabel(world, arenaCard, "PlayAloneLabel", Centred({0, -98}, {480, 36}), "PLAY ALONE",
              {.size = type::kSmall, .colour = kSoftInk, .bold = true});
    // The names repeat those DifficultyChoice gave the buttons, "ArenaMenu" and the chapter's
    // title. A button that is not found is passed over and keeps no place in the row for another.
    for (size_t d = 0; d < kChapterLooks.size(); ++d) {
        GameObject* button = arenaCard->Find(std::string("ArenaMenu") + kChapterLooks[d].title);
        if (!button) continue;
        RectTransform* place = button->GetComponent<RectTransform>();
        // The first three land at x -170, 0 and 170; at 156 wide they leave 14 between neighbours.
        place->anchoredPosition = {-170.0f + 170.0f * static_cast<float>(d), -48.0f};
        place->sizeDelta = {156.0f, 56.0f};
    }
    MakeButton(world, arenaCard, "HostMatch", Centred({0, 28}, {360, 58}), "HOST A MATCH",
               {.colour = kBlue}, OnLobby(world, &MatchLobby::Host));
    MakeButton(world, arenaCard, "JoinMatch", Centred({0, 94}, {360, 58}), "JOIN A MATCH",
               {.colour = kGreen}, OnLobby(world, &MatchLobby::OpenJoin));
    BuildLobby(world);
}

}  // namespace calcora
