/*
 * Adds the match panel and its message banner to an arena HUD that already exists. The panel's
 * texts take over the "Score" and "TimeLeft" tags, so code that looks texts up by tag reaches the
 * match's figures instead of the round's. A MatchNotice on the panel is handed the name, the
 * banner and its text. It must run after the HUD is built, since it uses the canvas and both texts
 * without checking them.
 */
#include "scenes/match_strip.h"

#include "platform/world.h"
#include "player/versus/match_notice.h"
#include "scenes/hud_content.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace calcora {

using namespace palette;
using namespace anchor;

void BuildMatchStrip(World& world, const HudContent& hud) {
    // This has to come before the tags are cleared: outside a match the round's own score and
    // clock must keep them.
    if (!world.network().isClientActive()) return;
    // Cleared before the new texts are tagged below, so that a tag never names two texts at once.
    hud.score->gameObject().SetTag("");
    hud.timeLeft->gameObject().SetTag("");

    const glm::vec4 caption = WithAlpha(kWhite, 0.75f);
    GameObject* panel = MakePanel(world, hud.canvas, "MatchPanel",
                                  At(kTopLeft, {16, 204}, {260, 112}), {kGlass, radius::kSheet});
    Text* name = MakeLabel(
        world, panel, "OtherName", At(kTopLeft, {18, 6}, {150, 48}), "",
        {.size = type::kSmall, .colour = caption, .bold = true, .align = TextAnchor::MiddleLeft});
    // The figures end at 150 + 94 = 244 in a panel 260 wide, leaving 16 at the right. The second
    // row repeats these columns 52 lower.
    Text* other = MakeLabel(
        world, panel, "OtherScore", At(kTopLeft, {150, 6}, {94, 48}), "0",
        {.size = type::kNumber, .colour = kWhite, .bold = true, .align = TextAnchor::MiddleRight});
    other->gameObject().SetTag("Score");
    MakeLabel(
        world, panel, "DealLabel", At(kTopLeft, {18, 58}, {150, 48}), "NEXT DEAL",
        {.size = type::kSmall, .colour = caption, .bold = true, .align = TextAnchor::MiddleLeft});
    Text* deal = MakeLabel(
        world, panel, "DealTime", At(kTopLeft, {150, 58}, {94, 48}), "30",
        {.size = type::kNumber, .colour = kWhite, .bold = true, .align = TextAnchor::MiddleRight});
    deal->gameObject().SetTag("TimeLeft");

    GameObject* banner = MakePanel(world, hud.canvas, "MatchBanner",
                                   At(kTop, kTop, {0, 120}, {620, 64}), {kRed, radius::kPill});
    Text* bannerText = MakeLabel(world, banner, "MatchBannerText", Fill({24, 0}), "",
                                 {.size = type::kBody, .colour = kWhite, .bold = true});
    banner->SetActive(false);

    // The notice sits on the panel and not on the banner, so it stays on an active object while
    // the banner is hidden.
    auto* notice = panel->AddComponent<MatchNotice>();
    notice->otherName = name;
    notice->banner = banner;
    notice->bannerText = bannerText;
}

}  // namespace calcora
