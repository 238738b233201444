#include <gtest/gtest.h>

#include "platform/net/Json.h"
#include "platform/net/UrlEncode.h"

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

TEST(JsonTest, ParseGivesNothingForAnythingThatIsNotJson) {
  for (const char* bad : {"", " ", "{", "nul", "{\"a\":}", "[1,]", "<html>", "{\"a\":1} x"})
    EXPECT_FALSE(parseJson(bad)) << bad;
  auto doc = parseJson(R"({"result":{"interstitial_freq":"4","n":3,"promo":{"image_url":""}}})");
  ASSERT_TRUE(doc);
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
  Json j = {{"name", std::string("bad \xff byte")}};
  std::string text;
  EXPECT_NO_THROW(text = toJsonText(j));
  EXPECT_NE(text.find("bad "), std::string::npos);
  EXPECT_TRUE(parseJson(text));
}

}  // namespace
}  // namespace glimmer
