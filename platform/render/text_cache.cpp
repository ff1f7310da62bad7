#include "platform/render/text_cache.h"

#include <filesystem>

namespace calcora {

namespace {
std::string FindFont(const char* file) {
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                            "/usr/local/share/fonts/"}) {
        std::string path = std::string(dir) + file;
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}
}  // namespace

TextCache::TextCache() {
    if (!TTF_WasInit()) TTF_Init();
    regularPath_ = FindFont("DejaVuSans.ttf");
    boldPath_ = FindFont("DejaVuSans-Bold.ttf");
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (!regularPath_.empty()) Font(24, false);
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture.texture);
    for (auto& [key, font] : regular_) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    pixelSize = std::max(pixelSize, 4);
    auto it = regular_.find({pixelSize, bold});
    if (it != regular_.end()) return it->second;
    const std::string& path = bold ? boldPath_ : regularPath_;
    if (path.empty()) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font) regular_[{pixelSize, bold}] = font;
    return font;
}

int TextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

glm::ivec2 TextCache::Measure(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || text.empty()) return {0, 0};
    if (wrapWidth <= 0) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return {w, h};
    }
    // Wrapped size: render once (cheap at these sizes) and read the surface.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!s) return {0, 0};
    glm::ivec2 size(s->w, s->h);
    SDL_FreeSurface(s);
    return size;
}

const TextTexture* TextCache::Get(const std::string& text, int pixelSize, bool bold,
                                  int wrapWidth) {
    if (text.empty()) return nullptr;
    Key key{text, pixelSize, bold, wrapWidth};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.used = true;
        return &it->second.texture;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    SDL_Surface* rendered =
        wrapWidth > 0
            ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                             static_cast<Uint32>(wrapWidth))
            : TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    TextTexture t;
    t.width = rgba->w;
    t.height = rgba->h;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    auto [inserted, _] = entries_.emplace(std::move(key), Entry{t, true});
    return &inserted->second.texture;
}

void TextCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace calcora
