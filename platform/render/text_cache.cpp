#include "platform/render/text_cache.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace calcora {

namespace {
// Frames a text is kept after it was last asked for: five seconds at 60 a second.
constexpr long kKeepFrames = 300;

}  // namespace

TextCache::TextCache(UiAtlas& atlas) : atlas_(atlas) {}

TextCache::TextureKey TextCache::KeyOf(const std::string& text, int pixelSize, bool bold,
                                       int wrapWidth, int outline, int lineAlign) {
    return {text, pixelSize, bold, wrapWidth, std::max(outline, 0), std::clamp(lineAlign, 0, 2)};
}

const TextTexture* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                  int outline, int lineAlign) {
    if (text.empty()) return nullptr;
    TextureKey key = KeyOf(text, pixelSize, bold, wrapWidth, outline, lineAlign);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& known = it->second;
        if (known.placed || !known.texels.empty()) {
            known.lastUsed = frame_;
            if (!known.placed && (full_ || !Place(known))) return nullptr;
            return &known.texture;
        }
        // Off the atlas since a packing, and its texels let go once it left the screen: it is
        // rendered anew.
        entries_.erase(it);
    }
    if (full_) return nullptr;
    std::optional<Entry> made = Render(key);
    if (!made) return nullptr;
    auto [inserted, _] = entries_.emplace(std::move(key), std::move(*made));
    Entry& entry = inserted->second;
    if (!Place(entry)) return nullptr;
    return &entry.texture;
}

bool TextCache::Prepare(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                        int outline, int lineAlign, bool render) {
    if (text.empty()) return false;
    TextureKey key = KeyOf(text, pixelSize, bold, wrapWidth, outline, lineAlign);
    if (auto it = entries_.find(key); it != entries_.end()) {
        Entry& known = it->second;
        if (known.placed || !known.texels.empty()) {
            known.askedAhead = frame_;
            return false;
        }
        entries_.erase(it);
    }
    if (!render || noRoomToPrepare_) return false;
    std::optional<Entry> made = Render(key);
    if (!made) return true;
    // Only into room the atlas has, taking none from the texts of the frames before; one that
    // finds none is rendered when it is shown, and none is tried until room is given back.
    const std::optional<UiAtlas::Region> region =
        atlas_.Add(made->texture.width, made->texture.height, made->texels.data());
    if (!region) {
        noRoomToPrepare_ = true;
        return true;
    }
    // In the atlas, as a text that has left the screen is: it keeps no texels of its own.
    made->texture.region = *region;
    made->placed = true;
    made->texels = {};
    made->lastUsed = frame_ - 2;
    made->askedAhead = frame_;
    entries_.emplace(std::move(key), std::move(*made));
    return true;
}

std::optional<TextCache::Entry> TextCache::Render(const TextureKey& key) {
    const std::string& text = std::get<0>(key);
    const int pixelSize = std::get<1>(key), outline = std::get<4>(key),
              lineAlign = std::get<5>(key);
    const bool bold = std::get<2>(key);
    int wrapWidth = std::get<3>(key);
    TTF_Font* font = fonts_.Font(pixelSize, bold);
    if (!font) return std::nullopt;
    TTF_SetFontWrappedAlign(font, lineAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : lineAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
    // A text that fits on one line is rendered as one: the texture is as wide as the line rather
    // than the box, and a stroked line lines up with the plain one.
    if (wrapWidth > 0 && text.find('\n') == std::string::npos) {
        int lineWidth = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &lineWidth, nullptr) == 0 && lineWidth <= wrapWidth)
            wrapWidth = 0;
    }
    // The glyphs are white: only the coverage is kept. The plain glyphs of a wrapped text may
    // have been rendered already, to fit the text to its box.
    auto render = [&](bool plain) -> SDL_Surface* {
        SDL_Surface* rendered = plain && wrapWidth > 0 ? fonts_.TakeRendered(text, pixelSize, bold,
                                                                             wrapWidth, lineAlign)
                                                       : nullptr;
        if (!rendered) {
            rendered =
                wrapWidth > 0
                    ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(),
                                                     SDL_Color{255, 255, 255, 255},
                                                     static_cast<Uint32>(wrapWidth))
                    : TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        }
        if (!rendered || rendered->format->format == SDL_PIXELFORMAT_ARGB8888) return rendered;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        return argb;
    };
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const Surface fill(render(true), &SDL_FreeSurface);
    if (!fill) return std::nullopt;
    auto coverageOf = [](const SDL_Surface& s, int x, int y) -> int {
        if (x < 0 || y < 0 || x >= s.w || y >= s.h) return 0;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) +
                                                            static_cast<size_t>(y) * s.pitch);
        return static_cast<int>(row[x] >> 24);
    };
    // The outline is the font's own stroke around each glyph, which lines up with the plain text
    // moved by its width; that holds for one line (a stroked font spaces its lines wider).
    Surface stroke(nullptr, &SDL_FreeSurface);
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
        stroke.reset(render(false));
        TTF_SetFontOutline(font, 0);
        if (stroke && (stroke->w != fill->w + 2 * outline || stroke->h != fill->h + 2 * outline))
            stroke.reset();
    }
    TextTexture t;
    t.outline = stroke ? outline : 0;
    t.width = fill->w + 2 * t.outline;
    t.height = fill->h + 2 * t.outline;
    constexpr int channels = 2;
    std::vector<uint8_t> texels(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) *
                                static_cast<size_t>(channels));
    for (int y = 0; y < t.height; ++y) {
        uint8_t* out = texels.data() + static_cast<size_t>(y) * static_cast<size_t>(t.width) *
                                           static_cast<size_t>(channels);
        for (int x = 0; x < t.width; ++x, out += channels) {
            out[0] = static_cast<uint8_t>(coverageOf(*fill, x - t.outline, y - t.outline));
            out[1] = stroke ? static_cast<uint8_t>(coverageOf(*stroke, x, y)) : 0;
        }
    }
    bool inBand = false;
    for (int y = 0; y < t.height; ++y) {
        const uint8_t* row = texels.data() + static_cast<size_t>(y) * static_cast<size_t>(t.width) *
                                                 static_cast<size_t>(channels);
        int left = t.width, right = 0;
        for (int x = 0; x < t.width; ++x) {
            if (row[x * channels] == 0 && row[x * channels + 1] == 0) continue;
            left = std::min(left, x);
            right = x + 1;
        }
        if (right <= left) {
            inBand = false;
            continue;
        }
        if (!inBand) {
            t.ink.push_back({left, y, right - left, 1});
            inBand = true;
            continue;
        }
        TextTexture::Ink& band = t.ink.back();
        const int bandRight = std::max(band.x + band.width, right);
        band.x = std::min(band.x, left);
        band.width = bandRight - band.x;
        ++band.height;
    }
    ++rendered_;
    return Entry{t, frame_, std::move(texels)};
}

bool TextCache::Place(Entry& entry) {
    const TextTexture& t = entry.texture;
    std::optional<UiAtlas::Region> region = atlas_.Add(t.width, t.height, entry.texels.data());
    if (!region) {
        // The texts of the last frames stay where they are: the frame may still draw them. The
        // others are let go, texels and all.
        std::erase_if(entries_, [&](const auto& e) {
            if (&e.second == &entry || frame_ - e.second.lastUsed <= 1) return false;
            if (e.second.placed) atlas_.Release(e.second.texture.region);
            noRoomToPrepare_ = false;
            return true;
        });
        region = atlas_.Add(t.width, t.height, entry.texels.data());
    }
    if (!region) {
        full_ = true;
        return false;
    }
    entry.texture.region = *region;
    entry.placed = true;
    return true;
}

void TextCache::EndFrame() {
    ++frame_;
    rendered_ = 0;
    fonts_.EndFrame();
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (frame_ - Wanted(entry) > kKeepFrames) {
            if (entry.placed) atlas_.Release(entry.texture.region);
            noRoomToPrepare_ = false;
            it = entries_.erase(it);
            continue;
        }
        // Only the texts on screen keep their texels: a refill takes back what is shown.
        if (frame_ - entry.lastUsed > 1 && !entry.texels.empty()) {
            entry.texels.clear();
            entry.texels.shrink_to_fit();
        }
        ++it;
    }
}

void TextCache::Clear() {
    // A text without its texels would have to be rendered anew: it is let go.
    std::erase_if(entries_, [](const auto& e) { return e.second.texels.empty(); });
    for (auto& [key, entry] : entries_) entry.placed = false;
    full_ = false;
    noRoomToPrepare_ = false;
}

}  // namespace calcora
