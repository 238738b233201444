/*
 * Checks the text helpers beside the HTTP client, without network or clock: percent-encoding, the
 * address check with host extraction, and reading and writing JSON. Most tests run a table of
 * inputs with expected results, and each failure names its input.
 */
#include <gtest/gtest.h>

#include "platform/net/Json.h"
#include "platform/net/UrlEncode.h"
#include "platform/net/WebAddress.h"

namespace glimmer {
namespace {

TEST(UrlEncodeTest, KeepsUnreservedAndEscapesEverythingElse) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a b", "a%20b"},
      {"a&b=c#d?e/f", "a%26b%3Dc%23d%3Fe%2Ff"},
      {"100%", "100%25"},
      {"line\nfeed\r", "line%0Afeed%0D"},
      {"Grüße", "Gr%C3%BC%C3%9Fe"},
      {std::string("\0+", 2), "%00%2B"},
  };
  for (const auto& c : cases) EXPECT_EQ(urlEncode(c.in), c.out) << c.in;
}

// The one check of a web address, for what is fetched and what is opened
// from outside alike: the cases where the separate checks once disagreed.
TEST(WebAddressTest, OneRuleForFetchingAndOpening) {
  struct Case {
    std::string url;
    bool web;
    std::string host;
  } cases[] = {
      {"https://example.com/", true, "example.com"},
      {"HTTP://User@Example.COM.:8080/a?b#c", true, "example.com"},
      {"http://[::1]:9/x", true, "[::1]"},
      {"https://example.com/a b", true, "example.com"},
      {"http://", false, ""},
      {"https:///path", false, ""},
      {"http:example.com", false, ""},
      {"httpsx://example.com", false, "example.com"},
      {"ftp://example.com/", false, "example.com"},
      {"-https://example.com", false, "example.com"},
      {"//example.com", false, ""},
      {"", false, ""},
      {"https://example.com/\r\nHost: evil", false, "example.com"},
      {"https://example.com/\t", false, "example.com"},
      {"https://example.com/\x7f", false, "example.com"},
      {"https://example.com/" + std::string(kMaxLinkLength, 'a'), false, "example.com"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
    EXPECT_EQ(hostOf(c.url), c.host) << c.url;
  }
  EXPECT_TRUE(startsWithNoCase("MailTo:x", "mailto:"));
  EXPECT_TRUE(startsWithNoCase("mailto:x", "MAILTO:"));
  EXPECT_FALSE(startsWithNoCase("mail", "mailto:"));
  // These two characters differ by 0x20, just as upper and lower case letters do, so folding by
  // that bit alone would wrongly match them.
  EXPECT_FALSE(startsWithNoCase("[ailto:", "{ailto:")) << "only letters fold";
}

TEST(JsonTest, ParseGivesNothingForAnythingThatIsNotJson) {
  // The last entry begins with a complete object: text left over after the document makes the
  // whole input invalid.
  for (const char* bad : {"", " ", "{", "nul", "{\"a\":}", "[1,]", "<html>", "{\"a\":1} x"})
    EXPECT_FALSE(parseJson(bad)) << bad;
  auto doc = parseJson(R"({"result":{"interstitial_freq":"4","n":3,"promo":{"image_url":""}}})");
  ASSERT_TRUE(doc);
  // The result points into doc, which must stay alive while it is used.
  const Json* result = jsonMember(*doc, "result");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(jsonText(*result, "interstitial_freq"), "4");
  EXPECT_FALSE(jsonNumber(*result, "interstitial_freq")) << "a text is not a number";
  EXPECT_EQ(jsonNumber(*result, "n"), 3.0);
  EXPECT_FALSE(jsonText(*result, "n"));
  EXPECT_EQ(jsonMember(*result, "absent"), nullptr);
  EXPECT_EQ(jsonMember(Json::array({1, 2}), "0"), nullptr) << "arrays have no members";
  EXPECT_EQ(jsonText(*jsonMember(*result, "promo"), "image_url"), "");
}

TEST(JsonTest, WritingNeverFailsOnBadText) {
  // The byte FF cannot occur in UTF-8. Writing must neither throw nor pass on something the parser
  // would refuse, so the output is parsed again below.
  Json j = {{"name", std::string("bad \xff byte")}};
  std::string text;
  EXPECT_NO_THROW(text = toJsonText(j));
  EXPECT_NE(text.find("bad "), std::string::npos);
  EXPECT_TRUE(parseJson(text));
}

}  // namespace
}  // namespace glimmer
