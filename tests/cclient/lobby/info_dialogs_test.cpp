/*
 * Tests the about box and the system information dialog on the headless window platform, and the
 * text builder behind the system information report. Each dialog test shows its dialog, reads its
 * items back, and shows it a second time to check that the same window is reused with fresh text.
 * The test then closes the dialog with an OK click and checks that the window is gone. The fixture
 * resets the headless platform around each test and saves `g_StartupSettings`, so a test that
 * changes the site id leaves no trace.
 */
#include "cclient/lobby/info_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "cclient/base/startup_file.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/dialog.h"
#include "platform/window/headless.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "tests/support/person_pictures.h"

namespace {

class InfoDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Reset();
    platform::InitCommonControls();
    // Copied here and written back in TearDown, because the system information test changes
    // `site_id` in this global.
    saved_settings_ = g_StartupSettings;
  }
  void TearDown() override {
    // Runs before the settings and the headless windows are reset, so a dialog left open by a test
    // that stopped early is not carried into the next one.
    InfoDialogs_Destroy();
    g_StartupSettings = saved_settings_;
    platform::headless::Reset();
  }
  static std::string Item(platform::HWND dialog, int id) {
    // Any item text longer than 4095 characters comes back cut; every text these tests read is far
    // shorter.
    char text[4096] = {};
    platform::GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  static void Click(platform::HWND dialog, int id) {
    // Builds the same WM_COMMAND a real button click sends: the id with BN_CLICKED in the high
    // word, and the button's own handle as the last parameter.
    platform::SendMessage(dialog, platform::WM_COMMAND, platform::MAKEWPARAM(id, platform::BN_CLICKED),
                          reinterpret_cast<platform::LPARAM>(platform::GetDlgItem(dialog, id)));
    // Lets any messages posted while handling the click run before the caller checks whether the
    // dialog is gone.
    platform::headless::RunUntilIdle();
  }

  StartupSettings saved_settings_{};
};

TEST_F(InfoDialogsTest, about_shows_name_and_version_and_opens_once) {
  AboutBox_Show(nullptr, nullptr, "Card Room", 2, 5);
  const platform::HWND dialog = AboutBox_GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Item(dialog, kAboutNameText), "Card Room");
  // The minor number is shown with two digits, so 2 and 5 read "2.05".
  EXPECT_EQ(Item(dialog, kAboutVersionText), "Version 2.05");
  // A second Show while the box is open must not make a second window.
  AboutBox_Show(nullptr, nullptr, "Card Room", 2, 5);
  EXPECT_EQ(AboutBox_GetDialog(), dialog);
  Click(dialog, platform::IDOK);
  EXPECT_EQ(AboutBox_GetDialog(), nullptr);
  EXPECT_FALSE(platform::IsWindow(dialog));
}

TEST_F(InfoDialogsTest, report_text) {
  SystemInfoValues values;
  values.version_major = 3;
  values.version_minor = 7;
  values.os_id = 1;
  values.variant_id = 2;
  values.site_id = 31;
  // The comma expressions set three bytes and leave byte 2 at zero, so the address reads
  // 192.168.0.9.
  values.local_address[0] = 192, values.local_address[1] = 168, values.local_address[3] = 9;
  values.server_seen_address[0] = 10, values.server_seen_address[3] = 1;
  values.link_quality = "Good";
  values.reconnects = 2;
  values.ssl_cipher = "TLS_AES_256_GCM_SHA384";
  values.ssl_subject = "CN=server";
  values.ssl_issuer = "CN=Test CA";
  // The report adds this text at its very end, unchanged.
  values.system_description = "Linux version 6.1 (Build x86_64)\r\n\r\n";
  char report[2048];
  SystemInfo_BuildReport(values, report, sizeof report);
  EXPECT_EQ(std::string(report),
            "\r\nClient Version: 3.07 (OS 1) (Variant 2) (Site 31)\r\n\r\n"
            "Detected Local Address: 192.168.0.9\r\nServer Detected Local IP: 10.0.0.1\r\n"
            "Internet Connection Quality is Good.\r\nReconnections 2\r\n"
            "Ping Times:  Last 0 ms, Worst 0 ms, Average 0 ms of 0 pings\r\n\r\n"
            "SSL Cipher is 'TLS_AES_256_GCM_SHA384'.\r\nSSL Subject is 'CN=server'.\r\n"
            "SSL Issuer is 'CN=Test CA'.\r\n\r\nLinux version 6.1 (Build x86_64)\r\n\r\n");

  // The expected average of 52 is 210 / 4 = 52.5 with the fraction dropped.
  values.ping_count = 4;
  values.ping_last_ms = 40;
  values.ping_worst_ms = 90;
  values.ping_total_ms = 210;
  SystemInfo_BuildReport(values, report, sizeof report);
  EXPECT_NE(std::string(report).find("Ping Times:  Last 40 ms, Worst 90 ms, Average 52 ms of 4 pings\r\n"),
            std::string::npos);
}

TEST_F(InfoDialogsTest, system_information_refreshes_in_the_same_window) {
  g_StartupSettings.site_id = 12;
  SystemInfoDialog_Show(nullptr, nullptr, 1, 2);
  const platform::HWND dialog = SystemInfoDialog_GetDialog();
  ASSERT_NE(dialog, nullptr);
  const std::string first = Item(dialog, kSystemInfoReport);
  EXPECT_NE(first.find("Client Version: 1.02"), std::string::npos) << first;
  EXPECT_NE(first.find("(Site 12)"), std::string::npos);
  EXPECT_NE(first.find("Average 0 ms of 0 pings"), std::string::npos);
  EXPECT_NE(first.find("Detected Local Address: 0.0.0.0"), std::string::npos);
  platform::headless::RunUntilIdle();
  // Writes a picture of the dialog for a person to look at; the idle run before it lets the dialog
  // paint first.
  EXPECT_TRUE(platform::headless::SaveWindowPicture(dialog, PersonPictureFolder() + "system_information.png"));

  // Changing the site and showing the dialog again must rewrite the report inside the window that
  // is already open.
  g_StartupSettings.site_id = 13;
  SystemInfoDialog_Show(nullptr, nullptr, 1, 2);
  EXPECT_EQ(SystemInfoDialog_GetDialog(), dialog);
  EXPECT_NE(Item(dialog, kSystemInfoReport).find("(Site 13)"), std::string::npos);
  Click(dialog, platform::IDOK);
  EXPECT_EQ(SystemInfoDialog_GetDialog(), nullptr);
}

}  // namespace
