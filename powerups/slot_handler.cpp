/*
 * Runs the equip slots of the shop page, which load their power-up from the prefs, show it when
 * clicked and can be emptied. The first slot creates the second and the second the third, each
 * copy taking over the same page references. A click selects a slot by turning its button off,
 * which is what PowerUpHandler looks for when a power-up is tapped. An id of 0 means an empty
 * slot, and slotId counts from 0 while the prefs keys count from 1.
 */
#include "powerups/slot_handler.h"

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "powerups/power_up_handler.h"
#include "progress/level_base.h"

namespace calcora {
namespace {

using keys::PowerupField;

void Show(const Ref<GameObject>& object) {
    if (GameObject* o = object.get()) o->SetActive(true);
}

// The first power-up button with this id in each list, in list order.
std::vector<PowerUpHandler*> FirstWithId(int32_t id, std::initializer_list<Ref<GameObject>> lists) {
    std::vector<PowerUpHandler*> found;
    for (const Ref<GameObject>& list : lists) {
        GameObject* content = list.get();
        if (!content) continue;
        for (GameObject* child : content->children()) {
            auto* handler = child->GetComponent<PowerUpHandler>();
            if (handler && handler->id == id) {
                found.push_back(handler);
                break;
            }
        }
    }
    return found;
}

void SetClickable(Component& component, bool clickable) {
    if (auto* button = component.GetComponent<Button>()) button->interactable = clickable;
}

}  // namespace

// Sums the saved armour of slots 1 to 3, so it reflects what has been written to the prefs: 2, 0
// and 5 give 7. An emptied slot adds 0.
int32_t EquippedArmour(const Prefs& prefs) {
    int32_t bonus = 0;
    for (int n = 1; n <= 3; ++n)
        bonus += prefs.GetInt(keys::PowerupSlotKey(n, PowerupField::Armor));
    return bonus;
}

void SlotHandler::Awake() {
    Ref<SlotHandler> self(this);
    if (auto* button = GetComponent<Button>()) {
        button->onClick.AddListener([self] {
            if (SlotHandler* slot = self.get()) slot->HandleClick();
        });
    }
}

void SlotHandler::Start() {
    Show(PowerupScroll1);
    Show(PowerupScroll2);
    Show(PowerupScroll3);
    // Slot 0 makes slot 1 and slot 1 makes slot 2, which makes no more, so the chain ends at
    // three.
    if (slotId == 0 || slotId == 1) MakeNextSlot();
    const Prefs& prefs = world().prefs();
    const std::string icon = prefs.GetString(keys::PowerupSlotKey(slotId + 1, PowerupField::Icon));
    if (Image* image = Icon.get()) image->sprite = world().resources().LoadSprite(icon);
    // Must be set before MarkEquipped starts, which looks for the shop buttons with this id.
    id = prefs.GetInt(keys::PowerupSlotKey(slotId + 1, PowerupField::Id));
    StartRoutine(MarkEquipped());
}

void SlotHandler::MakeNextSlot() {
    GameObject* parent = gameObject().parent();
    GameObject* copy = world().resources().Instantiate(slotTemplate, parent);
    if (!copy) return;
    auto* next = copy->GetComponent<SlotHandler>();
    if (!next) {
        world().log().Warning("Slot template has no SlotHandler");
        return;
    }
    copy->SetName(gameObject().name() + "(Clone)");
    // The order among the siblings matters, because PowerUpHandler takes the slot number from the
    // child index.
    copy->SetAsLastSibling();
    // The copy's Start reads slotId to choose its prefs keys and to decide whether to go on, so it
    // must be set before that runs.
    next->slotId = slotId + 1;
    next->SelRotation = SelRotation;
    next->BigIcon = BigIcon;
    next->Name = Name;
    next->Description = Description;
    next->PowerupScroll1 = PowerupScroll1;
    next->PowerupScroll2 = PowerupScroll2;
    next->PowerupScroll3 = PowerupScroll3;
    next->PowerupContent1 = PowerupContent1;
    next->PowerupContent2 = PowerupContent2;
    next->PowerupContent3 = PowerupContent3;
    // Passed on so that the copy can create the slot after it.
    next->slotTemplate = slotTemplate;
}

Routine SlotHandler::MarkEquipped() {
    // The lists are built at scene start too; by then their buttons exist.
    co_await Wait(0.25);
    // Turns off the shop buttons of the power-up loaded from the prefs, so it cannot be tapped
    // again while it is equipped.
    for (PowerUpHandler* handler :
         FirstWithId(id, {PowerupContent1, PowerupContent2, PowerupContent3}))
        SetClickable(*handler, false);
}

void SlotHandler::Update() {
    GameObject* ring = SelRotation.get();
    if (ring && ring->activeInHierarchy()) ring->transform().Rotate({0.0f, 0.0f, -1.25f});
}

void SlotHandler::HandleClick() {
    // The slot keeps only the id, so its name and description are read from the matching shop
    // buttons.
    for (PowerUpHandler* handler :
         FirstWithId(id, {PowerupContent1, PowerupContent2, PowerupContent3})) {
        if (Text* text = Description.get()) text->text = handler->description;
        if (Text* text = Name.get()) text->text = handler->powerupName;
        SetClickable(*handler, false);
    }
    // An empty slot has no details of its own, so the text of the slot shown before is removed.
    if (id == 0) {
        if (Text* text = Description.get()) text->text = "";
        if (Text* text = Name.get()) text->text = "";
    }
    if (Image* big = BigIcon.get()) {
        const Image* own = Icon.get();
        big->sprite = own ? own->sprite : nullptr;
    }
    if (GameObject* parent = gameObject().parent()) {
        // The siblings include this slot, so it is turned on here as well and must be turned off
        // afterwards. Reversing the two steps would leave no slot selected.
        for (GameObject* sibling : parent->children()) {
            if (sibling->GetComponent<SlotHandler>()) {
                if (auto* button = sibling->GetComponent<Button>()) button->interactable = true;
            }
        }
    }
    SetClickable(*this, false);
    if (GameObject* ring = SelRotation.get()) {
        ring->SetActive(true);
        ring->transform().SetPosition(transform().position());
        // On a page the ring is laid out beside the slots, in a rectangle like theirs.
        auto* ringPlace = ring->GetComponent<RectTransform>();
        const auto* ownPlace = GetComponent<RectTransform>();
        // Copies the anchors too, since an anchored position means the same place only under equal
        // anchors.
        if (ringPlace && ownPlace) {
            ringPlace->anchorMin = ownPlace->anchorMin;
            ringPlace->anchorMax = ownPlace->anchorMax;
            ringPlace->anchoredPosition = ownPlace->anchoredPosition;
        }
    }
}

// Undoes what equipping did: frees the shop buttons, clears the views and resets the saved slot.
// An empty slot returns at once and leaves the prefs and the bonus untouched.
void SlotHandler::Unequip() {
    if (id == 0) return;
    for (PowerUpHandler* handler :
         FirstWithId(id, {PowerupContent1, PowerupContent2, PowerupContent3}))
        SetClickable(*handler, true);
    // Only after the buttons are freed, because they are found by the old id.
    id = 0;
    if (Image* image = Icon.get()) image->sprite = nullptr;
    if (Image* big = BigIcon.get()) big->sprite = nullptr;
    if (Text* text = Description.get()) text->text = "";
    if (Text* text = Name.get()) text->text = "";
    World& w = world();
    Prefs& prefs = w.prefs();
    const int slot = slotId + 1;
    for (PowerupField field : {PowerupField::Icon, PowerupField::Name, PowerupField::Description})
        prefs.SetString(keys::PowerupSlotKey(slot, field), "");
    for (PowerupField field :
         {PowerupField::Armor, PowerupField::Price, PowerupField::Id, PowerupField::Level})
        prefs.SetInt(keys::PowerupSlotKey(slot, field), 0);
    // Runs after the saved armour is set to 0, so the sum no longer includes this slot.
    LevelBase(w).SetStrengthBonus(EquippedArmour(prefs));
}

}  // namespace calcora
