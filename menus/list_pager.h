#pragma once

#include <glm/glm.hpp>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class Text;

// Lays a list's entries out in pages of a grid and shows one page (the others are see-through
// and let taps pass). Entries come and go (a list
// is made again when its contents change), so the layout is redone each frame from the entries
// that are there, not fixed when each is made.
class ListPager : public Behaviour {
  public:
    Ref<GameObject> holder;  // the entries are its children, each with a RectTransform
    Ref<Text> pageText;      // "2 / 4"
    int columns = 2;
    int rows = 4;
    glm::vec2 step{100.0f, 100.0f};  // from one cell's top-left corner to the next
    int page = 0;

    void LateUpdate() override;
    void NextPage();
    void PreviousPage();
    int pageCount() const;

  private:
    int Entries() const;
};

}  // namespace calcora
