/*
 * Drives the sign-up form through a headless window layer. Each test opens it with
 * SignUpDialog_Open, types into its controls, sends the WM_COMMAND notices a real control would
 * send, and reads back hints, list rows and the enabled state. Packets sent to the lobby land in
 * the RecordingLobby member. The server's answer is fed in through SignUpDialog_OnSignUpResult.
 * SetUp fixes site 7 and a known AffiliateId so a sent record can be compared byte for byte with
 * SignUp_BuildRecord, and TearDown destroys the form and puts the globals back.
 */
#include "cclient/lobby/sign_up_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cclient/base/client_globals.h"
#include "cclient/base/main_message_box.h"
#include "cclient/base/startup_file.h"
#include "cclient/lobby/account_records.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/dialog.h"
#include "platform/window/activation.h"
#include "platform/window/headless.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "tests/cclient/lobby/lobby_test_support.h"
#include "tests/support/person_pictures.h"
#include "tests/support/temp_program_folder.h"

namespace {

class SignUpDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The headless layer is reset before anything else so windows, focus and message boxes from an
    // earlier test cannot leak into this one; TearDown resets it again after destroying the form.
    platform::headless::Reset();
    platform::InitCommonControls();
    // Each test is a run of its own: the form's first opening is its first.
    SignUpDialog_ForgetRun();
    // The whole settings struct is saved so that tests changing site_id, such as the Canadian one,
    // cannot affect later tests.
    saved_settings_ = g_StartupSettings;
    g_StartupSettings.site_id = 7;
    AffiliateId = 0x00112233;
  }
  void TearDown() override {
    SignUpDialog_Destroy();
    g_StartupSettings = saved_settings_;
    AffiliateId = 0;
    platform::headless::Reset();
  }
  static platform::HWND Form() { return SignUpDialog_GetForm(); }
  // The code goes in the high word and the control id in the low word of wParam, with the
  // control's handle as lParam, as a real control sends it. RunUntilIdle then drains anything the
  // handler posted, so the test sees the finished result.
  static void Notify(platform::HWND dialog, int id, int code) {
    platform::SendMessage(dialog, platform::WM_COMMAND, platform::MAKEWPARAM(id, code),
                          reinterpret_cast<platform::LPARAM>(platform::GetDlgItem(dialog, id)));
    platform::headless::RunUntilIdle();
  }
  static void Click(int id) { Notify(Form(), id, platform::BN_CLICKED); }
  static std::string Item(int id) {
    // Texts of up to 1023 characters come back whole; longer ones are cut by GetDlgItemText to fit
    // the buffer with its terminator.
    char text[1024] = {};
    platform::GetDlgItemText(Form(), id, text, sizeof text);
    return text;
  }
  static void Set(int id, const char* text) { platform::SetDlgItemText(Form(), id, text); }
  // CB_GETCURSEL gives -1 when no row is selected, so a missing preset shows up as -1 rather than
  // row 0.
  static int Row(int list) {
    return static_cast<int>(platform::SendDlgItemMessage(Form(), list, platform::CB_GETCURSEL, 0, 0));
  }
  static void Choose(int list, int row) {
    platform::SendDlgItemMessage(Form(), list, platform::CB_SETCURSEL, static_cast<platform::WPARAM>(row), 0);
  }
  static bool SignUpEnabled() { return platform::IsWindowEnabled(platform::GetDlgItem(Form(), platform::IDOK)); }
  // Every field is set to a value that passes the form's checks, so a test can break exactly one
  // field and see only that field's message.
  static void FillGoodForm() {
    Set(kSignUpNameEdit, "bob42");
    Set(kSignUpPasswordEdit, "secret1");
    Set(kSignUpConfirmPasswordEdit, "secret1");
    Set(kSignUpEmailEdit, "bob@mail.test");
    Set(kSignUpConfirmEmailEdit, "bob@mail.test");
    Set(kSignUpCityEdit, "Port-Louis");
    Set(kSignUpBonusEdit, "WELCOME1");
    Choose(kSignUpCountryList, Country_Find("MU"));
    Choose(kSignUpHowLearnedList, 12);  // "Friend"
  }

  // Records every packet the form sends (sent) and every lobby call it makes (calls), which the
  // tests inspect instead of a live connection.
  RecordingLobby lobby_;
  StartupSettings saved_settings_{};
};

TEST_F(SignUpDialogTest, first_opening_presets_the_country_and_sign_up_waits_for_the_agreement) {
  SignUpDialog_Open(nullptr, nullptr);
  ASSERT_NE(Form(), nullptr);
  // With site 7 from SetUp the country list starts on the US row; site 31 in the next test starts
  // on Canada instead.
  EXPECT_EQ(Row(kSignUpCountryList), Country_Find("US"));
  EXPECT_EQ(platform::SendDlgItemMessage(Form(), kSignUpCountryList, platform::CB_GETCOUNT, 0, 0), 231);
  // Row 0 of the how-learned list is not an acceptable answer: the failed-check test shows that
  // choosing it stops sign-up.
  EXPECT_EQ(Row(kSignUpHowLearnedList), 0);
  EXPECT_EQ(platform::SendDlgItemMessage(Form(), kSignUpHowLearnedList, platform::CB_GETCOUNT, 0, 0), 13);
  // Sign-up stays disabled until the agreement box is ticked, and unticking it disables the button
  // again.
  EXPECT_FALSE(SignUpEnabled());
  Click(kSignUpAgreeBox);
  EXPECT_TRUE(SignUpEnabled());
  EXPECT_EQ(platform::IsDlgButtonChecked(Form(), kSignUpAgreeBox), platform::BST_CHECKED);
  Click(kSignUpAgreeBox);
  EXPECT_FALSE(SignUpEnabled());

  // Focus notices only change the hint area; the leading newlines differ by control, so the whole
  // text, newlines included, is compared.
  Notify(Form(), kSignUpEmailEdit, platform::EN_SETFOCUS);
  EXPECT_EQ(Item(kSignUpHintArea),
            "\n\n\n\n\n<----  Please ensure you enter a\n        valid email account.");
  Notify(Form(), kSignUpCountryList, platform::CBN_SETFOCUS);
  EXPECT_EQ(Item(kSignUpHintArea), "\n\n\n\n\n\n\n\n\n\n<----  Please select your country\n        from the list.");
  // The buttons show their hints too when they take the focus, and taking it presses none of them.
  platform::SetFocus(platform::GetDlgItem(Form(), kSignUpReadTermsButton));
  platform::headless::RunUntilIdle();
  EXPECT_EQ(Item(kSignUpHintArea), "\n\n\n\n\n\n\n\n\n\n\n\n\n\n          Click to view the Terms\n          and Conditions.");
  platform::SetFocus(platform::GetDlgItem(Form(), platform::IDCANCEL));
  platform::headless::RunUntilIdle();
  EXPECT_EQ(Item(kSignUpHintArea), "\n\n\n\n\n\n\n\n\n\n\n\n\n\n                  Click to Cancel.");
  // Moving the focus onto Cancel must not close the form.
  ASSERT_NE(Form(), nullptr);

  FillGoodForm();
  Click(kSignUpAgreeBox);
  // The filled, agreed form is saved as a picture for a person to look at; only the success of the
  // save is checked here.
  EXPECT_TRUE(platform::headless::SaveWindowPicture(Form(), PersonPictureFolder() + "sign_up_form.png"));
}

TEST_F(SignUpDialogTest, canadian_sites_start_with_canada) {
  // Set before opening, because the country preset is chosen when the form first opens.
  g_StartupSettings.site_id = 31;
  SignUpDialog_Open(nullptr, nullptr);
  EXPECT_EQ(Row(kSignUpCountryList), Country_Find("CA"));
}

TEST_F(SignUpDialogTest, a_failed_check_is_shown_in_the_hint_area_and_nothing_is_sent) {
  SignUpDialog_Open(nullptr, nullptr);
  Click(kSignUpAgreeBox);
  FillGoodForm();
  // The space makes the name fail the letters-and-numbers check while every other field is still
  // good.
  Set(kSignUpNameEdit, "bo b");
  Click(platform::IDOK);
  EXPECT_EQ(Item(kSignUpHintArea),
            "<----  Sign-In Names may only\n        contain letters and numbers.\n        No symbols, spaces or\n"
            "        accented characters.");
  Set(kSignUpNameEdit, "bob42");
  Choose(kSignUpHowLearnedList, 0);
  Click(platform::IDOK);
  // The message is matched by position, not as the whole text, so its surrounding lines can change
  // without breaking the test.
  EXPECT_EQ(Item(kSignUpHintArea).find("You must select how you learned"), 19u);
  // No failed check sends anything, and the form stays open for the user to correct it.
  EXPECT_TRUE(lobby_.sent.empty());
  EXPECT_NE(Form(), nullptr);
}

TEST_F(SignUpDialogTest, sign_up_sends_the_record_and_a_refusal_brings_the_form_back_as_typed) {
  SignUpDialog_Open(nullptr, nullptr);
  Click(kSignUpAgreeBox);
  FillGoodForm();
  Click(platform::IDOK);
  // A successful sign-up closes the form at once, before any answer from the server.
  EXPECT_EQ(Form(), nullptr);
  ASSERT_EQ(lobby_.sent.size(), 1u);
  EXPECT_EQ(lobby_.sent[0].type, 1078u);
  const std::vector<uint8_t>& record = lobby_.sent[0].payload;
  ASSERT_EQ(record.size(), 726u);
  const SignUpFields fields{.name = "bob42",
                            .password = "secret1",
                            .confirm_password = "secret1",
                            .email = "bob@mail.test",
                            .confirm_email = "bob@mail.test",
                            .city = "Port-Louis",
                            .bonus_code = "WELCOME1",
                            .country_row = Country_Find("MU"),
                            .how_learned_row = 12,
                            .how_learned_text = "Friend"};
  uint8_t expected[kSignUpRecordBytes];
  // The expected bytes come from the same builder, fed the site id and AffiliateId set in SetUp,
  // so the test compares the whole 726-byte record.
  SignUp_BuildRecord(fields, 7, 0x00112233, expected);
  EXPECT_EQ(record, std::vector<uint8_t>(expected, expected + sizeof expected));
  // std::string reads up to the first zero byte, so this also checks that the country code at
  // offset 461 ends with a terminator.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[461])), "MU");

  const uint8_t taken = 10;
  // A one-byte answer of 10 returns 0 and reopens the form with the refusal text in the hint area
  // and every field as typed.
  EXPECT_EQ(SignUpDialog_OnSignUpResult(&taken, 1), 0);
  ASSERT_NE(Form(), nullptr);
  EXPECT_EQ(Item(kSignUpHintArea),
            "\nUNABLE TO CREATE ACCOUNT!\n\nAn account with the given Sign-In Name already exists.\n\n"
            "Please choose a different Sign-In Name.");
  EXPECT_EQ(Item(kSignUpNameEdit), "bob42");
  EXPECT_EQ(Item(kSignUpPasswordEdit), "secret1");
  EXPECT_EQ(Item(kSignUpConfirmPasswordEdit), "secret1");
  EXPECT_EQ(Item(kSignUpConfirmEmailEdit), "bob@mail.test");
  EXPECT_EQ(Item(kSignUpCityEdit), "Port-Louis");
  EXPECT_EQ(Item(kSignUpBonusEdit), "WELCOME1");
  EXPECT_EQ(Row(kSignUpCountryList), Country_Find("MU"));
  EXPECT_EQ(Row(kSignUpHowLearnedList), 12);
  // The agreement tick is not asked for again within the same run.
  EXPECT_TRUE(SignUpEnabled()) << "the agreement is kept for the run";

  // A cancelled form leaves the record as it was sent.
  Set(kSignUpNameEdit, "other");
  // Cancelling discards "other"; reopening shows the name from the last sent record.
  Click(platform::IDCANCEL);
  EXPECT_EQ(Form(), nullptr);
  SignUpDialog_Open(nullptr, nullptr);
  EXPECT_EQ(Item(kSignUpNameEdit), "bob42");
}

TEST_F(SignUpDialogTest, success_counts_the_account_and_wrong_sizes_are_dropped) {
  const uint8_t two[2] = {0, 0};
  // Answers of two bytes or none return 1 and do nothing: no lobby call, no message box.
  EXPECT_EQ(SignUpDialog_OnSignUpResult(two, 2), 1);
  EXPECT_EQ(SignUpDialog_OnSignUpResult(two, 0), 1);
  EXPECT_TRUE(lobby_.calls.empty());
  // A single zero byte counts as success: it returns 0, reports the new account to the lobby once
  // and shows one info box.
  EXPECT_EQ(SignUpDialog_OnSignUpResult(two, 1), 0);
  EXPECT_EQ(lobby_.calls, std::vector<std::string>{"Login_CountNewAccount"});
  ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
  const auto& box = platform::headless::MessageBoxes()[0];
  EXPECT_EQ(box.caption, "Sign Up Success");
  EXPECT_EQ(box.flags, kMainInfoBoxFlags);
  EXPECT_EQ(box.text.rfind("Thank you. Your Sign up was successful.", 0), 0u);
  EXPECT_EQ(Form(), nullptr);
}

TEST_F(SignUpDialogTest, terms_show_the_file_cut_at_16383_bytes_or_nothing_without_it) {
  // Provides a program folder for the test; the terms file is absent until WriteFile puts it
  // there.
  TempProgramFolder folder;
  SignUpDialog_Open(nullptr, nullptr);
  Click(kSignUpReadTermsButton);
  ASSERT_NE(SignUpDialog_GetTerms(), nullptr);
  // With no terms file the terms window still opens, with an empty text control.
  EXPECT_EQ(platform::GetWindowTextLength(platform::GetDlgItem(SignUpDialog_GetTerms(), kTermsText)), 0);

  std::string terms(20000, 'x');
  // The first 14 characters become the title line, so the file is 20000 bytes and well over the
  // 16383 shown.
  terms.replace(0, 14, "Terms of use.\n");
  folder.WriteFile("userterm.txt", terms);
  const platform::HWND first = SignUpDialog_GetTerms();
  Click(kSignUpReadTermsButton);
  // Clicking Read Terms while a terms window is open destroys it and opens a fresh one that reads
  // the file again.
  EXPECT_FALSE(platform::IsWindow(first)) << "an open copy is replaced";
  const platform::HWND text = platform::GetDlgItem(SignUpDialog_GetTerms(), kTermsText);
  EXPECT_EQ(platform::GetWindowTextLength(text), 16383);
  // Cancel in the terms window closes it and clears the handle that SignUpDialog_GetTerms returns.
  Notify(SignUpDialog_GetTerms(), platform::IDCANCEL, platform::BN_CLICKED);
  EXPECT_EQ(SignUpDialog_GetTerms(), nullptr);
}

}  // namespace
