/*
 * Checks how SDL events become the game's own input: pointers, keys, a request to quit, and
 * whether the app is in the background. Small builders make the SDL events, and the fixture's
 * frame function passes a list of them to handle and then calls finishFrame once, as one turn of a
 * main loop. The FrameInput is new in each frame, but the translator lives for the whole test, so
 * a held button, a running pinch or a background state carries over from one frame call to the
 * next. The order of events in a list matters for the same reason.
 */
#include "host/backend/SdlInputTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <ostream>

#include <vector>

namespace {

using host::FrameInput;
using host::Key;
using host::PointerEvent;
using host::sdl::PinchEmulator;
using host::sdl::SdlInputTranslator;
using Type = PointerEvent::Type;

// SDL gives mouse events it makes out of touches the mouse id SDL_TOUCH_MOUSEID, so passing that
// as the last argument imitates one. The default 0 stands for an ordinary mouse.
SDL_Event button(bool down, int x, int y, Uint8 which = SDL_BUTTON_LEFT,
                 Uint32 mouse = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = which;
  e.button.which = mouse;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event motion(int x, int y, Uint32 mouse = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = mouse;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL reports touches as fractions of the window from 0 to 1, not as pixels, hence nx and ny.
SDL_Event finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  return e;
}

// A key held down makes SDL send further key-down events with repeat set, which is how a test
// imitates holding.
SDL_Event key(bool down, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

SDL_Event wheel(float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  // The whole-number field drops the fraction, so wheel(0.5f) would carry 0 here and 0.5 in
  // preciseY.
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}

class Translator : public testing::Test {
 protected:
  // Window size first, then size in pixels. They are equal here, so mouse coordinates come through
  // unchanged unless a test sets another surface.
  void SetUp() override { translator.setSurface({640, 360}, {640, 360}); }
  // One frame of events; returns that frame's input.
  FrameInput frame(std::vector<SDL_Event> events) {
    FrameInput input;
    for (const SDL_Event& e : events) translator.handle(e, input);
    // Needed even with no events: a pinch in progress gives its next pair of fingers here, which
    // is why frame({}) can return pointers.
    translator.finishFrame(input);
    return input;
  }
  SdlInputTranslator translator;
};

// A failure is reported at the lines below and not at the caller's, so the values in the message
// have to tell which pointer was wrong.
void expectPointer(const PointerEvent& p, std::int64_t id, Type type, float x, float y) {
  EXPECT_EQ(p.id, id);
  EXPECT_EQ(p.type, type);
  EXPECT_FLOAT_EQ(p.x, x);
  EXPECT_FLOAT_EQ(p.y, y);
}

TEST_F(Translator, TheLeftButtonIsOneFingerWithIdZero) {
  FrameInput in = frame({motion(5, 5), button(true, 100, 50), motion(110, 60), motion(120, 70),
                         button(false, 120, 70), motion(130, 80)});
  // Six events give four pointers: the motions before the press and after the release are only
  // hovering. Being an ASSERT, it also keeps the indexing below inside the list.
  ASSERT_EQ(in.pointers.size(), 4u) << "motion without the button held is no touch";
  expectPointer(in.pointers[0], 0, Type::Down, 100, 50);
  expectPointer(in.pointers[1], 0, Type::Move, 110, 60);
  expectPointer(in.pointers[2], 0, Type::Move, 120, 70);
  expectPointer(in.pointers[3], 0, Type::Up, 120, 70);
}

// Without this rule a touch would arrive twice, once as a finger and once as the mouse SDL
// imitates from it.
TEST_F(Translator, OtherButtonsAndTouchMadeMouseEventsAreIgnored) {
  FrameInput in = frame({button(true, 1, 1, SDL_BUTTON_RIGHT), button(false, 1, 1, SDL_BUTTON_RIGHT),
                         button(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                         motion(6, 6, SDL_TOUCH_MOUSEID),
                         button(false, 6, 6, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(in.pointers.empty());
  EXPECT_FALSE(translator.mouseHeld());
}

TEST_F(Translator, TouchesKeepTheirIdsApartFromTheMouseAndBecomePixels) {
  // SDL's touch ids may start at 0, which is also the mouse pointer's id, so the base is added to
  // keep them apart. Positions are the fraction times the surface: 0.5 * 640 = 320 and 0.25 * 360
  // = 90.
  const auto base = SdlInputTranslator::kFingerIdBase;
  FrameInput in = frame({finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f),
                         finger(SDL_FINGERMOTION, 0, 0.75f, 0.5f), finger(SDL_FINGERUP, 1, 0.1f, 0.9f)});
  ASSERT_EQ(in.pointers.size(), 4u);
  expectPointer(in.pointers[0], base + 0, Type::Down, 320, 90);
  expectPointer(in.pointers[1], base + 1, Type::Down, 64, 324);
  expectPointer(in.pointers[2], base + 0, Type::Move, 480, 180);
  expectPointer(in.pointers[3], base + 1, Type::Up, 64, 324);
  EXPECT_NE(in.pointers[0].id, SdlInputTranslator::kMousePointerId);
}

TEST_F(Translator, HighDensityWindowsScaleToPixels) {
  // Twice as many pixels as window units. The mouse at 10, 20 is scaled to 20, 40, while a touch
  // at 0.5 is taken straight from the pixel size: 0.5 * 1280 = 640.
  translator.setSurface({640, 360}, {1280, 720});
  FrameInput in = frame({button(true, 10, 20), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
  ASSERT_EQ(in.pointers.size(), 2u);
  expectPointer(in.pointers[0], 0, Type::Down, 20, 40);
  expectPointer(in.pointers[1], SdlInputTranslator::kFingerIdBase + 3, Type::Down, 640, 360);
}

// The resize comes before the touch in the same frame and already counts for it: 0.5 * 1000 = 500,
// where the old width would give 320.
TEST_F(Translator, ResizingChangesWhereTouchesLand) {
  FrameInput in = frame({window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500),
                         finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f)});
  ASSERT_EQ(in.pointers.size(), 1u);
  EXPECT_FLOAT_EQ(in.pointers[0].x, 500);
  EXPECT_FLOAT_EQ(in.pointers[0].y, 250);
}

TEST_F(Translator, ClosingTheWindowAsksToQuit) {
  EXPECT_TRUE(frame({window(SDL_WINDOWEVENT_CLOSE)}).quitRequested);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(frame({quit}).quitRequested);
  // The request belongs to the frame in which it arrived and is not repeated in the next.
  EXPECT_FALSE(frame({}).quitRequested);
}

TEST_F(Translator, LosingFocusWhileHeldCancelsTheFinger) {
  frame({button(true, 30, 40)});
  // The finger is cancelled where it was last seen. The release that follows finds nothing held,
  // so it adds no Up, and the game sees one end to the touch.
  FrameInput in = frame({window(SDL_WINDOWEVENT_FOCUS_LOST), button(false, 30, 40)});
  ASSERT_EQ(in.pointers.size(), 1u);
  expectPointer(in.pointers[0], 0, Type::Cancel, 30, 40);
}

TEST_F(Translator, TheWheelPinchesAroundTheCursor) {
  // The motion comes first because the pinch is centred on the last known cursor position.
  FrameInput first = frame({motion(300, 200), wheel(1)});
  ASSERT_EQ(first.pointers.size(), 2u);
  EXPECT_EQ(first.pointers[0].id, PinchEmulator::kLeftFingerId);
  EXPECT_EQ(first.pointers[1].id, PinchEmulator::kRightFingerId);
  EXPECT_EQ(first.pointers[0].type, Type::Down);
  EXPECT_FLOAT_EQ((first.pointers[0].x + first.pointers[1].x) / 2, 300);
  // The translator's own pinch settings are not set in this test, so the gap is measured and
  // compared instead of written as a number.
  const float startGap = first.pointers[1].x - first.pointers[0].x;
  FrameInput second = frame({});
  ASSERT_EQ(second.pointers.size(), 2u);
  EXPECT_EQ(second.pointers[0].type, Type::Move);
  EXPECT_GT(second.pointers[1].x - second.pointers[0].x, startGap) << "wheel forwards spreads";
  bool lifted = false;
  // Runs empty frames until the fingers lift. The limit of 30 makes a pinch that never ends fail
  // the check below instead of hanging the test.
  for (int i = 0; i < 30 && !lifted; ++i)
    for (const PointerEvent& p : frame({}).pointers) lifted |= p.type == Type::Up;
  EXPECT_TRUE(lifted);
}

// The mouse finger is already down, and a pinch would add two more.
TEST_F(Translator, TheWheelDoesNothingWhileTheButtonIsHeld) {
  frame({button(true, 10, 10)});
  EXPECT_TRUE(frame({wheel(1)}).pointers.empty());
}

TEST_F(Translator, CtrlDragPinchesInsteadOfTouching) {
  FrameInput down = frame({key(true, SDLK_LCTRL, 0, KMOD_LCTRL), button(true, 200, 200)});
  ASSERT_EQ(down.pointers.size(), 2u);
  EXPECT_EQ(down.pointers[0].id, PinchEmulator::kLeftFingerId);
  EXPECT_EQ(down.pointers[0].type, Type::Down);
  FrameInput drag = frame({motion(200, 150)});
  ASSERT_EQ(drag.pointers.size(), 2u);
  EXPECT_EQ(drag.pointers[0].type, Type::Move);
  // Ctrl is let go before the button, and the gesture still ends as a pinch. What the press
  // started as holds until the release.
  FrameInput up = frame({key(false, SDLK_LCTRL), button(false, 200, 150)});
  ASSERT_EQ(up.pointers.size(), 2u);
  EXPECT_EQ(up.pointers[0].type, Type::Up);
  // Without Ctrl the mouse is the finger again.
  FrameInput plain = frame({button(true, 5, 5)});
  ASSERT_EQ(plain.pointers.size(), 1u);
  EXPECT_EQ(plain.pointers[0].id, 0);
}

}  // namespace

// --- the game's other keys, and the window going to the background -----------------------------

namespace {

struct GameKeyCase {
  const char* name;
  SDL_Keycode sym;
  Uint16 mod;
  Key key;
};

// Named in test listings by its name, not by its bytes.
void PrintTo(const GameKeyCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface and not TestWithParam, because Translator already derives from
// testing::Test and a second copy of that base would be ambiguous.
class GameKey : public Translator, public testing::WithParamInterface<GameKeyCase> {};

TEST_P(GameKey, ArrivesOncePerPress) {
  // A press, a repeat and a release: only the first gives a key.
  FrameInput in = frame({key(true, GetParam().sym, 0, GetParam().mod), key(true, GetParam().sym, 1, GetParam().mod),
                         key(false, GetParam().sym)});
  ASSERT_EQ(in.keys.size(), 1u);
  EXPECT_EQ(in.keys[0], GetParam().key);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Equals counts as plus here because Shift is held with it, and several physical
// keys lead to the same game key.
INSTANTIATE_TEST_SUITE_P(Keys, GameKey,
                         testing::Values(GameKeyCase{"Plus", SDLK_PLUS, 0, Key::ZoomIn},
                                         GameKeyCase{"ShiftEquals", SDLK_EQUALS, KMOD_LSHIFT, Key::ZoomIn},
                                         GameKeyCase{"KeypadPlus", SDLK_KP_PLUS, 0, Key::ZoomIn},
                                         GameKeyCase{"Minus", SDLK_MINUS, 0, Key::ZoomOut},
                                         GameKeyCase{"KeypadMinus", SDLK_KP_MINUS, 0, Key::ZoomOut},
                                         GameKeyCase{"F3", SDLK_F3, 0, Key::FrameCounter},
                                         GameKeyCase{"Escape", SDLK_ESCAPE, 0, Key::Back},
                                         GameKeyCase{"PhoneBack", SDLK_AC_BACK, 0, Key::Back},
                                         GameKeyCase{"LeftArrow", SDLK_LEFT, 0, Key::Left},
                                         GameKeyCase{"RightArrow", SDLK_RIGHT, 0, Key::Right},
                                         GameKeyCase{"Space", SDLK_SPACE, 0, Key::Space}),
                         [](const testing::TestParamInfo<GameKeyCase>& i) { return std::string(i.param.name); });

TEST_F(Translator, KeysTheGameDoesNotUseGiveNothing) {
  FrameInput in = frame({key(true, SDLK_BACKSPACE, 0, 0), key(false, SDLK_BACKSPACE), key(true, SDLK_a, 0, 0)});
  EXPECT_TRUE(in.keys.empty());
}

struct BackgroundCase {
  const char* name;
  Uint8 away;
  Uint8 back;
};

// Named in test listings by its name, not by its bytes.
void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

class Background : public Translator, public testing::WithParamInterface<BackgroundCase> {};

TEST_P(Background, LastsFromLeavingUntilComingBack) {
  EXPECT_FALSE(translator.inBackground());
  frame({window(GetParam().away)});
  EXPECT_TRUE(translator.inBackground());
  // A frame without events changes nothing: the state is kept in the translator and ends only with
  // an event that brings the window back.
  frame({});
  EXPECT_TRUE(translator.inBackground());
  frame({window(GetParam().back)});
  EXPECT_FALSE(translator.inBackground());
}

// A hidden window may come back as shown or as exposed, and a minimised one as restored or as
// maximised. Each way back has its own row.
INSTANTIATE_TEST_SUITE_P(
    Window, Background,
    testing::Values(BackgroundCase{"Hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                    BackgroundCase{"HiddenThenExposed", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_EXPOSED},
                    BackgroundCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                    BackgroundCase{"MinimisedThenMaximised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
                    BackgroundCase{"OutOfFocus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}),
    [](const testing::TestParamInfo<BackgroundCase>& i) { return std::string(i.param.name); });

TEST_F(Translator, ThePhonesAppInTheBackgroundCountsUntilItComesBack) {
  SDL_Event away{}, back{};
  away.type = SDL_APP_DIDENTERBACKGROUND;
  back.type = SDL_APP_DIDENTERFOREGROUND;
  frame({away});
  EXPECT_TRUE(translator.inBackground());
  frame({back});
  EXPECT_FALSE(translator.inBackground());
}

// Being minimised and being out of focus have to be remembered separately. With a single flag, the
// restore alone would bring the game back while another window still has the focus.
TEST_F(Translator, AWindowIsInTheBackgroundWhileAnyReasonHolds) {
  frame({window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_LOST)});
  frame({window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_TRUE(translator.inBackground());  // restored, but still out of focus
  frame({window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_FALSE(translator.inBackground());
}

}  // namespace
