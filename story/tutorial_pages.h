#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "story/storyboard_content.h"

namespace calcora {

class Text;

// The tutorial's pages as the pause menu's help shows them, read from the storyboard's content:
// one page at a time, stepped forward and back, starting again at the first each time it opens.
class TutorialPages : public Behaviour {
  public:
    void Awake() override;
    void OnEnable() override;

    void NextPage();
    void PreviousPage();
    int page() const { return page_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    // Set in the scene.
    Ref<Text> title, body, number;

  private:
    void ShowPage(int page);
    std::vector<TutorialPage> pages_;
    int page_ = 0;
};

}  // namespace calcora
