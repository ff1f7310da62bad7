/*
 * Runs a World in an SDL window with an OpenGL ES 3.0 context until the window is closed, the
 * world asks to quit or the requested number of frames is done. Each turn of the loop passes SDL
 * events to the world's input, sets the direction axes, ticks the world and makes sure the frame
 * is shown once. The renderer, audio and presenter live in an inner block while the world is
 * pointed at them, so they are unhooked before that block ends, and the GL context is deleted
 * after it.
 */
#include "platform/render/desktop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <iostream>
#include <map>
#include <vector>

#include "platform/render/frame_target.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/sdl_audio.h"
#include "platform/world.h"

namespace calcora {

namespace {

// Scancodes name key positions, so the mapping does not follow the keyboard layout. The runs are
// mapped by offset, which needs Key to list them in SDL's order: D is Key::A + 3.
Key KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        // SDL numbers 0 after 9, so it lies outside the run from 1 to 9 above.
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        default:
            return Key::None;
    }
}

// The engine's number of a mouse button other than the left one; 0 for none it knows.
int OtherButton(Uint8 button) {
    if (button == SDL_BUTTON_RIGHT) return 1;
    if (button == SDL_BUTTON_MIDDLE) return 2;
    return 0;
}

// Needs the GL context current and the frame still in the buffer being read. False when the
// surface cannot be made or the file cannot be written.
bool SavePng(const std::filesystem::path& file, int width, int height) {
    // On a little-endian machine this format lies in memory as R, G, B, A, the byte order
    // glReadPixels delivers.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    // Read straight into the surface (its rows are whole pixels of four bytes), then turn it the
    // right way up: GL rows run bottom-up. A second full-frame buffer is not needed.
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> spare(row);
    // Swaps rows from the outside inwards. With a height of 5, rows 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels + static_cast<size_t>(top) * surface->pitch;
        uint8_t* b = pixels + static_cast<size_t>(bottom) * surface->pitch;
        std::memcpy(spare.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, spare.data(), row);
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// Arrow keys, WASD and a pad's stick or d-pad: the "Horizontal" and "Vertical" axes.
glm::vec2 KeyDirection(const Input& input, SDL_GameController* pad) {
    glm::vec2 d = KeyboardDirection(input);
    if (pad) {
        const float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
        // SDL's stick axis grows downwards, so it is negated to make up positive like the d-pad
        // below.
        const float y = -SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
        // The dead zone keeps a resting stick from drifting. One axis past 0.2 lets both through:
        // (0.5, 0.1) is added whole, (0.15, 0.1) not at all.
        if (std::abs(x) > 0.2f || std::abs(y) > 0.2f) d += glm::vec2(x, y);
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) d.x -= 1;
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) d.x += 1;
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP)) d.y += 1;
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) d.y -= 1;
    }
    const float length = glm::length(d);
    // Keeps diagonals and added-up sources from exceeding full speed: (1, 1) becomes about (0.71,
    // 0.71), while a half tilt of 0.5 stays as it is.
    return length > 1.0f ? d / length : d;
}

// Shows each frame as soon as it is drawn: what the World does after drawing (its end-of-frame
// routines, building the next scene, saving) then runs while the frame is already on screen
// instead of holding it back. A frame to be read back is held until it has been.
class PresentOnDraw final : public Renderer {
  public:
    PresentOnDraw(Renderer& renderer, SDL_Window* window) : renderer_(renderer), window_(window) {}
    // A held frame leaves swapped false, which tells the loop in RunDesktop to swap after reading
    // it back.
    void Draw(World& world) override {
        renderer_.Draw(world);
        if (hold) return;
        SDL_GL_SwapWindow(window_);
        swapped = true;
    }
    bool hold = false;     // set before a frame that is read back before it is shown
    bool swapped = false;  // whether this frame has been shown

  private:
    Renderer& renderer_;
    SDL_Window* window_;
};

}  // namespace

// Returns 0 after a normal run, and 1 when the video system, window, context or renderer fails or
// the screenshot cannot be written.
int RunDesktop(World& world, const DesktopOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches, once
    // Keeps high-DPI drawing on, so the drawable may have more pixels than the window has units;
    // syncSize and toScreen below deal with the difference.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "calcora: cannot start the video system: " << SDL_GetError() << '\n';
        return 1;
    }
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before open runs.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The sample count is fixed when the window is created, so changing it takes a new window as
    // well as a new context.
    auto open = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
    };
    // The context goes before its window, and both are nulled so that the checks below see the
    // result of the latest open.
    auto close = [&] {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    };
    // Multisampling in software costs about as much as the rest of the frame, and a first
    // multisampled window would already hold its buffers: the window opens plain, and a GPU
    // driver gets it again with four samples. Some drivers offer no multisampling at all.
    open(0);
    // The rasterizer can be asked about here because creating the context also made it current.
    if (context && !FrameTarget::SoftwareRasterizer()) {
        close();
        open(4);
        // The window may exist without a context, so it is closed before falling back to the plain
        // setup that worked a moment ago.
        if (!context) {
            close();
            open(0);
        }
    }
    // Tested before the context, since a missing window also means a missing context and would get
    // the wrong message.
    if (!window) {
        std::cerr << "calcora: cannot open a window: " << SDL_GetError() << '\n';
        SDL_Quit();
        return 1;
    }
    if (!context) {
        std::cerr << "calcora: no OpenGL ES 3.0 context: " << SDL_GetError() << '\n';
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    // Normal runs wait for the display's refresh; a screenshot run does not, so it finishes as
    // fast as it can draw.
    SDL_GL_SetSwapInterval(options.screenshot.empty() ? 1 : 0);

    int exitCode = 0;
    {
        GlRenderer renderer;
        if (!renderer.ok()) {
            std::cerr << "calcora: renderer: " << renderer.error() << '\n';
            // The loop is then skipped, because running starts out false, but the hooks are still
            // removed and the shutdown below still runs.
            exitCode = 1;
        }
        SdlAudio audio(world.audio());
        world.audio().SetSink(&audio);
        world.log().Info("Audio driver: " + (audio.open() ? audio.driver() : std::string("none")));
        PresentOnDraw presenter(renderer, window);
        world.SetRenderer(&presenter);

        SDL_GameController* pad = nullptr;
        // Holds pad by reference, so the rumble goes to whichever controller is open at that
        // moment, or to none.
        world.device().onVibrate = [&] {
            renderer.Shake(0.3f);
            if (pad) SDL_GameControllerRumble(pad, 0x6000, 0x9000, 250);
        };

        // Works in drawable pixels. The world's size is kept at 1 or more, while the renderer is
        // given the size as reported.
        auto syncSize = [&] {
            int dw = 0, dh = 0;
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            world.screen().width = std::max(1, dw);
            world.screen().height = std::max(1, dh);
            renderer.SetViewport(dw, dh);
        };
        // Sets the size before the first frame; afterwards a window size event does it.
        syncSize();
        // Mouse events come in window units and the world's screen is in pixels. In a window 800
        // units wide with 1600 pixels, x = 100 becomes 200.
        auto toScreen = [&](float x, float y) {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            return glm::vec2(x * world.screen().width / std::max(1, ww),
                             y * world.screen().height / std::max(1, wh));
        };
        // SDL's finger ids can be arbitrary numbers; this gives each finger that is down a small
        // pointer number.
        std::map<SDL_FingerID, int> fingers;
        bool mouseDown = false;
        bool running = exitCode == 0;
        long frame = 0;
        Uint64 last = SDL_GetPerformanceCounter();
        while (running) {
            // Taken before the events are read, so the time given to afterFrame covers input, the
            // tick and the swap.
            const auto frameStart = std::chrono::steady_clock::now();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncSize();
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.button == SDL_BUTTON_LEFT) {
                            mouseDown = true;
                            world.input().PressPointer(toScreen(e.button.x, e.button.y), 0);
                        } else if (int other = OtherButton(e.button.button); other > 0) {
                            world.input().PressMouseButton(other, toScreen(e.button.x, e.button.y));
                        }
                        break;
                    case SDL_MOUSEMOTION:
                        // With the left button held the motion is a drag of pointer 0; otherwise
                        // it just moves the mouse.
                        if (mouseDown) {
                            world.input().MovePointer(toScreen(e.motion.x, e.motion.y), 0);
                        } else {
                            world.input().MoveMouse(toScreen(e.motion.x, e.motion.y));
                        }
                        break;
                    case SDL_MOUSEBUTTONUP:
                        // A release counts only after a press seen here. A stray left release goes
                        // on to OtherButton, which gives 0, and nothing happens.
                        if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                            mouseDown = false;
                            world.input().ReleasePointer(toScreen(e.button.x, e.button.y), 0);
                        } else if (int other = OtherButton(e.button.button); other > 0) {
                            world.input().ReleaseMouseButton(other,
                                                             toScreen(e.button.x, e.button.y));
                        }
                        break;
                    case SDL_MOUSEWHEEL:
                        world.input().Scroll(static_cast<float>(e.wheel.y));
                        break;
                    case SDL_FINGERDOWN: {
                        // The first finger down is pointer 0, as the mouse.
                        int id = 0;
                        // Takes the lowest free number: with fingers 0 and 1 down, lifting 0 lets
                        // the next finger be 0 again.
                        while (std::any_of(fingers.begin(), fingers.end(),
                                           [&](auto& f) { return f.second == id; })) {
                            ++id;
                        }
                        fingers[e.tfinger.fingerId] = id;
                        // Touch positions are fractions of the window, so they are multiplied by
                        // the pixel size directly and skip toScreen: 0.5 of 1600 is 800.
                        world.input().PressPointer({e.tfinger.x * world.screen().width,
                                                    e.tfinger.y * world.screen().height},
                                                   id);
                        break;
                    }
                    case SDL_FINGERMOTION:
                        // Uses find because indexing would add an unknown finger as pointer 0.
                        if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
                            world.input().MovePointer({e.tfinger.x * world.screen().width,
                                                       e.tfinger.y * world.screen().height},
                                                      it->second);
                        }
                        break;
                    case SDL_FINGERUP:
                        if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
                            world.input().ReleasePointer({e.tfinger.x * world.screen().width,
                                                          e.tfinger.y * world.screen().height},
                                                         it->second);
                            // Frees the pointer number for the next finger.
                            fingers.erase(it);
                        }
                        break;
                    case SDL_KEYDOWN:
                        // Auto-repeat is dropped, so holding a key gives the world a single press.
                        if (e.key.repeat) break;
                        // Toggles full screen here, and the press is not passed on to the world.
                        if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
                            const bool full =
                                SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                            SDL_SetWindowFullscreen(window,
                                                    full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                            break;
                        }
                        if (Key k = KeyOf(e.key.keysym.scancode); k != Key::None)
                            world.input().PressKey(k);
                        break;
                    case SDL_KEYUP:
                        if (Key k = KeyOf(e.key.keysym.scancode); k != Key::None)
                            world.input().ReleaseKey(k);
                        break;
                    case SDL_TEXTINPUT:
                        world.input().TypeText(e.text.text);
                        break;
                    case SDL_CONTROLLERDEVICEADDED:
                        // The first controller is kept and later ones are ignored while it is
                        // open. SDL also sends this event for controllers already plugged in at
                        // the start.
                        if (!pad) pad = SDL_GameControllerOpen(e.cdevice.which);
                        break;
                    case SDL_CONTROLLERDEVICEREMOVED:
                        // Here the event carries an instance id, whereas the added event carries a
                        // device index, hence the lookup before comparing.
                        if (pad && SDL_GameControllerFromInstanceID(e.cdevice.which) == pad) {
                            SDL_GameControllerClose(pad);
                            pad = nullptr;
                        }
                        break;
                    case SDL_CONTROLLERBUTTONDOWN:
                        // Back and Start both act as Escape, matching the phone's back button in
                        // KeyOf.
                        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
                            e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                            world.input().PressKey(Key::Escape);
                        }
                        break;
                    case SDL_CONTROLLERBUTTONUP:
                        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
                            e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                            world.input().ReleaseKey(Key::Escape);
                        }
                        break;
                    default:
                        break;
                }
            }
            // A quit event ends the loop before another tick is run.
            if (!running) break;

            // Computed after the whole event queue is read, so this frame's tick sees the latest
            // keys.
            const glm::vec2 direction = KeyDirection(world.input(), pad);
            world.input().SetAxis("Horizontal", direction.x);
            world.input().SetAxis("Vertical", direction.y);

            const Uint64 now = SDL_GetPerformanceCounter();
            float dt =
                static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
            last = now;
            // A run with a set number of frames uses a fixed step, so its simulated time does not
            // depend on the machine's speed: 60 frames make one second.
            if (options.frames > 0) dt = 1.0f / 60.0f;
            if (options.beforeFrame) options.beforeFrame(world);
            // Frames count from 0, so with frames = 3 the last one is number 2.
            const bool lastFrame = options.frames > 0 && frame + 1 >= options.frames;
            presenter.hold = lastFrame && !options.screenshot.empty();
            presenter.swapped = false;
            // The step is capped so that a stall does not become one huge jump: after a pause of 2
            // seconds the world moves on by 0.1.
            world.Tick(std::min(dt, 0.1f));
            ++frame;
            if (lastFrame) {
                // Read back before the swap, while the frame is still in the back buffer.
                if (!options.screenshot.empty() &&
                    !SavePng(options.screenshot, world.screen().width, world.screen().height)) {
                    std::cerr << "calcora: cannot write " << options.screenshot << ": "
                              << SDL_GetError() << '\n';
                    // A failed screenshot changes just the exit code; the frame is still shown and
                    // the shutdown runs as usual.
                    exitCode = 1;
                }
                running = false;
            }
            // Covers the held frame and a tick in which the presenter was not asked to draw, so
            // there is one swap per turn either way.
            if (!presenter.swapped) SDL_GL_SwapWindow(window);
            if (options.afterFrame) {
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - frameStart;
                options.afterFrame(world, took.count());
            }
            // Checked after the swap, so the frame in which the world asked to quit is still
            // shown.
            if (world.quitRequested()) running = false;
        }
        // Comes before the unhooking, so the renderer and the audio sink are still in place while
        // the world quits.
        world.Quit();
        world.SetRenderer(nullptr);
        world.audio().SetSink(nullptr);
        // The callback refers to the renderer and pad of this block and must not outlive them.
        world.device().onVibrate = nullptr;
        if (pad) SDL_GameControllerClose(pad);
    }
    // The renderer was destroyed at the end of the block above, while its context still existed;
    // the context then goes before the window, and SDL itself last.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}

}  // namespace calcora
