/*
 * Opens the SDL window with its OpenGL context and runs the game in it until the player quits, a
 * driver finishes or a screenshot is taken. Each frame drains the window's events into the input
 * mapper, fits the canvases, steps the engine, updates the overlay, then builds a render plan and
 * draws it. RunDesktop sets up SDL and owns the session; App holds everything that lives on top of
 * it and needs a successful Init before Run. Whether the player is walking around or in a menu is
 * asked afresh from the engine and the overlay, and it decides where keys, mouse and gamepad go.
 */
#include "app/desktop/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/Recording.h"
#include "app/desktop/Bindings.h"
#include "app/desktop/CanvasFit.h"
#include "app/desktop/GlRenderer.h"
#include "app/desktop/InputMapper.h"
#include "app/desktop/OpenAlBackend.h"
#include "app/desktop/Overlay.h"
#include "app/desktop/Png.h"
#include "app/desktop/RenderPlan.h"
#include "app/desktop/TextLayout.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// Undoes the SDL setup in reverse order: the context goes before its window, and SDL itself last.
// Null members are skipped, so an early return after a failed step cleans up only what was made.
struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlSession() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

std::vector<std::string> FontDirs(const lb::Engine& engine) {
    return {(engine.options().contentDir / "fonts").string(), "/usr/share/fonts/truetype/noto",
            "/usr/share/fonts/opentype/noto"};
}

// The running front end. It keeps references to the engine and the raw window pointer without
// owning them, so both must outlive it.
class App {
public:
    App(lb::Engine& engine, const DesktopOptions& o, SDL_Window* window)
        : engine_(engine), options_(o), window_(window), input_(engine),
          text_(FontDirs(engine), [&engine](const std::string& m) { engine.log().Warning(m); }),
          renderer_(text_, engine.options().contentDir.string(), engine.log()) {}

    // Sound is set up only once the renderer works. Missing sounds merely log a warning, so the
    // renderer alone decides the result.
    bool Init(std::string* error) {
        if (!renderer_.Init(error)) return false;
        SetUpSound();
        return true;
    }

    // Returns 2 when the start scene does not load, 1 when the screenshot or the preferences
    // cannot be written, otherwise 0 or the driver's own result.
    int Run() {
        // The glitch and the tape look ask for their shaders by name before their first frame.
        lb::RenderWorld::Of(engine_).settings().hasShader = [names = GlRenderer::EffectNames()](const std::string& shader) {
            return std::find(names.begin(), names.end(), shader) != names.end();
        };
        if (!options_.keepScene && !engine_.LoadSceneNow(options_.scene)) return 2;
        // With keepScene the engine may already have run frames, so the screenshot's count starts
        // from here and not from zero.
        const int64_t firstFrame = engine_.frameCount();
        overlay_ = std::make_unique<Overlay>(engine_);
        for (lb::Canvas* c : overlay_->canvases()) canvasFit_.Leave(c);
        lb::RenderWorld::Of(engine_).settings().onQualityChanged = [this](int level) { ApplyQuality(level); };
        // The callback above hears only of later changes, so the level already in force is applied
        // by hand once.
        ApplyQuality(lb::RenderWorld::Of(engine_).settings().qualityLevel());

        const bool shot = !options_.screenshot.empty();
        const int frames = options_.frames > 0 ? options_.frames : (options_.keepScene ? 1 : 60);
        auto last = Clock::now();
        // per-frame figures of the screenshot run: the plan, the GL submission, the whole frame
        std::vector<double> planTimes, submitTimes, frameTimes;
        // A driver owns the loop and supplies each frame's delta; the callback returns false once
        // the window is closed or the game quits. The frame is still capped to real time, and the
        // mapper's Apply is skipped because the driver steers.
        if (options_.driver) {
            const int result = options_.driver([this](double dt) {
                const auto frameStart = Clock::now();
                int w = 0, h = 0;
                Advance(dt, false, w, h);
                planner_.Build(engine_, w, h, input_.Pressed(), plan_);
                renderer_.Render(plan_, engine_.unscaledTime());
                SDL_GL_SwapWindow(window_);
                Cap(frameStart);
                return running_;
            });
            // A failed save turns a result of 0 into 1 but leaves a higher code from the driver as
            // it is.
            return engine_.prefs().Save() ? result : std::max(result, 1);
        }
        while (running_) {
            const auto frameStart = Clock::now();
            // A screenshot run steps by a fixed 1/60 s, so 60 frames are one second of game time
            // on a slow machine as on a fast one.
            double dt = shot ? 1.0 / 60.0 : std::chrono::duration<double>(frameStart - last).count();
            last = frameStart;
            int w = 0, h = 0;
            Advance(dt, true, w, h);

            const auto planStart = Clock::now();
            planner_.Build(engine_, w, h, input_.Pressed(), plan_);
            const auto submitStart = Clock::now();
            renderer_.Render(plan_, engine_.unscaledTime());
            if (shot) {
                planTimes.push_back(std::chrono::duration<double>(submitStart - planStart).count());
                // Taken before any glFinish, so this is the time spent issuing the frame's
                // commands, not the time the GPU needs to carry them out.
                submitTimes.push_back(std::chrono::duration<double>(Clock::now() - submitStart).count());
            }

            // The picture is read before the swap, because the back buffer's contents are
            // undefined after one.
            if (shot && engine_.frameCount() - firstFrame >= frames) {
                glFinish();
                frameTimes.push_back(std::chrono::duration<double>(Clock::now() - frameStart).count());
                return WriteScreenshot(w, h, Median(planTimes), Median(submitTimes), Median(frameTimes), firstFrame);
            }
            SDL_GL_SwapWindow(window_);
            if (shot) {
                glFinish();  // the frame's drawing counts in its own time, not the next one's
                frameTimes.push_back(std::chrono::duration<double>(Clock::now() - frameStart).count());
            }
            // Screenshot runs are not paced, as waiting for the cap would only make them slower.
            if (!shot) Cap(frameStart);
        }
        return engine_.prefs().Save() ? 0 : 1;
    }

private:
    // The window's events, the canvas fitted to the drawable, the player's input (`steer`), then
    // the game's frame; `w` and `h` get the drawable's size.
    void Advance(double dt, bool steer, int& w, int& h) {
        PollEvents();
        // Comes after the events, so a layer they have opened or a focus they have lost frees the
        // mouse in the same frame.
        UpdateCapture();
        SDL_GL_GetDrawableSize(window_, &w, &h);
        // Keeps the size at least one pixel each way, so later divisions by it never meet a zero.
        w = std::max(1, w), h = std::max(1, h);
        lb::UISystem::Of(engine_).screenSize = {static_cast<float>(w), static_cast<float>(h)};
        canvasFit_.Apply(engine_);
        if (steer) input_.Apply(static_cast<float>(dt));
        engine_.Frame(dt);
        // The overlay works on the finished frame, and Settle follows it so that the presses it
        // queues count as this frame's result. Swapped round, the recorder would take them for the
        // player's input.
        overlay_->Update();
        if (auto* recorder = app::Recorder::Of(engine_)) recorder->Settle();
        if (engine_.quitRequested()) running_ = false;  // the menu's quit button
    }

    void SetUpSound() {
        auto& audio = lb::AudioSystem::Of(engine_);
        // the build's synthesised sounds, then the packaged files, which win by name
        std::vector<std::string> folders;
#ifdef LB_SOUNDS_DIR
        folders.emplace_back(LB_SOUNDS_DIR);
#endif
        folders.push_back((engine_.options().contentDir / "sounds").string());
        auto clips = LoadSoundFolders(folders, engine_.log());
        if (clips.empty()) engine_.log().Warning("Sound: no sound files found (build the lb_sounds target); the stand-in clips play");
        // The same clips go to the audio system as clips and as recordings, and to the backend as
        // overrides. The backend gets its overrides before it is handed over, since ownership
        // moves away with SetBackend.
        for (auto& [name, clip] : clips) audio.AddClip(clip);
        audio.SetRecordings(clips);
        audio.SetDecoder(DecodeSoundBytes);  // the recorded voices, read when a line is said
        auto backend = std::make_unique<OpenAlBackend>(engine_.log());
        backend->SetOverrides(clips);
        if (backend->audible())
            engine_.log().Info("Sound: OpenAL, " + std::to_string(clips.size()) + " packaged sound(s)");
        audio.SetBackend(std::move(backend));
    }

    void ApplyQuality(int level) {
        // By name, so the order of the game's levels does not matter here.
        const auto& names = lb::RenderWorld::Of(engine_).settings().qualityNames;
        // The level is signed and comes from outside, so both ends are checked before it is used
        // as an index.
        const std::string name = level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<size_t>(level)] : "";
        planner_.quality = RenderQuality::ForLevel(name);
        qualityName_ = name;
    }

    // The game's pause, help and sponsored break hold the game; its menus are driven like them.
    bool Paused() const {
        if (overlay_->breakShown()) return true;
        // A layer counts only while it and its parents are active; one that merely exists in the
        // scene does not pause anything.
        for (const char* layer : {"PauseMenu", "HelpMenu"})
            if (lb::SceneObject* o = engine_.Find(layer); o && o->activeInHierarchy()) return true;
        return false;
    }
    // Walking around, not in a menu or a layer over the game.
    bool Playing() const { return !Paused() && lb::InputState::Of(engine_).touchpad() != nullptr; }

    // Esc, P and the gamepad's start: one step back, or into the pause while playing.
    void Back() {
        // Held actions are let go first, so nothing pressed in the game stays down under the layer
        // that opens.
        input_.ReleaseAll();
        if (overlay_->breakShown()) {
            // Closing the break goes straight to the overlay and queues no press, so the recorder
            // has to be told separately.
            if (auto* recorder = app::Recorder::Of(engine_)) recorder->NoteDirect({{"closeBreak", true}});
            return overlay_->CloseBreak();
        }
        // The order is the precedence, and the first button that can be tapped ends the search.
        // Close and resume buttons come before the pause button, so one press undoes one layer and
        // pauses only when there is nothing to leave.
        for (const char* name : {kHelpCloseButton, "ButtonCloseSettings", "ButtonResume", "ButtonLater", "ButtonBackPlay",
                                 "ButtonBackControl", "ButtonPause"})
            if (TapNamed(engine_, name)) return;
    }

    // F1: the controls help, in the game and in the menu.
    void Help() {
        input_.ReleaseAll();
        // The close button is tried before the open one, which makes F1 a toggle.
        for (const char* name : {kHelpCloseButton, kHelpButton, "ButtonBackControl", "ButtonControls"})
            if (TapNamed(engine_, name)) return;
    }

    // The mouse is captured while the player walks around; menus and the pause overlay free it.
    void UpdateCapture() {
        // SDL is called only when the wanted state differs from the last one set, so this can run
        // every frame. A screenshot run never captures the mouse.
        const bool playing = Playing() && focused_;
        const bool want = playing && !released_ && options_.screenshot.empty();
        if (want != captured_) {
            SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
            captured_ = want;
        }
        // awake while playing; the system's own setting otherwise
        const bool awake = playing || lb::RenderWorld::Of(engine_).settings().sleepTimeout == lb::ScreenSleep::NeverSleep;
        if (awake != awake_) {
            awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
            awake_ = awake;
        }
    }

    // Mouse events come in window units with y down, while the game uses drawable pixels with y
    // up. On a 1280x720 window with a 2560x1440 drawable, (100, 50) becomes (200, 1340).
    lb::Vector2 ToScreen(int x, int y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
        float sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
        return {static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy};
    }

    // SDL gives finger positions as fractions of the window, so only the drawable's size is
    // needed: (0.25, 0.25) on 2560x1440 becomes (640, 1080).
    lb::Vector2 FingerToScreen(float nx, float ny) const {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        return {nx * static_cast<float>(dw), (1.0f - ny) * static_cast<float>(dh)};
    }

    // Reads which keys are down now instead of following events, so a direction held while a menu
    // closes takes effect at once. SDL refreshes this table as events are pumped, hence the call
    // after the event loop.
    void MoveKeys() {
        const Uint8* k = SDL_GetKeyboardState(nullptr);
        input_.SetMoveKeys(k[SDL_SCANCODE_W] || k[SDL_SCANCODE_UP], k[SDL_SCANCODE_S] || k[SDL_SCANCODE_DOWN],
                           k[SDL_SCANCODE_A] || k[SDL_SCANCODE_LEFT], k[SDL_SCANCODE_D] || k[SDL_SCANCODE_RIGHT],
                           k[SDL_SCANCODE_LSHIFT] || k[SDL_SCANCODE_RSHIFT]);
    }

    // Keys and gamepad buttons in menus: arrows and the D-pad move the focus over the controls on
    // screen, Enter, Space and A press the focused one.
    bool MenuKey(SDL_Scancode sc, bool down) {
        // True means the key belongs to the menus, on release as well as on press. Focus moves on
        // the press alone, while the confirming keys need both halves.
        switch (sc) {
            case SDL_SCANCODE_UP: case SDL_SCANCODE_W: if (down) input_.MoveFocus({0, 1}); return true;
            case SDL_SCANCODE_DOWN: case SDL_SCANCODE_S: if (down) input_.MoveFocus({0, -1}); return true;
            case SDL_SCANCODE_LEFT: case SDL_SCANCODE_A: if (down) input_.MoveFocus({-1, 0}); return true;
            case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_D: if (down) input_.MoveFocus({1, 0}); return true;
            case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: case SDL_SCANCODE_SPACE:
                down ? input_.FocusDown() : input_.FocusUp();
                return true;
            default: return false;
        }
    }

    bool PadMenuButton(Uint8 button, bool down) {
        switch (button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP: if (down) input_.MoveFocus({0, 1}); return true;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: if (down) input_.MoveFocus({0, -1}); return true;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: if (down) input_.MoveFocus({-1, 0}); return true;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: if (down) input_.MoveFocus({1, 0}); return true;
            case SDL_CONTROLLER_BUTTON_A: down ? input_.FocusDown() : input_.FocusUp(); return true;
            // B leaves a menu here, though it is the crouch button while playing.
            case SDL_CONTROLLER_BUTTON_B: if (down) Back(); return true;
            default: return false;
        }
    }

    // Empties the event queue first, then samples what is held: the movement keys, sticks and
    // trigger. Playing() is asked again along the way because one event can open or close a menu
    // before the next is handled.
    void PollEvents() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT: running_ = false; break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        focused_ = false;
                        // A window without focus should not go on acting, so whatever is held ends
                        // here.
                        input_.ReleaseAll();
                    } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        focused_ = true;
                    } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        Background(true);
                    } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                        Background(false);
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND: Background(true); break;
                case SDL_APP_DIDENTERFOREGROUND: Background(false); break;
                case SDL_KEYDOWN: {
                    // Auto-repeat is dropped, so a held key is one press and moves the menu focus
                    // by one step.
                    if (ev.key.repeat) break;
                    SDL_Scancode sc = ev.key.keysym.scancode;
                    Action a;
                    const bool menus = !Playing();
                    // The first branch that matches takes the key; the empty ones have done their
                    // work in the condition. Fullscreen comes first so that Alt+Enter presses
                    // nothing in a menu. F1 is kept from the any-press closing, as Help() closes
                    // the layer itself and would otherwise never see the key.
                    if (sc == SDL_SCANCODE_F11 || (sc == SDL_SCANCODE_RETURN && (ev.key.keysym.mod & KMOD_ALT))) ToggleFullscreen();
                    else if (sc != SDL_SCANCODE_F1 && CloseHelpOnAnyPress(engine_)) {}
                    else if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_P) Back();
                    else if (sc == SDL_SCANCODE_F1) Help();
                    else if (menus && MenuKey(sc, true)) {}
                    else if (!menus && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER)) input_.TypeKey('\n');
                    else if (!menus && KeyAction(sc, a)) input_.ActionDown(a);
                    break;
                }
                // Only text of a single byte passes, so characters that take several bytes in
                // UTF-8 are ignored. Enter produces no text event, which is why the key press
                // above sends it as a newline.
                case SDL_TEXTINPUT:
                    // digits, '#' and '*' as the keyboard's layout types them
                    if (Playing() && ev.text.text[0] != '\0' && ev.text.text[1] == '\0') input_.TypeKey(ev.text.text[0]);
                    break;
                case SDL_KEYUP: {
                    Action a;
                    // Runs whether or not a menu is open, so a focused control pressed in a menu
                    // is released even if the game has resumed since. None of these keys has an
                    // action of its own, so no release is lost.
                    if (MenuKey(ev.key.keysym.scancode, false)) break;
                    if (KeyAction(ev.key.keysym.scancode, a)) input_.ActionUp(a);
                    break;
                }
                case SDL_MOUSEMOTION:
                    // Mouse events that SDL makes up from touches are skipped here and below,
                    // since the finger events already report the same touch.
                    if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                    // Relative motion is passed on in SDL's own counts with y turned up; only a
                    // free pointer is converted to a screen position.
                    if (captured_) input_.MouseLook(static_cast<float>(ev.motion.xrel), static_cast<float>(-ev.motion.yrel));
                    else input_.PointerMove(ToScreen(ev.motion.x, ev.motion.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                    if (captured_) input_.ActionDown(Action::Shoot);
                    else if (!input_.PointerDown(ToScreen(ev.button.x, ev.button.y))) released_ = false;
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                    // Both halves are released whatever the capture state is now, because it may
                    // have changed between press and release.
                    input_.ActionUp(Action::Shoot);
                    input_.PointerUp(ToScreen(ev.button.x, ev.button.y));
                    break;
                case SDL_FINGERDOWN:
                    input_.TouchDown(static_cast<int>(ev.tfinger.fingerId), FingerToScreen(ev.tfinger.x, ev.tfinger.y));
                    break;
                case SDL_FINGERMOTION:
                    input_.TouchMove(static_cast<int>(ev.tfinger.fingerId), FingerToScreen(ev.tfinger.x, ev.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    input_.TouchUp(static_cast<int>(ev.tfinger.fingerId), FingerToScreen(ev.tfinger.x, ev.tfinger.y));
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                    // The first controller is kept, and others are ignored while it is open. Here
                    // `which` is a device index.
                    if (!pad_) pad_ = SDL_GameControllerOpen(ev.cdevice.which);
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    // On removal `which` is an instance id, not the index from the added event, so
                    // it is compared with the open pad's own id.
                    if (pad_ && SDL_GameControllerGetJoystick(pad_) &&
                        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == ev.cdevice.which) {
                        SDL_GameControllerClose(pad_);
                        pad_ = nullptr;
                        // Sticks are sampled only while a pad is open, so without this the last
                        // deflection would stay in force after unplugging.
                        input_.SetSticks({}, {});
                    }
                    break;
                case SDL_CONTROLLERBUTTONDOWN: {
                    Action a;
                    const Uint8 b = ev.cbutton.button;
                    // Start and Back are left out because Back() and Help() close the help layer
                    // themselves; closing it here would use up their press.
                    if (b != SDL_CONTROLLER_BUTTON_START && b != SDL_CONTROLLER_BUTTON_BACK && CloseHelpOnAnyPress(engine_)) {}
                    else if (b == SDL_CONTROLLER_BUTTON_START) Back();
                    else if (b == SDL_CONTROLLER_BUTTON_BACK) Help();
                    else if (!Playing() && PadMenuButton(b, true)) {}
                    else if (Playing() && PadAction(b, a)) input_.ActionDown(a);
                    break;
                }
                case SDL_CONTROLLERBUTTONUP: {
                    Action a;
                    if (PadMenuButton(ev.cbutton.button, false)) break;
                    if (PadAction(ev.cbutton.button, a)) input_.ActionUp(a);
                    break;
                }
                default: break;
            }
        }
        // In menus every direction is cleared, so a key still held does not keep the player
        // walking.
        if (Playing()) MoveKeys();
        else input_.SetMoveKeys(false, false, false, false, false);
        if (pad_) {
            auto axis = [&](SDL_GameControllerAxis a) { return static_cast<float>(SDL_GameControllerGetAxis(pad_, a)) / 32767.0f; };
            // sticks report y down; the joystick and the pad read y up
            lb::Vector2 l = StickDeflection(axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY));
            lb::Vector2 r = StickDeflection(axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY));
            const bool playing = Playing();
            // The sticks read as centred outside play, and the left one drives the menu focus
            // instead.
            input_.SetSticks(playing ? l : lb::Vector2{}, playing ? r : lb::Vector2{});
            if (!playing) input_.StickFocus(l);  // a flick of the left stick moves through a menu
            // The trigger is an axis turned into a button at half travel: a reading of 20000 gives
            // 0.61 and counts as pressed, 16000 gives 0.49 and does not. Requiring play makes an
            // opening menu release the shot.
            const bool trigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f && playing;
            // Acts on changes alone, so holding the trigger sends one press and one release.
            if (trigger != triggerHeld_) {
                trigger ? input_.ActionDown(Action::Shoot) : input_.ActionUp(Action::Shoot);
                triggerHeld_ = trigger;
            }
        }
    }

    // A minimised window is the desktop's form of an application in the background: the ad
    // service hears of it, and coming back resumes the attribution session.
    void Background(bool paused) {
        // Window and application events can report the same change, so a repeat of the current
        // state is dropped and the services hear each change once.
        if (paused == inBackground_) return;
        inBackground_ = paused;
        if (auto* recorder = app::Recorder::Of(engine_)) recorder->NoteDirect({{"background", paused}});
        lb::PlatformServices::Of(engine_).ApplicationPause(paused);
    }

    void ToggleFullscreen() {
        // The flag shares a bit with exclusive fullscreen, so either mode counts as full. The new
        // size needs no handling here, since Advance asks for the drawable's size every frame.
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Holds the frame until its share of a second has passed, measured from its own start. At 60
    // fps a frame that took 6 ms sleeps about 9.7 ms and yields through the last one. A late frame
    // returns at once and is not made up for later; a rate of zero or less means no cap.
    void Cap(Clock::time_point frameStart) {
        const int fps = lb::RenderWorld::Of(engine_).targetFrameRate();
        if (fps <= 0) return;
        const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        // sleep most of the wait, spin the last millisecond for an even pace
        auto now = Clock::now();
        if (due - now > std::chrono::milliseconds(2)) std::this_thread::sleep_for(due - now - std::chrono::milliseconds(1));
        while (Clock::now() < due) std::this_thread::yield();
    }

    std::string SceneName() const {
        const lb::Scene* s = engine_.activeScene();
        return s ? s->name() : options_.scene;
    }

    // Takes a copy because nth_element reorders its input. For an even count it returns the upper
    // of the two middle values, so 1, 2, 3, 4 gives 3; an empty list gives 0.
    static double Median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }

    // The times arrive in seconds and are printed in milliseconds. A picture that cannot be
    // written ends the run with 1 before the preferences are saved.
    int WriteScreenshot(int w, int h, double plan, double submit, double frame, int64_t firstFrame) {
        Image img = renderer_.ReadPixels(w, h);
        std::string why;
        if (!WritePng(options_.screenshot, img, &why)) {
            std::fprintf(stderr, "lastballoon: --screenshot: %s\n", why.c_str());
            return 1;
        }
        // glGetString may return null, which printf must not be given for %s; the question mark
        // stands in.
        const char* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        std::printf("Screenshot: %s (%d x %d) after %lld frames of \"%s\" at quality \"%s\"; renderer %s; medians per frame: "
                    "frame %.2f ms, render plan %.3f ms, GL submission %.3f ms\n",
                    options_.screenshot.c_str(), w, h, static_cast<long long>(engine_.frameCount() - firstFrame), SceneName().c_str(),
                    qualityName_.c_str(), gl ? gl : "?", frame * 1000.0, plan * 1000.0, submit * 1000.0);
        return engine_.prefs().Save() ? 0 : 1;
    }

    lb::Engine& engine_;
    DesktopOptions options_;
    SDL_Window* window_;
    InputMapper input_;
    // Declared before the renderer, which is constructed with a reference to it; members are built
    // in declaration order and destroyed in reverse.
    TextLayout text_;
    GlRenderer renderer_;
    RenderPlanner planner_;
    CanvasFit canvasFit_;
    FramePlan plan_;
    // Made in Run once the scene is loaded. Paused() uses it unchecked, so nothing that asks
    // whether the game is paused or playing may run earlier.
    std::unique_ptr<Overlay> overlay_;
    SDL_GameController* pad_ = nullptr;
    std::string qualityName_;
    bool inBackground_ = false;
    // captured_ and awake_ mirror what SDL was last told, so they change only together with the
    // matching SDL call.
    bool running_ = true, captured_ = false, released_ = false, focused_ = true, awake_ = false;
    bool triggerHeld_ = false;
};

}  // namespace

// Every failure before the loop starts returns kNoWindow with a message on stderr, so the caller
// can tell it from a run's own result.
int RunDesktop(lb::Engine& engine, const DesktopOptions& o) {
    // "0" keeps SDL's signal handlers, which turn an interrupt or terminate signal into SDL_QUIT.
    // The loop then ends the normal way and the preferences are saved.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "lastballoon: no window: %s\n", SDL_GetError());
        return kNoWindow;
    }
    // Declared before the App below, so it is destroyed after it, and the renderer goes away while
    // the context still exists.
    SdlSession session;
    // A missing controller subsystem is only worth a warning, as keyboard, mouse and touch work
    // without it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine.log().Warning(std::string("Input: game controllers are not available: ") + SDL_GetError());
    // SDL reads these attributes when the window and the context are created, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high-DPI allowed the drawable can have more pixels than the window has units, which is
    // why mouse positions are scaled.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    session.window = SDL_CreateWindow("Last Balloon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!session.window) {
        std::fprintf(stderr, "lastballoon: no window: %s\n", SDL_GetError());
        return kNoWindow;
    }
    session.context = SDL_GL_CreateContext(session.window);
    if (!session.context || SDL_GL_MakeCurrent(session.window, session.context) != 0) {
        std::fprintf(stderr, "lastballoon: no OpenGL 3.3 core context: %s\n", SDL_GetError());
        return kNoWindow;
    }
    SDL_GL_SetSwapInterval(0);  // the frame cap paces the loop

    // 60 fps unless the game asks for another rate
    if (engine.targetFrameRate == 30) engine.targetFrameRate = 60;
    App app(engine, o, session.window);
    std::string why;
    if (!app.Init(&why)) {
        std::fprintf(stderr, "lastballoon: %s\n", why.c_str());
        return kNoWindow;
    }
    return app.Run();
}

}  // namespace desktop
