#include "platform/render/ui_atlas.h"

#include <algorithm>

namespace calcora {

namespace {
// Each region is framed by a copy of its edge texels, as a texture of its own clamps to its
// edge: a pixel whose centre lies on a region's far edge reads the edge, not the neighbour.
constexpr int kBorder = 1;
}  // namespace

UiAtlas::UiAtlas() {
    Make();
}

bool UiAtlas::Grow() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    int& side = tooWide_ || width_ == height_ ? width_ : height_;
    if (side * 2 > most) return false;
    glDeleteTextures(1, &texture_);
    side *= 2;
    tooWide_ = false;
    Make();
    return true;
}

void UiAtlas::Make() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, width_, height_, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

UiAtlas::~UiAtlas() {
    glDeleteTextures(1, &texture_);
}

void UiAtlas::Clear() {
    shelves_.clear();
    top_ = 0;
}

void UiAtlas::Release(const Region& region) {
    for (Shelf& s : shelves_) {
        if (s.y != region.y - kBorder || s.regions == 0) continue;
        if (--s.regions == 0) s.x = 0;
        return;
    }
}

std::optional<UiAtlas::Region> UiAtlas::Add(int width, int height, const uint8_t* texels) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int framedWidth = width + 2 * kBorder, framedHeight = height + 2 * kBorder;
    if (framedWidth > width_) tooWide_ = true;
    if (framedWidth > width_ || framedHeight > height_) return std::nullopt;
    // The lowest shelf it fits on without wasting much of the shelf's height, else a new one,
    // else, with no room for that, the lowest shelf it fits on at all: a tall narrow text (one
    // of a panel that is still opening) must not make the atlas grow for the room beside it.
    auto fits = [&](const Shelf& s) {
        return s.height >= framedHeight && s.x + framedWidth <= width_;
    };
    Shelf* shelf = nullptr;
    for (Shelf& s : shelves_) {
        if (fits(s) && s.height <= framedHeight + framedHeight / 4 + 4) {
            shelf = &s;
            break;
        }
    }
    if (!shelf && top_ + framedHeight <= height_) {
        shelves_.push_back({top_, framedHeight, 0, 0});
        top_ += framedHeight;
        shelf = &shelves_.back();
    }
    if (!shelf) {
        auto any = std::find_if(shelves_.begin(), shelves_.end(), fits);
        if (any == shelves_.end()) return std::nullopt;
        shelf = &*any;
    }
    const Region region{shelf->x + kBorder, shelf->y + kBorder, width, height};
    framed_.resize(static_cast<size_t>(framedWidth) * static_cast<size_t>(framedHeight) * 2);
    for (int y = 0; y < framedHeight; ++y) {
        const int from = std::clamp(y - kBorder, 0, height - 1);
        for (int x = 0; x < framedWidth; ++x) {
            const size_t at = (static_cast<size_t>(from) * static_cast<size_t>(width) +
                               static_cast<size_t>(std::clamp(x - kBorder, 0, width - 1))) *
                              2;
            uint8_t* out = &framed_[(static_cast<size_t>(y) * static_cast<size_t>(framedWidth) +
                                     static_cast<size_t>(x)) *
                                    2];
            out[0] = texels[at];
            out[1] = texels[at + 1];
        }
    }
    shelf->x += framedWidth;
    ++shelf->regions;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelf->x - framedWidth, shelf->y, framedWidth, framedHeight,
                    GL_RG, GL_UNSIGNED_BYTE, framed_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return region;
}

}  // namespace calcora
