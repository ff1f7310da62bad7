/*
 * Finds the two font files, opens one face for each weight when it is first needed, and answers
 * how large a text comes out, keeping the answers for some frames. Measuring a wrapped text means
 * rendering it, so the last surface rendered is held for TakeRendered to hand over. EndFrame has
 * to be called once a frame: it drops that surface and ages the stored sizes.
 */
#include "platform/render/text_fonts.h"

#include <algorithm>
#include <filesystem>

namespace calcora {

namespace {
// Frames a measure is kept after it was last asked for: five seconds at 60 a second.
constexpr long kKeepFrames = 300;

// Gives the first match in the order listed, or an empty path, for which Font returns no face.
std::string FindFont(const char* file) {
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                            "/usr/local/share/fonts/"}) {
        std::string path = std::string(dir) + file;
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}
}  // namespace

TextFonts::TextFonts() {
    if (!TTF_WasInit()) TTF_Init();
    regularPath_ = FindFont("DejaVuSans.ttf");
    boldPath_ = FindFont("DejaVuSans-Bold.ttf");
    if (boldPath_.empty()) boldPath_ = regularPath_;
    // Opening the regular face here lets ok() answer straight after construction; 24 is just a
    // first size, as Font sets the face anew for another one.
    if (!regularPath_.empty()) Font(24, false);
}

TextFonts::~TextFonts() {
    ForgetRendered();
    for (const Face& face : {regular_, bold_}) {
        if (face.font) TTF_CloseFont(face.font);
    }
}

TTF_Font* TextFonts::Font(int pixelSize, bool bold) {
    pixelSize = std::max(pixelSize, 4);
    Face& face = bold ? bold_ : regular_;
    if (!face.font) {
        const std::string& path = bold ? boldPath_ : regularPath_;
        if (path.empty()) return nullptr;
        face.font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!face.font) return nullptr;
        face.size = pixelSize;
    } else if (face.size != pixelSize) {
        // A new size drops the face's rendered glyphs, so it is only set when it changes.
        if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
        face.size = pixelSize;
    }
    return face.font;
}

glm::ivec2 TextFonts::Measure(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                              int lineAlign) {
    if (text.empty()) return {0, 0};
    Key key{text, pixelSize, bold, wrapWidth};
    // The key leaves lineAlign out because it moves lines within the block without changing its
    // size. A hit renders nothing, so TakeRendered may have no surface for it.
    if (auto it = measured_.find(key); it != measured_.end()) {
        it->second.lastUsed = frame_;
        return it->second.size;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {0, 0};
    glm::ivec2 size(0, 0);
    if (wrapWidth <= 0) {
        TTF_SizeUTF8(font, text.c_str(), &size.x, &size.y);
    } else {
        // Wrapped size: render once and read the surface, which is kept for the text's texture;
        // fitting asks again every frame, which the cache answers.
        TTF_SetFontWrappedAlign(font, lineAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                      : lineAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
            font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        if (!s) return {0, 0};
        size = {s->w, s->h};
        // One surface is held at a time, so when fitting tries several sizes the last one rendered
        // is what remains.
        ForgetRendered();
        rendered_ = {key, lineAlign, s};
    }
    measured_.emplace(std::move(key), Measured{size, frame_});
    return size;
}

SDL_Surface* TextFonts::TakeRendered(const std::string& text, int pixelSize, bool bold,
                                     int wrapWidth, int lineAlign) {
    if (!rendered_.surface || rendered_.lineAlign != lineAlign ||
        rendered_.key != Key{text, pixelSize, bold, wrapWidth}) {
        return nullptr;
    }
    SDL_Surface* taken = rendered_.surface;
    rendered_.surface = nullptr;
    return taken;
}

void TextFonts::ForgetRendered() {
    if (rendered_.surface) SDL_FreeSurface(rendered_.surface);
    rendered_.surface = nullptr;
}

void TextFonts::EndFrame() {
    ForgetRendered();
    ++frame_;
    // With 300 frames to keep, a size last used in frame 100 survives frame 400 and goes in frame
    // 401.
    std::erase_if(measured_,
                  [&](const auto& m) { return frame_ - m.second.lastUsed > kKeepFrames; });
}

}  // namespace calcora
