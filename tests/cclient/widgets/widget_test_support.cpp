/*
 * Supplies what the widget tests share: a chip set cut from one strip picture, a program folder
 * with the table art written into it, saving a DC as a PNG for a person to view, and a headless
 * input window. InputWindow's constructor resets the headless platform, registers a window class,
 * creates the window and runs the queue. Its Procedure finds the live instance through one global
 * pointer, so only one InputWindow may exist at a time.
 */
#include "tests/cclient/widgets/widget_test_support.h"

#include "cclient/widgets/table_layout.h"
#include "platform/draw/png_writer.h"
#include "tests/support/person_pictures.h"
#include "tools/widget-gallery/table_art.h"

// Index-aligned with the strip's cells: the chip cut from cell i gets value i.
const int32_t kTableChipValues[15] = {0,      25,      100,      500,      1000,     2500,      10000,     50000,
                                      100000, 500000, 2500000, 10000000, 50000000, 200000000, 1000000000};

TableChipSet::TableChipSet() {
  (void)LoadBitmapFile("4001.b", &strip_);
  for (int32_t i = 0; i < 15; ++i) {
    // Chip i is cut from the 20 x 19 cell starting at x = 20 x i; chips_ owns the images, and
    // pointers_ holds the plain array that Images() and ChipStack::Init take.
    chips_[i] = std::make_unique<ChipImage>(kTableChipValues[i]);
    chips_[i]->SetFromStrip(&strip_.dc, 20, 19, 20 * i, 0, 0x00FF00, nullptr);
    pointers_[i] = chips_[i].get();
  }
}

// Releases the strip loaded in the constructor; the chips were cut from it there.
TableChipSet::~TableChipSet() { ReleaseBitmapFile(&strip_); }

void TableChipSet::SetUpStack(ChipStack* stack) {
  stack->Init(15, pointers_, 0, 0, nullptr, 9, 9);
  // The zeroed 15 x 15 tables are reached through the arrays of row pointers xs and ys, the form
  // ChipLayout_FillTable and SetLayout take.
  int32_t storage_x[15][15] = {};
  int32_t storage_y[15][15] = {};
  int32_t* xs[15];
  int32_t* ys[15];
  for (int k = 0; k < 15; ++k) {
    xs[k] = storage_x[k];
    ys[k] = storage_y[k];
  }
  ChipLayout_FillTable(11, xs, ys);
  stack->SetLayout(xs, ys, 1, -3, 0);
  stack->SetPileMode(false, true);
  stack->SetAlwaysRedraw(false);
}

// An ASSERT in SetUp ends the test when the art cannot be written into the folder.
void TableArtTest::SetUp() { ASSERT_TRUE(WriteTableArt(folder_.Path())); }

void SaveForPerson(platform::HDC dc, const std::string& name) {
  EXPECT_TRUE(platform::SaveDCPng(dc, PersonPictureFolder() + name + ".png")) << name;
}

#include "platform/window/headless.h"
#include "platform/window/activation.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"

namespace {

// The instance Procedure forwards to; set by the constructor, cleared by the destructor.
InputWindow* g_input_window = nullptr;

}  // namespace

InputWindow::InputWindow(Handler handler) : handler_(std::move(handler)) {
  platform::headless::Reset();
  platform::WNDCLASS window_class;
  window_class.lpfnWndProc = Procedure;
  window_class.lpszClassName = "WidgetInputWindow";
  (void)platform::RegisterClass(&window_class);
  // Set before CreateWindow, so messages sent while the window is created already reach the
  // handler; Deliver then drains what the creation queued.
  g_input_window = this;
  hwnd_ = platform::CreateWindow("WidgetInputWindow", "table", platform::WS_VISIBLE, 0, 0, 800, 560, nullptr,
                                 nullptr, nullptr, nullptr);
  EXPECT_NE(hwnd_, nullptr);
  platform::SetFocus(hwnd_);
  Deliver();
}

InputWindow::~InputWindow() {
  g_input_window = nullptr;
  platform::headless::Reset();
}

void InputWindow::Deliver() { (void)platform::headless::RunUntilIdle(); }

// Mouse messages pass their x and y taken from lparam; WM_CHAR passes only wparam, with 0 for x
// and y; every other message goes to DefWindowProc.
platform::LRESULT InputWindow::Procedure(platform::HWND hwnd, platform::UINT message, platform::WPARAM wparam,
                                         platform::LPARAM lparam) {
  switch (message) {
    case platform::WM_MOUSEMOVE:
    case platform::WM_LBUTTONDOWN:
    case platform::WM_LBUTTONUP:
      // Messages that arrive once the window's owner has been destroyed are dropped.
      if (g_input_window != nullptr) {
        g_input_window->handler_(message, wparam, platform::GET_X_LPARAM(lparam), platform::GET_Y_LPARAM(lparam));
      }
      return 0;
    case platform::WM_CHAR:
      if (g_input_window != nullptr) g_input_window->handler_(message, wparam, 0, 0);
      return 0;
    default:
      return platform::DefWindowProc(hwnd, message, wparam, lparam);
  }
}
