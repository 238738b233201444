/*
 * Covers the check that decides which links may leave the program and the two openers that apply
 * it. The recording opener files a link under opened or refused, while the desktop one starts an
 * external program and reports by its return value and on stderr. The second test puts a shell
 * script in that program's place, so the arguments that really arrive can be read back from a
 * file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/services/DesktopLinkOpener.h"
#include "platform/services/RecordingLinkOpener.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

// The refused links include look-alikes such as httpsx, a missing scheme, a leading dash or space,
// and control characters. A plain space inside a link passes, a line break does not, and a scheme
// in capitals is accepted.
TEST(LinksTest, AllowListOfSchemes) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://www.example.com/", true},
      {"http://share.example/appsharer/index.php?appID=a&feed=FB&source=android", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:?to=&subject=Hi&body=Line%0ALine", true},
      {"market://details?id=com.example.game", true},
      {"whatsapp://send?text=Check%20out", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"intent://scan/#Intent;end", false},
      {"sms:123", false},
      {"httpsx://example.com", false},
      {"//example.com", false},
      {"example.com", false},
      {"", false},
      {"--help", false},
      {"-https://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a\nb", false},
      {"https://example.com/a\rSet-Cookie: x", false},
      {"mailto:?to=&subject=Hi&body=Line\nLine", false},
      {"https://example.com/\x01", false},
      {"https://example.com/\x7f", false},
      {"https://example.com/a b", true},
  };
  RecordingLinkOpener recorder;
  for (const auto& c : cases) {
    EXPECT_EQ(isAllowedLink(c.url), c.allowed) << c.url;
    EXPECT_EQ(recorder.open(c.url), c.allowed) << c.url;
  }
  // The prefix is 20 characters long, so the first link has exactly kMaxLinkLength characters and
  // passes; the second is 20 over and fails.
  EXPECT_TRUE(isAllowedLink("https://example.com/" + std::string(kMaxLinkLength - 20, 'a')));
  EXPECT_FALSE(isAllowedLink("https://example.com/" + std::string(kMaxLinkLength, 'a')));
  EXPECT_EQ(recorder.opened.size() + recorder.refused.size(), std::size(cases));
  EXPECT_EQ(recorder.opened.front(), "https://www.example.com/");
}

// The opener is started with an argument vector: a recorder script in its
// place must receive the link as one untouched argument.
TEST(LinksTest, DesktopOpenerPassesTheLinkAsOneArgumentAndLogsRefusals) {
  TempDir dir;
  auto out = dir.path() / "argv.txt";
  auto canary = dir.path() / "pwned";
  auto recorder = dir.path() / "fake-xdg-open";
  {
    // The script writes the argument count and then the arguments, one per line, to a .part file
    // and renames it. The rename makes the final name appear with its content complete, which the
    // polling loop below relies on.
    std::ofstream s(recorder);
    s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".part'\nmv '"
      << out.string() << ".part' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
  DesktopLinkOpener links(recorder.string());
  // A shell reading this link would run touch at the semicolon, the $( ) or the backticks and so
  // create the canary file.
  std::string evil = "https://x.example/?a=1;touch " + canary.string() + "&b=$(touch " +
                     canary.string() + ")`touch " + canary.string() + "`";
  ASSERT_TRUE(links.open(evil));
  // The script may still be running when open returns, so the test polls for up to five seconds.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, evil);
  EXPECT_FALSE(std::filesystem::exists(canary));

  testing::internal::CaptureStderr();
  EXPECT_FALSE(links.open("file:///etc/passwd"));
  EXPECT_FALSE(links.open("-e"));
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("refused to open \"file:///etc/passwd\""), std::string::npos) << log;
  EXPECT_NE(log.find("\"-e\""), std::string::npos) << log;

  // The link itself is allowed here; the failure comes from the program that does not exist, and
  // open must report it.
  DesktopLinkOpener missing((dir.path() / "no-such-program").string());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(missing.open("https://example.com/"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot start"), std::string::npos);
}

}  // namespace
}  // namespace glimmer
