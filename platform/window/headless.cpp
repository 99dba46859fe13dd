/*
 * Implements the headless test interface by turning test calls into the window core's internal
 * delivery calls and by reading state back from the window table and the headless backend. Mouse
 * and wheel positions given in a window's client coordinates become content coordinates of its
 * top-level window, menu band included, before delivery. AdvanceClock moves the fake clock from
 * timer to timer and runs the loop until idle at each stop. Calls that need the backend do
 * nothing, or return something empty, when the headless backend is not the one in use.
 */
#include "platform/window/headless.h"

#include <cctype>

#include "platform/draw/png_writer.h"
#include "platform/system/clock.h"
#include "platform/window/activation.h"
#include "platform/window/headless_backend.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "platform/window/window_picture.h"

namespace platform::headless {

using internal::FindWindowRecord;
using internal::TopLevelOf;
using internal::Window;
using internal::WindowTable;

namespace {

// `point` in the client coordinates of `window` as a point of its top-level window's content.
bool ToTopLevelContent(HWND hwnd, int x, int y, HWND* top_level, POINT* content) {
  const auto window = FindWindowRecord(hwnd);
  const auto top = TopLevelOf(window);
  if (!window || !top) return false;
  // Both origins are in screen coordinates, so their difference places the point inside the
  // top-level client area. The menu band height is then added because content rows start at the
  // band: child origin (110, 240), top origin (100, 200), point (5, 5) and a 20-row band give (15,
  // 65).
  const POINT origin = internal::ClientOriginOnScreen(*window);
  const POINT top_origin = internal::ClientOriginOnScreen(*top);
  *top_level = top->handle;
  *content = POINT{origin.x + x - top_origin.x, origin.y + y - top_origin.y + internal::MenuBandHeight(*top)};
  return true;
}

// Adds the window and then recurses into each child, so every window is followed by its whole
// subtree in the order of `children`. Children whose records are gone are skipped.
void AddWithChildren(const std::shared_ptr<Window>& window, std::vector<WindowInfo>* list) {
  WindowInfo info;
  info.hwnd = window->handle;
  info.class_name = window->window_class->name;
  info.title = window->title;
  // Only WS_CHILD windows report a parent; a top-level window's relation is reported through
  // `owner`.
  info.parent = (window->style & WS_CHILD) != 0 ? window->parent : nullptr;
  info.owner = window->owner;
  info.visible = IsWindowVisible(window->handle);
  info.enabled = window->enabled;
  info.minimized = window->minimized;
  GetWindowRect(window->handle, &info.rect);
  list->push_back(std::move(info));
  for (HWND child : window->children) {
    if (const auto record = FindWindowRecord(child)) AddWithChildren(record, list);
  }
}

Surface Picture(HWND hwnd, bool with_menu_band) {
  Surface picture;
  // An unknown handle leaves the default-constructed, empty Surface.
  if (const auto window = FindWindowRecord(hwnd)) internal::ComposeWindowPicture(*window, with_menu_band, &picture);
  return picture;
}

// Letters give their uppercase code and digits give themselves, which are their virtual key codes.
// Other characters without a key here give 0, and TypeText still delivers them as characters.
int VirtualKeyForCharacter(char character) {
  const unsigned char c = static_cast<unsigned char>(character);
  if (std::isalpha(c)) return std::toupper(c);
  if (std::isdigit(c)) return c;
  switch (c) {
    case ' ': return VK_SPACE;
    case '\r':
    case '\n': return VK_RETURN;
    case '\t': return VK_TAB;
    case '\b': return VK_BACK;
    case 27: return VK_ESCAPE;
    default: return 0;
  }
}

}  // namespace

bool IsHeadless() { return internal::GetHeadlessBackend() != nullptr; }

std::optional<int> RunUntilIdle() { return internal::RunUntilIdle(); }

std::optional<int> AdvanceClock(uint32_t ms) {
  internal::MessageQueue& queue = WindowTable::Get().CurrentQueue();
  // The target is fixed before the first run, so time spent handling messages does not stretch the
  // advance.
  const uint32_t target = GetTickCount() + ms;
  if (const auto exit_code = internal::RunUntilIdle()) return exit_code;
  for (;;) {
    const std::optional<uint32_t> due = internal::NextTimerDue(queue);
    // The signed difference keeps the comparison right when the 32-bit tick count wraps. With ms =
    // 200 and a 40 ms timer, the clock stops at +40, +80, +120, +160 and +200; the next expiry at
    // +240 ends the loop.
    if (!due || static_cast<int32_t>(*due - target) > 0) break;
    // A timer already due (wait of 0 or less) does not move the clock; the loop is simply run
    // again.
    const int32_t wait = static_cast<int32_t>(*due - GetTickCount());
    if (wait > 0) AdvanceFakeClock(static_cast<uint32_t>(wait));
    if (const auto exit_code = internal::RunUntilIdle()) return exit_code;
  }
  // Moves the clock the rest of the way to the target after the last timer on the way.
  const int32_t rest = static_cast<int32_t>(target - GetTickCount());
  if (rest > 0) AdvanceFakeClock(static_cast<uint32_t>(rest));
  return internal::RunUntilIdle();
}

void InjectMouse(HWND hwnd, UINT message, int x, int y) {
  HWND top_level = nullptr;
  POINT content;
  if (ToTopLevelContent(hwnd, x, y, &top_level, &content)) internal::DeliverMouse(top_level, message, content);
}

void InjectClick(HWND hwnd, int x, int y) {
  InjectMouse(hwnd, WM_LBUTTONDOWN, x, y);
  InjectMouse(hwnd, WM_LBUTTONUP, x, y);
}

void InjectWheel(HWND hwnd, int x, int y, int delta) {
  HWND top_level = nullptr;
  POINT content;
  if (ToTopLevelContent(hwnd, x, y, &top_level, &content)) internal::DeliverWheel(top_level, delta, content);
}

void InjectKey(UINT message, int virtual_key) {
  const bool shift = internal::IsKeyDownNow(VK_SHIFT);
  const bool control = internal::IsKeyDownNow(VK_CONTROL);
  // Only key down carries a character, and it depends on the Shift and Control keys already held.
  const int character = message == WM_KEYDOWN ? internal::CharacterForKey(virtual_key, shift, control) : 0;
  internal::DeliverKey(message, virtual_key, character);
}

void InjectKeyPress(int virtual_key) {
  InjectKey(WM_KEYDOWN, virtual_key);
  InjectKey(WM_KEYUP, virtual_key);
}

void TypeText(const char* text) {
  for (const char* p = text; p != nullptr && *p != 0; ++p) {
    const int virtual_key = VirtualKeyForCharacter(*p);
    // A newline is typed as a carriage return, the character the Enter key gives. TypeText does
    // not look at the modifier keys held.
    const int character = *p == '\n' ? '\r' : static_cast<unsigned char>(*p);
    internal::DeliverKey(WM_KEYDOWN, virtual_key, character);
    internal::DeliverKey(WM_KEYUP, virtual_key, 0);
  }
}

void InjectClose(HWND hwnd) { internal::DeliverClose(hwnd); }

std::vector<WindowInfo> ListWindows() {
  std::vector<WindowInfo> list;
  for (HWND hwnd : WindowTable::Get().ZOrder()) {
    if (const auto window = FindWindowRecord(hwnd)) AddWithChildren(window, &list);
  }
  return list;
}

Surface GetWindowPicture(HWND hwnd) { return Picture(hwnd, false); }

Surface GetWindowPictureWithMenu(HWND hwnd) { return Picture(hwnd, true); }

bool SaveWindowPicture(HWND hwnd, const std::string& path) {
  if (!IsWindow(hwnd)) return false;
  return SaveSurfacePng(GetWindowPictureWithMenu(hwnd), path);
}

void AnswerMessageBox(int button, std::function<void()> while_open) {
  if (auto* backend = internal::GetHeadlessBackend()) backend->AddAnswer(button, std::move(while_open));
}

// The static empty vector keeps the returned reference valid when there is no headless backend.
const std::vector<MessageBoxRecord>& MessageBoxes() {
  static const std::vector<MessageBoxRecord> none;
  const auto* backend = internal::GetHeadlessBackend();
  return backend != nullptr ? backend->Records() : none;
}

void ForgetMessageBoxes() {
  if (auto* backend = internal::GetHeadlessBackend()) backend->ResetMessageBoxes();
}

void Reset() {
  // Owners first: their owned windows and children go with them.
  while (!WindowTable::Get().ZOrder().empty()) {
    const HWND hwnd = WindowTable::Get().ZOrder().back();
    // When DestroyWindow fails, the handle is removed directly so that the loop still ends.
    if (!DestroyWindow(hwnd)) WindowTable::Get().Remove(hwnd);
  }
  // Destroys any records still in the table once the z-order list is empty.
  for (const auto& window : WindowTable::Get().All()) DestroyWindow(window->handle);
  internal::UnregisterAllClasses();
  internal::MessageQueue& queue = WindowTable::Get().CurrentQueue();
  {
    // The posted list is the only part cleared under the table mutex, because other threads post
    // into it.
    std::lock_guard<std::mutex> lock(WindowTable::Get().Mutex());
    queue.posted.clear();
  }
  queue.timers.clear();
  queue.quit = false;
  queue.quit_code = 0;
  queue.timer_horizon.reset();
  internal::ResetInputState();
  internal::ResetActivation();
  SetPreTranslateHook(nullptr);
  SetMenuBarHooks(MenuBarHooks{});
  if (auto* backend = internal::GetHeadlessBackend()) {
    backend->ResetMessageBoxes();
    backend->ResetPresents();
  }
}

void RecordPresents(bool on) {
  if (auto* backend = internal::GetHeadlessBackend()) backend->RecordPresents(on);
}

const std::vector<PresentRecord>& Presents() {
  static const std::vector<PresentRecord> none;
  const auto* backend = internal::GetHeadlessBackend();
  return backend != nullptr ? backend->Presents() : none;
}

void ClearPresents() {
  if (auto* backend = internal::GetHeadlessBackend()) backend->ClearPresents();
}

Surface PresentedPicture(HWND hwnd) {
  const auto* backend = internal::GetHeadlessBackend();
  return backend != nullptr ? backend->PresentedPicture(hwnd) : Surface();
}

}  // namespace platform::headless
