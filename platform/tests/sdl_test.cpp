// The window backend under SDL's dummy video driver: synthetic key, text, mouse and close
// events reach the program in the PC's terms.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/app/screen_backends.h"
#include "platform/clock/virtual/virtual_clock.h"
#include "platform/display/sdl/sdl_window.h"
#include "platform/keyboard/keyboard.h"

namespace platform {
namespace {

class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto b = MakeWindowBackends("kova test", 960, 720, clock_, false, error);
    if (!b) GTEST_SKIP() << error;
    backends_ = std::move(*b);
  }

  static void Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  std::vector<std::string> Drain() {
    std::vector<std::string> out;
    for (std::string k; !(k = backends_.keyboard->ReadKey()).empty();) out.push_back(k);
    return out;
  }

  VirtualClock clock_{DateTime{2024, 1, 1, 0, 0, 0}};
  ScreenBackends backends_;
};

TEST_F(SdlBackend, KeysArriveAsPcCodes) {
  Key(SDLK_UP);
  Key(SDLK_PAGEDOWN, KMOD_LCTRL);
  Key(SDLK_F3, KMOD_LSHIFT);
  Key(SDLK_F10, KMOD_LCTRL);
  Key(SDLK_x, KMOD_LALT);
  Key(SDLK_c, KMOD_LCTRL);
  Key(SDLK_RETURN);
  Key(SDLK_RETURN, KMOD_RCTRL);
  Key(SDLK_LEFT, KMOD_LCTRL);
  Key(SDLK_BACKSPACE);
  Key(SDLK_ESCAPE);
  Key(SDLK_a);  // typed letters come as text, not as key presses
  Text("a");
  Text("Z9 ");
  EXPECT_EQ(Drain(), (std::vector<std::string>{ExtendedKey(scan::kUp), ExtendedKey(scan::kCtrlPgDn),
                                               ExtendedKey(scan::kShiftF1 + 2),
                                               ExtendedKey(scan::kCtrlF1 + 9), ExtendedKey(45),
                                               "\x03", "\r", "\n", ExtendedKey(scan::kCtrlLeft),
                                               "\b", "\x1b", "a", "Z", "9", " "}));
}

TEST_F(SdlBackend, PresentingAndTonesWorkWithoutARealScreenOrSpeaker) {
  Framebuffer fb(350, 2);
  fb.Set(0, 1, 1, 14);
  backends_.display->Show(fb, 0);
  fb.Resize(200);
  backends_.display->Show(fb, 1);
  EXPECT_TRUE(backends_.mouse->Reset());
  backends_.mouse->SetPosition(700, -5);  // clamped onto the plane
  const MouseState m = backends_.mouse->Read();
  EXPECT_EQ(m.x, 639);
  EXPECT_EQ(m.y, 0);
  backends_.sound->Tone(440, 9.1);
  EXPECT_NEAR(clock_.SecondsSinceMidnight(), 0.5, 1e-6);  // the tone took its time
}

TEST_F(SdlBackend, AltEnterIsTheWindowsOwnKey) {
  Key(SDLK_RETURN, KMOD_LALT);
  Key(SDLK_RETURN);
  EXPECT_EQ(Drain(), std::vector<std::string>{"\r"});
  int w = 0, h = 0;
  EXPECT_TRUE(backends_.display->KeptWindowSize(w, h));
  EXPECT_GE(w, kMinimumWindow.width);
}

TEST_F(SdlBackend, AClickBetweenTwoReadsIsNotLost) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&e);
  }
  EXPECT_EQ(backends_.mouse->Read().buttons, 2);
  EXPECT_EQ(backends_.mouse->Read().buttons, 0);
}

// The plane is enlarged by whole pixels first, so every stroke of a letter keeps one width;
// only the last step to the window is filtered.
TEST(SharpScale, WholePixelsThatFitThePicture) {
  struct Case {
    int picture_w, picture_h, x, y;
  };
  for (const Case& c : {Case{960, 720, 1, 2}, Case{640, 480, 1, 1}, Case{1280, 960, 2, 2},
                        Case{1920, 1440, 3, 4}, Case{320, 240, 1, 1}}) {
    const SharpScale s = SharpScaleFor(640, 350, c.picture_w, c.picture_h);
    EXPECT_EQ(s.x, c.x) << c.picture_w;
    EXPECT_EQ(s.y, c.y) << c.picture_h;
  }
}

// What the wait between passes learns from the window: events that came, a picture to draw,
// keys taken in but not read yet. The dummy driver sends no input, so it has no descriptor
// and is never looked at without a reason.
TEST_F(SdlBackend, TheWindowTellsTheWaitOfEventsAndOfAPictureToDraw) {
  WindowEvents& events = *backends_.events;
  EXPECT_EQ(events.Descriptor(), -1);
  Framebuffer fb(350, 2);
  backends_.display->Show(fb, 0);
  SDL_Delay(20);
  events.TakeEvents();  // draws the shown picture
  EXPECT_FALSE(events.TakeEvents()) << "nothing came";
  EXPECT_EQ(events.SecondsToNextLook(), kNeverDue) << "an unchanged picture is not drawn again";

  fb.Set(0, 5, 5, 12);  // drawn on, not shown
  EXPECT_LE(events.SecondsToNextLook(), 0.04);
  SDL_Delay(45);
  EXPECT_EQ(events.SecondsToNextLook(), 0);
  events.TakeEvents();
  EXPECT_EQ(events.SecondsToNextLook(), kNeverDue) << "drawn";

  Key(SDLK_UP);
  Key(SDLK_DOWN);
  EXPECT_TRUE(events.TakeEvents());
  EXPECT_FALSE(events.TakeEvents()) << "told once";
  EXPECT_EQ(backends_.keyboard->SecondsToNextKey(), 0) << "two keys taken in";
  backends_.keyboard->ReadKey();
  EXPECT_EQ(backends_.keyboard->SecondsToNextKey(), 0) << "one still there";
  backends_.keyboard->ReadKey();
  EXPECT_EQ(backends_.keyboard->SecondsToNextKey(), kNeverDue);
}

TEST_F(SdlBackend, ClosingTheWindowEndsTheProgramCleanly) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_THROW(backends_.keyboard->ReadKey(), EndOfScript);
}

}  // namespace
}  // namespace platform
