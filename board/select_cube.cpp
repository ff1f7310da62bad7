/*
 * Releasing a tap on the placeholder runs three separate steps: telling the HUD, calling UnUsed on
 * the cube's CubeNode and playing the spawn sound. A missing partner is logged and the remaining
 * steps still run.
 */
#include "board/select_cube.h"

#include "board/cube_node.h"
#include "flow/round_links.h"
#include "hud/hud_button_script.h"
#include "menus/audio_script.h"
#include "platform/world.h"

namespace calcora {

void SelectCube::OnPointerUp(const PointerEvent& /*event*/) {
    World& w = world();
    if (HUDButtonScript* hud = HUDButtonScript::instance(w)) {
        hud->ClickGlowingBlock();
    } else {
        LogSkippedStep(w, "HUDButtonScript", "selecting the glowing cube");
    }
    GameObject* cube = obj.get();
    // An empty obj and a cube without a CubeNode both give null here and share one error.
    if (CubeNode* node = cube ? cube->GetComponent<CubeNode>() : nullptr) {
        node->UnUsed();
    } else {
        w.log().Error("SelectCube: no cube under the placeholder");
    }
    if (AudioScript* audio = AudioScript::instance(w)) {
        audio->playSpawn1();
    } else {
        LogSkippedStep(w, "AudioScript", "the spawn sound");
    }
}

}  // namespace calcora
