// The SDL backend on an X server without a window manager (`make run` on a machine without a
// display runs the client on Xvfb so). The keyboard: when the window holding it goes (a closed
// dialog), it comes back to the program's active window instead of going nowhere, and activating
// a window while the keyboard is nowhere gives it the keyboard. The picture: what a window draws
// is what the X server shows, after the first present and after a small change. Runs on an Xvfb
// of its own; skipped where Xvfb cannot be started.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/draw/gdi.h"
#include "platform/window/activation.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace {

using namespace platform;

// An Xvfb on a free display number (it writes the number it took to a pipe), for the whole
// program: the window core chooses its backend once.
class VirtualScreen {
 public:
  bool Start() {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipe_ends[0]);
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
      }
      const std::string fd = std::to_string(pipe_ends[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe_ends[1]);
    if (pid_ < 0) {
      ::close(pipe_ends[0]);
      return false;
    }
    // Xvfb writes the number once it listens; a loaded machine may take a while.
    std::string number;
    char c = 0;
    while (::read(pipe_ends[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipe_ends[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }
  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

VirtualScreen g_screen;
bool g_screen_up = false;
// The test's own connection to the X server, to look at (and take) the keyboard focus.
::Display* g_x = nullptr;

class SdlX11Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    g_screen_up = g_screen.Start();
    if (!g_screen_up) return;
    setenv("DISPLAY", g_screen.Display().c_str(), 1);
    setenv("TVK_HEADLESS", "0", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    g_x = XOpenDisplay(g_screen.Display().c_str());
  }
  static void TearDownTestSuite() {
    if (g_x != nullptr) XCloseDisplay(g_x);
    g_x = nullptr;
    g_screen.Stop();
  }
  void SetUp() override {
    if (!g_screen_up || g_x == nullptr) GTEST_SKIP() << "no Xvfb to run on";
    WNDCLASS window_class{};
    window_class.lpfnWndProc = DefWindowProc;
    window_class.lpszClassName = "FocusTest";
    RegisterClass(&window_class);
  }
  void TearDown() override {
    for (HWND hwnd : made_) {
      if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
  }

  HWND Make(const char* title, HWND owner) {
    const HWND hwnd = CreateWindow("FocusTest", title, WS_OVERLAPPEDWINDOW, 20, 20, 300, 200, owner, nullptr,
                                   nullptr, nullptr);
    made_.push_back(hwnd);
    return hwnd;
  }
  // Runs the window core's message loop until `done`, for at most a time generous for a loaded
  // machine.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      // Handles what is queued, then presents what was drawn, as a pass of the program's loop does.
      (void)internal::RunUntilIdle();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The title of the X window holding the keyboard ("" for none; "(pointer)" for PointerRoot).
  static std::string FocusTitle() {
    ::Window focus = None;
    int revert_to = 0;
    XGetInputFocus(g_x, &focus, &revert_to);
    if (focus == None) return "";
    if (focus == PointerRoot) return "(pointer)";
    char* name = nullptr;
    std::string title = "(untitled)";
    if (XFetchName(g_x, focus, &name) != 0 && name != nullptr) {
      title = name;
      XFree(name);
    }
    return title;
  }
  static bool FocusBecomes(const std::string& title) {
    return PumpUntil([&] { return FocusTitle() == title; });
  }
  // The X window titled `title` among the root's children (none: 0).
  static ::Window XWindowTitled(const std::string& title) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    if (XQueryTree(g_x, DefaultRootWindow(g_x), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      char* name = nullptr;
      if (XFetchName(g_x, children[i], &name) != 0 && name != nullptr) {
        if (title == name) found = children[i];
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }
  // The colour the X server shows at (x, y) of a window, as 0xRRGGBB.
  static uint32_t ShownAt(::Window window, int x, int y) {
    // Reading a window that is not on the screen yet is an error.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(g_x, window, &attributes) == 0 || attributes.map_state != IsViewable) return 0xFFFFFFFFu;
    XImage* image = XGetImage(g_x, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0xFFFFFFFFu;
    const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
  }

  std::vector<HWND> made_;
};

TEST_F(SdlX11Test, the_keyboard_comes_back_to_the_active_window_when_the_window_holding_it_goes) {
  const struct {
    const char* name;
    bool destroy;  // else hide
  } rows[] = {{"a dialog closed", true}, {"a dialog hidden", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const HWND table = Make("table", nullptr);
    ShowWindow(table, SW_SHOW);
    SetForegroundWindow(table);
    const HWND dialog = Make("dialog", table);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    ASSERT_TRUE(FocusBecomes("dialog")) << FocusTitle();
    if (row.destroy) {
      DestroyWindow(dialog);
    } else {
      ShowWindow(dialog, SW_HIDE);
    }
    EXPECT_EQ(GetActiveWindow(), table);
    EXPECT_TRUE(FocusBecomes("table")) << "the keyboard is at '" << FocusTitle() << "'";
    TearDown();
    made_.clear();
  }
}

TEST_F(SdlX11Test, activating_a_window_gives_it_the_keyboard_only_when_nothing_holds_it) {
  const HWND lobby = Make("lobby", nullptr);
  const HWND table = Make("table", nullptr);
  ShowWindow(lobby, SW_SHOW);
  ShowWindow(table, SW_SHOW);
  SetForegroundWindow(lobby);

  // The keyboard nowhere: a click on the table (which activates it) gives it the keyboard.
  XSetInputFocus(g_x, None, RevertToNone, CurrentTime);
  XSync(g_x, False);
  SetForegroundWindow(table);
  EXPECT_TRUE(FocusBecomes("table")) << "the keyboard is at '" << FocusTitle() << "'";

  // The keyboard with another program's window: activating the lobby leaves it there.
  const ::Window other = XCreateSimpleWindow(g_x, DefaultRootWindow(g_x), 0, 0, 50, 50, 0, 0, 0);
  XStoreName(g_x, other, "another program");
  XMapWindow(g_x, other);
  XSync(g_x, False);
  ASSERT_TRUE(PumpUntil([&] {
    XSetInputFocus(g_x, other, RevertToPointerRoot, CurrentTime);
    XSync(g_x, False);
    return FocusTitle() == "another program";
  }));
  // Activation hands the keyboard on at once, if at all.
  SetForegroundWindow(lobby);
  EXPECT_EQ(GetActiveWindow(), lobby);
  EXPECT_EQ(FocusTitle(), "another program");
  XDestroyWindow(g_x, other);
  XSync(g_x, False);
}

TEST_F(SdlX11Test, the_x_server_shows_what_the_window_drew) {
  const HWND hwnd = Make("picture", nullptr);
  ShowWindow(hwnd, SW_SHOW);
  const ::Window shown = XWindowTitled("picture");
  ASSERT_NE(shown, 0u);
  const HDC dc = GetDC(hwnd);
  const auto fill = [dc](RECT rect, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  };
  struct Spot {
    int x, y;
    uint32_t rgb;
  };
  const auto shows = [&](const std::vector<Spot>& spots) {
    return PumpUntil([&] {
      for (const Spot& spot : spots) {
        if (ShownAt(shown, spot.x, spot.y) != spot.rgb) return false;
      }
      return true;
    });
  };
  RECT client{};
  ASSERT_TRUE(GetClientRect(hwnd, &client));
  const int w = client.right;
  const int h = client.bottom;
  ASSERT_GT(w, 100);
  ASSERT_GT(h, 100);
  // The first picture: red over the left half, blue over the right.
  fill(RECT{0, 0, w / 2, h}, RGB(255, 0, 0));
  fill(RECT{w / 2, 0, w, h}, RGB(0, 0, 255));
  EXPECT_TRUE(shows({{5, 5, 0xFF0000}, {w - 5, h - 5, 0x0000FF}, {w / 2 - 1, h / 2, 0xFF0000}, {w / 2, h / 2, 0x0000FF}}));
  // A small change near the bottom goes to the screen, and what was there before stays.
  fill(RECT{w - 30, h - 20, w - 20, h - 10}, RGB(0, 200, 100));
  EXPECT_TRUE(shows({{w - 25, h - 15, 0x00C864}, {5, 5, 0xFF0000}, {w - 5, h - 5, 0x0000FF}}));
  ReleaseDC(hwnd, dc);
}

}  // namespace
