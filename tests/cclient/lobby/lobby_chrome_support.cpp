/*
 * Sets up the shared lobby fixture. Each test gets its own config folder through `TVK_CONFIG_ROOT`
 * and the default options key, and the real-money edition is forced for the test. The headless
 * platform is reset and an 800 x 600 main window is made from a class that handles nothing itself.
 * TearDown restores the edition and the environment, and `TakeSwitches` drains the WM_APP + 2
 * messages the panels post to that window.
 */
#include "tests/cclient/lobby/lobby_chrome_support.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cclient/base/options.h"
#include "cclient/base/startup_file.h"
#include "platform/draw/png_writer.h"
#include "platform/system/process.h"
#include "platform/window/headless.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "tests/support/person_pictures.h"

namespace {

platform::LRESULT QuietProcedure(platform::HWND hwnd, platform::UINT message,
                                 platform::WPARAM wparam, platform::LPARAM lparam) {
  return platform::DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

void LobbyChromeTest::SetUp() {
  // The config folder lives inside this test's program folder, so registry writes land there and
  // vanish with it.
  const std::string config = folder_.PathOf("config/");
  std::filesystem::create_directories(config);
  ::setenv("TVK_CONFIG_ROOT", config.c_str(), 1);
  Registry_SetOptionsKey(kDefaultOptionsKey);
  old_edition_ = PlayMoneyEdition;
  // Saved first so TearDown can put the edition back.
  PlayMoneyEdition = 0;
  platform::headless::Reset();
  platform::WNDCLASS window_class;
  window_class.lpfnWndProc = QuietProcedure;
  window_class.lpszClassName = "LobbyChromeMain";
  (void)platform::RegisterClass(&window_class);
  main_window_ = platform::CreateWindow("LobbyChromeMain", "lobby", 0, 0, 0, 800, 600, nullptr,
                                        nullptr, nullptr, nullptr);
  ASSERT_NE(main_window_, nullptr);
}

void LobbyChromeTest::TearDown() {
  platform::headless::Reset();
  PlayMoneyEdition = old_edition_;
  ::unsetenv("TVK_CONFIG_ROOT");
}

void LobbyChromeTest::WriteArt() {
  folder_.CopyFrom(TVK_TEST_ART_DIR);
}

std::vector<int32_t> LobbyChromeTest::TakeSwitches() {
  std::vector<int32_t> rows;
  platform::MSG message{};
  // The lower and upper filter are both WM_APP + 2, so only those messages are removed; each one's
  // first parameter is a row number.
  while (platform::PeekMessage(&message, main_window_, platform::WM_APP + 2, platform::WM_APP + 2,
                               platform::PM_REMOVE)) {
    rows.push_back(static_cast<int32_t>(message.wParam));
  }
  return rows;
}

LobbyCanvas::LobbyCanvas() {
  window.Fill(0x000000);
  back.Fill(0x000000);
  // The background grey differs from the black window and back buffer, so a panel restoring from
  // it shows up in the pixels.
  background.Fill(0x505050);
}

void SaveForPerson(platform::HDC dc, const std::string& name) {
  EXPECT_TRUE(platform::SaveDCPng(dc, PersonPictureFolder() + name + ".png")) << name;
}
